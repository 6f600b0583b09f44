// SPDX-License-Identifier: MIT
// Every tool from the keyboard alone, through the real window: the arrow
// keys walk the current hex, Space or Enter applies the tool there, and the
// document ends as the same work done with the pointer leaves it. Also the
// side numbers, the status bar's and screen reader's words, and F6.

#include <QAccessible>
#include <QDockWidget>
#include <QLineEdit>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <set>

#include "calibrationtool.h"
#include "editorcanvas.h"
#include "editorcontext.h"
#include "editorwindow.h"
#include "editortestsupport.h"
#include "hexmap/hexalgorithms.h"
#include "hexmap/mapdocument.h"
#include "hexstatusbar.h"
#include "keysides.h"
#include "labeltool.h"
#include "measuretool.h"
#include "panefocus.h"
#include "toolset.h"

using namespace HexMap;
using namespace HexMap::Editor;
using namespace EditorTest;

namespace {

// Walks the current hex to hex with keys only: Ctrl+Home to the first hex,
// then the arrows (on the test's flat-top map, Right keeps the row and Down
// the column). With Ctrl the walk leaves the selection alone.
bool walkTo(EditorWindow &window, QPoint hex, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The walk restarts at the first hex on each call, so the result doesn't depend on where the
    // current hex was. Ctrl goes with Home whatever modifiers says; that argument reaches only the
    // arrows.
    key(window, Qt::Key_Home, Qt::ControlModifier);
    // Columns and rows count from 1, so the walk takes one step fewer than the coordinate: for (8,
    // 6) it presses Right seven times and Down five times.
    for (int column = 1; column < hex.x(); ++column)
        key(window, Qt::Key_Right, modifiers);
    for (int row = 1; row < hex.y(); ++row)
        key(window, Qt::Key_Down, modifiers);
    // A key that was ignored or went to another widget shows up here as false, so callers wrap the
    // walk in QVERIFY before they press anything else.
    return window.canvas()->currentHex() == hex;
}

// A point on the side of hex toward direction, a little inside the hex,
// where a click means that side.
QPoint pointOnSide(const EditorWindow &window, QPoint hex, int direction)
{
    // The sum of hex and direction works only in the grid's hex coordinates, hence toHex on the
    // column and row first.
    const Map &map = window.document()->map();
    const HexGrid grid = map.grid();
    const QPointF centre = map.layout().toPixel(hex);
    const QPointF across = map.layout().toPixel(grid.toHex(hex) + hexDirection(direction));
    // The side lies half-way between the two centres, so a point 40 % of the way across is still
    // inside hex but nearer to this side than to its others.
    return window.canvas()->mapFromLayout(centre * 0.6 + across * 0.4).toPoint();
}

// Some work on the map before the tool: a coloured hex with a river and a
// short row of another colour, so that erase and flood fill meet edges.
Map startingMap()
{
    // Column 3 gets one colour from row 2 to row 5. Erase hits (3, 3) in the middle of that strip,
    // and flood fill starts beside it at (2, 3), so a fill that ignored colours would give another
    // map.
    Map map = smallMap();
    Cell cell;
    cell.fill = QColor(0x80, 0x20, 0x20);
    for (const QPoint hex : {QPoint(3, 2), QPoint(3, 3), QPoint(3, 4), QPoint(3, 5)})
        map.setCell(hex, cell);
    // This is the hex the paint cases aim at, so they replace an existing fill instead of filling
    // an empty hex.
    map.setCell({5, 3}, cell);
    return map;
}

// One piece of work done in two ways. The test presses toolKey before either function, so both
// start with the tool chosen and a fresh window. A QVERIFY inside them leaves only the function
// itself; the caller has to ask whether it failed.
struct Case
{
    const char *name;
    Qt::Key toolKey;
    std::function<void(EditorWindow &)> byPointer;
    std::function<void(EditorWindow &)> byKeys;
};

// Called once for the row names and again in each test run, which finds its case by index, so the
// order must be the same on every call. The lambdas capture by value because a and b are gone when
// they run.
QVector<Case> cases()
{
    const QPoint a(5, 3);
    const QPoint b(8, 6);
    return {
        {"paint colour", Qt::Key_B, [=](EditorWindow &w) { click(w, a); },
         [=](EditorWindow &w) { QVERIFY(walkTo(w, a)); key(w, Qt::Key_Space); }},
        {"paint colour with Enter", Qt::Key_B, [=](EditorWindow &w) { click(w, {6, 6}); },
         [=](EditorWindow &w) { QVERIFY(walkTo(w, {6, 6})); key(w, Qt::Key_Return); }},
        {"paint terrain", Qt::Key_T, [=](EditorWindow &w) { click(w, a); },
         [=](EditorWindow &w) { QVERIFY(walkTo(w, a)); key(w, Qt::Key_Space); }},
        {"erase", Qt::Key_E, [=](EditorWindow &w) { click(w, {3, 3}); },
         [=](EditorWindow &w) { QVERIFY(walkTo(w, {3, 3})); key(w, Qt::Key_Space); }},
        {"flood fill", Qt::Key_G, [=](EditorWindow &w) { click(w, {2, 3}); },
         [=](EditorWindow &w) { QVERIFY(walkTo(w, {2, 3})); key(w, Qt::Key_Space); }},
        {"line", Qt::Key_I, [=](EditorWindow &w) { dragHexes(w, {{2, 2}, b}); },
         [=](EditorWindow &w) {
             // The first Space only sets the start. The second walk passes the first hex again on
             // its way to b, which must leave no trace: only the second Space applies the tool,
             // from (2, 2) to (8, 6).
             QVERIFY(walkTo(w, {2, 2}));
             key(w, Qt::Key_Space);
             QVERIFY(walkTo(w, b));
             key(w, Qt::Key_Space);
         }},
        {"path", Qt::Key_P, [=](EditorWindow &w) { dragHexes(w, {{2, 2}, b}); },
         [=](EditorWindow &w) {
             // Same order as for the line: start, walk, then Space at the end, against a single
             // drag by pointer.
             QVERIFY(walkTo(w, {2, 2}));
             key(w, Qt::Key_Space);
             QVERIFY(walkTo(w, b));
             key(w, Qt::Key_Space);
         }},
        {"label", Qt::Key_L,
         [=](EditorWindow &w) {
             click(w, a);
             // The tool is asked for after the click, once the click has had its chance to open
             // the editor; the check on editor() keeps keyClicks from getting a null widget.
             auto *tool = qobject_cast<LabelTool *>(w.tools()->current());
             QVERIFY(tool->editor());
             QTest::keyClicks(tool->editor(), QStringLiteral("Ford"));
             QTest::keyClick(tool->editor(), Qt::Key_Return);
         },
         [=](EditorWindow &w) {
             QVERIFY(walkTo(w, a));
             key(w, Qt::Key_Space);
             auto *tool = qobject_cast<LabelTool *>(w.tools()->current());
             QVERIFY(tool->editor());
             // keyClicks delivers to the widget it is given, focused or not, so the typing below
             // would succeed even if a user's keys went elsewhere. Only this check proves the
             // focus moved.
             QVERIFY(tool->editor()->hasFocus());
             QTest::keyClicks(tool->editor(), QStringLiteral("Ford"));
             QTest::keyClick(tool->editor(), Qt::Key_Return);
             // Enter ends the typing only: no second editor opens.
             QVERIFY(!tool->editor());
             // The focus has to come back to the map, or the next arrow key would not walk.
             QVERIFY(w.canvas()->hasFocus());
         }},
    };
}

} // namespace

// Qt Test runs each private slot as a test and takes the slot of the same name with _data as its
// table. The comparing tests run a loop twice, each round in a new window: round 0 works by
// pointer, round 1 by keys, and the results are compared afterwards.
class TestEditorKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void keysDoWhatThePointerDoes_data();
    void keysDoWhatThePointerDoes();
    void sideKeysDoWhatAClickOnTheSideDoes_data();
    void sideKeysDoWhatAClickOnTheSideDoes();
    void measureFromTheKeys();
    void selectFromTheKeys();
    void calibrationPointsFromTheKeys();
    void spaceHeldForADragPansAndAppliesNothing();
    void sidesAreNumberedClockwiseFromTheTop_data();
    void sidesAreNumberedClockwiseFromTheTop();
    void statusAndScreenReaderSayWhatSpaceDoes();
    void f6WalksThroughThePanels();
};

void TestEditorKeyboard::keysDoWhatThePointerDoes_data()
{
    QTest::addColumn<int>("index");
    const QVector<Case> all = cases();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name) << i;
}

void TestEditorKeyboard::keysDoWhatThePointerDoes()
{
    QFETCH(int, index);
    const Case which = cases().at(index);
    Map results[2];
    int undoSteps[2] = {0, 0};
    for (int byKeys = 0; byKeys < 2; ++byKeys) {
        auto window = openWindow(startingMap());
        QVERIFY(window);
        // Gives the terrain tool a definite terrain to paint, the same one in both rounds; the
        // other tools run with it chosen too.
        window->context()->chooseTerrain(2);
        key(*window, which.toolKey);
        // Counted after the tool is chosen, so that only the steps of the work itself enter the
        // difference below.
        const int before = window->document()->undoStack()->count();
        (byKeys ? which.byKeys : which.byPointer)(*window);
        // A failed QVERIFY in a case returns from the lambda only, so without this the test would
        // go on and compare half-done maps.
        if (QTest::currentTestFailed())
            return;
        // Copied out because the window, and the document with it, ends with this round.
        results[byKeys] = window->document()->map();
        undoSteps[byKeys] = window->document()->undoStack()->count() - before;
    }
    QVERIFY2(!(results[0] == startingMap()), "the pointer changed nothing: the case shows nothing");
    QVERIFY(results[1] == results[0]);
    // Equal maps are not enough: work that one undo takes back after the pointer must not need
    // several after the keys.
    QCOMPARE(undoSteps[1], undoSteps[0]);
}

void TestEditorKeyboard::sideKeysDoWhatAClickOnTheSideDoes_data()
{
    QTest::addColumn<int>("toolKey");
    QTest::addColumn<int>("number");
    QTest::newRow("river, side 2") << int(Qt::Key_R) << 2;
    QTest::newRow("river, side 6") << int(Qt::Key_R) << 6;
    QTest::newRow("border, side 4") << int(Qt::Key_O) << 4;
    QTest::newRow("road, side 1") << int(Qt::Key_D) << 1;
    QTest::newRow("road, side 5") << int(Qt::Key_D) << 5;
}

void TestEditorKeyboard::sideKeysDoWhatAClickOnTheSideDoes()
{
    QFETCH(int, toolKey);
    QFETCH(int, number);
    const QPoint hex(5, 4);
    Map results[2];
    for (int byKeys = 0; byKeys < 2; ++byKeys) {
        auto window = openWindow();
        QVERIFY(window);
        key(*window, toolKey);
        const Map &map = window->document()->map();
        // Side numbers belong to the user and directions to the grid; the pointer half needs the
        // direction, while the key half types the number, so this also tests that the two agree.
        const int direction = directionOfSideNumber(map.layout(), hex, number);
        if (byKeys) {
            QVERIFY(walkTo(*window, hex));
            // The digit keys follow one another in Qt's key codes, so Key_0 + 2 is Key_2. The side
            // is chosen first, as Space acts on the side that is current then.
            key(*window, Qt::Key_0 + number);
            key(*window, Qt::Key_Space);
        } else if (toolKey == Qt::Key_D) {
            // A road is dragged from centre to centre.
            const QPoint across = map.grid().toColumnRow(map.grid().toHex(hex)
                                                         + hexDirection(direction));
            dragHexes(*window, {hex, across});
        } else {
            // Mouse events go to the viewport, whose coordinates pointOnSide returns, while keys
            // go through the window.
            QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {},
                              pointOnSide(*window, hex, direction));
        }
        // Taken after the edit, so map has to refer to the document's live map; a copy made at the
        // top of the round would still equal smallMap.
        results[byKeys] = map;
    }
    QVERIFY(!(results[0] == smallMap()));
    QVERIFY(results[1] == results[0]);

    // Space again takes the feature away.
    auto window = openWindow();
    QVERIFY(window);
    key(*window, toolKey);
    QVERIFY(walkTo(*window, hex));
    key(*window, Qt::Key_0 + number);
    key(*window, Qt::Key_Space);
    key(*window, Qt::Key_Space);
    // The whole map is compared, so adding and removing may leave nothing behind, on this hex or
    // its neighbour across the side.
    QVERIFY(window->document()->map() == smallMap());
}

void TestEditorKeyboard::measureFromTheKeys()
{
    auto window = openWindow();
    QVERIFY(window);
    key(*window, Qt::Key_M);
    auto *tool = qobject_cast<MeasureTool *>(window->tools()->current());
    dragHexes(*window, {{2, 2}, {8, 6}});
    // From (2, 2) to (8, 6), six columns across take up three of the four rows and one row is
    // left, so the hexes are seven steps apart. The test compares with the pointer's answer
    // instead of a fixed number.
    const int byPointer = tool->distance();
    const QString pointerStatus = window->hexStatusBar()->toolText();
    // Clears the pointer's measure, so that the key half can't pass on a value left over from it;
    // -1 stands for no measure, 0 for one that ends where it starts.
    key(*window, Qt::Key_Escape);
    QCOMPARE(tool->distance(), -1);

    QVERIFY(walkTo(*window, {2, 2}));
    key(*window, Qt::Key_Space);
    QCOMPARE(tool->distance(), 0);
    // The measure follows the walk, and Space keeps it where it ends.
    key(*window, Qt::Key_Right);
    QCOMPARE(tool->distance(), 1);
    // The walk goes by way of the first hex, so the measure changes at every step and only its
    // last value counts.
    QVERIFY(walkTo(*window, {8, 6}));
    key(*window, Qt::Key_Space);
    QCOMPARE(tool->distance(), byPointer);
    QCOMPARE(window->hexStatusBar()->toolText(), pointerStatus);
    // After the second Space the current hex moves on to (7, 6), but the measure must stay as it
    // was.
    key(*window, Qt::Key_Left);
    QCOMPARE(tool->distance(), byPointer);
}

void TestEditorKeyboard::selectFromTheKeys()
{
    QSet<QPoint> results[2];
    for (int byKeys = 0; byKeys < 2; ++byKeys) {
        auto window = openWindow();
        QVERIFY(window);
        key(*window, Qt::Key_S);
        if (byKeys) {
            // Ctrl+arrows walk without selecting; Space adds a hex.
            QVERIFY(walkTo(*window, {4, 3}, Qt::ControlModifier));
            key(*window, Qt::Key_Space);
            // Three steps right and two down lead from (4, 3) to (7, 5). A second walkTo would
            // start again from the first hex instead of going on from here.
            for (const Qt::Key step : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                                       Qt::Key_Down, Qt::Key_Down})
                key(*window, step, Qt::ControlModifier);
            QCOMPARE(window->canvas()->currentHex(), QPoint(7, 5));
            key(*window, Qt::Key_Space);
        } else {
            // The keys press Space on two hexes only, yet must end with these three: the first hex
            // is already selected when their walk sets out, and Ctrl with the arrows keeps it.
            click(*window, {1, 1});
            click(*window, {4, 3}, Qt::ControlModifier);
            click(*window, {7, 5}, Qt::ControlModifier);
        }
        results[byKeys] = window->canvas()->selection();
    }
    // Checked on the pointer's result first, so that two equal but empty selections can't pass.
    QCOMPARE(results[0].size(), 3);
    QCOMPARE(results[1], results[0]);

    // Space toggles; Shift with the arrows extends.
    auto window = openWindow();
    QVERIFY(window);
    key(*window, Qt::Key_S);
    // Without Ctrl the selection moves along with the current hex, so just the last hex of the
    // walk is left in it.
    QVERIFY(walkTo(*window, {4, 3}));
    QCOMPARE(window->canvas()->selection(), QSet<QPoint>{QPoint(4, 3)});
    key(*window, Qt::Key_Space);
    QVERIFY(window->canvas()->selection().isEmpty());
    // Selects (4, 3) again, so that the two Shift steps have a hex to extend from: 4, then 5, then
    // 6 in row 3.
    key(*window, Qt::Key_Space);
    key(*window, Qt::Key_Right, Qt::ShiftModifier);
    key(*window, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(window->canvas()->selection(),
             (QSet<QPoint>{QPoint(4, 3), QPoint(5, 3), QPoint(6, 3)}));
}

void TestEditorKeyboard::calibrationPointsFromTheKeys()
{
    QVector<CalibrationPoint> results[2];
    for (int byKeys = 0; byKeys < 2; ++byKeys) {
        auto window = openWindow();
        QVERIFY(window);
        key(*window, Qt::Key_K);
        CalibrationTool *tool = window->tools()->calibration();
        if (byKeys) {
            QVERIFY(walkTo(*window, {3, 3}));
            key(*window, Qt::Key_Space);
            QVERIFY(walkTo(*window, {6, 5}));
            key(*window, Qt::Key_Space);
            // Alt+arrows move the last cross: ten pixels with Shift.
            key(*window, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
            key(*window, Qt::Key_Up, Qt::AltModifier);
            key(*window, Qt::Key_Up, Qt::AltModifier);
        } else {
            click(*window, {3, 3});
            // The delay puts this click past the double-click interval, so that it counts as a
            // second single click and sets a second point.
            QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {},
                              at(*window, {6, 5}) + QPoint(10, -2),
                              QApplication::doubleClickInterval() + 10);
        }
        results[byKeys] = tool->points();
    }
    QCOMPARE(results[1].size(), 2);
    QCOMPARE(results[1].size(), results[0].size());
    for (int i = 0; i < results[0].size(); ++i) {
        // The nudge moves the cross only: the point must still belong to hex (6, 5) in both
        // rounds, so this comparison is exact.
        QCOMPARE(results[1][i].columnRow, results[0][i].columnRow);
        // The pointer lands on whole pixels; the keys on the hex's centre.
        QVERIFY2(QLineF(results[1][i].position, results[0][i].position).length() < 1.0,
                 qPrintable(QStringLiteral("point %1").arg(i)));
    }
}

void TestEditorKeyboard::spaceHeldForADragPansAndAppliesNothing()
{
    // A map larger than the window, so that the drag has somewhere to go.
    const Map large = smallMap(40, 30);
    auto window = openWindow(large);
    QVERIFY(window);
    key(*window, Qt::Key_B);
    QVERIFY(walkTo(*window, {4, 4}));
    EditorCanvas *canvas = window->canvas();
    QWidget *viewport = canvas->viewport();
    // Measured after the walk, which may itself scroll the view, so that a difference later can
    // come only from the drag.
    const QPoint centreBefore = at(*window, {4, 4});
    // Pressed without a release: Space stays down until the drag is over. As the map must be
    // unchanged afterwards, the tool can't act on the press; it has to wait for a release with no
    // drag in between.
    QTest::keyPress(canvas, Qt::Key_Space);
    // Towards the top left: the view shows the map's first hexes.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(340, 320));
    QTest::mouseMove(viewport, QPoint(300, 300));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::keyRelease(canvas, Qt::Key_Space);
    QApplication::processEvents();
    // Covers the press, the drag and the release together; the next check shows that the drag did
    // move the view, so the test isn't passing because nothing happened.
    QVERIFY(window->document()->map() == large);
    QVERIFY(at(*window, {4, 4}) != centreBefore);
    // A tap paints.
    key(*window, Qt::Key_Space);
    QCOMPARE(window->document()->map().cell({4, 4}).fill, window->context()->fillColor());
}

void TestEditorKeyboard::sidesAreNumberedClockwiseFromTheTop_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("stagger");
    QTest::addColumn<int>("firstSide");
    // A flat-top hex has a side straight up, which is number 1. A pointy-top hex has a corner
    // there, so its numbers start with the side to the upper right.
    QTest::newRow("flat top, odd") << int(Orientation::FlatTop) << int(Stagger::StaggerOdd)
                                   << int(ScreenDirection::Up);
    QTest::newRow("flat top, even") << int(Orientation::FlatTop) << int(Stagger::StaggerEven)
                                    << int(ScreenDirection::Up);
    QTest::newRow("pointy top, odd") << int(Orientation::PointyTop) << int(Stagger::StaggerOdd)
                                     << int(ScreenDirection::UpRight);
    QTest::newRow("pointy top, even") << int(Orientation::PointyTop) << int(Stagger::StaggerEven)
                                      << int(ScreenDirection::UpRight);
}

void TestEditorKeyboard::sidesAreNumberedClockwiseFromTheTop()
{
    QFETCH(int, orientation);
    QFETCH(int, stagger);
    QFETCH(int, firstSide);
    const HexLayout layout =
        HexLayout::regular(Orientation(orientation), Stagger(stagger), 30);
    const HexGrid grid{1, 1, Orientation(orientation), Stagger(stagger)};
    // The first two hexes differ in whether the column is odd, the first and third in whether the
    // row is, so shifted and unshifted lines are both tried for either orientation.
    for (const QPoint hex : {QPoint(2, 2), QPoint(3, 2), QPoint(2, 3)}) {
        std::set<int> seen;
        // Below any angle that can come, so that side 1 passes even at exactly 0, straight up.
        double lastAngle = -1;
        for (int number = 1; number <= 6; ++number) {
            const int direction = directionOfSideNumber(layout, hex, number);
            seen.insert(direction);
            if (number == 1)
                QCOMPARE(int(screenDirectionOfSide(layout, hex, direction)), firstSide);
            // The neighbour across the side lies clockwise past the last.
            const QPointF d = layout.toPixel(grid.toHex(hex) + hexDirection(direction))
                - layout.toPixel(hex);
            // With x and the negated y in this order the angle is 0 straight up and grows
            // clockwise: a neighbour to the right, (1, 0), gives a quarter turn.
            double angle = std::atan2(d.x(), -d.y());
            // atan2 returns negative angles for the left half, so a side at 240 degrees arrives as
            // -120 and is turned back. The small tolerance keeps a rounding error at straight up
            // from becoming a full turn, after which no later side could be larger.
            if (angle < -1e-9)
                angle += 2 * M_PI;
            QVERIFY2(angle > lastAngle, qPrintable(QStringLiteral("side %1").arg(number)));
            lastAngle = angle;
            // The side's line lies half-way between the two centres.
            const QLineF side = sideLine(layout, hex, direction);
            // The centre counted twice plus d, halved, is the centre plus half the way to the
            // neighbour.
            const QPointF middle = (layout.toPixel(hex) + layout.toPixel(hex) + d) / 2;
            QVERIFY(QLineF(side.center(), middle).length() < 1e-6);
            // The side of a regular hexagon is as long as the distance from centre to corner, here
            // the 30 given to the layout.
            QVERIFY(qAbs(side.length() - 30) < 1e-6);
        }
        QCOMPARE(int(seen.size()), 6);
    }
}

void TestEditorKeyboard::statusAndScreenReaderSayWhatSpaceDoes()
{
    auto window = openWindow();
    QVERIFY(window);
    key(*window, Qt::Key_B);
    QVERIFY(walkTo(*window, {4, 3}));
    // A function and not a stored string, because the text has to be read anew after each key.
    const auto keyText = [&] { return window->hexStatusBar()->keyText(); };
    QCOMPARE(keyText(), QStringLiteral("Hex 4, 3. Space: paint the hex with the fill colour"));
    key(*window, Qt::Key_Space);
    // The number is column then row with two digits each, so (4, 3) reads 0403; the fill is there
    // because Space has just painted it.
    QVERIFY2(window->canvas()->accessibleDescription().startsWith(QStringLiteral("Number 0403. fill ")),
             qPrintable(window->canvas()->accessibleDescription()));
    QVERIFY(window->canvas()->accessibleDescription().endsWith(keyText()));
    QAccessibleInterface *map = QAccessible::queryAccessibleInterface(window->canvas());
    QVERIFY(map);
    // Asks through the accessibility interface, the way a screen reader does, and not just through
    // the widget's own property.
    QCOMPARE(map->text(QAccessible::Description), window->canvas()->accessibleDescription());

    key(*window, Qt::Key_R);
    QVERIFY2(keyText().contains(QStringLiteral("add river at side 1 (top)")), qPrintable(keyText()));
    // Clockwise from the top on this flat-top map, side 2 is upper right and side 3 lower right.
    key(*window, Qt::Key_3);
    QVERIFY2(keyText().contains(QStringLiteral("at side 3 (lower right)")), qPrintable(keyText()));
    // The words tell what the next Space will do, so once the river is there they change from add
    // to remove.
    key(*window, Qt::Key_Space);
    QVERIFY2(keyText().contains(QStringLiteral("remove river at side 3")), qPrintable(keyText()));

    key(*window, Qt::Key_I);
    QVERIFY(keyText().endsWith(QStringLiteral("Space: start a line here")));
    key(*window, Qt::Key_Space);
    QVERIFY(keyText().endsWith(QStringLiteral("Space: paint the line to here")));
    // Escape drops the started line, so the next Space would start a new one instead of painting
    // from the old start.
    key(*window, Qt::Key_Escape);
    QVERIFY(keyText().endsWith(QStringLiteral("Space: start a line here")));
}

void TestEditorKeyboard::f6WalksThroughThePanels()
{
    auto window = openWindow();
    QVERIFY(window);
    window->activateWindow();
    // Without an active window there is no focus widget, and the key clicks below would be sent to
    // a null pointer.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const QVector<QWidget *> panes = focusPanes(window.get(), window->canvas());
    QCOMPARE(panes.first(), window->canvas());
    // The terrain palette and the history tabbed behind the style panel.
    auto *terrains = window->findChild<QDockWidget *>(QStringLiteral("terrainDock"));
    auto *history = window->findChild<QDockWidget *>(QStringLiteral("historyDock"));
    QVERIFY(terrains && history);
    QVERIFY(panes.contains(terrains) && panes.contains(history));

    const auto paneOfFocus = [&]() -> QWidget * {
        const QWidget *focused = QApplication::focusWidget();
        for (QWidget *pane : panes) {
            // The focus is often in a child of the panel, and isAncestorOf is false for the widget
            // itself, so both are asked. Focus outside every pane gives null, which fails the
            // comparison of the walk.
            if (focused && (pane == focused || pane->isAncestorOf(focused)))
                return pane;
        }
        return nullptr;
    };
    // Each press from wherever the focus is: every panel once, in order,
    // and back to the map.
    QVector<QWidget *> walked;
    // As many presses as panes: with four, the first three reach panes 1 to 3 and the fourth comes
    // back to the map, pane 0.
    for (int i = 0; i < panes.size(); ++i) {
        // Sent to whatever has the focus, so that F6 is also tried from inside each panel, where a
        // child widget could swallow it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        walked << paneOfFocus();
        // A panel behind a tab is raised: what has the focus is seen.
        QVERIFY(QApplication::focusWidget()->isVisible());
    }
    QCOMPARE(walked.last(), window->canvas());
    walked.removeLast();
    // With the map's final place taken off, the walk must equal the other panes in list order,
    // which rules out one skipped or visited twice.
    QCOMPARE(walked, panes.mid(1));
    // Shift+F6 goes back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    // Backwards from the map the walk wraps round to the last pane, and F6 from there returns to
    // the map.
    QCOMPARE(paneOfFocus(), panes.last());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(paneOfFocus(), window->canvas());
}

HEXMAP_EDITOR_TEST_MAIN(TestEditorKeyboard)
#include "tst_editorkeyboard.moc"
