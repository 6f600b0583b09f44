// SPDX-License-Identifier: MIT
// MapView in a real window on an X server, driven through the server with
// xdotool: a click on a hex gives hexClicked with its column/row, the arrow
// keys move the current hex and scroll it into view. Skipped when there is
// no X server (CTest starts one with xvfb-run) or no xdotool.
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <hexmap/mapdocument.h>
#include <hexmap/mapview.h>

using namespace HexMap;

namespace {

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

class TestViewWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clickAndArrowKeys();
};

void TestViewWindow::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run through xvfb-run with QT_QPA_PLATFORM=xcb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool");
}

void TestViewWindow::clickAndArrowKeys()
{
    MapDocument document{Map(40, 40)};
    MapView view(&document);
    view.resize(400, 300);
    view.move(50, 50);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy clicked(&view, &MapView::hexClicked);

    const QPoint hex(3, 2);
    const QPoint local = view.mapFromLayout(document.map().layout().toPixel(hex)).toPoint();
    const QPoint global = view.viewport()->mapToGlobal(local);
    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                     QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_COMPARE(clicked.size(), 1);
    QCOMPARE(clicked[0][0].toPoint(), hex);
    QCOMPARE(clicked[0][1].value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(view.currentHex(), hex);
    QTRY_VERIFY(view.hasFocus());

    QSignalSpy moved(&view, &MapView::currentHexChanged);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"),
                     QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                     QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                     QStringLiteral("Right"), QStringLiteral("Right")}));
    QTRY_COMPARE(moved.size(), 8);
    QCOMPARE(view.currentHex(), QPoint(5, 8));
    QVERIFY(view.verticalScrollBar()->value() > 0);
    QVERIFY(view.viewport()->rect().contains(view.hexRect(view.currentHex())));
}

QTEST_MAIN(TestViewWindow)
#include "tst_viewwindow.moc"
