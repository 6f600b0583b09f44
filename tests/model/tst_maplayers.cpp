// SPDX-License-Identifier: MIT
// A map's layers: the cell layer every map keeps and the old cell API on
// it, the picture layer behind picture(), the list's edits and refusals,
// equality that sees every attribute, copies that stay apart, side styles
// in the cells, and the terrain variant a hex gets.

#include <QtTest>

#include <functional>

#include "hexmap/map.h"

using namespace HexMap;

namespace {

// Passes the styles on as given, even for sides without a river. Tests rely on that to see what
// setCell() makes of such bits.
Cell riverCell(HexSides rivers, quint16 styles)
{
    Cell cell;
    cell.rivers = rivers;
    cell.riverStyles = styles;
    return cell;
}

} // namespace

// Each slot makes its own map and works through the public calls of Map and the layer classes.
// Layers are addressed by index from the bottom, so every insertion, removal or move shifts the
// numbers used in the lines after it. Many checks compare a map with a copy taken just before,
// which relies on what equalitySeesEveryPart and copiesStayApart establish.
class TestMapLayers : public QObject
{
    Q_OBJECT

private slots:
    void aNewMapHasOneCellLayer();
    void theCellApiEditsTheFirstCellLayer();
    void theLastCellLayerStays();
    void layerEditsAndRefusals();
    void pictureIsTheFirstPictureLayer();
    void opacityIsClamped_data();
    void opacityIsClamped();
    void layersConvertOnlyToTheirKind();
    void equalitySeesEveryPart_data();
    void equalitySeesEveryPart();
    void copiesStayApart();
    void sideStylesAreKeptForSetSides();
    void sideStylesSurviveDenseChunksAndResizes();
    void terrainVariantsAreStableAndSpread();
};

void TestMapLayers::aNewMapHasOneCellLayer()
{
    const Map map(5, 4);
    QCOMPARE(map.layerCount(), 1);
    const CellLayer cells(map.layer(0));
    QVERIFY(cells.isValid());
    QCOMPARE(cells.name(), QStringLiteral("Cells"));
    QCOMPARE(cells.columns(), 5);
    QCOMPARE(cells.rows(), 4);
    QVERIFY(cells.isVisible());
    QVERIFY(!cells.isLocked());
    QCOMPARE(cells.opacity(), 1.0);
    QCOMPARE(map.picture(), MapPicture());
    // -1 stands for no such layer. Asking for a layer by a bad index or an unknown name gives an
    // invalid Layer, as the checks below show, so a caller tests isValid() on the result.
    QCOMPARE(map.indexOfFirstLayer(LayerKind::Picture), -1);
    QVERIFY(!map.layer(1).isValid());
    QVERIFY(!map.layer(-1).isValid());
    QVERIFY(!map.layer(QStringLiteral("None")).isValid());
}

void TestMapLayers::theCellApiEditsTheFirstCellLayer()
{
    Map map(6, 6);
    // The cell calls without a layer index work on the first cell layer, wherever that stands at
    // the time of the call.
    Cell red;
    red.fill = Qt::red;
    QVERIFY(map.setCell(QPoint(2, 2), red));
    // A cell layer put under it becomes the first: the old API follows.
    QVERIFY(map.insertLayer(0, CellLayer(QStringLiteral("Ground"))));
    // The layer was made without a size and took the map's 6 columns when it was inserted.
    QCOMPARE(CellLayer(map.layer(0)).columns(), 6);
    QCOMPARE(map.cell(QPoint(2, 2)), Cell());
    QCOMPARE(map.cell(1, QPoint(2, 2)), red);
    Cell blue;
    blue.fill = Qt::blue;
    QVERIFY(map.setCell(QPoint(3, 3), blue));
    QCOMPARE(map.cell(0, QPoint(3, 3)), blue);
    QCOMPARE(map.cell(1, QPoint(3, 3)), Cell());
    // The count covers the first cell layer, so the red hex now in layer 1 is not in it.
    QCOMPARE(map.cellCount(), qint64(1));
    QCOMPARE(map.fillColor(QPoint(3, 3)), QColor(Qt::blue));
    // Side features of a layer keep both hexes agreeing, in that layer.
    QVERIFY(map.setSideFeature(1, QPoint(3, 3), 1, SideFeature::Road, true));
    QCOMPARE(map.cell(0, QPoint(3, 3)).roads, HexSides(0));
    QVERIFY(map.cell(1, QPoint(3, 3)).roads != 0);
    // Three hexes hold something in layer 1: the red one at (2, 2), then (3, 3) and its neighbour
    // across side 1, which got their halves of the road.
    int seen = 0;
    CellLayer(map.layer(1)).forEachCell([&](QPoint, const Cell &) { ++seen; });
    QCOMPARE(seen, 3);
    // Not a cell layer: refused.
    QVERIFY(map.insertLayer(-1, SymbolLayer()));
    QVERIFY(!map.setCell(2, QPoint(1, 1), red));
    QCOMPARE(map.cell(2, QPoint(1, 1)), Cell());
    QVERIFY(!map.setSideFeature(2, QPoint(1, 1), 0, SideFeature::River, true));
    // Removing the first makes the next cell layer the first.
    QVERIFY(map.removeLayer(0));
    QCOMPARE(map.cell(QPoint(2, 2)), red);
    // A resize reaches every cell layer.
    map.insertLayer(-1, CellLayer());
    map.resize(3, 9);
    for (int layer : {0, 2})
        QCOMPARE(QSize(CellLayer(map.layer(layer)).columns(), CellLayer(map.layer(layer)).rows()),
                 QSize(3, 9));
}

// A map keeps at least one cell layer, since the calls without an index need one to work on. Both
// ways of losing it are tried, removal and replacement by another kind.
void TestMapLayers::theLastCellLayerStays()
{
    Map map(4, 4);
    map.insertLayer(-1, SymbolLayer());
    const Map before = map;
    QVERIFY(!map.removeLayer(0));
    QVERIFY(!map.replaceLayer(0, TextLayer()));
    QVERIFY(map == before);
    // With a second cell layer either may go.
    QVERIFY(map.insertLayer(-1, CellLayer(QStringLiteral("Second"))));
    // The order is now text 0, symbols 1, "Second" 2. The rule protects the last cell layer left,
    // not the one the map began with, so the removal of 2 is refused.
    QVERIFY(map.replaceLayer(0, TextLayer()));
    QCOMPARE(map.indexOfFirstLayer(LayerKind::Cells), 2);
    QVERIFY(!map.removeLayer(2));
}

void TestMapLayers::layerEditsAndRefusals()
{
    Map map(4, 4);
    // A default Layer has no kind and cannot be stored.
    QVERIFY(!map.insertLayer(0, Layer()));
    QVERIFY(map.insertLayer(99, SymbolLayer(QStringLiteral("A")))); // out of range: on top
    // A negative index means on top, -5 as well as the usual -1. The result so far is Cells, A, B;
    // the insertion at 0 then puts C under them.
    QVERIFY(map.insertLayer(-5, TextLayer(QStringLiteral("B"))));
    QVERIFY(map.insertLayer(0, ObjectLayer(QStringLiteral("C"))));
    const QStringList order{QStringLiteral("C"), QStringLiteral("Cells"), QStringLiteral("A"),
                            QStringLiteral("B")};
    // Reads the list afresh at each call, so it can be used again after the move.
    const auto names = [&] {
        QStringList found;
        for (const Layer &layer : map.layers())
            found.append(layer.name());
        return found;
    };
    QCOMPARE(names(), order);
    // The target is the index the layer has once the move is done: C goes from 0 to 3 and the
    // others each slip down by one. With four layers 3 is the highest target, and 4 is refused
    // below.
    QVERIFY(map.moveLayer(0, 3));
    QCOMPARE(names(), (QStringList{QStringLiteral("Cells"), QStringLiteral("A"), QStringLiteral("B"),
                                   QStringLiteral("C")}));
    QVERIFY(!map.moveLayer(0, 4));
    QVERIFY(!map.moveLayer(-1, 0));
    QVERIFY(!map.removeLayer(4));
    QCOMPARE(map.indexOfLayer(QStringLiteral("B")), 2);
    QCOMPARE(map.layer(QStringLiteral("B")).kind(), LayerKind::Text);
    QCOMPARE(map.indexOfFirstLayer(LayerKind::Objects), 3);
    QVERIFY(map.setLayerName(2, QStringLiteral("Names")));
    QVERIFY(map.setLayerLocked(2, true));
    QVERIFY(map.setLayerVisible(2, false));
    QVERIFY(!map.setLayerName(4, QStringLiteral("X")));
    QVERIFY(!map.setLayerVisible(-1, false));
    // Taken after the three edits, so it holds their results. The refused calls just above must
    // have left it alone.
    const Layer names2 = map.layer(2);
    QCOMPARE(names2.name(), QStringLiteral("Names"));
    QVERIFY(names2.isLocked());
    QVERIFY(!names2.isVisible());
}

void TestMapLayers::pictureIsTheFirstPictureLayer()
{
    Map map(4, 4);
    // A default picture has nothing to show, so no layer is made for it.
    map.setPicture(MapPicture());
    QCOMPARE(map.layerCount(), 1); // nothing to hold
    MapPicture scan;
    scan.fileName = QStringLiteral("scan.png");
    scan.visible = true;
    scan.opacity = 0.5;
    scan.rotation = 3;
    // The first real picture makes the layer, at index 0 under everything; the cell layer moves up
    // to 1.
    map.setPicture(scan);
    QCOMPARE(map.layerCount(), 2);
    QCOMPARE(map.layer(0).kind(), LayerKind::Picture);
    QCOMPARE(map.layer(0).name(), QStringLiteral("Picture"));
    QCOMPARE(map.picture(), scan);
    // The layer's visibility and opacity are the picture's.
    QVERIFY(map.layer(0).isVisible());
    QCOMPARE(map.layer(0).opacity(), 0.5);
    // Edits through the layer have to show in picture(), because both are views of one state and
    // not two copies kept in step by the caller.
    QVERIFY(map.setLayerVisible(0, false));
    QVERIFY(map.setLayerOpacity(0, 0.25));
    QCOMPARE(map.picture().visible, false);
    QCOMPARE(map.picture().opacity, 0.25);
    // A second picture layer above changes nothing of picture().
    MapPicture overlay;
    overlay.fileName = QStringLiteral("overlay.png");
    // The order becomes picture 0, cells 1, overlay 2. picture() takes the lowest picture layer.
    QVERIFY(map.insertLayer(-1, PictureLayer(overlay, QStringLiteral("Overlay"))));
    QCOMPARE(map.picture().fileName, QStringLiteral("scan.png"));
    // Setting it again edits the same layer; MapPicture() keeps the layer.
    map.setPicture(MapPicture());
    QCOMPARE(map.layerCount(), 3);
    QCOMPARE(map.picture(), MapPicture());
    QVERIFY(map.removeLayer(0));
    QCOMPARE(map.picture().fileName, QStringLiteral("overlay.png"));
}

// Values that are not finite become 1, so that a bad number leaves a layer opaque instead of
// hiding it. NaN needs a case of its own, since it compares false with both ends of the range.
void TestMapLayers::opacityIsClamped_data()
{
    QTest::addColumn<double>("given");
    QTest::addColumn<double>("kept");
    QTest::newRow("inside") << 0.3 << 0.3;
    QTest::newRow("above") << 2.0 << 1.0;
    QTest::newRow("below") << -1.0 << 0.0;
    QTest::newRow("NaN") << qQNaN() << 1.0;
    QTest::newRow("infinite") << qInf() << 1.0;
}

void TestMapLayers::opacityIsClamped()
{
    QFETCH(double, given);
    QFETCH(double, kept);
    Map map(3, 3);
    map.insertLayer(-1, SymbolLayer());
    // A new layer has opacity 1. Starting from 0.5 shows that a kept value of 1 was really
    // written, and not that the call was ignored.
    map.setLayerOpacity(0, 0.5);
    map.setLayerOpacity(1, 0.5);
    map.setLayerOpacity(0, given);
    QCOMPARE(map.layer(0).opacity(), kept);
    // The same rule for a layer outside any map, and below for an opacity that arrives inside a
    // picture.
    SymbolLayer layer;
    layer.setOpacity(given);
    QCOMPARE(layer.opacity(), kept);
    MapPicture picture;
    picture.fileName = QStringLiteral("p.png");
    picture.opacity = given;
    QCOMPARE(PictureLayer(picture).picture().opacity, kept);
}

void TestMapLayers::layersConvertOnlyToTheirKind()
{
    // Held as a plain Layer, which still knows its kind. Converting it to a class of another kind
    // gives an invalid layer, not a changed one.
    const Layer symbols = SymbolLayer(QStringLiteral("S"));
    QVERIFY(!CellLayer(symbols).isValid());
    QVERIFY(!PictureLayer(symbols).isValid());
    QVERIFY(ItemLayer(symbols).isValid());
    QVERIFY(!ItemLayer(CellLayer()).isValid());
    // The way back from a plain Layer to its own class loses nothing.
    QVERIFY(CellLayer(Layer(CellLayer())).isValid());
    QCOMPARE(ItemLayer(symbols).name(), QStringLiteral("S"));
    QVERIFY(TextLayer().holdsItems());
    QVERIFY(!PictureLayer().holdsItems());
    // Reading from a failed conversion is allowed and finds no items, so callers may loop over it
    // without a check.
    QCOMPARE(ItemLayer(CellLayer()).itemCount(), 0);
    // An invalid layer answers with defaults and ignores writes.
    Layer none;
    none.setName(QStringLiteral("x"));
    QVERIFY(none.name().isEmpty());
    QVERIFY(!none.isVisible());
}

// Each row holds one edit as a function, which the test applies to a fresh map of cells 0, "Roads"
// 1 and "Trees" 2, with one symbol of id 1 in the last. A new attribute of a map or a layer needs
// a row here, or nothing shows that the comparison takes it in.
void TestMapLayers::equalitySeesEveryPart_data()
{
    QTest::addColumn<std::function<void(Map &)>>("edit");
    using Edit = std::function<void(Map &)>;
    // For attributes set on a layer itself: it takes layer 2 out, changes it and puts it back. The
    // layer still holds item 1, which replaceLayer() accepts because the id belongs to the layer
    // being replaced.
    const auto layerEdit = [](std::function<void(Layer &)> change) {
        return Edit([change](Map &map) {
            Layer layer = map.layer(2);
            change(layer);
            map.replaceLayer(2, layer);
        });
    };
    QTest::newRow("name") << Edit([](Map &map) { map.setLayerName(2, QStringLiteral("x")); });
    QTest::newRow("visible") << Edit([](Map &map) { map.setLayerVisible(2, false); });
    QTest::newRow("locked") << Edit([](Map &map) { map.setLayerLocked(1, true); });
    QTest::newRow("opacity") << Edit([](Map &map) { map.setLayerOpacity(1, 0.9); });
    QTest::newRow("offset") << layerEdit([](Layer &layer) { layer.setOffset(QPointF(0, 1)); });
    QTest::newRow("group") << layerEdit([](Layer &layer) { layer.setGroupPath({QStringLiteral("g")}); });
    QTest::newRow("properties")
        << layerEdit([](Layer &layer) { layer.setProperties({{QStringLiteral("k"), 1}}); });
    // Layer 1 and not the first, so a comparison that looked just at the cells of the old API
    // would miss it.
    QTest::newRow("cell of a second cell layer") << Edit([](Map &map) {
        Cell cell;
        cell.value = 3;
        map.setCell(1, QPoint(2, 2), cell);
    });
    QTest::newRow("item moved") << Edit([](Map &map) {
        map.moveItem(1, MapPosition::atPoint(QPointF(1, 1)));
    });
    QTest::newRow("item colour") << Edit([](Map &map) {
        SymbolItem item = map.symbolItem(1);
        item.color = Qt::red;
        map.changeItem(item);
    });
    // The same two layers in another order: a comparison that paid no heed to order would call the
    // maps equal.
    QTest::newRow("layer order") << Edit([](Map &map) { map.moveLayer(1, 2); });
    // This row and the next two change what belongs to the map as a whole, outside the layers.
    QTest::newRow("hex properties") << Edit([](Map &map) {
        map.setHexProperties(QPoint(1, 1), {{QStringLiteral("id"), QStringLiteral("A")}});
    });
    QTest::newRow("sheet") << Edit([](Map &map) {
        MapSheet sheet;
        sheet.title = QStringLiteral("North");
        map.setSheet(sheet);
    });
    QTest::newRow("symbol sets") << Edit([](Map &map) {
        map.setSymbolSets({{QStringLiteral("forest"), QStringLiteral("art")}});
    });
}

void TestMapLayers::equalitySeesEveryPart()
{
    QFETCH(std::function<void(Map &)>, edit);
    Map map(4, 4);
    map.insertLayer(-1, CellLayer(QStringLiteral("Roads")));
    map.insertLayer(-1, SymbolLayer(QStringLiteral("Trees")));
    SymbolItem tree;
    tree.position = MapPosition::atHex(QPoint(2, 2));
    QCOMPARE(map.addItem(2, tree), ItemId(1));
    const Map before = map;
    // The edits drop the result of their calls. A refused one leaves the maps equal and fails at
    // the next line, so a row cannot pass by doing nothing.
    edit(map);
    QVERIFY(!(map == before));
    QVERIFY(map != before);
}

void TestMapLayers::copiesStayApart()
{
    Map map(40, 40);
    map.insertLayer(-1, ObjectLayer());
    MapObject unit;
    unit.position = MapPosition::atHex(QPoint(3, 3));
    unit.name = QStringLiteral("First");
    const ItemId id = map.addItem(1, unit);
    // Both copies are taken before the edits: one of the whole map and one of a single layer. Data
    // shared between them has to be separated when the map is written to.
    const Map copy = map;
    const Layer layerCopy = map.layer(1);
    // changeItem() looks for the item by this id; the one given out by addItem() has to be put in
    // first.
    unit.id = id;
    unit.name = QStringLiteral("Second");
    QVERIFY(map.changeItem(unit));
    map.setLayerName(1, QStringLiteral("Units"));
    Cell cell;
    cell.value = 9;
    // Changes the cell layer too, so that the copy is checked for cells as well as items.
    map.setCell(QPoint(1, 1), cell);
    QCOMPARE(copy.object(id).name, QStringLiteral("First"));
    QCOMPARE(ItemLayer(layerCopy).object(id).name, QStringLiteral("First"));
    QVERIFY(copy.layer(1).name().isEmpty());
    QCOMPARE(copy.cell(QPoint(1, 1)), Cell());
    QCOMPARE(map.object(id).name, QStringLiteral("Second"));
}

void TestMapLayers::sideStylesAreKeptForSetSides()
{
    Map map(5, 5);
    // Side 1 carries a wide river (style 2); side 4 has no river, so its
    // style bits are dropped.
    const quint16 styles = withSideStyle(withSideStyle(0, 1, int(RiverStyle::WideRiver)), 4, 1);
    // A style is kept just where its side is set. The map does the dropping when it stores the
    // cell, so two cells that look alike also compare equal.
    QVERIFY(map.setCell(QPoint(2, 2), riverCell(hexSide(1), styles)));
    const Cell stored = map.cell(QPoint(2, 2));
    QCOMPARE(sideStyle(stored.riverStyles, 1), int(RiverStyle::WideRiver));
    QCOMPARE(sideStyle(stored.riverStyles, 4), 0);
    // Compares all the bits at once: side 1 holds 2, the value of WideRiver, and nothing remains
    // of side 4.
    QCOMPARE(stored.riverStyles, withSideStyle(0, 1, 2));
    // A style of an unset side alone stores nothing.
    QVERIFY(map.setCell(QPoint(3, 3), riverCell(0, 0x0FFF)));
    QCOMPARE(map.cell(QPoint(3, 3)), Cell());
    QCOMPARE(map.cellCount(), qint64(1));
    // Styles of each feature are apart; turning a side off drops its style.
    Cell all;
    all.rivers = hexSide(0);
    all.borders = hexSide(2);
    all.roads = hexSide(5);
    all.riverStyles = withSideStyle(0, 0, 1);
    all.borderStyles = withSideStyle(0, 2, int(BorderStyle::Dashed));
    all.roadStyles = withSideStyle(0, 5, int(RoadStyle::Railway));
    all.label = QStringLiteral("Junction");
    QVERIFY(map.setCell(QPoint(4, 4), all));
    QCOMPARE(map.cell(QPoint(4, 4)), all);
    // Takes away the road of side 5. Its style has to go as well, or it would come back if a road
    // were set there again.
    QVERIFY(map.setSideFeature(QPoint(4, 4), 5, SideFeature::Road, false));
    QCOMPARE(map.cell(QPoint(4, 4)).roadStyles, quint16(0));
    QCOMPARE(map.cell(QPoint(4, 4)).borderStyles, all.borderStyles);
    // forEachCell gives the styles too.
    QHash<QPoint, Cell> seen;
    map.forEachCell([&](QPoint columnRow, const Cell &cell) { seen.insert(columnRow, cell); });
    QCOMPARE(seen.value(QPoint(2, 2)).riverStyles, withSideStyle(0, 1, 2));
    // Only the style differs: the cells differ, and setting it changes it.
    Cell restyled = map.cell(QPoint(2, 2));
    restyled.riverStyles = withSideStyle(0, 1, 1);
    QVERIFY(restyled != map.cell(QPoint(2, 2)));
    const Map before = map;
    QVERIFY(map.setCell(QPoint(2, 2), restyled));
    QVERIFY(map != before);
}

void TestMapLayers::sideStylesSurviveDenseChunksAndResizes()
{
    // The loops below fill 32 by 32 hexes, each with one river. The side is (column + row) % 6 and
    // the style 1 + column % 3, so neighbours differ and no style is 0, the value a lost one would
    // read as. Hex (5, 7) gets side 0 and style 3.
    Map map(40, 40);
    // Enough hexes to make the first chunk dense, every one styled.
    for (int row = 1; row <= 32; ++row)
        for (int column = 1; column <= 32; ++column)
            map.setCell(QPoint(column, row),
                        riverCell(hexSide((column + row) % 6),
                                  withSideStyle(0, (column + row) % 6, 1 + (column % 3))));
    // Measured while all 1024 hexes are filled, since the resize further down throws most of them
    // away. The check at the end asks for more than 1024 * 14, or 14336 bytes.
    const qint64 denseBytes = map.cellMemoryBytes();
    for (int row = 1; row <= 32; ++row)
        for (int column = 1; column <= 32; ++column)
            QCOMPARE(sideStyle(map.cell(QPoint(column, row)).riverStyles, (column + row) % 6),
                     1 + (column % 3));
    // Shrinking cuts off the hexes beyond 20 and growing again must not bring them back: (20, 20)
    // keeps style 3 on side 4, while (21, 20) is empty.
    map.resize(20, 20);
    map.resize(40, 40);
    QCOMPARE(sideStyle(map.cell(QPoint(20, 20)).riverStyles, 40 % 6), 1 + (20 % 3));
    QCOMPARE(map.cell(QPoint(21, 20)), Cell());
    // The styles cost their own table, beside the 14 bytes a dense hex.
    QVERIFY(denseBytes > 32 * 32 * 14);
}

void TestMapLayers::terrainVariantsAreStableAndSpread()
{
    // Pinned values: a changed mix would reshuffle the art of every map
    // already drawn.
    QCOMPARE(terrainImageVariant(QPoint(5, 7), 1), 0);
    QCOMPARE(terrainImageVariant(QPoint(5, 7), 0), 0);
    QCOMPARE(terrainImageVariant(QPoint(5, 7), -3), 0);
    QCOMPARE(terrainImageVariant(QPoint(1, 1), 4), 0);
    // (2, 1) and (1, 2) give different variants, so column and row do not count alike in the mix.
    QCOMPARE(terrainImageVariant(QPoint(2, 1), 4), 2);
    QCOMPARE(terrainImageVariant(QPoint(1, 2), 4), 3);
    QCOMPARE(terrainImageVariant(QPoint(100, 37), 7), 5);
    // 10000 hexes over 4 variants make 2500 each if evenly spread, and the limits below allow 200
    // either way. The function has no random part, so the counts are the same on every run.
    int counts[4] = {};
    int sameAsLeft = 0;
    for (int row = 1; row <= 100; ++row)
        for (int column = 1; column <= 100; ++column) {
            const int variant = terrainImageVariant(QPoint(column, row), 4);
            // Comes before the count, as a variant outside 0 to 3 would write past the array.
            QVERIFY(variant >= 0 && variant < 4);
            ++counts[variant];
            // Adds 1 for a hex with the same variant as its left neighbour. Column 1 has none,
            // which leaves 9900 pairs; a quarter of them, 2475, is what chance would give. Stripes
            // or long runs would pass the even counts but fall outside 2000 to 3000.
            sameAsLeft += column > 1 && variant == terrainImageVariant(QPoint(column - 1, row), 4);
        }
    for (const int count : counts)
        QVERIFY2(count > 2300 && count < 2700, qPrintable(QString::number(count)));
    QVERIFY2(sameAsLeft > 2000 && sameAsLeft < 3000, qPrintable(QString::number(sameAsLeft)));
}

// No application object is made, so the map and its layers must work without one.
QTEST_APPLESS_MAIN(TestMapLayers)
#include "tst_maplayers.moc"
