// SPDX-License-Identifier: MIT
// The brushes larger than a hex, the shape fill, the eyedropper and the
// styled rivers, borders and roads, driven through the real window: keys,
// tool bar settings, presses, drags and releases over hexes, with the
// document and the undo stack checked after.

#include <QComboBox>
#include <QImage>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

#include "colorbutton.h"
#include "editorcanvas.h"
#include "editorcontext.h"
#include "editortestsupport.h"
#include "editorwindow.h"
#include "hexmap/hexalgorithms.h"
#include "hexmap/layer.h"
#include "hexmap/mapdocument.h"
#include "shapefilltool.h"
#include "sidefeaturetool.h"
#include "terraindock.h"
#include "toolset.h"

#include <QTableWidget>

using namespace HexMap;
using namespace HexMap::Editor;
using namespace EditorTest;

Q_DECLARE_METATYPE(HexMap::Editor::ShapeFillTool::Shape)

namespace {

// Every hex within radius of one of the centres, on the map.
QSet<QPoint> within(const Map &map, const QVector<QPoint> &centres, int radius)
{
    const HexGrid grid = map.grid();
    QSet<QPoint> hexes;
    for (int column = 1; column <= map.columns(); ++column)
        for (int row = 1; row <= map.rows(); ++row)
            for (const QPoint centre : centres)
                if (distance(grid.toHex({column, row}), grid.toHex(centre)) <= radius)
                    hexes.insert(QPoint(column, row));
    return hexes;
}

QSet<QPoint> filled(const Map &map)
{
    QSet<QPoint> hexes;
    map.forEachCell([&](QPoint hex, const Cell &cell) {
        if (cell.fill.isValid() || cell.terrain >= 0)
            hexes.insert(hex);
    });
    return hexes;
}

// A choice in a tool bar combo box, as the user makes it.
void choose(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The point a quarter of the way from hex's centre to its neighbour's in
// direction: nearest the side between them.
QPoint towardsSide(const EditorWindow &window, QPoint hex, int direction)
{
    const Map &map = window.document()->map();
    const HexGrid grid = map.grid();
    const QPointF from = map.layout().toPixel(hex);
    const QPointF to = map.layout().toPixel(grid.toHex(hex) + hexDirection(direction));
    return window.canvas()->mapFromLayout(from * 0.4 + to * 0.6).toPoint();
}

} // namespace

class TestEditorBrushes : public QObject
{
    Q_OBJECT

private slots:
    void brushSizeFollowsTheKeysAndTheToolBar();
    void wideStrokeIsOneUndoStep();
    void wideTerrainAndEraseBrushes();
    void shapeFillsWhatItOutlines_data();
    void shapeFillsWhatItOutlines();
    void polygonClosesByEnterAndEscapeDropsIt();
    void eyedropperPicksTerrainAndColour();
    void sideFeaturesTakeTheChosenStyle();
    void styleDockSetsTheLooks();
    void toolsKeepToTheActiveLayer();
};

void TestEditorBrushes::brushSizeFollowsTheKeysAndTheToolBar()
{
    auto window = openWindow();
    QVERIFY(window);
    auto *radius = window->findChild<QSpinBox *>(QStringLiteral("brushRadius"));
    QVERIFY(radius);
    key(*window, Qt::Key_B);
    QVERIFY(radius->isVisibleTo(window.get()));
    key(*window, Qt::Key_Period);
    key(*window, Qt::Key_Period);
    QCOMPARE(window->context()->brushRadius(), 2);
    QCOMPARE(radius->value(), 2);
    // Bounded both ways.
    for (int i = 0; i < 8; ++i)
        key(*window, Qt::Key_Period);
    QCOMPARE(window->context()->brushRadius(), EditorContext::maximumBrushRadius);
    for (int i = 0; i < 8; ++i)
        key(*window, Qt::Key_Comma);
    QCOMPARE(window->context()->brushRadius(), 0);
    radius->setValue(3);
    QCOMPARE(window->context()->brushRadius(), 3);
    // Only the brushes use it: it leaves the tool bar with another tool.
    key(*window, Qt::Key_M);
    QVERIFY(!radius->isVisibleTo(window.get()));
    key(*window, Qt::Key_E);
    QVERIFY(radius->isVisibleTo(window.get()));
}

void TestEditorBrushes::wideStrokeIsOneUndoStep()
{
    auto window = openWindow(smallMap(14, 10));
    QVERIFY(window);
    MapDocument *document = window->document();
    const QColor red(200, 30, 30);
    window->context()->setFillColor(red);
    key(*window, Qt::Key_B);
    key(*window, Qt::Key_Period);
    key(*window, Qt::Key_Period);
    const QVector<QPoint> stroke{{4, 5}, {5, 5}, {6, 5}, {7, 6}, {8, 6}};
    dragHexes(*window, stroke);
    const QSet<QPoint> expected = within(document->map(), stroke, 2);
    QCOMPARE(filled(document->map()), expected);
    for (const QPoint hex : expected)
        QCOMPARE(document->map().cell(hex).fill, red);
    QCOMPARE(document->undoStack()->count(), 1);
    // Near the map's edge the brush stops at it.
    key(*window, Qt::Key_Period);
    key(*window, Qt::Key_Period);
    click(*window, {1, 1});
    QCOMPARE(document->undoStack()->count(), 2);
    QVERIFY(filled(document->map()).contains(within(document->map(), {{1, 1}}, 4)));
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(document->map().cellCount(), qint64(0));
}

void TestEditorBrushes::wideTerrainAndEraseBrushes()
{
    auto window = openWindow();
    QVERIFY(window);
    MapDocument *document = window->document();
    const Map &map = document->map();
    auto *dock = window->findChild<TerrainDock *>();
    QVERIFY(dock);
    dock->table()->setCurrentCell(1, 0);
    // A colour under part of the terrain stroke: the terrain takes it away.
    key(*window, Qt::Key_B);
    click(*window, {5, 4});
    key(*window, Qt::Key_T);
    key(*window, Qt::Key_Period);
    click(*window, {5, 4});
    const QSet<QPoint> seven = within(map, {{5, 4}}, 1);
    QCOMPARE(seven.size(), 7);
    for (const QPoint hex : seven) {
        QCOMPARE(map.cell(hex).terrain, 1);
        QVERIFY(!map.cell(hex).fill.isValid());
    }

    // A river along the rim of the erased hexes and one inside them.
    const HexGrid grid = map.grid();
    const QPoint outside = grid.toColumnRow(grid.toHex({5, 4}) + hexDirection(0) * 2);
    document->setSideFeature(outside, 3, SideFeature::River, true);
    document->setSideFeature({5, 4}, 1, SideFeature::River, true);
    const int before = document->undoStack()->count();
    key(*window, Qt::Key_E);
    click(*window, {5, 4});
    for (const QPoint hex : seven)
        QVERIFY(map.cell(hex).isEmpty());
    // Half a river is not left on the neighbour outside.
    QVERIFY(map.cell(outside).isEmpty());
    QCOMPARE(document->undoStack()->count(), before + 1);
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(map.cell(outside).rivers, hexSide(3));
    QCOMPARE(map.cell({5, 4}).rivers, hexSide(1));
    QCOMPARE(map.cell({5, 4}).terrain, 1);
}

void TestEditorBrushes::shapeFillsWhatItOutlines_data()
{
    QTest::addColumn<ShapeFillTool::Shape>("shape");
    QTest::addColumn<QVector<QPoint>>("corners");
    QTest::addColumn<QSet<QPoint>>("expected");
    QSet<QPoint> block;
    for (int column = 2; column <= 5; ++column)
        for (int row = 3; row <= 6; ++row)
            block.insert(QPoint(column, row));
    QTest::newRow("rectangle") << ShapeFillTool::Shape::Rectangle << QVector<QPoint>{{5, 6}, {2, 3}}
                               << block;
    const Map map = smallMap();
    QTest::newRow("hexagon") << ShapeFillTool::Shape::Hexagon << QVector<QPoint>{{5, 4}, {5, 6}}
                             << within(map, {{5, 4}}, 2);
    // A triangle: its corners, the lines between them and what they hold.
    const HexGrid grid = map.grid();
    QSet<QPoint> triangle;
    for (const Hex hex : polygon({grid.toHex({2, 2}), grid.toHex({8, 2}), grid.toHex({5, 7})}))
        triangle.insert(grid.toColumnRow(hex));
    QTest::newRow("polygon") << ShapeFillTool::Shape::Polygon
                             << QVector<QPoint>{{2, 2}, {8, 2}, {5, 7}, {2, 2}} << triangle;
}

void TestEditorBrushes::shapeFillsWhatItOutlines()
{
    QFETCH(ShapeFillTool::Shape, shape);
    QFETCH(QVector<QPoint>, corners);
    QFETCH(QSet<QPoint>, expected);
    auto window = openWindow();
    QVERIFY(window);
    MapDocument *document = window->document();
    const QColor blue(20, 40, 200);
    window->context()->setFillColor(blue);
    key(*window, Qt::Key_H);
    auto *tool = qobject_cast<ShapeFillTool *>(window->tools()->current());
    QVERIFY(tool);
    auto *shapes = window->findChild<QComboBox *>(QStringLiteral("fillShape"));
    QVERIFY(shapes && shapes->isVisibleTo(window.get()));
    choose(shapes, shapes->findData(int(shape)));
    QCOMPARE(tool->shape(), shape);
    if (shape == ShapeFillTool::Shape::Polygon) {
        for (int i = 0; i + 1 < corners.size(); ++i)
            click(*window, corners[i]);
        // Nothing is filled before the polygon closes, but it is outlined.
        QCOMPARE(document->map().cellCount(), qint64(0));
        const QVector<QPoint> outlined = tool->shapeHexes();
        QCOMPARE(QSet<QPoint>(outlined.cbegin(), outlined.cend()), expected);
        click(*window, corners.last());
    } else {
        dragHexes(*window, corners);
    }
    QCOMPARE(filled(document->map()), expected);
    for (const QPoint hex : expected)
        QCOMPARE(document->map().cell(hex).fill, blue);
    QCOMPARE(document->undoStack()->count(), 1);
    QVERIFY(tool->shapeHexes().isEmpty());

    // With a terrain chosen last the shape gets the terrain.
    window->findChild<TerrainDock *>()->table()->setCurrentCell(2, 0);
    QVERIFY(window->context()->paintsTerrain());
    if (shape == ShapeFillTool::Shape::Polygon) {
        for (const QPoint corner : corners)
            click(*window, corner);
    } else {
        dragHexes(*window, corners);
    }
    for (const QPoint hex : expected) {
        QCOMPARE(document->map().cell(hex).terrain, 2);
        QVERIFY(!document->map().cell(hex).fill.isValid());
    }
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(document->map().cellCount(), qint64(0));
}

void TestEditorBrushes::polygonClosesByEnterAndEscapeDropsIt()
{
    auto window = openWindow();
    QVERIFY(window);
    MapDocument *document = window->document();
    key(*window, Qt::Key_H);
    auto *tool = qobject_cast<ShapeFillTool *>(window->tools()->current());
    QVERIFY(tool);
    tool->setShape(ShapeFillTool::Shape::Polygon);
    click(*window, {2, 2});
    click(*window, {6, 2});
    click(*window, {6, 6});
    key(*window, Qt::Key_Escape);
    QVERIFY(tool->shapeHexes().isEmpty());
    QCOMPARE(document->map().cellCount(), qint64(0));
    // A new polygon starts from nothing: the dropped corners are not in it.
    click(*window, {7, 7});
    click(*window, {9, 7});
    click(*window, {9, 4});
    const QVector<QPoint> outlined = tool->shapeHexes();
    QVERIFY(!outlined.contains(QPoint(2, 2)));
    key(*window, Qt::Key_Return);
    QCOMPARE(filled(document->map()), QSet<QPoint>(outlined.cbegin(), outlined.cend()));
    QVERIFY(document->map().cell({9, 4}).fill.isValid());
    QVERIFY(!document->map().cell({6, 2}).fill.isValid());
    QCOMPARE(document->undoStack()->count(), 1);

    // From the keyboard: Space takes corners, a rectangle's second fills.
    tool->setShape(ShapeFillTool::Shape::Rectangle);
    window->canvas()->setCurrentHex({8, 1});
    key(*window, Qt::Key_Space);
    window->canvas()->setCurrentHex({9, 2});
    key(*window, Qt::Key_Space);
    for (const QPoint hex : {QPoint(8, 1), QPoint(9, 1), QPoint(8, 2), QPoint(9, 2)})
        QVERIFY(document->map().cell(hex).fill.isValid());
    QCOMPARE(document->undoStack()->count(), 2);
}

void TestEditorBrushes::eyedropperPicksTerrainAndColour()
{
    auto window = openWindow();
    QVERIFY(window);
    MapDocument *document = window->document();
    EditorContext *context = window->context();
    Cell forest;
    forest.terrain = 1;
    document->setCell({3, 3}, forest);
    Cell painted;
    painted.terrain = 2;
    painted.fill = QColor(250, 200, 10);
    document->setCell({5, 3}, painted);
    const int edits = document->undoStack()->count();

    key(*window, Qt::Key_Y);
    QCOMPARE(window->tools()->current()->id(), QStringLiteral("eyedropper"));
    click(*window, {3, 3});
    QCOMPARE(context->terrain(), 1);
    QVERIFY(context->paintsTerrain());
    // A colour over a terrain: the colour is what shows and what the
    // brushes go on with; the terrain is chosen for the terrain brush.
    click(*window, {5, 3});
    QCOMPARE(context->fillColor(), QColor(250, 200, 10));
    QCOMPARE(context->terrain(), 2);
    QVERIFY(!context->paintsTerrain());
    // An empty hex leaves the palette as it was.
    click(*window, {7, 7});
    QCOMPARE(context->fillColor(), QColor(250, 200, 10));

    // Ctrl+click with a paint tool picks and paints nothing.
    key(*window, Qt::Key_B);
    click(*window, {3, 3}, Qt::ControlModifier);
    QVERIFY(context->paintsTerrain());
    QCOMPARE(context->terrain(), 1);
    key(*window, Qt::Key_H);
    click(*window, {5, 3}, Qt::ControlModifier);
    QCOMPARE(context->fillColor(), QColor(250, 200, 10));
    QCOMPARE(document->undoStack()->count(), edits);
    QCOMPARE(document->map().cell({3, 3}), forest);
    // And the brush then paints what was picked.
    key(*window, Qt::Key_B);
    click(*window, {8, 5});
    QCOMPARE(document->map().cell({8, 5}).fill, QColor(250, 200, 10));
}

void TestEditorBrushes::sideFeaturesTakeTheChosenStyle()
{
    auto window = openWindow();
    QVERIFY(window);
    MapDocument *document = window->document();
    const Map &map = document->map();
    auto *styles = window->findChild<QComboBox *>(QStringLiteral("sideStyle"));
    QVERIFY(styles);
    key(*window, Qt::Key_R);
    QVERIFY(styles->isVisibleTo(window.get()));
    QCOMPARE(styles->count(), 3);
    // Chosen with the pointer, the list gives the keys back to the map, so
    // the next tool key picks a tool rather than searching the list.
    styles->setFocus();
    choose(styles, int(RiverStyle::WideRiver));
    QVERIFY(window->canvas()->hasFocus());
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, towardsSide(*window, {3, 3}, 3));
    QCOMPARE(map.cell({3, 3}).rivers, hexSide(3));
    QCOMPARE(sideStyle(map.cell({3, 3}).riverStyles, 3), int(RiverStyle::WideRiver));
    QCOMPARE(sideStyle(map.cell({3, 4}).riverStyles, 0), int(RiverStyle::WideRiver));
    // Another style over it restyles the side; the same style takes it away.
    choose(styles, int(RiverStyle::Stream));
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, towardsSide(*window, {3, 3}, 3),
                      QApplication::doubleClickInterval() + 10);
    QCOMPARE(map.cell({3, 4}).rivers, hexSide(0));
    QCOMPARE(sideStyle(map.cell({3, 4}).riverStyles, 0), int(RiverStyle::Stream));
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, towardsSide(*window, {3, 3}, 3),
                      QApplication::doubleClickInterval() + 10);
    QVERIFY(!map.cell({3, 3}).rivers && !map.cell({3, 4}).rivers);

    // Each tool keeps its own style, and the list names the tool's.
    key(*window, Qt::Key_D);
    QCOMPARE(styles->itemText(int(RoadStyle::Railway)), SideFeatureTool::styleNames(SideFeature::Road).at(2));
    choose(styles, int(RoadStyle::Railway));
    const QVector<QPoint> line{{5, 5}, {5, 6}, {6, 6}};
    dragHexes(*window, line);
    const HexGrid grid = map.grid();
    const auto roadStyle = [&](QPoint from, QPoint to) {
        for (int direction = 0; direction < 6; ++direction)
            if (grid.toHex(from) + hexDirection(direction) == grid.toHex(to))
                return (map.cell(from).roads & hexSide(direction))
                    ? sideStyle(map.cell(from).roadStyles, direction)
                    : -1;
        return -2;
    };
    QCOMPARE(roadStyle({5, 5}, {5, 6}), int(RoadStyle::Railway));
    QCOMPARE(roadStyle({6, 6}, {5, 6}), int(RoadStyle::Railway));
    choose(styles, int(RoadStyle::Track));
    dragHexes(*window, {{5, 5}, {5, 6}});
    QCOMPARE(roadStyle({5, 6}, {5, 5}), int(RoadStyle::Track));
    QCOMPARE(roadStyle({5, 6}, {6, 6}), int(RoadStyle::Railway));
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(roadStyle({5, 6}, {5, 5}), int(RoadStyle::Railway));

    // A colour of its own for the dashed border, to find it on the screen.
    MapStyle orange = map.style();
    orange.borderLooks[size_t(BorderStyle::Dashed)].color = QColor(250, 120, 0);
    document->setStyle(orange);
    key(*window, Qt::Key_O);
    QCOMPARE(styles->currentIndex(), int(BorderStyle::National));
    choose(styles, int(BorderStyle::Dashed));
    key(*window, Qt::Key_R);
    QCOMPARE(styles->currentIndex(), int(RiverStyle::Stream));
    key(*window, Qt::Key_O);
    QCOMPARE(styles->currentIndex(), int(BorderStyle::Dashed));
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, {}, towardsSide(*window, {7, 3}, 2),
                      QApplication::doubleClickInterval() + 10);
    QCOMPARE(sideStyle(map.cell({7, 3}).borderStyles, 2), int(BorderStyle::Dashed));

    // What was drawn shows on the map in each style's colour (once the
    // view has drawn the tiles again).
    const MapStyle &style = map.style();
    const auto showsNear = [&](const QImage &shown, QPoint point, const QColor &colour) {
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (const QColor seen = shown.pixelColor(point + QPoint(dx, dy));
                    std::abs(seen.red() - colour.red()) + std::abs(seen.green() - colour.green())
                        + std::abs(seen.blue() - colour.blue()) <= 30)
                    return true;
        return false;
    };
    // A dash or a gap may lie on any one point of a dashed side: along it.
    const auto dashShown = [&] {
        const QImage shown = window->canvas()->viewport()->grab().toImage();
        const QPolygonF corners = map.layout().corners(QPoint(7, 3));
        for (int i = 0; i < 6; ++i) {
            const QPointF from = corners[i], to = corners[(i + 1) % 6];
            for (int k = 1; k < 10; ++k)
                if (showsNear(shown, window->canvas()->mapFromLayout(from + (to - from) * (k / 10.0)).toPoint(),
                              style.borderLooks[size_t(BorderStyle::Dashed)].color))
                    return true;
        }
        return false;
    };
    // The current hex's outline would lie over the side.
    window->canvas()->setCurrentHex({1, 8});
    QTRY_VERIFY(dashShown());
    const QPoint onRailway = (window->canvas()->hexCentre({5, 5}).toPoint()
                              + window->canvas()->mapFromLayout((map.layout().toPixel(QPoint(5, 5))
                                                                 + map.layout().toPixel(QPoint(5, 6))) / 2)
                                    .toPoint())
        / 2;
    QVERIFY(showsNear(window->canvas()->viewport()->grab().toImage(), onRailway,
                      style.roadLooks[size_t(RoadStyle::Railway)].color));
}

void TestEditorBrushes::styleDockSetsTheLooks()
{
    auto window = openWindow();
    QVERIFY(window);
    MapDocument *document = window->document();
    auto *railColour = window->findChild<ColorButton *>(QStringLiteral("roadLook2Color"));
    auto *railWidth = window->findChild<QSpinBox *>(QStringLiteral("roadLook2Width"));
    QVERIFY(railColour && railWidth);
    const MapStyle before = document->map().style();
    QCOMPARE(railColour->color(), before.roadLooks[2].color);
    QCOMPARE(railWidth->value(), qRound(before.roadLooks[2].width * 100));
    emit railColour->colorPicked(QColor(120, 0, 0));
    railWidth->setValue(15);
    emit railWidth->editingFinished();
    QCOMPARE(document->map().style().roadLooks[2], (SideFeatureLook{QColor(120, 0, 0), 0.15}));
    QCOMPARE(document->map().style().roadLooks[1], before.roadLooks[1]);
    QCOMPARE(document->undoStack()->count(), 2);
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(document->map().style(), before);
    QCOMPARE(railColour->color(), before.roadLooks[2].color);
    QCOMPARE(railWidth->value(), qRound(before.roadLooks[2].width * 100));
}

// With a second cell layer over the first and active, a wide stroke, a
// shape and a styled road go into it alone, and the eyedropper picks what
// that upper layer shows before what lies under it.
void TestEditorBrushes::toolsKeepToTheActiveLayer()
{
    auto window = openWindow();
    QVERIFY(window);
    MapDocument *document = window->document();
    const Map &map = document->map();
    document->addLayer(CellLayer(QStringLiteral("Upper")));
    const int upper = map.layerCount() - 1;
    const int ground = map.indexOfFirstLayer(LayerKind::Cells);
    QVERIFY(upper != ground);
    Cell forest;
    forest.terrain = 1;
    document->setCell(ground, {6, 6}, forest);
    window->context()->setActiveLayer(upper);
    const QColor red(200, 30, 30);
    window->context()->setFillColor(red);

    key(*window, Qt::Key_B);
    key(*window, Qt::Key_Period);
    click(*window, {3, 3});
    key(*window, Qt::Key_H);
    dragHexes(*window, {{6, 5}, {7, 6}});
    key(*window, Qt::Key_D);
    window->findChild<QComboBox *>(QStringLiteral("sideStyle"))->setCurrentIndex(0);
    choose(window->findChild<QComboBox *>(QStringLiteral("sideStyle")), int(RoadStyle::Railway));
    dragHexes(*window, {{2, 7}, {3, 7}});
    QCOMPARE(map.cell(ground, {3, 3}), Cell());
    QCOMPARE(map.cell(ground, {6, 6}), forest);
    QCOMPARE(map.cell(ground, {2, 7}), Cell());
    for (const QPoint hex : within(map, {{3, 3}}, 1))
        QCOMPARE(map.cell(upper, hex).fill, red);
    QCOMPARE(map.cell(upper, {6, 6}).fill, red);
    QVERIFY(map.cell(upper, {2, 7}).roads);
    for (int direction = 0; direction < 6; ++direction)
        if (map.cell(upper, {2, 7}).roads & hexSide(direction))
            QCOMPARE(sideStyle(map.cell(upper, {2, 7}).roadStyles, direction), int(RoadStyle::Railway));

    // The upper layer's red shows over the forest, and is what is picked.
    window->context()->setFillColor(QColor(0, 0, 0));
    key(*window, Qt::Key_Y);
    click(*window, {6, 6});
    QCOMPARE(window->context()->fillColor(), red);
    // Hidden, it shows the forest under it.
    document->setLayerVisible(upper, false);
    click(*window, {6, 6});
    QCOMPARE(window->context()->terrain(), 1);
    QVERIFY(window->context()->paintsTerrain());
}

HEXMAP_EDITOR_TEST_MAIN(TestEditorBrushes)
#include "tst_editorbrushes.moc"
