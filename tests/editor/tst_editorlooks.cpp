// What the editor shows of a map, through its real window: the numbers new
// maps give their hexes and the read-outs that keep them beside a typed
// name, the zoom steps and their read-out, the docks and the New Map
// dialog's words and memory.

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include "editorcanvas.h"
#include "editorwindow.h"
#include "editortestsupport.h"
#include "hexmap/mapdocument.h"
#include "hexstatusbar.h"
#include "labeltool.h"
#include "newmapstyle.h"
#include "toolset.h"

using namespace HexMap;
using namespace HexMap::Editor;
using namespace EditorTest;

class TestEditorLooks : public QObject
{
    Q_OBJECT

private slots:
    void labelFormatFollowsTheGrid_data();
    void labelFormatFollowsTheGrid();
    void newMapsNumberTheirHexesOneWay();
    void typedNameKeepsTheNumberInView();
};

void TestEditorLooks::labelFormatFollowsTheGrid_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("format");
    QTest::newRow("small map keeps the classic numbers") << 30 << 20 << "{col:02}{row:02}";
    QTest::newRow("fewer than ten still two digits") << 5 << 9 << "{col:02}{row:02}";
    QTest::newRow("99 x 99 the last without a dot") << 99 << 99 << "{col:02}{row:02}";
    QTest::newRow("wide map") << 150 << 80 << "{col:03}.{row:02}";
    QTest::newRow("tall map") << 40 << 100 << "{col:02}.{row:03}";
    QTest::newRow("2000 x 2000") << 2000 << 2000 << "{col:04}.{row:04}";
    QTest::newRow("largest the dialog offers") << 10000 << 10000 << "{col:05}.{row:05}";
}

void TestEditorLooks::labelFormatFollowsTheGrid()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QString, format);
    QCOMPARE(labelFormatForGrid(columns, rows), format);
}

void TestEditorLooks::newMapsNumberTheirHexesOneWay()
{
    auto window = openWindow();
    QVERIFY(window);
    // File > New Map as a user fills it in: 2000 x 2000.
    ModalAnswer answer([](QWidget *modal) {
        modal->findChild<QSpinBox *>(QStringLiteral("columns"))->setValue(2000);
        modal->findChild<QSpinBox *>(QStringLiteral("rows"))->setValue(2000);
        static_cast<QDialog *>(modal)->accept();
    });
    window->action(QStringLiteral("newMap"))->trigger();
    QVERIFY(answer.answered());
    const Map &map = window->document()->map();
    QCOMPARE(map.columns(), 2000);
    QCOMPARE(map.style().labelFormat, QStringLiteral("{col:04}.{row:04}"));
    QCOMPARE(map.labelText({1099, 1045}), QStringLiteral("1099.1045"));
    QCOMPARE(map.labelText({109, 1}), QStringLiteral("0109.0001"));
    QCOMPARE(map.labelText({2000, 2000}), QStringLiteral("2000.2000"));

    // A small one keeps the numbers maps have always had.
    ModalAnswer small([](QWidget *modal) {
        modal->findChild<QSpinBox *>(QStringLiteral("columns"))->setValue(30);
        modal->findChild<QSpinBox *>(QStringLiteral("rows"))->setValue(20);
        static_cast<QDialog *>(modal)->accept();
    });
    window->action(QStringLiteral("newMap"))->trigger();
    QVERIFY(small.answered());
    QCOMPARE(window->document()->map().labelText({3, 12}), QStringLiteral("0312"));
}

void TestEditorLooks::typedNameKeepsTheNumberInView()
{
    auto window = openWindow();
    QVERIFY(window);
    key(*window, Qt::Key_L);
    click(*window, {4, 4});
    auto *tool = qobject_cast<LabelTool *>(window->tools()->current());
    QVERIFY(tool && tool->editor());
    QTest::keyClicks(tool->editor(), QStringLiteral("Castle Keep"));
    QTest::keyClick(tool->editor(), Qt::Key_Return);
    QCOMPARE(window->document()->map().labelText({4, 4}), QStringLiteral("Castle Keep"));

    QTest::mouseMove(window->canvas()->viewport(), at(*window, {4, 4}));
    QApplication::processEvents();
    const QString status = window->hexStatusBar()->hexText();
    QVERIFY2(status.startsWith(QStringLiteral("Hex 4, 4 (0404): ")), qPrintable(status));
    QVERIFY2(status.contains(QStringLiteral("name \"Castle Keep\"")), qPrintable(status));

    // The tooltip the pointer raises over the hex.
    QWidget *viewport = window->canvas()->viewport();
    const QPoint point = at(*window, {4, 4});
    QHelpEvent help(QEvent::ToolTip, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &help);
    const QString tip = QToolTip::text();
    QVERIFY2(tip.contains(QStringLiteral("Label 0404")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("Name Castle Keep")), qPrintable(tip));
    QToolTip::hideText();
}

int main(int argc, char *argv[])
{
    // Settings and autosaves of the tests stay in a folder of their own.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication application(argc, argv);
    TestEditorLooks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editorlooks.moc"
