// SPDX-License-Identifier: MIT
// How a layer keeps its items: the bytes an item costs (100,000 symbols,
// 10,000 texts, 1,000 objects on a 1000 x 1000 map), what a copy shares
// (an edit duplicates only the chunk it writes to), and the stored form
// (floats where a record keeps floats) that reading an item gives back.

#include <QtTest>

#include <QRandomGenerator>

#include <algorithm>

#include "hexmap/map.h"

#include "model/anyitem.h"
#include "model/mapdata.h"

using namespace HexMap;

namespace {

// bounded(n) draws from 0 to n - 1, so the added 1 turns the draw into a hex number counted from
// 1: on a map of 1000 columns, 1 to 1000.
QPoint randomHex(QRandomGenerator &random, const Map &map)
{
    return QPoint(1 + random.bounded(map.columns()), 1 + random.bounded(map.rows()));
}

// Hands out a reference into the layer's storage instead of a copy. The tests fetch it anew for
// each comparison, so that it shows the store as it is after the edit in question.
const ItemStore &storeOf(const Map &map, int layer)
{
    return MapData::itemStoreOf(map.layer(layer));
}

// How many chunks of a differ from those of b, place by place.
int unsharedChunks(const ItemStore &a, const ItemStore &b)
{
    // The identities are compared as bare addresses and not read through: the same address at the
    // same place means that both stores hold one shared chunk.
    const QVector<const void *> left = a.chunkIdentities();
    const QVector<const void *> right = b.chunkIdentities();
    // Chunks that just the longer list has count as differing. Lists of 5 and 4 that agree in the
    // first four places give 1. A chunk inserted in the middle would shift the places after it,
    // and those would count as well.
    int differing = int(qAbs(left.size() - right.size()));
    for (qsizetype i = 0; i < qMin(left.size(), right.size()); ++i)
        differing += left.at(i) != right.at(i);
    return differing;
}

// Builds the same kind of map for any count, from a fixed seed so that runs are repeatable. The
// symbols go into layer 1, the index the tests pass on.
Map mapOfSymbols(int count)
{
    Map map(1000, 1000, HexLayout::classic(30));
    map.insertLayer(-1, SymbolLayer(QStringLiteral("Trees")));
    static const char *names[] = {"hexmap:trees", "hexmap:hills", "hexmap:mountains", "hexmap:town"};
    QRandomGenerator random(1);
    for (int i = 0; i < count; ++i) {
        SymbolItem item;
        // One symbol in four stands at a free point, shifted by (7.5, -3.25) from the layout point
        // of a random hex; the others stand at a hex. Both kinds of position are thus stored and
        // counted in the memory figures.
        item.position = i % 4 == 0 ? MapPosition::atPoint(map.layoutPoint(MapPosition::atHex(randomHex(random, map)))
                                                            + QPointF(7.5, -3.25))
                                   : MapPosition::atHex(randomHex(random, map));
        item.symbol = QString::fromLatin1(names[i % 4]);
        // Scale runs through 0.5, 0.75, 1, 1.25 and 1.5, and the turn through 0 to 90 degrees in
        // steps of 15. With cycles of 4 names, 5 scales and 7 turns, a combination comes back
        // after 140 symbols.
        item.scale = 0.5 + (i % 5) * 0.25;
        item.rotation = (i % 7) * 15;
        // A third of the symbols get a random colour of their own, about 33,000 of 100,000, so
        // colours hardly repeat and the store gains little from sharing them. The mask makes the
        // value opaque.
        if (i % 3 == 0)
            item.color = QColor::fromRgb(random.generate() | 0xFF000000u);
        map.addItem(1, item);
    }
    return map;
}

} // namespace

// QtTest runs the private slots in the order declared, and feeds the rows of a slot ending in
// _data to the slot it is named after. Each test builds its own maps, so no state passes from one
// to the next.
class TestItemStorage : public QObject
{
    Q_OBJECT

private slots:
    void bytesAnItem();
    void aCopyEditDuplicatesOneChunk();
    void readingGivesTheStoredForm();
    void fullTablesKeepItemsApart_data();
    void fullTablesKeepItemsApart();
};

void TestItemStorage::bytesAnItem()
{
    // The layer's whole memory is divided by the number of items, so whatever chunks and tables
    // add is part of the average.
    const Map symbols = mapOfSymbols(100000);
    const double symbolBytes = double(ItemLayer(symbols.layer(1)).itemMemoryBytes()) / 100000;

    Map map(1000, 1000, HexLayout::classic(30));
    map.insertLayer(-1, TextLayer(QStringLiteral("Names")));
    map.insertLayer(-1, ObjectLayer(QStringLiteral("Towns")));
    QRandomGenerator random(2);
    // Font and colour follow i % 2, size follows i % 4 and the halo i % 5, which makes just 8
    // different styles among 10,000 texts. The limit below is meant for texts that share styles
    // like this.
    const QFont fonts[] = {QFont(QStringLiteral("Serif"), 12), QFont(QStringLiteral("Sans"), 10)};
    qint64 textChars = 0;
    for (int i = 0; i < 10000; ++i) {
        TextItem text;
        text.position = MapPosition::atHex(randomHex(random, map));
        text.text = QStringLiteral("Village %1").arg(i);
        textChars += text.text.size();
        text.font = fonts[i % 2];
        text.size = 10 + i % 4;
        text.color = i % 2 ? QColor(Qt::black) : QColor(60, 30, 0);
        if (i % 5 == 0)
            text.haloColor = Qt::white;
        // addItem returns the new item's id, and 0 when nothing was added; a refused text would
        // otherwise lower the average unnoticed.
        QVERIFY(map.addItem(1, text) != 0);
    }
    qint64 objectChars = 0;
    for (int i = 0; i < 1000; ++i) {
        MapObject object;
        object.position = MapPosition::atHex(randomHex(random, map));
        object.name = QStringLiteral("Town %1").arg(i);
        objectChars += object.name.size();
        object.kind = QStringLiteral("town");
        object.symbol = QStringLiteral("hexmap:town");
        QVERIFY(map.addItem(2, object) != 0);
    }
    const double textBytes = double(ItemLayer(map.layer(1)).itemMemoryBytes()) / 10000;
    // A QString takes two bytes a character. "Village 0" to "Village 9999" average 11.889
    // characters, so about 23.8 bytes a text are its own string.
    const double textStringBytes = 2.0 * double(textChars) / 10000;
    const double objectBytes = double(ItemLayer(map.layer(2)).itemMemoryBytes()) / 1000;
    const double objectStringBytes = 2.0 * double(objectChars) / 1000;
    // Printed ahead of the checks, so that a failing run shows the three figures too.
    qInfo("bytes an item: symbol %.1f; text %.1f (%.1f of them its string); object %.1f (%.1f of "
          "them its name)",
          symbolBytes, textBytes, textStringBytes, objectBytes, objectStringBytes);
    // An item may cost 48 bytes beyond its own string. For texts that makes about 71.8, for
    // objects, whose names average 7.89 characters, about 63.8. Kind and symbol are the same for
    // each object and get no allowance.
    QVERIFY2(symbolBytes <= 48, qPrintable(QString::number(symbolBytes)));
    QVERIFY2(textBytes <= 48 + textStringBytes, qPrintable(QString::number(textBytes)));
    QVERIFY2(objectBytes <= 48 + objectStringBytes, qPrintable(QString::number(objectBytes)));
}

void TestItemStorage::aCopyEditDuplicatesOneChunk()
{
    Map map = mapOfSymbols(10000);
    const Map copy = map;
    // Taken before the first edit and compared after it, to show that editing the map leaves the
    // copy's memory as it was.
    const qint64 bytes = ItemLayer(copy.layer(1)).itemMemoryBytes();
    const QVector<ItemId> ids = ItemLayer(map.layer(1)).ids();
    const ItemId id = ids.at(ids.size() / 2);
    const SymbolItem before = map.symbolItem(id);
    // With one or two chunks, duplicating a single one could mean duplicating the whole layer;
    // more than 20 make the counts below meaningful.
    QVERIFY(storeOf(map, 1).chunkIdentities().size() > 20);

    // Restyled where it is: its chunk alone is duplicated.
    SymbolItem red = before;
    // The item read from the map carries its id, and that is how changeItem knows which one to
    // replace.
    red.color = Qt::red;
    QVERIFY(map.changeItem(red));
    QCOMPARE(unsharedChunks(storeOf(map, 1), storeOf(copy, 1)), 1);
    QCOMPARE(copy.symbolItem(id), before);
    QCOMPARE(ItemLayer(copy.layer(1)).itemMemoryBytes(), bytes);

    // Moved far: the chunk it leaves and the one it joins.
    QVERIFY(map.moveItem(id, MapPosition::atHex(QPoint(990, 990))));
    // Still counted against the first copy. The chunk the item leaves is the one duplicated by the
    // new colour, so it is counted once, and the chunk it joins makes 2.
    QCOMPARE(unsharedChunks(storeOf(map, 1), storeOf(copy, 1)), 2);
    QCOMPARE(copy.symbolItem(id), before);

    // A change that changes nothing duplicates nothing.
    Map second = map;
    QVERIFY(second.changeItem(map.symbolItem(id)));
    QCOMPARE(unsharedChunks(storeOf(map, 1), storeOf(second, 1)), 0);
    QVERIFY(second.moveItem(id, map.symbolItem(id).position));
    QCOMPARE(unsharedChunks(storeOf(map, 1), storeOf(second, 1)), 0);
    // Removing one duplicates its chunk only.
    QVERIFY(second.removeItem(ids.first()));
    // Here second is compared with map, from which it has not differed so far, so the removal
    // accounts for the whole count.
    QCOMPARE(unsharedChunks(storeOf(map, 1), storeOf(second, 1)), 1);
    QVERIFY(map.layer(1) != second.layer(1));
    QVERIFY(copy != map);
}

void TestItemStorage::readingGivesTheStoredForm()
{
    Map map(10, 10);
    map.insertLayer(-1, SymbolLayer());
    SymbolItem symbol;
    // Neither 0.1 nor 1/3 has an exact float, so a position squeezed into floats would fail the
    // comparison below. The scale 1.3 and the turn 33.3 are chosen alike, but must come back
    // rounded: 1.3 as about 1.29999995.
    symbol.position = MapPosition::atPoint(QPointF(0.1, 1.0 / 3));
    symbol.scale = 1.3;
    symbol.rotation = 33.3;
    symbol.color = QColor::fromRgbF(0.1f, 0.2f, 0.3f, 0.4f);
    const ItemId id = map.addItem(1, symbol);
    const SymbolItem stored = map.symbolItem(id);
    // Positions exactly; scale and turn as floats; colours 8 bits a channel.
    QCOMPARE(stored.position, symbol.position);
    QCOMPARE(stored.scale, double(float(1.3)));
    QCOMPARE(stored.rotation, double(float(33.3)));
    // QColor keeps 16 bits a channel, while rgba() packs each channel, alpha included, into 8.
    // Going through it gives the expected rounding.
    QCOMPARE(stored.color, QColor::fromRgba(symbol.color.rgba()));
    // Changing it to its own stored form is no change, and a copy stays shared.
    const Map copy = map;
    QVERIFY(map.changeItem(stored));
    QCOMPARE(unsharedChunks(storeOf(map, 1), storeOf(copy, 1)), 0);
    // Text and object fields that a record holds beside the pool.
    map.insertLayer(-1, ObjectLayer());
    MapObject object;
    // Column -3 and row 12 lie outside the 10 x 10 grid: an object may stand there and keeps its
    // place.
    object.position = MapPosition::atHex(QPoint(-3, 12));
    object.name = QString(70000, QLatin1Char('n')); // too long for a record: kept apart
    object.kind = QStringLiteral("region");
    object.symbol = QStringLiteral("hexmap:town");
    object.shape = MapObject::Shape::Tile;
    object.size = QSizeF(32, 48);
    // More digits than a float holds. The object is compared unrounded, so its turn must come back
    // as a full double, unlike a symbol's.
    object.rotation = 12.345678901;
    object.image = TileImage{QStringLiteral("tiles.png"), QRect(0, 32, 32, 48)};
    object.footprint = {QPoint(1, 1), QPoint(2, 2)};
    object.properties = {{QStringLiteral("owner"), QStringLiteral("north")}};
    const ItemId objectId = map.addItem(2, object);
    // The map assigns the id. Without it in the local object, the changeItem below could not name
    // the object to change.
    object.id = objectId;
    QCOMPARE(map.object(objectId), object);
    // Goes from a name kept apart to one short enough for a record; the other fields must survive
    // the switch.
    object.name = QStringLiteral("Short");
    QVERIFY(map.changeItem(object));
    QCOMPARE(map.object(objectId), object);
    TextItem text;
    text.position = MapPosition::atHex(QPoint(4, 4));
    text.text = QStringLiteral("Marsh\nof Sorrow");
    text.font = QFont(QStringLiteral("Serif"));
    text.font.setItalic(true);
    text.size = 14;
    text.haloColor = Qt::white;
    text.box = QSizeF(0, 3); // empty, yet kept as given
    text.alignment = Qt::AlignRight | Qt::AlignBottom;
    text.path = QPolygonF({QPointF(0, 0), QPointF(10, 20), QPointF(30, 25)});
    // Layer 2 was made as an object layer, yet it takes a text as well.
    const ItemId textId = map.addItem(2, text);
    text.id = textId;
    QCOMPARE(map.textItem(textId), text);
}

void TestItemStorage::fullTablesKeepItemsApart_data()
{
    // More distinct names or styles than a layer's tables index: the rest
    // are kept beside their records, and read, found and removed the same.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    // Symbols get a name each, texts a colour each and objects a kind each, so every row fills a
    // different table.
    QTest::newRow("symbol names") << int(ItemType::Symbol) << 66000;
    QTest::newRow("text styles") << int(ItemType::Text) << 8400;
    QTest::newRow("object kinds") << int(ItemType::Object) << 300;
}

void TestItemStorage::fullTablesKeepItemsApart()
{
    QFETCH(int, type);
    QFETCH(int, count);
    Map map(200, 200, HexLayout::classic(30));
    map.insertLayer(-1, ObjectLayer());
    QVector<ItemId> ids;
    for (int i = 0; i < count; ++i) {
        // Fills the 200 x 200 hexes row by row: i = 200 gives (1, 2). After 40,000 items it starts
        // again at (1, 1), so with 66,000 symbols many hexes hold two.
        const MapPosition position = MapPosition::atHex(QPoint(1 + i % 200, 1 + (i / 200) % 200));
        ItemId id = 0;
        if (type == int(ItemType::Symbol)) {
            SymbolItem item;
            item.position = position;
            item.symbol = QStringLiteral("set:s%1").arg(i);
            id = map.addItem(1, item);
        } else if (type == int(ItemType::Text)) {
            TextItem item;
            item.position = position;
            item.text = QStringLiteral("t%1").arg(i);
            // The index itself becomes the colour, so no two texts share a style: 8399 is 0x20CF,
            // green 0x20 and blue 0xCF.
            item.color = QColor::fromRgb(QRgb(0xFF000000u | quint32(i)));
            id = map.addItem(1, item);
        } else {
            MapObject item;
            item.position = position;
            item.name = QStringLiteral("o%1").arg(i);
            item.kind = QStringLiteral("k%1").arg(i);
            // Just three symbols among 300 objects, so that the kinds alone outgrow their table.
            item.symbol = QStringLiteral("set:s%1").arg(i % 3);
            id = map.addItem(1, item);
        }
        QVERIFY(id != 0);
        ids.append(id);
    }
    // Looks at early items, one in the middle and the last two, which come after the tables have
    // filled up. For 66,000 symbols these are 0, 200, 33000, 65998 and 65999.
    for (const int i : {0, 200, count / 2, count - 2, count - 1}) {
        const ItemId id = ids.at(i);
        if (type == int(ItemType::Symbol)) {
            QCOMPARE(map.symbolItem(id).symbol, QStringLiteral("set:s%1").arg(i));
        } else if (type == int(ItemType::Text)) {
            QCOMPARE(map.textItem(id).text, QStringLiteral("t%1").arg(i));
            QCOMPARE(map.textItem(id).color, QColor::fromRgb(QRgb(0xFF000000u | quint32(i))));
        } else {
            QCOMPARE(map.object(id).kind, QStringLiteral("k%1").arg(i));
            QCOMPARE(map.object(id).name, QStringLiteral("o%1").arg(i));
            QCOMPARE(map.object(id).symbol, QStringLiteral("set:s%1").arg(i % 3));
        }
        // Looks the item up by place too. contains() is used because another item may stand on the
        // same hex, as items 0 and 40000 do.
        const QPointF at = map.layoutPoint(positionOf(itemOf(map, id)));
        QVERIFY(map.itemsAt(at).contains(ItemReference{1, id}));
    }
    // The last, kept apart, goes and comes back.
    const Map before = map;
    const AnyItem last = itemOf(map, ids.last());
    QVERIFY(map.removeItem(ids.last()));
    QCOMPARE(map.itemType(ids.last()), ItemType::None);
    QVERIFY(map != before);
    // The item taken out still carries its id and must get it back; with a new id the map would
    // not equal the one before.
    QCOMPARE(addAnyItem(map, 1, last), ids.last());
    QVERIFY(map == before);
}

// Runs the slots without an application object. A test added here that measures or draws text
// would need QTEST_MAIN instead.
QTEST_APPLESS_MAIN(TestItemStorage)
#include "tst_itemstorage.moc"
