// SPDX-License-Identifier: MIT
// Runs the tst_*.qml files of this folder with the build's QML module on the
// import path and a scratch folder for files, as scratchFolder (a URL).
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(HEXMAP_QML_BUILD_DIR));
        engine->rootContext()->setContextProperty(
            QStringLiteral("scratchFolder"), QUrl::fromLocalFile(m_scratch.path() + QLatin1Char('/')));
    }

private:
    QTemporaryDir m_scratch;
};

QUICK_TEST_MAIN_WITH_SETUP(hexmap_qml, Setup)

#include "tst_qml.moc"
