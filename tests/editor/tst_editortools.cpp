// SPDX-License-Identifier: MIT
// The editor's tools driven through the real window as a user drives them:
// keys pick the tools, the pointer presses, drags and lets go over hexes,
// and the document, the undo stack and the status bar are checked.

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "brushtool.h"
#include "editorcanvas.h"
#include "editorcontext.h"
#include "editorwindow.h"
#include "editortestsupport.h"
#include "hexmap/hexalgorithms.h"
#include "hexmap/mapdocument.h"
#include "hexstatusbar.h"
#include "labeltool.h"
#include "minimapdock.h"
#include "newmapdialog.h"
#include "overviewimage.h"
#include "hexmap/maprenderer.h"
#include "terraindock.h"
#include "toolset.h"

using namespace HexMap;
using namespace HexMap::Editor;
using namespace EditorTest;

// Qt Test runs the private slots as tests, except that a slot ending in _data fills a table for
// the slot of the same name, which then runs once per row. Each test opens its own window, so step
// counts start from zero and the tests don't depend on each other's edits.
class TestEditorTools : public QObject
{
    Q_OBJECT

private slots:
    void shortcutsPickTools_data();
    void shortcutsPickTools();
    void paintStrokeIsOneUndoStep();
    void fastStrokeFillsTheHexesBetween();
    void terrainBrushAndErase();
    void floodFillStopsAtOtherColours();
    void floodFillFollowsTerrainAndPaintsThePalette();
    void lineToolPaintsTheStraightLine();
    void pathFollowsCostsAndLaysARoad();
    void measureShowsDistanceWhileMoving_data();
    void measureShowsDistanceWhileMoving();
    void selectWithBoxShiftAndCtrl();
    void copyAndPasteKeepTheShape();
    void labelIsTypedOnTheHex();
    void riversAndBordersAlongSidesRoadsBetweenCentres();
    void terrainPaletteEditsAreUndoable();
    void styleChangesAreUndoable();
    void statusBarFollowsThePointer();
    void overviewOfAWideMapIsSampled();
    void miniMapMovesTheView();
};

void TestEditorTools::shortcutsPickTools_data()
{
    // The column names and types must match the QFETCH lines of the test. That is why the keys are
    // cast to int: a value streamed into a row has to have exactly the type its column was
    // declared with.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("tool");
    QTest::newRow("S") << int(Qt::Key_S) << "select";
    QTest::newRow("B") << int(Qt::Key_B) << "paintFill";
    QTest::newRow("T") << int(Qt::Key_T) << "paintTerrain";
    QTest::newRow("L") << int(Qt::Key_L) << "label";
    QTest::newRow("X") << int(Qt::Key_X) << "text";
    QTest::newRow("G") << int(Qt::Key_G) << "floodFill";
    QTest::newRow("E") << int(Qt::Key_E) << "erase";
    QTest::newRow("I") << int(Qt::Key_I) << "line";
    QTest::newRow("P") << int(Qt::Key_P) << "path";
    QTest::newRow("M") << int(Qt::Key_M) << "measure";
    QTest::newRow("R") << int(Qt::Key_R) << "river";
    QTest::newRow("O") << int(Qt::Key_O) << "border";
    QTest::newRow("D") << int(Qt::Key_D) << "road";
    QTest::newRow("K") << int(Qt::Key_K) << "calibrate";
    QTest::newRow("U") << int(Qt::Key_U) << "stamp";
    QTest::newRow("J") << int(Qt::Key_J) << "object";
}

void TestEditorTools::shortcutsPickTools()
{
    // This local variable hides the helper function of the same name, which is why the call
    // further down is written EditorTest::key.
    QFETCH(int, key);
    QFETCH(QString, tool);
    auto window = openWindow();
    QVERIFY(window);
    // Start from another tool so the key has something to change.
    window->tools()->action(tool == QLatin1String("select") ? QStringLiteral("measure")
                                                            : QStringLiteral("select"))
        ->trigger();
    EditorTest::key(*window, key);
    QCOMPARE(window->tools()->current()->id(), tool);
    // The tool set and the canvas each know a current tool. If they drifted apart, the button
    // would show one tool while the pointer worked another.
    QCOMPARE(window->canvas()->tool(), window->tools()->current());
    QVERIFY(window->tools()->action(tool)->isChecked());
}

void TestEditorTools::paintStrokeIsOneUndoStep()
{
    auto window = openWindow();
    QVERIFY(window);
    MapDocument *document = window->document();
    const QColor red(200, 30, 30);
    window->context()->setFillColor(red);
    key(*window, Qt::Key_B);
    // Neighbour after neighbour (odd columns stand half a hex higher).
    const QVector<QPoint> stroke{{2, 2}, {3, 2}, {4, 2}, {5, 3}};
    dragHexes(*window, stroke);
    for (const QPoint hex : stroke)
        QCOMPARE(document->map().cell(hex).fill, red);
    // The total matches the stroke as well, so no hex beside it was painted. QCOMPARE wants the
    // same type on both sides, hence the cast.
    QCOMPARE(document->map().cellCount(), qint64(stroke.size()));
    QCOMPARE(document->undoStack()->count(), 1);
    QVERIFY(window->isWindowModified());

    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(document->map().cellCount(), qint64(0));
    // Undo returns to the state the document was opened in, so the window counts as unmodified
    // again and is not merely left with an empty map.
    QVERIFY(!window->isWindowModified());
    // Redo by both of its usual keys.
    key(*window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(document->map().cell(QPoint(5, 3)).fill, red);
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    key(*window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(document->map().cell(QPoint(5, 3)).fill, red);
}

void TestEditorTools::fastStrokeFillsTheHexesBetween()
{
    auto window = openWindow();
    QVERIFY(window);
    key(*window, Qt::Key_B);
    // One jump from column 1 to column 7: the pointer skipped five hexes.
    QWidget *viewport = window->canvas()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(*window, {1, 4}));
    // Built by hand to have one single jump. A move has no button that caused it, so the first is
    // NoButton, while the second says that the left button is still held, which makes it part of
    // the drag.
    QMouseEvent move(QEvent::MouseMove, at(*window, {7, 4}), viewport->mapToGlobal(at(*window, {7, 4})),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(*window, {7, 4}));
    const HexGrid grid = window->document()->map().grid();
    // Seven hexes, both ends included. In columns 2, 4 and 6 the straight line runs exactly
    // between two hexes, as those columns stand half a hex lower, so the expected choice is taken
    // from line() itself and not written out by hand.
    const QVector<Hex> expected = line(grid.toHex({1, 4}), grid.toHex({7, 4}));
    QCOMPARE(window->document()->map().cellCount(), qint64(expected.size()));
    for (const Hex hex : expected)
        QVERIFY(window->document()->map().cell(grid.toColumnRow(hex)).fill.isValid());
}

void TestEditorTools::terrainBrushAndErase()
{
    auto window = openWindow();
    QVERIFY(window);
    MapDocument *document = window->document();
    auto *dock = window->findChild<TerrainDock *>();
    QVERIFY(dock);
    // Forest, the second row of the palette.
    dock->table()->setCurrentCell(1, 0);
    // A row of the table is the index of the terrain in the palette, and the same index is what a
    // cell stores.
    QCOMPARE(window->context()->terrain(), 1);
    // The fill brush goes over (3, 3) first, so that hex has a fill for the terrain stroke to take
    // away, while (4, 3) gets terrain on an empty hex.
    key(*window, Qt::Key_B);
    click(*window, {3, 3});
    key(*window, Qt::Key_T);
    click(*window, {3, 3});
    click(*window, {4, 3});
    QCOMPARE(document->map().cell({3, 3}).terrain, 1);
    // A terrain stroke takes a fill away, so the terrain shows.
    QVERIFY(!document->map().cell({3, 3}).fill.isValid());
    // fillColor() gives the colour a hex is shown in, here the terrain's, whereas the cell's own
    // fill is invalid.
    QCOMPARE(document->map().fillColor({4, 3}), starterTerrains().at(1).color);

    key(*window, Qt::Key_E);
    // Both hexes are erased in one drag, so the single undo below is enough to bring the terrain
    // back.
    dragHexes(*window, {{3, 3}, {4, 3}});
    QVERIFY(document->map().cell({3, 3}).isEmpty());
    QVERIFY(document->map().cell({4, 3}).isEmpty());
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(document->map().cell({4, 3}).terrain, 1);
}

void TestEditorTools::floodFillStopsAtOtherColours()
{
    auto window = openWindow(smallMap(8, 5));
    QVERIFY(window);
    MapDocument *document = window->document();
    const QColor wall(10, 10, 10);
    QVector<QPoint> wallHexes;
    // The wall covers all five rows. A gap at either edge would let the flood through to the right
    // side.
    for (int row = 1; row <= 5; ++row)
        wallHexes << QPoint(4, row);
    document->fillHexes(wallHexes, wall);
    const QColor blue(30, 60, 200);
    window->context()->setFillColor(blue);
    key(*window, Qt::Key_G);
    click(*window, {2, 2});
    for (int column = 1; column <= 8; ++column) {
        for (int row = 1; row <= 5; ++row) {
            const QColor fill = document->map().cell({column, row}).fill;
            // Columns 1 to 3 become blue, column 4 keeps the wall, and columns 5 to 8 keep an
            // invalid colour, which means no fill. Checking all 40 hexes shows both a flood that
            // leaks and one that stops early.
            const QColor expected = column < 4 ? blue : (column == 4 ? wall : QColor());
            QCOMPARE(fill, expected);
        }
    }
    // One step for the wall and one for the whole flood, however many hexes it covers.
    QCOMPARE(document->undoStack()->count(), 2);
}

void TestEditorTools::floodFillFollowsTerrainAndPaintsThePalette()
{
    // A band of forest (terrain, no fill) in column 4 splits the map.
    auto window = openWindow(smallMap(8, 5));
    QVERIFY(window);
    MapDocument *document = window->document();
    const Map &map = document->map();
    const int forest = 1;
    QVector<QPair<QPoint, Cell>> band;
    for (int row = 1; row <= 5; ++row)
        band.append({QPoint(4, row), Cell{QColor(), forest}});
    // The whole band is set in one step. With the single hex set next and the four floods below,
    // that makes the six steps counted at the end.
    document->setCells(band);
    // Beside it a hex painted in the forest's own colour: it looks like
    // forest but is a colour, and the two are not one region.
    const QColor forestColour = map.terrains()[forest].color;
    document->setFill({5, 3}, forestColour);

    // With a colour picked, the flood keeps off the forest.
    const QColor blue(30, 60, 200);
    window->context()->setFillColor(blue);
    key(*window, Qt::Key_G);
    click(*window, {2, 2});
    for (int row = 1; row <= 5; ++row) {
        QCOMPARE(map.cell({3, row}).fill, blue);
        // The extra parentheses are needed: QCOMPARE is a macro, and the comma inside the braces
        // would otherwise be read as the start of another argument.
        QCOMPARE(map.cell({4, row}), (Cell{QColor(), forest}));
        QVERIFY(map.cell({6, row}).isEmpty());
    }

    // A terrain picked in the Terrains list is what the flood lays down:
    // the blue region becomes hills, the forest stays forest.
    auto *dock = window->findChild<TerrainDock *>();
    QVERIFY(dock);
    auto *table = dock->findChild<QTableWidget *>();
    QVERIFY(table);
    const int hills = 2;
    // visualItemRect() gives a place in the table's viewport, so the click is sent there and not
    // to the table. A real click is used because picking from the list is what switches the flood
    // from colour to terrain.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(hills, 0)).center());
    QVERIFY(window->context()->paintsTerrain());
    window->canvas()->setFocus();
    click(*window, {1, 1});
    // The cells are compared whole: hills with an invalid fill. If the blue had stayed under the
    // new terrain, the hex would still be shown blue.
    for (int row = 1; row <= 5; ++row) {
        QCOMPARE(map.cell({2, row}), (Cell{QColor(), hills}));
        QCOMPARE(map.cell({4, row}).terrain, forest);
        QVERIFY(map.cell({6, row}).isEmpty());
    }

    // Flooding the forest itself floods only the forest.
    click(*window, {4, 3});
    // Column 4 was its own region when it was clicked, although hills lay on one side and (5, 3),
    // of the same colour, on the other. Only after this flood does it match columns 1 to 3.
    for (int row = 1; row <= 5; ++row) {
        QCOMPARE(map.cell({4, row}).terrain, hills);
        QCOMPARE(map.cell({5, row}).fill, row == 3 ? forestColour : QColor());
    }
    // Picking a colour again makes the colour what is painted.
    window->context()->setFillColor(blue);
    QVERIFY(!window->context()->paintsTerrain());
    click(*window, {6, 3});
    // The far corner (8, 5) shows that the flood ran through the whole empty region. It went round
    // (5, 3), which has a fill of its own, and stopped at the hills in column 4.
    QCOMPARE(map.cell({8, 5}).fill, blue);
    QCOMPARE(map.cell({5, 3}).fill, forestColour);
    QCOMPARE(map.cell({3, 3}).terrain, hills);
    QCOMPARE(document->undoStack()->count(), 6);
}

void TestEditorTools::lineToolPaintsTheStraightLine()
{
    auto window = openWindow();
    QVERIFY(window);
    key(*window, Qt::Key_I);
    // Through hexes the line does not follow, as a hand would wander.
    dragHexes(*window, {{2, 1}, {5, 5}, {8, 3}, {7, 6}});
    const HexGrid grid = window->document()->map().grid();
    // Only the first and the last hex of the drag decide the line. The two in between were passed
    // with the button down, so anything laid there on the way would push the cell count above this
    // one.
    const QVector<Hex> expected = line(grid.toHex({2, 1}), grid.toHex({7, 6}));
    QCOMPARE(window->document()->map().cellCount(), qint64(expected.size()));
    for (const Hex hex : expected)
        QCOMPARE(window->document()->map().cell(grid.toColumnRow(hex)).fill,
                 window->context()->fillColor());
    // The line changed shape with every move of the pointer, but only the one at the release
    // reaches the history.
    QCOMPARE(window->document()->undoStack()->count(), 1);
}

void TestEditorTools::pathFollowsCostsAndLaysARoad()
{
    // Odd columns stand half a hex higher: (1, 1) - (2, 1) - (3, 1) - (4, 1)
    // is a straight zigzag, and (2, 1) - (3, 2) - (4, 1) dips below it.
    // Forest (cost 2) on (2, 1), (3, 1) and (1, 2): the zigzag costs
    // 2 + 2 + 1 = 5, round through row 2 it is 2 + 1 + 1 + 1 = 5, and the
    // cheapest way is (2, 1), (3, 2), (4, 1): 2 + 1 + 1 = 4.
    Map map = smallMap(7, 3);
    // The forest is put on the map before the window opens, so it adds nothing to the undo history
    // and the road is the only step.
    for (const QPoint forest : {QPoint(2, 1), QPoint(3, 1), QPoint(1, 2)})
        map.setCell(forest, Cell{QColor(), 1});
    auto window = openWindow(map);
    QVERIFY(window);
    key(*window, Qt::Key_P);
    // The drag passes (2, 1) and skips column 3, so the path has to find (3, 2) by cost. The hex
    // it starts on costs nothing: 4 is the sum for the three hexes entered.
    dragHexes(*window, {{1, 1}, {2, 1}, {4, 1}});
    QVERIFY2(window->hexStatusBar()->toolText() == QStringLiteral("Path: 3 steps, cost 4"),
             qPrintable(window->hexStatusBar()->toolText()));
    // The road joins each hex of the path to the next, on both hexes.
    const Map &edited = window->document()->map();
    const HexGrid grid = edited.grid();
    // Counts set bits, not roads. A road is stored once on each of the two hexes it joins, so the
    // total must be twice the number of steps.
    int roadEnds = 0;
    edited.forEachCell([&](QPoint hex, const Cell &cell) {
        // For each road bit, the neighbour in that direction must have the bit pointing back.
        // Direction 3 is answered by direction 0, for instance. A road known to one hex only would
        // fail here even if the total came out right.
        for (int direction = 0; direction < 6; ++direction) {
            if (!(cell.roads & hexSide(direction)))
                continue;
            ++roadEnds;
            const QPoint other = grid.toColumnRow(grid.toHex(hex) + hexDirection(direction));
            QVERIFY(edited.cell(other).roads & hexSide(oppositeDirection(direction)));
        }
    });
    for (const QPoint onPath : {QPoint(1, 1), QPoint(2, 1), QPoint(3, 2), QPoint(4, 1)})
        QVERIFY(edited.cell(onPath).roads);
    // The hex that the dearer zigzag would have used: its way costs 2 + 2 + 1 = 5 against 4
    // through (3, 2).
    QVERIFY(!edited.cell({3, 1}).roads);
    // Three steps: six road ends.
    QCOMPARE(roadEnds, 6);
    QCOMPARE(window->document()->undoStack()->count(), 1);

    // Water all down column 3 blocks every way: no path, nothing laid.
    Map walled = smallMap(5, 3);
    // All three rows of column 3 are covered, so there is no way round at the top or the bottom.
    for (int row = 1; row <= 3; ++row)
        walled.setCell({3, row}, Cell{QColor(), 4});
    auto blocked = openWindow(walled);
    QVERIFY(blocked);
    key(*blocked, Qt::Key_P);
    dragHexes(*blocked, {{1, 2}, {5, 2}});
    QVERIFY(blocked->hexStatusBar()->toolText().contains(QStringLiteral("No path")));
    // A drag that finds no path must not leave an empty step, or the user's next undo would seem
    // to do nothing.
    QCOMPARE(blocked->document()->undoStack()->count(), 0);
}

void TestEditorTools::measureShowsDistanceWhileMoving_data()
{
    // The columns are fetched by these names. The hexes are column and row, counted from 1, while
    // the distance is in hex steps, where a step to the next column also moves half a row.
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("distance");
    QTest::newRow("same hex") << QPoint(3, 3) << QPoint(3, 3) << 0;
    QTest::newRow("down a column") << QPoint(2, 1) << QPoint(2, 5) << 4;
    QTest::newRow("along the zigzag") << QPoint(1, 1) << QPoint(5, 1) << 4;
    // Two columns east and three rows down: two steps go down-right as they
    // cross, one more down.
    QTest::newRow("across") << QPoint(1, 1) << QPoint(3, 4) << 4;
}

void TestEditorTools::measureShowsDistanceWhileMoving()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, distance);
    auto window = openWindow();
    QVERIFY(window);
    key(*window, Qt::Key_M);
    QWidget *viewport = window->canvas()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(*window, from));
    // The move carries the held left button, as it would in a real drag. For the row \"same hex\"
    // it goes to the place of the press, and the distance must be shown there too, as 0.
    QMouseEvent move(QEvent::MouseMove, at(*window, to), viewport->mapToGlobal(at(*window, to)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    // Shown while the button is still down.
    const QString text = window->hexStatusBar()->toolText();
    // Only the end of the text is checked, so what stands before the colon may change without
    // breaking this.
    QVERIFY2(text.endsWith(QStringLiteral(": %1 hexes").arg(distance)),
             qPrintable(text));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(*window, to));
    // Measuring is a look at the map: neither the move nor the release may add a step.
    QCOMPARE(window->document()->undoStack()->count(), 0);
}

void TestEditorTools::selectWithBoxShiftAndCtrl()
{
    auto window = openWindow();
    QVERIFY(window);
    EditorCanvas *canvas = window->canvas();
    key(*window, Qt::Key_S);
    // Odd columns stand half a hex higher: a box from (3, 2)'s height at
    // column 2 to (2, 3)'s height at column 3 holds the centres of four hexes.
    drag(*window, {QPoint(at(*window, {2, 2}).x() - 5, at(*window, {3, 2}).y() - 5),
                   QPoint(at(*window, {3, 3}).x() + 5, at(*window, {2, 3}).y() + 5)});
    // Taking a hex as 1 high, the centres are at 1.5 for (3, 2), 2 for (2, 2), 2.5 for (3, 3) and
    // 3 for (2, 3). The next ones, (2, 1) at 1 and (3, 4) at 3.5, lie half a hex outside, far more
    // than the margin of 5 pixels.
    const QSet<QPoint> box{{2, 2}, {3, 2}, {2, 3}, {3, 3}};
    QCOMPARE(canvas->selection(), box);
    click(*window, {6, 6}, Qt::ControlModifier);
    QSet<QPoint> expected = box;
    expected.insert({6, 6});
    QCOMPARE(canvas->selection(), expected);
    // Ctrl turns a hex over: the click on (6, 6) added it, and the same click on the already
    // selected (2, 2) takes it out.
    click(*window, {2, 2}, Qt::ControlModifier);
    expected.remove({2, 2});
    QCOMPARE(canvas->selection(), expected);
    // A box of ten pixels round the centre of (8, 1) holds that one hex. With Shift it is added,
    // so (3, 3) from the first box must still be selected.
    drag(*window, {at(*window, {8, 1}) - QPoint(5, 5), at(*window, {8, 1}) + QPoint(5, 5)},
         Qt::ShiftModifier);
    QVERIFY(canvas->isSelected({8, 1}));
    QVERIFY(canvas->isSelected({3, 3}));
    // A plain click starts again.
    click(*window, {5, 5});
    // Either nothing or the clicked hex alone is accepted. What matters is that the earlier
    // selection is gone.
    QCOMPARE(canvas->selection().size() <= 1, true);
    QVERIFY(!canvas->isSelected({3, 3}));
}

void TestEditorTools::copyAndPasteKeepTheShape()
{
    auto window = openWindow();
    QVERIFY(window);
    MapDocument *document = window->document();
    // An L of three hexes starting on an even column, one labelled.
    document->setCell({2, 2}, Cell{QColor(200, 0, 0)});
    document->setCell({2, 3}, Cell{QColor(0, 200, 0), 2});
    document->setCell({3, 3}, Cell{QColor(0, 0, 200), -1, 7, 0, 0, 0, QStringLiteral("Keep")});
    window->canvas()->setSelection({{2, 2}, {2, 3}, {3, 3}});
    key(*window, Qt::Key_C, Qt::ControlModifier);
    // Pasted at an odd column: the shape holds in hex steps, not in rows.
    key(*window, Qt::Key_S);
    // The clicked hex is where the paste goes: (2, 2) of the copied shape lands on it.
    click(*window, {5, 4});
    key(*window, Qt::Key_V, Qt::ControlModifier);
    const HexGrid grid = document->map().grid();
    // Works out the offset in hex coordinates, where it is the same in odd and even columns. (3,
    // 3) is half a hex below (2, 2), so it goes to (6, 4), half a hex below (5, 4). Adding one
    // column and one row would give (6, 5), a whole hex too low.
    const auto moved = [&](QPoint from) {
        return grid.toColumnRow(grid.toHex(from) - grid.toHex({2, 2}) + grid.toHex({5, 4}));
    };
    QCOMPARE(document->map().cell(moved({2, 2})), document->map().cell({2, 2}));
    QCOMPARE(document->map().cell(moved({2, 3})), document->map().cell({2, 3}));
    QCOMPARE(document->map().cell(moved({3, 3})).label, QStringLiteral("Keep"));
    // Three originals and three copies: the pasted shape overlaps none of the old hexes.
    QCOMPARE(document->map().cellCount(), qint64(6));
    QCOMPARE(window->canvas()->selection().size(), 3);
    // One undo takes off all three pasted hexes, so the paste is a single step.
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(document->map().cellCount(), qint64(3));
}

void TestEditorTools::labelIsTypedOnTheHex()
{
    auto window = openWindow();
    QVERIFY(window);
    key(*window, Qt::Key_L);
    click(*window, {4, 4});
    auto *tool = qobject_cast<LabelTool *>(window->tools()->current());
    // The editor exists only while a label is being typed, so this check also shows that the click
    // opened it.
    QVERIFY(tool && tool->editor());
    QTest::keyClicks(tool->editor(), QStringLiteral("Ford"));
    QTest::keyClick(tool->editor(), Qt::Key_Return);
    QCOMPARE(window->document()->map().cell({4, 4}).label, QStringLiteral("Ford"));
    // label is what was typed for this hex, labelText() is what the map shows there. A hex without
    // a label of its own shows one made from the style's format, so the typed one must win here.
    QCOMPARE(window->document()->map().labelText({4, 4}), QStringLiteral("Ford"));

    // Clicking a hex that has a label opens it with its words. Escape then drops what was typed,
    // so the label and the step count stay as they were after the first Return.
    click(*window, {4, 4});
    QVERIFY(tool->editor());
    QCOMPARE(tool->editor()->text(), QStringLiteral("Ford"));
    QTest::keyClicks(tool->editor(), QStringLiteral("Bridge"));
    QTest::keyClick(tool->editor(), Qt::Key_Escape);
    QVERIFY(!tool->editor());
    QCOMPARE(window->document()->map().cell({4, 4}).label, QStringLiteral("Ford"));
    QCOMPARE(window->document()->undoStack()->count(), 1);
}

void TestEditorTools::riversAndBordersAlongSidesRoadsBetweenCentres()
{
    auto window = openWindow();
    QVERIFY(window);
    const Map &map = window->document()->map();
    // Just above the middle of (3, 3)'s bottom side: the side it shares
    // with (3, 4), direction 3.
    const QPointF bottom = window->canvas()->mapFromLayout(
        (map.layout().toPixel(QPoint(3, 3)) * 0.4 + map.layout().toPixel(QPoint(3, 4)) * 0.6));
    // The shared side crosses the line between the two centres halfway, at 0.5. The weights of 0.4
    // and 0.6 put the click a tenth of that distance from it, so this side is clearly the nearest
    // of the six.
    key(*window, Qt::Key_R);
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, bottom.toPoint());
    // A side belongs to two hexes and is stored on both: as direction 3 on the upper one and as
    // direction 0, the opposite, on the lower one. Code that changes one must change the other.
    QCOMPARE(map.cell({3, 3}).rivers, hexSide(3));
    QCOMPARE(map.cell({3, 4}).rivers, hexSide(0));
    // A second click takes it away.
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, bottom.toPoint(),
                      QApplication::doubleClickInterval() + 10);
    QVERIFY(!map.cell({3, 3}).rivers);

    key(*window, Qt::Key_O);
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, bottom.toPoint(),
                      QApplication::doubleClickInterval() + 10);
    // Read from the lower hex, although the side was described from the upper one. It also
    // prepares the next check, where the neighbour of an erased hex has to lose this bit.
    QCOMPARE(map.cell({3, 4}).borders, hexSide(0));

    // Erasing a hex takes its sides off the neighbours too.
    key(*window, Qt::Key_E);
    click(*window, {3, 3});
    QVERIFY(map.cell({3, 3}).isEmpty());
    // The border was stored on this hex as well, and this hex was not clicked. Erasing only the
    // cell of (3, 3) would leave half a border here.
    QCOMPARE(map.cell({3, 4}).borders, HexSides(0));

    key(*window, Qt::Key_D);
    dragHexes(*window, {{5, 5}, {5, 6}, {6, 6}});
    const HexGrid grid = map.grid();
    // Makes sure that direction 3 really leads from (5, 5) to (5, 6) before the checks below rely
    // on its bit and on the opposite one.
    QCOMPARE(grid.toHex({5, 6}) - grid.toHex({5, 5}), hexDirection(3));
    QVERIFY(map.cell({5, 5}).roads & hexSide(3));
    QVERIFY(map.cell({5, 6}).roads & hexSide(0));
    QVERIFY(map.cell({6, 6}).roads);
    // Taken now because the rivers, border, erasing and road above have already added steps. Only
    // the one that the Ctrl drag adds, by removing the road, is of interest.
    const int before = window->document()->undoStack()->count();
    dragHexes(*window, {{5, 5}, {5, 6}}, Qt::ControlModifier);
    QVERIFY(!(map.cell({5, 5}).roads & hexSide(3)));
    QCOMPARE(window->document()->undoStack()->count(), before + 1);
}

void TestEditorTools::terrainPaletteEditsAreUndoable()
{
    auto window = openWindow();
    QVERIFY(window);
    auto *dock = window->findChild<TerrainDock *>();
    QTableWidget *table = dock->table();
    const int count = window->document()->map().terrains().size();
    // The new terrain, the new name and the new cost are three steps, and the three undos below
    // take them back in reverse order.
    dock->addTerrain();
    QCOMPARE(window->document()->map().terrains().size(), count + 1);
    // Editing an item of the table goes straight into the palette. Column 0 holds the name and
    // column 2 the movement cost.
    table->item(0, 0)->setText(QStringLiteral("Grassland"));
    table->item(0, 2)->setData(Qt::EditRole, 1.5);
    QCOMPARE(window->document()->map().terrains().at(0).name, QStringLiteral("Grassland"));
    QCOMPARE(window->document()->map().terrains().at(0).movementCost, 1.5);
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    // Read from the table and not from the document: after two undos the list itself must have
    // followed the palette back to the old name.
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Plains"));
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(table->rowCount(), count);

    // Removing Forest (row 1): its hexes lose their terrain, the hexes of
    // the terrains after it keep theirs.
    MapDocument *document = window->document();
    // One hex for each case: the terrain that is removed, one that comes after it and one that
    // comes before it.
    document->setTerrain({1, 1}, 1);
    document->setTerrain({2, 1}, 2);
    document->setTerrain({3, 1}, 0);
    table->setCurrentCell(1, 0);
    dock->removeTerrain();
    QCOMPARE(document->map().terrains().size(), count - 1);
    QCOMPARE(document->map().cell({1, 1}).terrain, -1);
    // Cells store palette indexes, so when row 1 goes, the indexes above it must move down by one.
    // This hex had 2 and now has 1, and the next check shows that 1 is Hills, the same terrain as
    // before.
    QCOMPARE(document->map().cell({2, 1}).terrain, 1);
    QCOMPARE(document->map().terrains().at(1).name, QStringLiteral("Hills"));
    QCOMPARE(document->map().cell({3, 1}).terrain, 0);
    // The palette and the renumbered hexes come back with one undo. If they were separate steps,
    // the map could stand in between with indexes that point at the wrong terrain.
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(document->map().cell({1, 1}).terrain, 1);
    QCOMPARE(document->map().cell({2, 1}).terrain, 2);
    QCOMPARE(document->map().terrains().size(), count);
}

void TestEditorTools::styleChangesAreUndoable()
{
    auto window = openWindow();
    QVERIFY(window);
    QCheckBox *grid = nullptr;
    // The box is found by the word in its text. The two checks after the loop make sure that one
    // was found and that it starts switched on, as the click is expected to switch it off.
    for (QCheckBox *box : window->findChildren<QCheckBox *>()) {
        if (box->text().contains(QStringLiteral("grid")))
            grid = box;
    }
    QVERIFY(grid);
    QVERIFY(grid->isChecked());
    // The dock may lie behind another one in the same place, so it is brought to the front, and
    // the events are processed so that the box has its final place and size before it is clicked.
    window->findChild<QDockWidget *>(QStringLiteral("styleDock"))->raise();
    QApplication::processEvents();
    // On the box, not the middle of the row (beyond the text).
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(8, grid->height() / 2));
    QVERIFY(!window->document()->map().style().gridOn);
    auto *format = window->findChild<QLineEdit *>(QStringLiteral("labelFormat"));
    // Clearing the field and typing add no steps of their own. The format goes into the style with
    // Return, so two undos are enough for the format and the grid.
    format->clear();
    QTest::keyClicks(format, QStringLiteral("{COL}{row}"));
    QTest::keyClick(format, Qt::Key_Return);
    // With {COL} the column is written as a letter, so column 3 and row 7 give C7. The default
    // format, checked at the end, writes both as two digits, 0307.
    QCOMPARE(window->document()->map().labelText({3, 7}), QStringLiteral("C7"));
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(window->document()->map().style().gridOn);
    QVERIFY(grid->isChecked());
    QCOMPARE(format->text(), QStringLiteral("{col:02}{row:02}"));
}

void TestEditorTools::statusBarFollowsThePointer()
{
    auto window = openWindow();
    QVERIFY(window);
    // The hex has both a fill and a terrain. The fill hides the terrain on the map, but the status
    // bar is expected to name both.
    window->document()->setCell({4, 2}, Cell{QColor(0x11, 0x22, 0x33), 1});
    QTest::mouseMove(window->canvas()->viewport(), at(*window, {4, 2}));
    QApplication::processEvents();
    const QString text = window->hexStatusBar()->hexText();
    // Column and row first, then the hex's label in brackets: the default format gives two digits
    // each, so 4 and 2 become 0402.
    QVERIFY2(text.startsWith(QStringLiteral("Hex 4, 2 (0402):")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("#112233")) && text.contains(QStringLiteral("Forest")),
             qPrintable(text));
    QCOMPARE(window->hexStatusBar()->sizeText(), QStringLiteral("10 x 8 hexes"));
    QCOMPARE(window->hexStatusBar()->zoomText(), QStringLiteral("Zoom 100%"));
    key(*window, Qt::Key_Plus, Qt::ControlModifier);
    // Only a change is asked for, so the size of a zoom step can be altered without touching this
    // test.
    QVERIFY(window->hexStatusBar()->zoomText() != QStringLiteral("Zoom 100%"));
}

void TestEditorTools::overviewOfAWideMapIsSampled()
{
    // Too wide for a pixel a hex: the right half painted blue.
    Map map(5000, 3);
    QVector<QPoint> right;
    // Columns count from 1, so the right half of 5000 starts at 2501.
    for (int column = 2501; column <= 5000; ++column)
        for (int row = 1; row <= 3; ++row)
            right << QPoint(column, row);
    for (const QPoint hex : right)
        map.setCell(hex, Cell{QColor(Qt::blue)});
    // 5000 columns in 1000 pixels are five columns to a pixel, while the three rows fit as they
    // are and keep one pixel each.
    const QImage image = overviewImage(map, 1000);
    QCOMPARE(image.size(), QSize(1000, 3));
    for (int y = 0; y < 3; ++y) {
        // Pixel 499 stands for columns 2496 to 2500 and pixel 500 for 2501 to 2505. The edge of
        // the blue falls exactly between them, so being off by one column in the sampling shows up
        // here.
        QCOMPARE(image.pixelColor(499, y), map.style().hexColor);
        QCOMPARE(image.pixelColor(500, y), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(999, y), QColor(Qt::blue));
    }
    // Small enough: one pixel a hex, as the renderer gives them.
    const Map small = smallMap(30, 20);
    // The rectangle is in hexes, starting at column 1 and row 1. At 30 by 20 nothing has to be
    // sampled, so both ways must give the same picture.
    QCOMPARE(overviewImage(small, 1000), MapRenderer::cellColors(small, QRect(1, 1, 30, 20)));
}

void TestEditorTools::miniMapMovesTheView()
{
    // Large enough that the view shows only a part of it and has room to move.
    auto window = openWindow(smallMap(200, 150));
    QVERIFY(window);
    MiniMap *miniMap = window->findChild<MiniMap *>();
    QVERIFY(miniMap && miniMap->isVisible());
    // The area inside the widget that the map's picture takes up. The click is measured from it
    // and not from the widget's corner, as the picture need not fill the widget.
    const QRectF area = miniMap->mapRect();
    // A click near the bottom right corner of the overview.
    QTest::mouseClick(miniMap, Qt::LeftButton, {},
                      (area.topLeft() + QPointF(area.width() * 0.9, area.height() * 0.9)).toPoint());
    // Nine tenths of 200 by 150 is about hex (180, 135). The check asks only for more than 160 and
    // 120, which leaves room for rounding and for a view that stops at the edge of the map.
    const QPoint centre = window->canvas()->hexAt(window->canvas()->viewport()->rect().center());
    QVERIFY2(centre.x() > 160 && centre.y() > 120,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
}

HEXMAP_EDITOR_TEST_MAIN(TestEditorTools)

#include "tst_editortools.moc"
