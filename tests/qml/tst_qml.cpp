// SPDX-License-Identifier: MIT
// Runs the tst_*.qml files of this folder with the build's QML module on the
// import path and a scratch folder for files, as scratchFolder (a URL); and
// ForegroundMapItem, a MapItem whose foreground fills what it shows with
// foregroundColor.
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQuickTest>

#include <hexmap/mapitem.h>

class ForegroundMapItem : public HexMap::MapItem
{
    Q_OBJECT
    Q_PROPERTY(QColor foregroundColor MEMBER m_colour)

public:
    ForegroundMapItem() { setForegroundEnabled(true); }

protected:
    void drawForeground(QPainter &painter, const QRectF &layoutArea) override
    {
        painter.fillRect(layoutArea, m_colour);
    }

private:
    QColor m_colour = QColor(0, 200, 0);
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(HEXMAP_QML_BUILD_DIR));
        qmlRegisterType<ForegroundMapItem>("HexMapTest", 1, 0, "ForegroundMapItem");
        engine->rootContext()->setContextProperty(
            QStringLiteral("scratchFolder"), QUrl::fromLocalFile(m_scratch.path() + QLatin1Char('/')));
    }

private:
    QTemporaryDir m_scratch;
};

QUICK_TEST_MAIN_WITH_SETUP(hexmap_qml, Setup)

#include "tst_qml.moc"
