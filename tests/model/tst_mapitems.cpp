// SPDX-License-Identifier: MIT
// A map's items: the drawn bounds each type gets, items in a rectangle
// against a scan of every item (on several layouts, through edits and
// layout changes), hits at a point, one id space across layers, and the
// items a map refuses.

#include <QtTest>

#include <QRandomGenerator>
#include <QtMath>

#include <algorithm>

#include "hexmap/map.h"

#include "randomitems.h"

using namespace HexMap;
using namespace HexMapTest;

// QTest::addColumn and QFETCH carry a HexLayout through Qt's metatype system in
// itemsInMatchesAScan. The macro specialises a Qt template, so it has to stand at global scope and
// ahead of the first use.
Q_DECLARE_METATYPE(HexMap::HexLayout)

namespace {

// Closed edges: rectangles that merely touch do meet, and so does one of no width or height.
// QRectF::intersects says no for an empty rectangle, which would lose the point areas of
// randomArea and the bounds of a flat polyline. An area at (10, 10) of size 0 meets bounds (0, 0,
// 10, 10), since 10 <= 10 holds on both axes. Neither rectangle may have a negative size.
bool meets(const QRectF &a, const QRectF &b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom()
        && b.top() <= a.bottom();
}

// Every item of the map whose bounds meet area, by looking at each one.
QVector<ItemReference> scanned(const Map &map, const QRectF &area, int onlyLayer = -1)
{
    QVector<ItemReference> found;
    for (int layer = 0; layer < map.layerCount(); ++layer) {
        // A negative onlyLayer means all layers, the same convention the test uses when it passes
        // -1 to itemsIn().
        if (onlyLayer >= 0 && layer != onlyLayer)
            continue;
        // A cell layer converts to an invalid ItemLayer, so naming one in onlyLayer gives an empty
        // list, not an error.
        const ItemLayer items(map.layer(layer));
        if (!items.isValid())
            continue;
        // The result runs by layer index from the bottom, then in the order of ids(). The caller
        // compares whole vectors, so itemsIn() is held to this order as well as to the set of
        // items.
        for (const ItemId id : items.ids())
            if (meets(map.itemBounds(id), area))
                found.append(ItemReference{layer, id});
    }
    return found;
}

// An area to search, placed relative to the map's present bounding rectangle, so that it follows a
// change of layout or size made between two stages of the test.
QRectF randomArea(QRandomGenerator &random, const Map &map)
{
    // The 300 added on each side puts some corners off the grid, where a search has to cope with
    // few items or none.
    const QRectF grid = map.boundingRect().adjusted(-300, -300, 300, 300);
    const QPointF corner(randomBetween(random, grid.left(), grid.right()),
                         randomBetween(random, grid.top(), grid.bottom()));
    // Values 2 and 3 both fall to the default, so about half the areas are small ones of up to 120
    // a side, a quarter are points and a quarter are the size of a view.
    switch (random.bounded(4)) {
    case 0: // a point
        return QRectF(corner, QSizeF(0, 0));
    case 1: // a view's worth
        return QRectF(corner, QSizeF(randomBetween(random, 200, 1200), randomBetween(random, 150, 900)));
    default:
        return QRectF(corner, QSizeF(randomBetween(random, 0, 120), randomBetween(random, 0, 120)));
    }
}

// A map of three item layers (and a cell layer between them) with count
// random items.
Map mapWithItems(const HexLayout &layout, int count, quint32 seed)
{
    Map map(60, 45, layout);
    map.insertLayer(-1, SymbolLayer(QStringLiteral("Symbols")));
    map.insertLayer(-1, CellLayer(QStringLiteral("Roads")));
    map.insertLayer(-1, TextLayer(QStringLiteral("Names")));
    map.insertLayer(-1, ObjectLayer(QStringLiteral("Units")));
    // The map starts with its own cell layer at 0, and each insert at -1 goes on top: symbols 1,
    // roads 2, names 3, units 4. The items go to 1, 3 and 4; a change in the inserts above has to
    // be followed here and in the layer numbers of itemsInMatchesAScan.
    const int itemLayers[] = {1, 3, 4};
    // A generator seeded by the caller makes the same items on every run, so a failure can be
    // repeated.
    QRandomGenerator random(seed);
    for (int i = 0; i < count; ++i)
        addRandomItem(random, map, itemLayers[random.bounded(3)], i);
    return map;
}

// Writes references as layer:id pairs for a failure message; item 5 of layer 1 and item 9 of layer
// 4 give "1:5 4:9".
QString describe(const QVector<ItemReference> &references)
{
    QStringList parts;
    for (const ItemReference reference : references)
        parts.append(QStringLiteral("%1:%2").arg(reference.layer).arg(reference.id));
    return parts.join(QLatin1Char(' '));
}

} // namespace

// Each slot builds maps of its own, so none depends on another having run. Qt Test pairs a slot
// with the one of the same name ending in _data, runs that first, and then calls the test once for
// each row it made. Renaming one of a pair without the other breaks the link.
class TestMapItems : public QObject
{
    Q_OBJECT

private slots:
    void boundsFollowTheItem_data();
    void boundsFollowTheItem();
    void itemsInMatchesAScan_data();
    void itemsInMatchesAScan();
    void itemsAtGivesTheTopmostFirst();
    void idsAreUniqueAcrossLayers();
    void itemsAtHexesFollowTheLayout();
    void refusedItemsChangeNothing_data();
    void refusedItemsChangeNothing();
    void changeMayGiveAnotherType();
};

// The three item types share one QVariant column, which boundsFollowTheItem unpacks again. The
// rows reuse one symbol, one text and one object, so a field set for a row stays set for those
// after it until it is put back; a new row in the middle can change what the later ones test.
void TestMapItems::boundsFollowTheItem_data()
{
    // classic(30): a hex is 60 x 52, so a symbol at scale 1 is 52 across;
    // hex (1, 1) has its centre at (30, 26), hex (2, 1) at (75, 52).
    QTest::addColumn<QVariant>("item");
    QTest::addColumn<QRectF>("bounds");
    const QPointF centre(30, 26);
    SymbolItem symbol;
    symbol.position = MapPosition::atHex(QPoint(1, 1));
    // 52 * 1.5 is 78, and half of that taken from the centre (30, 26) gives the corner (-9, -13).
    symbol.scale = 1.5;
    QTest::newRow("symbol at a hex") << QVariant::fromValue(symbol) << QRectF(-9, -13, 78, 78);
    symbol.rotation = 45;
    // A square turned by 45 degrees needs an upright box as wide as its diagonal, here about
    // 110.3, still about the same centre.
    const double diagonal = 78 * std::sqrt(2.0);
    QTest::newRow("symbol turned")
        << QVariant::fromValue(symbol)
        << QRectF(centre.x() - diagonal / 2, centre.y() - diagonal / 2, diagonal, diagonal);
    symbol.rotation = 0;
    symbol.scale = 1;
    // Half of 52 is 26, so the corner is (-100 - 26, 400 - 26). The symbol keeps the hex size
    // though it stands at a free point.
    symbol.position = MapPosition::atPoint(QPointF(-100, 400));
    QTest::newRow("symbol at a point") << QVariant::fromValue(symbol) << QRectF(-126, 374, 52, 52);

    TextItem text;
    text.position = MapPosition::atPoint(QPointF(100, 100));
    text.text = QStringLiteral("Hello");
    // The expected sizes count one text size for a character and 1.3 for a line: "Hello" is 5 * 10
    // by 13, centred on (100, 100).
    text.size = 10;
    QTest::newRow("one line, centred") << QVariant::fromValue(text) << QRectF(75, 93.5, 50, 13);
    // The halo adds 1.5 on every side, so the width goes from 50 to 53 and the height from 13 to
    // 16.
    text.haloColor = Qt::white;
    QTest::newRow("with a halo") << QVariant::fromValue(text) << QRectF(73.5, 92, 53, 16);
    text.haloColor = QColor();
    // The longest line sets the width, 4 * 10, and two lines the height, 2 * 13. Aligned left and
    // top, the position is the corner of the block.
    text.text = QStringLiteral("ab\nabcd");
    text.alignment = Qt::AlignLeft | Qt::AlignTop;
    QTest::newRow("two lines from the top left")
        << QVariant::fromValue(text) << QRectF(100, 100, 40, 26);
    // Turning clockwise with y pointing down sends an offset (x, y) to (-y, x). The block of 40 by
    // 26 to the lower right of (100, 100) so comes to lie at x 74 to 100 and y 100 to 140.
    text.rotation = 90;
    QTest::newRow("turned about the position")
        << QVariant::fromValue(text) << QRectF(74, 100, 26, 40);
    text.rotation = 0;
    // The box is centred on the position, (100 - 40, 100 - 15), even with the left and top
    // alignment still set from the rows above.
    text.box = QSizeF(80, 30);
    QTest::newRow("in a box") << QVariant::fromValue(text) << QRectF(60, 85, 80, 30);
    text.box = QSizeF();
    // Path points are relative to the position, so this one runs from (100, 100) to (300, 50). The
    // bounds go one text size, 10, beyond it on each side.
    text.path = QPolygonF({QPointF(0, 0), QPointF(200, -50)});
    QTest::newRow("along a path") << QVariant::fromValue(text) << QRectF(90, 40, 220, 70);
    // Seven characters of 10 on a path of 30 run on past its ends.
    text.path = QPolygonF({QPointF(0, 0), QPointF(30, 0)});
    // The text needs 70 and the path has 30, so the overrun of 40 is added to the margin of 10: 50
    // on each side of the segment from (100, 100) to (130, 100).
    QTest::newRow("longer than its path") << QVariant::fromValue(text) << QRectF(50, 50, 130, 100);

    MapObject object;
    // With no symbol, outline or footprint a point still gets a marker of half the symbol's 52, so
    // that it can be found and hit.
    object.position = MapPosition::atPoint(QPointF(0, 0));
    QTest::newRow("point with nothing to draw")
        << QVariant::fromValue(object) << QRectF(-13, -13, 26, 26);
    object.symbol = QStringLiteral("hexmap:town");
    QTest::newRow("point with a symbol") << QVariant::fromValue(object) << QRectF(-26, -26, 52, 52);
    object.symbol.clear();
    object.shape = MapObject::Shape::Rectangle;
    object.size = QSizeF(40, 20);
    // The rectangle is centred on the position and turns about it, so 40 by 20 becomes 20 by 40.
    object.rotation = 90;
    QTest::newRow("rectangle turned") << QVariant::fromValue(object) << QRectF(-10, -20, 20, 40);
    object.rotation = 0;
    object.shape = MapObject::Shape::Polyline;
    // A height of 0 is kept as it is. This is the kind of bounds for which meets() has to count
    // touching edges.
    object.polygon = QPolygonF({QPointF(-5, 0), QPointF(300, 0)});
    QTest::newRow("flat polyline") << QVariant::fromValue(object) << QRectF(-5, 0, 305, 0);
    object.shape = MapObject::Shape::Point;
    // The bounds unite the footprint's hexes: (1, 1) covers x 0 to 60 and y 0 to 52, (2, 1) covers
    // x 45 to 105 and y 26 to 78. The polygon left from the row above has no part in a point's
    // bounds.
    object.footprint = {QPoint(1, 1), QPoint(2, 1)};
    object.position = MapPosition::atHex(QPoint(1, 1));
    QTest::newRow("footprint") << QVariant::fromValue(object) << QRectF(0, 0, 105, 78);
}

void TestMapItems::boundsFollowTheItem()
{
    QFETCH(QVariant, item);
    QFETCH(QRectF, bounds);
    Map map(10, 10, HexLayout::classic(30));
    // The object layer lands at index 1 above the map's cell layer, and takes symbols and texts as
    // well as objects.
    map.insertLayer(-1, ObjectLayer());
    ItemId id = 0;
    if (item.canConvert<SymbolItem>())
        id = map.addItem(1, item.value<SymbolItem>());
    else if (item.canConvert<TextItem>())
        id = map.addItem(1, item.value<TextItem>());
    else
        id = map.addItem(1, item.value<MapObject>());
    // addItem() answers 0 for a refused item, which would leave no bounds to compare.
    QVERIFY(id != 0);
    const QRectF found = map.itemBounds(id);
    // The tolerance is absolute because several expected edges are 0, where a relative comparison
    // leaves no room for the rounding of sines and cosines.
    const auto close = [](double a, double b) { return qAbs(a - b) < 1e-9; };
    QVERIFY2(close(found.left(), bounds.left()) && close(found.top(), bounds.top())
                 && close(found.width(), bounds.width()) && close(found.height(), bounds.height()),
             qPrintable(QStringLiteral("%1 %2 %3 %4")
                            .arg(found.left())
                            .arg(found.top())
                            .arg(found.width())
                            .arg(found.height())));
}

// Each row names the layout the map is built on and the one it is switched to halfway. The pairs
// change the hex size and mostly the orientation too, so that anything stored for the first layout
// would give wrong answers on the second.
void TestMapItems::itemsInMatchesAScan_data()
{
    QTest::addColumn<HexLayout>("layout");
    QTest::addColumn<HexLayout>("laterLayout");
    QTest::newRow("classic") << HexLayout::classic(30)
                             << HexLayout::regular(Orientation::PointyTop, Stagger::StaggerOdd, 14);
    QTest::newRow("flat, odd") << HexLayout::regular(Orientation::FlatTop, Stagger::StaggerOdd, 17.5)
                               << HexLayout::classic(40);
    QTest::newRow("pointy, even, moved")
        << HexLayout::regular(Orientation::PointyTop, Stagger::StaggerEven, 12, QPointF(-500, 300))
        << HexLayout::regular(Orientation::FlatTop, Stagger::StaggerEven, 9);
    QTest::newRow("tiny hexes") << HexLayout::regular(Orientation::FlatTop, Stagger::StaggerEven, 2)
                                << HexLayout::regular(Orientation::PointyTop, Stagger::StaggerEven, 60);
}

void TestMapItems::itemsInMatchesAScan()
{
    QFETCH(HexLayout, layout);
    QFETCH(HexLayout, laterLayout);
    Map map = mapWithItems(layout, 4000, 11);
    // Shows that all 4000 random items were accepted; refused ones would thin out the test without
    // failing it.
    QCOMPARE(map.itemCount(), qint64(4000));
    QRandomGenerator random(5);
    // Holds the map and the generator by reference, so each call sees the map as it then is and
    // draws new areas. The draws are one sequence with those of the edits below: an extra draw
    // anywhere changes all that follow.
    const auto compareAreas = [&](const char *stage) {
        for (int i = 0; i < 300; ++i) {
            const QRectF area = randomArea(random, map);
            // One time in four the layer is drawn from -1 to 4, the upper end being excluded,
            // which takes in the two cell layers. Otherwise all layers are searched.
            const int layer = random.bounded(4) == 0 ? random.bounded(-1, map.layerCount()) : -1;
            const QVector<ItemReference> expected = scanned(map, area, layer);
            const QVector<ItemReference> found = map.itemsIn(area, layer);
            if (found != expected)
                QFAIL(qPrintable(QStringLiteral("%1, area %2 %3 %4 %5, layer %6:\nfound    %7\nexpected %8")
                                     .arg(QLatin1String(stage))
                                     .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())
                                     .arg(layer).arg(describe(found), describe(expected))));
        }
    };
    compareAreas("as added");
    // QFAIL inside the lambda returns from the lambda alone. Without this check, here and after
    // the later stages, the test would go on with a map already known to be wrong.
    if (QTest::currentTestFailed())
        return;

    // Moves, changes and removals, then another layout and another size.
    QVector<ItemId> ids;
    for (int layer : {1, 3, 4})
        ids += ItemLayer(map.layer(layer)).ids();
    // The ids were gathered before the edits, so some picks name an item already removed. Such a
    // call has nothing to work on, and its result is left unchecked; what counts is that the
    // search and the scan still agree afterwards.
    for (int i = 0; i < 1500; ++i) {
        const ItemId id = ids.at(random.bounded(int(ids.size())));
        switch (random.bounded(4)) {
        case 0:
            map.moveItem(id, randomPosition(random, map));
            break;
        case 1:
            map.removeItem(id);
            break;
        case 2:
            {
                MapObject object = randomObject(random, map, i);
                // changeItem() finds its target by the id in the item. The pick may be a symbol or
                // a text, so this also turns items into another type.
                object.id = id;
                map.changeItem(object);
            }
            break;
        default:
            addRandomItem(random, map, random.bounded(2) ? 1 : 4, i);
            break;
        }
    }
    compareAreas("after edits");
    if (QTest::currentTestFailed())
        return;
    // Items placed at hexes move with the new layout and sizes taken from the hex change, though
    // no item is edited.
    map.setLayout(laterLayout);
    compareAreas("on another layout");
    if (QTest::currentTestFailed())
        return;
    // Fewer columns and more rows: items at hexes beyond column 20 stay in the map and must still
    // be found.
    map.resize(20, 70);
    compareAreas("resized");
}

void TestMapItems::itemsAtGivesTheTopmostFirst()
{
    Map map(10, 10, HexLayout::classic(30));
    map.insertLayer(-1, SymbolLayer(QStringLiteral("Lower")));
    map.insertLayer(-1, ObjectLayer(QStringLiteral("Upper")));
    map.insertLayer(-1, TextLayer(QStringLiteral("Hidden")));
    // The hidden layer is the topmost and its text lies on the same hex, so a search that ignored
    // visibility would put it first.
    map.setLayerVisible(3, false);
    SymbolItem symbol;
    symbol.position = MapPosition::atHex(QPoint(3, 3));
    const ItemId lowFirst = map.addItem(1, symbol);
    // Same layer and same place as the one before, so the order of adding alone decides which is
    // on top.
    const ItemId lowSecond = map.addItem(1, symbol);
    MapObject unit;
    unit.position = MapPosition::atHex(QPoint(3, 3));
    const ItemId upper = map.addItem(2, unit);
    TextItem hidden;
    hidden.position = MapPosition::atHex(QPoint(3, 3));
    hidden.text = QStringLiteral("Hidden");
    QVERIFY(map.addItem(3, hidden) != 0);
    // A symbol well away from the hex, to show that a hit does not simply return the whole layer.
    SymbolItem elsewhere = symbol;
    elsewhere.position = MapPosition::atHex(QPoint(8, 8));
    QVERIFY(map.addItem(1, elsewhere) != 0);

    const QPointF centre = map.layoutPoint(MapPosition::atHex(QPoint(3, 3)));
    const QVector<ItemReference> expected{{2, upper}, {1, lowSecond}, {1, lowFirst}};
    QCOMPARE(map.itemsAt(centre), expected);
    // The symbol's square reaches 26 from the centre, the object's marker 13.
    QCOMPARE(map.itemsAt(centre + QPointF(20, 0)),
             (QVector<ItemReference>{{1, lowSecond}, {1, lowFirst}}));
    QVERIFY(map.itemsAt(centre + QPointF(27, 0)).isEmpty());
}

void TestMapItems::idsAreUniqueAcrossLayers()
{
    Map map(10, 10);
    map.insertLayer(-1, SymbolLayer());
    map.insertLayer(-1, ObjectLayer());
    SymbolItem symbol;
    symbol.position = MapPosition::atHex(QPoint(2, 2));
    // An item with id 0 asks the map for an id. Counting starts at 1, since 0 stands for a
    // refusal.
    QCOMPARE(map.addItem(1, symbol), ItemId(1));
    MapObject object;
    object.position = MapPosition::atPoint(QPointF(5, 5));
    QCOMPARE(map.addItem(2, object), ItemId(2));
    // An id in use, in this layer or another, is refused.
    object.id = 1;
    QCOMPARE(map.addItem(2, object), ItemId(0));
    symbol.id = 2;
    QCOMPARE(map.addItem(1, symbol), ItemId(0));
    // A high id moves the next one past it, and removing it gives none back.
    symbol.id = 100;
    QCOMPARE(map.addItem(1, symbol), ItemId(100));
    QCOMPARE(map.nextItemId(), ItemId(101));
    QVERIFY(map.removeItem(100));
    QCOMPARE(map.nextItemId(), ItemId(101));
    symbol.id = 0;
    // The counter is shared by all layers, so the next id follows the 100 once used in layer 1.
    // The symbol goes into an object layer and is still reported as a symbol below.
    QCOMPARE(map.addItem(2, symbol), ItemId(101));
    QCOMPARE(map.layerOfItem(101), 2);
    QCOMPARE(map.itemType(101), ItemType::Symbol);
    QCOMPARE(map.itemType(2), ItemType::Object);
    QCOMPARE(map.itemType(100), ItemType::None);
    // Setting the next id raises it, and never to an id in use.
    map.setNextItemId(500);
    QCOMPARE(map.nextItemId(), ItemId(500));
    // 50 is below 101, the highest id in use, so the next id becomes 102; the 500 set before is
    // not kept.
    map.setNextItemId(50);
    QCOMPARE(map.nextItemId(), ItemId(102));
    QCOMPARE(map.addItem(1, symbol), ItemId(102));

    // A layer from elsewhere whose ids clash is refused, one whose ids are
    // free is taken, with the next id past its highest.
    Map other(10, 10);
    other.insertLayer(-1, SymbolLayer(QStringLiteral("Clashing")));
    // Id 2 is free in the other map but belongs to the object in layer 2 of this one.
    symbol.id = 2;
    QCOMPARE(other.addItem(1, symbol), ItemId(2));
    const Map before = map;
    QVERIFY(!map.insertLayer(-1, other.layer(1)));
    QVERIFY(map == before);
    // Replacing layer 1 frees the ids of layer 1, and the clash is with layer 2, so it has to be
    // refused as the insertion was.
    QVERIFY(!map.replaceLayer(1, other.layer(1)));
    QVERIFY(map == before);
    symbol.id = 500;
    // The other map holds no item 500, and changeItem() does not add one. A new id therefore takes
    // a removal and an addition.
    QVERIFY(other.changeItem(symbol) == false);
    QVERIFY(other.removeItem(2));
    QCOMPARE(other.addItem(1, symbol), ItemId(500));
    QVERIFY(map.insertLayer(-1, other.layer(1)));
    QCOMPARE(map.layerOfItem(500), 3);
    QCOMPARE(map.nextItemId(), ItemId(501));
    // Replacing a layer may keep its own ids.
    QVERIFY(map.replaceLayer(1, map.layer(1)));
}

void TestMapItems::itemsAtHexesFollowTheLayout()
{
    Map map(30, 30, HexLayout::classic(30));
    map.insertLayer(-1, SymbolLayer());
    SymbolItem atHex;
    atHex.position = MapPosition::atHex(QPoint(20, 20));
    const ItemId hexId = map.addItem(1, atHex);
    SymbolItem atPoint;
    atPoint.position = MapPosition::atPoint(QPointF(900, 1000));
    const ItemId pointId = map.addItem(1, atPoint);
    const HexLayout smaller = HexLayout::regular(Orientation::PointyTop, Stagger::StaggerOdd, 10);
    map.setLayout(smaller);
    // Worked out from the layout and not read from the map, so that the map's answer is checked
    // against something independent.
    const QPointF centre = smaller.toPixel(QPoint(20, 20));
    QCOMPARE(map.itemBounds(hexId).center(), centre);
    QCOMPARE(map.itemsAt(centre), (QVector<ItemReference>{{1, hexId}}));
    // A free point stays where it is; its symbol takes the new hex size.
    QCOMPARE(map.itemBounds(pointId).center(), QPointF(900, 1000));
    QCOMPARE(map.itemBounds(pointId).width(), 2 * smaller.size().width());
    // Off the grid after a resize, an item at a hex is kept.
    map.resize(5, 5);
    QCOMPARE(map.symbolItem(hexId).position.columnRow(), QPoint(20, 20));
    QCOMPARE(map.itemsAt(centre), (QVector<ItemReference>{{1, hexId}}));
}

// The item column is a QVariant, as in the bounds test. In the rows marked false the symbol is
// sound and the layer or the id is at fault; the same content given to item 1 would be accepted,
// so the change is not tried.
void TestMapItems::refusedItemsChangeNothing_data()
{
    // badContent: the item itself is refused, so changing item 1 into it
    // is refused too.
    QTest::addColumn<QVariant>("item");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("badContent");
    const double nan = qQNaN();
    const double infinity = qInf();
    SymbolItem symbol;
    symbol.position = MapPosition::atHex(QPoint(2, 2));
    QTest::newRow("cell layer") << QVariant::fromValue(symbol) << 0 << false;
    QTest::newRow("no such layer") << QVariant::fromValue(symbol) << 7 << false;
    SymbolItem clash = symbol;
    // Item 1 is the symbol the test has already put in layer 1.
    clash.id = 1;
    QTest::newRow("id in use") << QVariant::fromValue(clash) << 1 << false;
    // Starts again from the sound symbol, so that a row has one fault. The rows below that reuse
    // bad put the scale back to 1 before they spoil the rotation.
    SymbolItem bad = symbol;
    bad.position = MapPosition();
    QTest::newRow("null position") << QVariant::fromValue(bad) << 1 << true;
    bad = symbol;
    bad.position = MapPosition::atPoint(QPointF(nan, 0));
    QTest::newRow("NaN point") << QVariant::fromValue(bad) << 1 << true;
    bad = symbol;
    bad.scale = nan;
    QTest::newRow("NaN scale") << QVariant::fromValue(bad) << 1 << true;
    bad.scale = 0;
    QTest::newRow("scale 0") << QVariant::fromValue(bad) << 1 << true;
    bad.scale = -2;
    QTest::newRow("negative scale") << QVariant::fromValue(bad) << 1 << true;
    bad.scale = 1;
    bad.rotation = infinity;
    QTest::newRow("infinite rotation") << QVariant::fromValue(bad) << 1 << true;
    TextItem text;
    text.position = symbol.position;
    text.size = 0;
    QTest::newRow("text of size 0") << QVariant::fromValue(text) << 1 << true;
    // Back to a valid size, which leaves the path as the one reason for a refusal.
    text.size = 10;
    text.path = QPolygonF({QPointF(0, 0), QPointF(infinity, 1)});
    QTest::newRow("infinite path") << QVariant::fromValue(text) << 1 << true;
    MapObject object;
    object.position = symbol.position;
    object.shape = MapObject::Shape::Ellipse;
    object.size = QSizeF(10, 0);
    QTest::newRow("flat ellipse") << QVariant::fromValue(object) << 1 << true;
    object.shape = MapObject::Shape::Polygon;
    object.polygon = QPolygonF({QPointF(0, 0), QPointF(nan, 3), QPointF(4, 4)});
    QTest::newRow("NaN corner") << QVariant::fromValue(object) << 1 << true;
}

void TestMapItems::refusedItemsChangeNothing()
{
    QFETCH(QVariant, item);
    QFETCH(int, layer);
    QFETCH(bool, badContent);
    Map map(10, 10);
    map.insertLayer(-1, SymbolLayer());
    SymbolItem held;
    held.position = MapPosition::atHex(QPoint(1, 1));
    QCOMPARE(map.addItem(1, held), ItemId(1));
    // Compared with the map at the end, this catches a refused call that has already altered
    // something.
    const Map before = map;
    // A generic lambda, as the three item types have no need of a common base here. It takes the
    // value as a copy and may give it another id.
    const auto addAndChange = [&](auto value) {
        QCOMPARE(map.addItem(layer, value), ItemId(0));
        if (!badContent)
            return;
        value.id = 1;
        QVERIFY(!map.changeItem(value));
        // moveItem() passes the position alone, so a refusal is expected just where that is null
        // or not finite. A symbol with a bad scale has a good position, and the move would
        // succeed.
        if (value.position.isNull() || !qIsFinite(value.position.point().x()))
            QVERIFY(!map.moveItem(1, value.position));
    };
    if (item.canConvert<SymbolItem>())
        addAndChange(item.value<SymbolItem>());
    else if (item.canConvert<TextItem>())
        addAndChange(item.value<TextItem>());
    else
        addAndChange(item.value<MapObject>());
    QVERIFY(map == before);
    // A refused item uses up no id: the next is still the one after the held symbol.
    QCOMPARE(map.nextItemId(), ItemId(2));
}

// changeItem() replaces the whole item, its type included, while the id and the layer stay. The
// typed getter for the former type then answers with a default item.
void TestMapItems::changeMayGiveAnotherType()
{
    Map map(10, 10);
    map.insertLayer(-1, ObjectLayer());
    SymbolItem symbol;
    symbol.position = MapPosition::atHex(QPoint(4, 4));
    const ItemId id = map.addItem(1, symbol);
    TextItem text;
    text.id = id;
    text.position = MapPosition::atPoint(QPointF(10, 10));
    text.text = QStringLiteral("Ford");
    QVERIFY(map.changeItem(text));
    QCOMPARE(map.itemType(id), ItemType::Text);
    QCOMPARE(map.textItem(id), text);
    QCOMPARE(map.symbolItem(id), SymbolItem());
    QCOMPARE(map.itemsIn(QRectF(0, 0, 20, 20)), (QVector<ItemReference>{{1, id}}));
    // The shift of 500 takes the area clear of the text, which shows that the hit above came from
    // its bounds.
    QVERIFY(map.itemsIn(map.itemBounds(id).translated(500, 500)).isEmpty());
}

// Runs without an application object, so nothing tested here may need one. Measuring text with
// Qt's fonts would.
QTEST_APPLESS_MAIN(TestMapItems)
#include "tst_mapitems.moc"
