// SPDX-License-Identifier: MIT
// The ".hexmap" format's layers, items, terrain art, sheet, symbol sets and
// side styles: each read back equal, alone and all together; a map that
// uses none of them written as version 2, byte for byte as the version 2
// writer wrote it; files of version 2 read as they always were; damaged
// layers and items refused with the problem and its place named.

#include <QtTest>

#include <QBuffer>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QTemporaryDir>

#include <functional>

#include "hexmap/documentformat.h"

#include "documentbytes.h"
#include "randomitems.h"
#include "version2maps.h"

using namespace HexMap;

namespace {

using namespace DocumentBytes;

// The chunks of a layer that holds one chunk, at (0, 0), of these records.
// (Built by append: a braced QCborArray of one QCborArray is, to some
// compilers, a copy of it.)
QCborArray oneChunk(const QByteArray &records)
{
    // The ready bytes go in as they are, so a test can pass records that break the rules. Chunk
    // (0, 0) begins at hex (1, 1) and is the one chunk that the 12 x 10 map of everything() needs.
    QCborArray chunks;
    chunks.append(QCborArray{0, 0, records});
    return chunks;
}

// Reads a file that was written by the version 2 writer. The folder is a string literal set by the
// build, joined with "/" at compile time.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(HEXMAP_V2_FIXTURES "/") + name);
    // qFatal ends the program: without the fixture the comparison with old files would say
    // nothing, and an empty array would only lead to a confusing read error later.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(name));
    return file.readAll();
}

// A terrain with all its version 3 parts set. One image is a whole file with default size and
// offset, the other a part of a larger file with both given, so the keys are tested both left out
// and written.
Terrain forest()
{
    Terrain terrain(QStringLiteral("Forest"), QColor(20, 110, 30), 2);
    TerrainImage whole;
    whole.image.fileName = QStringLiteral("art/forest.png");
    TerrainImage cut;
    // The image is a file and the rectangle to cut from it: 32 wide and 48 high, starting at (64,
    // 32). An absolute path stands beside the relative one above.
    cut.image = {QStringLiteral("/tiles/set.png"), QRect(64, 32, 32, 48)};
    cut.size = QSizeF(30, 45);
    cut.offset = QPointF(0, -7.5);
    terrain.images = {whole, cut};
    terrain.symbol = QStringLiteral("hexmap:trees");
    terrain.pattern = Qt::BDiagPattern;
    terrain.patternColor = QColor(0, 40, 0, 128);
    return terrain;
}

// Makes an item with a position and a symbol, leaving the other fields at their defaults. The item
// has no id yet; addItem gives it one.
SymbolItem symbolAt(const MapPosition &position, const QString &symbol)
{
    SymbolItem item;
    item.position = position;
    item.symbol = symbol;
    return item;
}

// Every field of every item type away from its default.
SymbolItem fullSymbol()
{
    // Placed at a free point with fractions and a negative coordinate, where the other symbols of
    // everything() stand at hexes.
    SymbolItem item = symbolAt(MapPosition::atPoint(QPointF(101.5, -3.25)), QStringLiteral("forest:oak"));
    item.scale = 1.5;
    item.rotation = -30;
    item.color = QColor(200, 10, 10);
    return item;
}

// Sets the optional text fields together, the halo, box and path among them, so that a field the
// writer forgets shows up as a difference.
TextItem fullText()
{
    TextItem item;
    item.position = MapPosition::atHex(QPoint(3, 2));
    // The line break and the accented letter must survive as they are, without trimming or
    // escaping.
    item.text = QStringLiteral("Mare\nNostrum \u00E9");
    item.font = QFont(QStringLiteral("DejaVu Serif"), 10, QFont::Bold, true);
    item.size = 18.5;
    item.color = QColor(10, 20, 200, 200);
    item.haloColor = QColor(255, 255, 255);
    item.rotation = 12;
    item.box = QSizeF(120, 40);
    item.alignment = Qt::AlignLeft | Qt::AlignTop;
    item.path = QPolygonF({QPointF(0, 0), QPointF(40, 10.5), QPointF(80, -3)});
    return item;
}

// Fills polygon, image, symbol and footprint for whatever shape is asked for, also for shapes that
// have no use for them. The format must not drop a field because the shape does not need it, or
// changing the shape later would lose data.
MapObject fullObject(MapObject::Shape shape)
{
    MapObject object;
    object.position = MapPosition::atHex(QPoint(5, 4));
    object.name = QStringLiteral("Legio IX");
    object.kind = QStringLiteral("unit");
    object.shape = shape;
    object.size = QSizeF(24, 16);
    object.rotation = 45;
    object.polygon = QPolygonF({QPointF(-5, -5), QPointF(5, -5), QPointF(0, 8)});
    object.image = {QStringLiteral("units.png"), QRect(0, 0, 16, 16)};
    object.symbol = QStringLiteral("hexmap:town");
    object.footprint = {QPoint(5, 4), QPoint(6, 4), QPoint(5, 5)};
    // Covers a whole number, a list of mixed types and a map inside the map. The types matter as
    // well as the values: 12 must come back as a number and not as text.
    object.properties = {{QStringLiteral("strength"), 12},
                         {QStringLiteral("orders"), QVariantList{QStringLiteral("hold"), 2.5}},
                         {QStringLiteral("owner"), QVariantMap{{QStringLiteral("side"), QStringLiteral("red")}}}};
    return object;
}

// A map with two of every kind of layer, every attribute and every item
// type and field set, in layers that mix item types.
Map everything()
{
    // The order of the calls from here on decides the layer indexes and item ids, and the paths in
    // malformedVersion3_data are written against them. A layer or item added in the middle would
    // shift them all.
    Map map(12, 10, HexLayout::regular(Orientation::PointyTop, Stagger::StaggerOdd, 20));
    map.setTerrains({Terrain(QStringLiteral("Sea"), QColor(0, 0, 200)), forest()});
    MapPicture scan;
    scan.fileName = QStringLiteral("scan.png");
    scan.visible = true;
    scan.rotation = 3;
    scan.opacity = 0.5;
    map.setPicture(scan);
    Cell cell;
    cell.terrain = 1;
    cell.rivers = hexSide(0) | hexSide(3);
    // withSideStyle takes the packed styles so far and returns them with one side changed, so the
    // calls nest: side 0 first, then side 3. Both sides have a river in the line above, since
    // style bits for a side without one are refused on reading.
    cell.riverStyles = withSideStyle(withSideStyle(0, 0, int(RiverStyle::WideRiver)), 3, int(RiverStyle::River));
    cell.roads = hexSide(2);
    cell.roadStyles = withSideStyle(0, 2, int(RoadStyle::Railway));
    cell.label = QStringLiteral("Ford");
    map.setCell(QPoint(4, 4), cell);
    map.setHexProperties(QPoint(1, 1), {{QStringLiteral("id"), QStringLiteral("a")}});

    // The added cell layer has all the layer attributes away from their defaults, each of which
    // needs its own key in the file.
    CellLayer upper(QStringLiteral("Overlay"));
    upper.setVisible(false);
    upper.setLocked(true);
    upper.setOpacity(0.25);
    upper.setOffset(QPointF(2, -4));
    upper.setGroupPath({QStringLiteral("Ground"), QStringLiteral("Weather")});
    upper.setProperties({{QStringLiteral("season"), QStringLiteral("winter")}});
    map.insertLayer(map.layerCount(), upper);
    // The layer was put in at layerCount(), at the end, so its index is now one less than the new
    // count. The same step is used for the layers below.
    const int overlay = map.layerCount() - 1;
    Cell snow;
    snow.fill = QColor(250, 250, 255, 180);
    snow.borders = hexSide(1);
    snow.borderStyles = withSideStyle(0, 1, int(BorderStyle::Dashed));
    map.setCell(overlay, QPoint(12, 10), snow);
    snow.label = QStringLiteral("Alps");
    // The same cell again, now with a label, in the first column of the last row. The layer so has
    // both "chunks" and "labels", which the test of their order relies on.
    map.setCell(overlay, QPoint(1, 10), snow);

    MapPicture inset;
    inset.fileName = QStringLiteral("inset.jpg");
    inset.topLeft = QPointF(300, 10);
    inset.scale = QSizeF(0.25, 0.25);
    // A second picture layer, so the reader cannot get by with the single picture that version 2
    // knew.
    PictureLayer insetLayer(inset, QStringLiteral("Inset"));
    insetLayer.setLocked(true);
    map.insertLayer(map.layerCount(), insetLayer);

    map.insertLayer(map.layerCount(), SymbolLayer(QStringLiteral("Trees")));
    const int trees = map.layerCount() - 1;
    // Ids are given in the order of adding: 1 to 3 in this layer, 4 to 6 in the text layer and 7
    // to 14 among the objects.
    map.addItem(trees, symbolAt(MapPosition::atHex(QPoint(2, 2)), QStringLiteral("hexmap:trees")));
    map.addItem(trees, fullSymbol());
    // A hex a resize left off the grid is kept.
    map.addItem(trees, symbolAt(MapPosition::atHex(QPoint(40, 3)), QStringLiteral("hexmap:hills")));

    map.insertLayer(map.layerCount(), TextLayer(QStringLiteral("Names")));
    const int names = map.layerCount() - 1;
    map.addItem(names, fullText());
    TextItem plain;
    plain.position = MapPosition::atPoint(QPointF(10, 10));
    plain.text = QStringLiteral("Roma");
    map.addItem(names, plain);
    // A symbol in a layer made for texts. The kind of an item layer does not limit what it holds,
    // so the items are stored under a key of their own type.
    map.addItem(names, symbolAt(MapPosition::atPoint(QPointF(1, 1)), QStringLiteral("hexmap:star")));

    ObjectLayer units(QStringLiteral("Units"));
    units.setProperties({{QStringLiteral("turn"), 7}});
    map.insertLayer(map.layerCount(), units);
    const int objects = map.layerCount() - 1;
    // One object of each shape, in this order, so "objects/5" in the paths below is the tile, with
    // id 12.
    for (MapObject::Shape shape : {MapObject::Shape::Point, MapObject::Shape::Rectangle, MapObject::Shape::Ellipse,
                                   MapObject::Shape::Polygon, MapObject::Shape::Polyline, MapObject::Shape::Tile})
        map.addItem(objects, fullObject(shape));
    // An object with nothing but a position shows that the many fields left out of the file come
    // back as defaults.
    MapObject bare;
    bare.position = MapPosition::atPoint(QPointF(-8, 0));
    map.addItem(objects, bare);
    TextItem note;
    note.position = MapPosition::atHex(QPoint(1, 1));
    note.text = QStringLiteral("camp");
    map.addItem(objects, note);

    MapSheet sheet;
    sheet.title = QStringLiteral("Italia");
    sheet.hexDistance = 12.5;
    sheet.distanceUnit = QStringLiteral("mi");
    map.setSheet(sheet);
    // One folder is relative and the other absolute; here, where the map is turned into bytes
    // without a file name, both must come back unchanged.
    map.setSymbolSets({{QStringLiteral("forest"), QStringLiteral("symbols/forest")},
                       {QStringLiteral("war"), QStringLiteral("/usr/share/war")}});
    return map;
}

// A map of version 2 and one thing of version 3.
Map plainWith(const std::function<void(Map &)> &change)
{
    // The base map has the picture as layer 0 and the cells as layer 1, and the changes in the
    // rows count on these indexes. Since the base alone is written as version 2, whatever raises
    // the version comes from the change.
    Map map = Version2Maps::picture();
    change(map);
    return map;
}

using Spoil = std::function<void(QCborMap &)>;

QStringList stepsOf(const QString &path)
{
    // Splitting an empty text would give one empty step, which changedAt would take for a key
    // named "". The empty list stands for the document itself, so setAt can also add top-level
    // keys.
    return path.isEmpty() ? QStringList() : path.split(QLatin1Char('/'));
}

// Changes the value at a path of map keys and array indexes.
QCborValue changedAt(const QCborValue &value, QStringList path, const std::function<QCborValue(QCborValue)> &change)
{
    // With no steps left, this is the value to change, and the caller's function decides what
    // takes its place.
    if (path.isEmpty())
        return change(value);
    // The path is the function's own copy, so taking the first step off it leaves the caller's
    // list whole and shortens the one passed on.
    const QString step = path.takeFirst();
    bool isIndex = false;
    // A step made of digits is an array index, anything else a map key. "layers/4/symbols/0"
    // therefore goes to key, index, key, index.
    const int index = step.toInt(&isIndex);
    if (isIndex) {
        QCborArray array = value.toArray();
        // Arrays and maps are copied out of a QCborValue, so a change to the copy does not reach
        // the parent. Each level has to store the changed child and return itself, up to the
        // document.
        array[index] = changedAt(array.at(index), path, change);
        return array;
    }
    QCborMap map = value.toMap();
    // Assigning to a key that exists keeps its position in the map. That matters in a format where
    // "kind" must come first and attributes must precede content.
    map[step] = changedAt(map.value(step), path, change);
    return map;
}

// Sets key in the map at path ("layers/3/symbols/0").
Spoil setAt(const QString &path, const QString &key, const QCborValue &value)
{
    // The captures are copies, since the function runs long after the data method has returned.
    // The inner lambda may capture by reference because changedAt calls it at once.
    return [=](QCborMap &document) {
        document = changedAt(document, stepsOf(path), [&](QCborValue at) {
                       QCborMap map = at.toMap();
                       map[key] = value;
                       return QCborValue(map);
                   }).toMap();
    };
}

Spoil removeAt(const QString &path, const QString &key)
{
    // Takes one key away and leaves the order of the others as it was, so the missing key is the
    // one fault of the document.
    return [=](QCborMap &document) {
        document = changedAt(document, stepsOf(path), [&](QCborValue at) {
                       QCborMap map = at.toMap();
                       map.remove(key);
                       return QCborValue(map);
                   }).toMap();
    };
}

Spoil replaceAt(const QString &path, const QCborValue &value)
{
    // Replaces a whole value, whatever its type, where setAt expects a map at the path and changes
    // one key of it.
    return [=](QCborMap &document) {
        document = changedAt(document, stepsOf(path), [&](QCborValue) { return value; }).toMap();
    };
}

// Gives 0 to 6 over and over: numbers(9) is 0, 1, 2, 3, 4, 5, 6, 0, 1. Small numbers take one byte
// each, which keeps arrays of half a million cheap. Used as a footprint it would repeat hexes, and
// as groups it has the wrong type, so the limit on the count must be checked first.
QCborArray numbers(int count)
{
    QCborArray array;
    for (int i = 0; i < count; ++i)
        array.append(i % 7);
    return array;
}

// nestedArrays(2) is [[1]]. The item is wrapped as a QCborValue, so the braces make an array of
// one item at each turn.
QCborValue nestedArrays(int depth)
{
    QCborValue value(1);
    for (int i = 0; i < depth; ++i)
        value = QCborArray{value};
    return value;
}

} // namespace

// Needed for the Spoil column of the test data. This Spoil changes the document in place, and
// malformedVersion3 does the encoding afterwards.
Q_DECLARE_METATYPE(Spoil)

class TestHexMapLayersFormat : public QObject
{
    Q_OBJECT

private slots:
    void version2FilesReadAsBefore_data();
    void version2FilesReadAsBefore();
    void eachAdditionAloneNeedsVersion3_data();
    void eachAdditionAloneNeedsVersion3();
    void everyLayerAndItemRoundTrips();
    void randomItemsRoundTrip();
    void nextItemIdIsKept();
    void everyPictureIsNamedFromTheDocumentsFolder();
    void everyOtherFileIsNamedFromTheDocumentsFolder();
    void version3KeysInAVersion2FileAreIgnored();
    void malformedVersion3_data();
    void malformedVersion3();
    void everyTruncationIsRefused();
};

void TestHexMapLayersFormat::version2FilesReadAsBefore_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Map>("map");
    // The names expected of the layers that the reader makes for a file that has none: a picture,
    // where there is one, lies below the cells.
    QTest::addColumn<QStringList>("layers");
    QTest::newRow("plain") << "plain.hexmap" << Version2Maps::plain() << QStringList{QStringLiteral("Cells")};
    QTest::newRow("picture") << "picture.hexmap" << Version2Maps::picture()
                             << QStringList{QStringLiteral("Picture"), QStringLiteral("Cells")};
    QTest::newRow("labelled") << "labelled.hexmap" << Version2Maps::labelled() << QStringList{QStringLiteral("Cells")};
}

void TestHexMapLayersFormat::version2FilesReadAsBefore()
{
    QFETCH(QString, file);
    QFETCH(Map, map);
    QFETCH(QStringList, layers);
    const QByteArray written = fixture(file);
    const MapReadResult result = readBytes(written);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    QVERIFY(result.warnings.isEmpty());
    QVERIFY(result.map == map);
    QStringList names;
    for (const Layer &layer : result.map.layers())
        names.append(layer.name());
    QCOMPARE(names, layers);
    // The cell layer must be on top, at index 1 with a picture and 0 without one.
    QCOMPARE(result.map.layer(layers.size() - 1).kind(), LayerKind::Cells);
    QCOMPARE(result.map.picture(), map.picture());
    map.forEachCell([&](QPoint columnRow, const Cell &cell) { QCOMPARE(result.map.cell(columnRow), cell); });
    // What uses nothing new is written as the version 2 writer wrote it.
    QCOMPARE(bytesOf(map), written);
    // Tests the way through the reader as well: what reading turned into layers must still count
    // as a version 2 map when it is written again.
    QCOMPARE(bytesOf(result.map), written);
}

void TestHexMapLayersFormat::eachAdditionAloneNeedsVersion3_data()
{
    QTest::addColumn<Map>("map");
    QTest::newRow("a side style") << plainWith([](Map &map) {
        Cell cell;
        // The road is set along with its style, because a style on a side without a road would not
        // be a valid cell.
        cell.roads = hexSide(4);
        cell.roadStyles = withSideStyle(0, 4, int(RoadStyle::Track));
        map.setCell(QPoint(2, 2), cell);
    });
    QTest::newRow("terrain images") << plainWith([](Map &map) {
        // forest() has images, a symbol and a pattern. The last two are cleared, so that the
        // images alone have to raise the version.
        Terrain terrain = forest();
        terrain.symbol.clear();
        terrain.pattern = Qt::NoBrush;
        terrain.patternColor = QColor();
        map.setTerrains({terrain});
    });
    QTest::newRow("a terrain symbol") << plainWith([](Map &map) {
        Terrain terrain(QStringLiteral("Hills"), QColor(100, 90, 20));
        terrain.symbol = QStringLiteral("hexmap:hills");
        map.setTerrains({terrain});
    });
    QTest::newRow("a terrain pattern") << plainWith([](Map &map) {
        Terrain terrain(QStringLiteral("Marsh"), QColor(100, 90, 20));
        terrain.pattern = Qt::Dense6Pattern;
        map.setTerrains({terrain});
    });
    QTest::newRow("names fitted to their hexes") << plainWith([](Map &map) {
        MapStyle style = map.style();
        style.labelLayout = MapStyle::LabelLayout::NumberAndName;
        map.setStyle(style);
    });
    QTest::newRow("a smallest name size") << plainWith([](Map &map) {
        MapStyle style = map.style();
        style.minimumNameScale = 0.8;
        map.setStyle(style);
    });
    QTest::newRow("a sheet title") << plainWith([](Map &map) {
        MapSheet sheet;
        sheet.title = QStringLiteral("Gallia");
        map.setSheet(sheet);
    });
    QTest::newRow("a scale") << plainWith([](Map &map) {
        MapSheet sheet;
        sheet.hexDistance = 5;
        sheet.distanceUnit = QStringLiteral("km");
        map.setSheet(sheet);
    });
    QTest::newRow("a symbol set") << plainWith([](Map &map) {
        map.setSymbolSets({{QStringLiteral("mine"), QStringLiteral("art")}});
    });
    // The default name, "Cells", is what a version 2 file gives back for this layer. Any other
    // name has to be stored, and so does the empty one in the next row.
    QTest::newRow("the cell layer renamed") << plainWith([](Map &map) { map.setLayerName(1, QStringLiteral("Ground")); });
    QTest::newRow("the cell layer unnamed") << plainWith([](Map &map) { map.setLayerName(1, QString()); });
    QTest::newRow("the cell layer hidden") << plainWith([](Map &map) { map.setLayerVisible(1, false); });
    QTest::newRow("the cell layer locked") << plainWith([](Map &map) { map.setLayerLocked(1, true); });
    QTest::newRow("the picture layer locked") << plainWith([](Map &map) { map.setLayerLocked(0, true); });
    // A version 2 file has no order of layers and is read with the picture at the bottom, so a
    // picture on top can be kept in version 3 alone.
    QTest::newRow("the picture above the cells") << plainWith([](Map &map) { map.moveLayer(0, 1); });
    QTest::newRow("a picture without a file") << plainWith([](Map &map) { map.setPicture(MapPicture()); });
    // It bears the same name as the first cell layer, so the name by itself would not tell the two
    // apart.
    QTest::newRow("a second cell layer") << plainWith([](Map &map) {
        map.insertLayer(2, CellLayer(QStringLiteral("Cells")));
    });
    QTest::newRow("an empty symbol layer") << plainWith([](Map &map) { map.insertLayer(2, SymbolLayer()); });
    // The lambda is called on the spot. It starts from the plain map and not through plainWith, to
    // have a map with no picture layer, where the cells are layer 0.
    QTest::newRow("a cell layer alone, offset") << [] {
        Map map = Version2Maps::plain();
        CellLayer layer(map.layer(0));
        layer.setOffset(QPointF(0.5, 0));
        map.replaceLayer(0, layer);
        return map;
    }();
}

void TestHexMapLayersFormat::eachAdditionAloneNeedsVersion3()
{
    QFETCH(Map, map);
    const QByteArray bytes = bytesOf(map);
    // Checked before the reading: a writer that missed the addition would choose version 2, and
    // the change would be lost without an error.
    QCOMPARE(QCborValue::fromCbor(bytes).taggedValue().toMap().value(QStringLiteral("version")).toInteger(), 3);
    const MapReadResult result = readBytes(bytes);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    // Warnings count as a failure here, since one would mean that the reader skipped a key its own
    // writer had put in.
    QVERIFY2(result.warnings.isEmpty(), qPrintable(result.warnings.join(QLatin1Char('|'))));
    QVERIFY(result.map == map);
    QCOMPARE(bytesOf(result.map), bytes);
}

void TestHexMapLayersFormat::everyLayerAndItemRoundTrips()
{
    const Map map = everything();
    // Guards the indexes used below and in the malformed documents against a change in
    // everything().
    QCOMPARE(map.layerCount(), 7);
    const QByteArray bytes = bytesOf(map);
    const QCborMap document = QCborValue::fromCbor(bytes).taggedValue().toMap();
    QCOMPARE(document.value(QStringLiteral("version")).toInteger(), 3);
    // Each layer holds its own content: no top-level cells or picture.
    QVERIFY(!document.contains(QStringLiteral("chunks")));
    QVERIFY(!document.contains(QStringLiteral("picture")));
    QCOMPARE(document.value(QStringLiteral("layers")).toArray().size(), 7);

    const MapReadResult result = readBytes(bytes);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    QVERIFY(result.warnings.isEmpty());
    QCOMPARE(result.map.layerCount(), map.layerCount());
    // Comparing layer by layer lets the failure give the name of the layer that differs.
    for (int index = 0; index < map.layerCount(); ++index)
        QVERIFY2(result.map.layer(index) == map.layer(index), qPrintable(map.layer(index).name()));
    for (const Layer &layer : map.layers()) {
        if (!layer.holdsItems())
            continue;
        // Each id is asked for as all three item types, though it is of one. Both maps must give
        // the same answer, also where the id belongs to another type, so an item read back under a
        // wrong type is found.
        for (ItemId id : ItemLayer(layer).ids()) {
            QCOMPARE(result.map.itemType(id), map.itemType(id));
            QCOMPARE(result.map.layerOfItem(id), map.layerOfItem(id));
            QCOMPARE(result.map.symbolItem(id), map.symbolItem(id));
            QCOMPARE(result.map.textItem(id), map.textItem(id));
            QCOMPARE(result.map.object(id), map.object(id));
        }
    }
    QCOMPARE(result.map.terrains(), map.terrains());
    QCOMPARE(result.map.sheet(), map.sheet());
    QCOMPARE(result.map.symbolSets(), map.symbolSets());
    QCOMPARE(result.map.cell(QPoint(4, 4)), map.cell(QPoint(4, 4)));
    // Layer 2 is "Overlay". Its cell is compared on its own because the plain cell() call in the
    // line above names no layer.
    QCOMPARE(result.map.cell(2, QPoint(1, 10)), map.cell(2, QPoint(1, 10)));
    QCOMPARE(result.map.hexProperties(QPoint(1, 1)), map.hexProperties(QPoint(1, 1)));
    QCOMPARE(result.map.nextItemId(), map.nextItemId());
    QVERIFY(result.map == map);
    QCOMPARE(bytesOf(result.map), bytes);
}

// Thousands of items of every type, at hexes on and off the grid and at
// free points, mixed in layers of every item kind.
void TestHexMapLayersFormat::randomItemsRoundTrip()
{
    // The fixed seed makes the same items at each run, so a failure can be repeated.
    QRandomGenerator random(22);
    Map map(40, 30, HexLayout::regular(Orientation::FlatTop, Stagger::StaggerEven, 16));
    map.insertLayer(1, SymbolLayer(QStringLiteral("Symbols")));
    map.insertLayer(2, TextLayer(QStringLiteral("Texts")));
    map.insertLayer(3, ObjectLayer(QStringLiteral("Objects")));
    int added = 0;
    for (int i = 0; i < 3000; ++i)
        added += HexMapTest::addRandomItem(random, map, 1 + i % 3, i) != 0;
    QVERIFY(added > 2900);
    const QByteArray bytes = bytesOf(map);
    const MapReadResult result = readBytes(bytes);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    QCOMPARE(result.map.itemCount(), map.itemCount());
    QVERIFY(result.map == map);
    QCOMPARE(bytesOf(result.map), bytes);
}

// Ids of removed items are not given again after the map is saved and read.
void TestHexMapLayersFormat::nextItemIdIsKept()
{
    Map map = everything();
    const int trees = map.indexOfLayer(QStringLiteral("Trees"));
    // everything() holds the ids 1 to 14, so this item gets 15. Once it is removed the highest id
    // in the map is 14 again, but the next one must be 16.
    const ItemId last = map.addItem(trees, symbolAt(MapPosition::atHex(QPoint(1, 1)), QStringLiteral("hexmap:x")));
    QVERIFY(map.removeItem(last));
    QCOMPARE(map.nextItemId(), last + 1);
    const QByteArray bytes = bytesOf(map);
    // The number cannot be worked out from the items in the file, so it has to be written as a key
    // of its own. Without it the reader would give 15 a second time, and whatever still refers to
    // the removed item would point at a new one.
    QCOMPARE(QCborValue::fromCbor(bytes).taggedValue().toMap().value(QStringLiteral("nextItemId")).toInteger(),
             qint64(last + 1));
    const MapReadResult result = readBytes(bytes);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    QCOMPARE(result.map.nextItemId(), last + 1);
    QVERIFY(result.map == map);
    QCOMPARE(bytesOf(result.map), bytes);
    // Without the key, the next id follows the highest read.
    QVERIFY(!documentOf(everything()).contains(QStringLiteral("nextItemId")));
    // Here the next id, 15, is one above the highest in the map, so the key is left out and the
    // reader arrives at the same number.
    QCOMPARE(readBytes(bytesOf(everything())).map.nextItemId(), everything().nextItemId());
}

// So that a folder holding the map and its pictures can be moved.
void TestHexMapLayersFormat::everyPictureIsNamedFromTheDocumentsFolder()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Map map = everything();
    // The two lists go together by position: the file name at an index belongs to the layer whose
    // index stands at the same place.
    const QVector<int> pictures{map.indexOfLayer(QStringLiteral("Picture")), map.indexOfLayer(QStringLiteral("Inset"))};
    const QStringList absolute{folder.filePath(QStringLiteral("scans/scan.png")), folder.filePath(QStringLiteral("inset.jpg"))};
    for (int i = 0; i < 2; ++i) {
        // The layer is a copy to work on. The changed picture goes into the copy, and replaceLayer
        // puts the copy into the map.
        PictureLayer layer(map.layer(pictures[i]));
        MapPicture picture = layer.picture();
        picture.fileName = absolute[i];
        layer.setPicture(picture);
        QVERIFY(map.replaceLayer(pictures[i], layer));
    }
    // The map goes into a folder beside "scans" and below the folder of the inset, so the names
    // need a step up in both cases and a step down again in one.
    const QString path = folder.filePath(QStringLiteral("maps/italia.hexmap"));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("maps"))));
    QString error;
    QVERIFY2(writeMapFile(map, path, &error), qPrintable(error));
    const MapReadResult result = readMapFile(path);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    // The files themselves do not exist. The names are worked out from the paths alone, and the
    // map is written and read without the pictures.
    QCOMPARE(PictureLayer(result.map.layer(pictures[0])).picture().fileName, QStringLiteral("../scans/scan.png"));
    QCOMPARE(PictureLayer(result.map.layer(pictures[1])).picture().fileName, QStringLiteral("../inset.jpg"));
}

// Terrain art, object tiles and symbol set folders move with the document
// as its pictures do.
void TestHexMapLayersFormat::everyOtherFileIsNamedFromTheDocumentsFolder()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A new map has its cell layer at index 0, so the object layer goes in at 1, which is also the
    // index that addItem uses.
    Map map(6, 6);
    Terrain forest(QStringLiteral("Forest"), Qt::darkGreen);
    TerrainImage trees;
    trees.image.fileName = folder.filePath(QStringLiteral("art/trees.png"));
    forest.images << trees;
    map.setTerrains({forest});
    map.setSymbolSets({{QStringLiteral("mine"), folder.filePath(QStringLiteral("symbols"))}});
    map.insertLayer(1, ObjectLayer(QStringLiteral("Units")));
    MapObject unit;
    unit.position = MapPosition::atHex(QPoint(2, 2));
    unit.shape = MapObject::Shape::Tile;
    unit.size = QSizeF(20, 20);
    unit.image.fileName = folder.filePath(QStringLiteral("art/unit.png"));
    const ItemId id = map.addItem(1, unit);
    QVERIFY(id != 0);

    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("maps"))));
    const QString path = folder.filePath(QStringLiteral("maps/units.hexmap"));
    QString error;
    QVERIFY2(writeMapFile(map, path, &error), qPrintable(error));
    const MapReadResult result = readMapFile(path);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    // value(0) gives a default entry when a list is empty, so a terrain that was lost fails the
    // comparison and does not crash the test.
    QCOMPARE(result.map.terrains().value(0).images.value(0).image.fileName, QStringLiteral("../art/trees.png"));
    QCOMPARE(result.map.symbolSets().value(0).folder, QStringLiteral("../symbols"));
    // The object is looked up by the id it had before saving, which also shows that ids are kept
    // in the file.
    QCOMPARE(result.map.object(id).image.fileName, QStringLiteral("../art/unit.png"));
}

// A version 2 reader skipped keys it did not know; so does this one, for a
// file that says it is of version 2.
void TestHexMapLayersFormat::version3KeysInAVersion2FileAreIgnored()
{
    QCborMap document = documentOf(everything());
    const QCborMap plain = documentOf(Version2Maps::picture());
    // The document of everything() keeps its content in "layers". These three keys are added from
    // a version 2 map, so that a reader following version 2 finds a picture and cells where it
    // expects them.
    for (const char *key : {"picture", "chunks", "labels"})
        document.insert(QLatin1String(key), plain.value(QLatin1String(key)));
    // The version key exists, so its value is replaced and it stays near the front, where the
    // reader looks for it.
    document.insert(QStringLiteral("version"), 2);
    const MapReadResult result = readBytes(encode(document));
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    const QString warnings = result.warnings.join(QLatin1Char('|'));
    // Ignored keys must be reported, also those deep in the document: the images of the second
    // terrain are named by their full path.
    for (const char *key : {"\"layers\"", "\"sheet\"", "\"symbolSets\"", "\"terrains[1].images\""})
        QVERIFY2(warnings.contains(QLatin1String(key)), qPrintable(warnings));
    // The picture and the cells of the version 2 keys, and none of the seven layers of the
    // "layers" array.
    QCOMPARE(result.map.layerCount(), 2);
    QVERIFY(result.map.sheet() == MapSheet());
    QCOMPARE(result.map.picture(), Version2Maps::picture().picture());
}

void TestHexMapLayersFormat::malformedVersion3_data()
{
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("place");
    // The layers of everything(): 0 picture, 1 cells, 2 cells "Overlay",
    // 3 picture "Inset", 4 symbols, 5 text, 6 objects (items of ids 1 to 3
    // in 4, 4 to 6 in 5, 7 to 14 in 6).
    const QCborValue secondCell = QCborArray{0, 0, QByteArray("\x00\x00\x01\x11\x22\x33\xFF", 7)};
    QTest::newRow("no cell layer") << replaceAt(QStringLiteral("layers"), QCborArray{QCborMap{{QStringLiteral("kind"), QStringLiteral("text")}}})
                                   << "hold no cell layer" << "";
    // An empty path means the document itself. The content is an empty array, so what is refused
    // is having both keys: with both, the cells would have two sources.
    QTest::newRow("layers and chunks") << setAt(QString(), QStringLiteral("chunks"), QCborArray())
                                       << "is refused with \"layers\"" << "chunks";
    QTest::newRow("layers and picture") << setAt(QString(), QStringLiteral("picture"), QCborMap())
                                        << "is refused with \"layers\"" << "picture";
    // The kind decides which other keys are allowed, so a key that comes before it cannot be
    // judged.
    QTest::newRow("kind not first") << replaceAt(QStringLiteral("layers/1"), QCborMap{{QStringLiteral("name"), QStringLiteral("x")}, {QStringLiteral("kind"), QStringLiteral("cells")}})
                                    << "\"kind\" must come first" << "layers[1].name";
    QTest::newRow("no kind") << replaceAt(QStringLiteral("layers/1"), QCborMap()) << "gives no \"kind\"" << "layers[1]";
    QTest::newRow("unknown kind") << setAt(QStringLiteral("layers/4"), QStringLiteral("kind"), QStringLiteral("units"))
                                  << "\"units\" is no layer kind" << "layers[4].kind";
    // A key set anew goes at the end of its map, after the layer's items.
    QTest::newRow("attribute after content") << setAt(QStringLiteral("layers/4"), QStringLiteral("locked"), true)
                                             << "the layer's \"locked\" comes after its content" << "layers[4].locked";
    QTest::newRow("chunks in a picture layer") << setAt(QStringLiteral("layers/3"), QStringLiteral("chunks"), QCborArray{secondCell})
                                               << "kind \"picture\" holds no \"chunks\"" << "layers[3].chunks";
    QTest::newRow("symbols in a cell layer") << setAt(QStringLiteral("layers/2"), QStringLiteral("symbols"), QCborArray())
                                             << "kind \"cells\" holds no \"symbols\"" << "layers[2].symbols";
    QTest::newRow("picture in an item layer") << setAt(QStringLiteral("layers/4"), QStringLiteral("picture"), QCborMap())
                                              << "kind \"symbols\" holds no \"picture\"" << "layers[4].picture";
    // A picture has a "visible" of its own. Allowing a second one on the layer would let the two
    // contradict each other.
    QTest::newRow("visible of a picture layer") << setAt(QStringLiteral("layers/3"), QStringLiteral("visible"), false)
                                                << "a picture layer's \"visible\" is its picture's" << "layers[3].visible";
    QTest::newRow("opacity above 1") << setAt(QStringLiteral("layers/2"), QStringLiteral("opacity"), 1.5)
                                     << "an opacity from 0 to 1 expected" << "layers[2].opacity";
    QTest::newRow("group not text") << setAt(QStringLiteral("layers/2"), QStringLiteral("groupPath"), QCborArray{1})
                                    << "a text string expected" << "layers[2].groupPath[0]";
    // The 65 items are numbers and not text, but the error expected is the one about the count, so
    // the count is checked before the items.
    QTest::newRow("too many groups") << setAt(QStringLiteral("layers/2"), QStringLiteral("groupPath"), numbers(65))
                                     << "an array of 65 groups is more than the 64 allowed" << "layers[2].groupPath";
    // 33 arrays inside each other are one level too many. The row below, with 32, expects no
    // problem and so fixes the limit from the other side.
    QTest::newRow("properties too deep") << setAt(QStringLiteral("layers/2"), QStringLiteral("properties"),
                                                  QCborMap{{QStringLiteral("a"), nestedArrays(33)}})
                                         << "values nest deeper than the 32 levels allowed" << "layers[2].properties";
    // An empty problem marks a document that must be accepted; malformedVersion3 then asks for a
    // successful read.
    QTest::newRow("properties 32 deep") << setAt(QStringLiteral("layers/2"), QStringLiteral("properties"),
                                                 QCborMap{{QStringLiteral("a"), nestedArrays(32)}})
                                        << "" << "";
    // CBOR allows any type as a key, but properties are a map with text names, so the number 1
    // cannot be kept as one.
    QTest::newRow("properties named by numbers") << setAt(QStringLiteral("layers/6"), QStringLiteral("properties"), QCborMap{{1, 2}})
                                                 << "named values must be named by text" << "layers[6].properties";
    // The array is built in a lambda that is called at once, because the row needs a value and not
    // a function. The layers are valid one by one; it is their count, 4097, that is refused.
    QTest::newRow("too many layers") << [] {
        QCborArray layers;
        for (int i = 0; i < 4097; ++i)
            layers.append(QCborMap{{QStringLiteral("kind"), QStringLiteral("cells")}});
        return replaceAt(QStringLiteral("layers"), layers);
    }() << "an array of 4097 layers is more than the 4096 allowed" << "layers";
    // Id 2 belongs to a symbol in layer 4. Ids are unique in the whole map and not just in a layer
    // or among items of one type, so the text cannot have it too.
    QTest::newRow("item id twice") << setAt(QStringLiteral("layers/5/texts/0"), QStringLiteral("id"), 2)
                                   << "item id 2 appears twice" << "layers[5].texts[0].id";
    QTest::newRow("item id 0") << setAt(QStringLiteral("layers/4/symbols/0"), QStringLiteral("id"), 0)
                               << "item id 0 is no item's" << "layers[4].symbols[0].id";
    // 0xFFFFFFFF is 4294967295, one above the largest id allowed.
    QTest::newRow("item id too large") << setAt(QStringLiteral("layers/4/symbols/0"), QStringLiteral("id"), qint64(0xFFFFFFFF))
                                       << "above the largest allowed, 4294967294" << "layers[4].symbols[0].id";
    QTest::newRow("item without id") << removeAt(QStringLiteral("layers/4/symbols/0"), QStringLiteral("id"))
                                     << "an item gives no \"id\"" << "layers[4].symbols[0]";
    // Symbol 0 stands at a hex, so with that key gone it has no position. The error can name the
    // item by its id, which the row above cannot.
    QTest::newRow("item without position") << removeAt(QStringLiteral("layers/4/symbols/0"), QStringLiteral("hex"))
                                           << "item 1 gives no \"hex\" or \"point\"" << "layers[4].symbols[0]";
    QTest::newRow("item at both") << setAt(QStringLiteral("layers/4/symbols/0"), QStringLiteral("point"), QCborArray{1, 2})
                                  << "item 1 gives both \"hex\" and \"point\"" << "layers[4].symbols[0]";
    QTest::newRow("hex of numbers") << setAt(QStringLiteral("layers/4/symbols/0"), QStringLiteral("hex"), QCborArray{1.5, 2})
                                    << "an integer expected, found a floating-point number" << "layers[4].symbols[0].hex";
    // 2^31 is 2147483648, one more than a signed 32-bit number can hold. It must be refused, as
    // cutting it to 32 bits would turn it into a negative column.
    QTest::newRow("hex beyond 32 bits") << setAt(QStringLiteral("layers/4/symbols/0"), QStringLiteral("hex"), QCborArray{qint64(1) << 31, 2})
                                        << "an integer from -2147483648 to 2147483647 expected, found 2147483648"
                                        << "layers[4].symbols[0].hex";
    // Symbol 1 is the one placed at a free point, so its "point" is replaced here and not added
    // beside a "hex".
    QTest::newRow("point not finite") << setAt(QStringLiteral("layers/4/symbols/1"), QStringLiteral("point"),
                                               QCborArray{qInf(), 2})
                                      << "a finite number expected" << "layers[4].symbols[1].point";
    QTest::newRow("scale 0") << setAt(QStringLiteral("layers/4/symbols/1"), QStringLiteral("scale"), 0)
                             << "a scale above 0 expected, found 0" << "layers[4].symbols[1].scale";
    QTest::newRow("symbol colour") << setAt(QStringLiteral("layers/4/symbols/1"), QStringLiteral("color"), QStringLiteral("red"))
                                   << "a colour \"#rrggbb\"" << "layers[4].symbols[1].color";
    QTest::newRow("text size negative") << setAt(QStringLiteral("layers/5/texts/0"), QStringLiteral("size"), -3)
                                        << "a size above 0 expected, found -3" << "layers[5].texts[0].size";
    QTest::newRow("text font") << setAt(QStringLiteral("layers/5/texts/0"), QStringLiteral("font"), QStringLiteral(",,,,"))
                               << "is no font description" << "layers[5].texts[0].font";
    // A letter spacing past what a font holds would be written back as another.
    QTest::newRow("text font past its range")
        << setAt(QStringLiteral("layers/5/texts/0"), QStringLiteral("font"),
                 QStringLiteral("Sans Serif,9,-1,5,400,0,0,0,0,0,0,0,4444444444444444444444440,0,0,1"))
        << "is no font description" << "layers[5].texts[0].font";
    QTest::newRow("alignment bits") << setAt(QStringLiteral("layers/5/texts/0"), QStringLiteral("alignment"), 0x200)
                                    << "alignment bits 0x200 are no Qt::Alignment" << "layers[5].texts[0].alignment";
    QTest::newRow("box negative") << setAt(QStringLiteral("layers/5/texts/0"), QStringLiteral("box"), QCborArray{-1, 4})
                                  << "a width and height not below 0 expected" << "layers[5].texts[0].box";
    // A path is a flat list of x and y in turn, so three numbers leave an x without its y.
    QTest::newRow("path of odd count") << setAt(QStringLiteral("layers/5/texts/0"), QStringLiteral("path"), QCborArray{1, 2, 3})
                                       << "odd count of numbers" << "layers[5].texts[0].path";
    // 65536 points are 131072 numbers. Two more make the smallest even count that is too large, so
    // the check for odd counts cannot be what refuses it.
    QTest::newRow("path too long") << setAt(QStringLiteral("layers/5/texts/0"), QStringLiteral("path"), numbers(2 * 65536 + 2))
                                   << "an array of 131074 numbers is more than the 131072 allowed"
                                   << "layers[5].texts[0].path";
    // The longest path allowed. Together with the row above it fixes the limit exactly.
    QTest::newRow("path of 65536 points") << setAt(QStringLiteral("layers/5/texts/0"), QStringLiteral("path"), numbers(2 * 65536))
                                          << "" << "";
    QTest::newRow("unknown shape") << setAt(QStringLiteral("layers/6/objects/0"), QStringLiteral("shape"), QStringLiteral("star"))
                                   << "\"star\" is no object shape" << "layers[6].objects[0].shape";
    // The flat list stands for the hexes (1, 2), (3, 4) and (1, 2), so the first and the last are
    // the same.
    QTest::newRow("footprint hex twice") << setAt(QStringLiteral("layers/6/objects/0"), QStringLiteral("footprint"), QCborArray{1, 2, 3, 4, 1, 2})
                                         << "hex (1, 2) is twice in the footprint" << "layers[6].objects[0].footprint";
    QTest::newRow("footprint of odd count") << setAt(QStringLiteral("layers/6/objects/0"), QStringLiteral("footprint"), QCborArray{1, 2, 3})
                                            << "odd count of integers" << "layers[6].objects[0].footprint";
    // 262144 hexes are 524288 integers, and one hex more is given. numbers() also repeats hexes,
    // yet the error must be about the count, which is found before the hexes are compared.
    QTest::newRow("footprint too large") << setAt(QStringLiteral("layers/6/objects/0"), QStringLiteral("footprint"), numbers(2 * 262144 + 2))
                                         << "more than the 524288 allowed" << "layers[6].objects[0].footprint";
    QTest::newRow("tile image without a file") << setAt(QStringLiteral("layers/6/objects/5"), QStringLiteral("image"),
                                                        QCborMap{{QStringLiteral("sourceRect"), QCborArray{0, 0, 1, 1}}})
                                               << "a picture gives no \"fileName\"" << "layers[6].objects[5].image";
    QTest::newRow("source rect of negative width") << setAt(QStringLiteral("layers/6/objects/5"), QStringLiteral("image"),
                                                            QCborMap{{QStringLiteral("fileName"), QStringLiteral("a.png")},
                                                                     {QStringLiteral("sourceRect"), QCborArray{0, 0, -1, 1}}})
                                                   << "width -1 and height 1: neither may be below 0"
                                                   << "layers[6].objects[5].image.sourceRect";
    // An object layer may hold symbols, so the key is accepted there and the error is about its
    // type. In the cell layer above the same key is refused outright.
    QTest::newRow("items of a layer of three") << setAt(QStringLiteral("layers/6"), QStringLiteral("symbols"), QCborMap())
                                               << "an array expected, found a map" << "layers[6].symbols";
    QTest::newRow("terrain pattern") << setAt(QStringLiteral("terrains/1"), QStringLiteral("pattern"), QStringLiteral("linearGradient"))
                                     << "\"linearGradient\" is no pattern" << "terrains[1].pattern";
    QTest::newRow("terrain image without a file") << setAt(QStringLiteral("terrains/1"), QStringLiteral("images"), QCborArray{QCborMap{}})
                                                  << "a terrain image gives no \"fileName\"" << "terrains[1].images[0]";
    // Image 1 is the one that has a size already, so its value is replaced in place.
    QTest::newRow("terrain image size") << setAt(QStringLiteral("terrains/1/images/1"), QStringLiteral("size"), QCborArray{-2, 3})
                                        << "not below 0 expected" << "terrains[1].images[1].size";
    QTest::newRow("too many terrain images") << setAt(QStringLiteral("terrains/1"), QStringLiteral("images"), numbers(1025))
                                             << "more than the 1024 allowed" << "terrains[1].images";
    QTest::newRow("sheet distance negative") << setAt(QStringLiteral("sheet"), QStringLiteral("hexDistance"), -1)
                                             << "a distance not below 0 expected" << "sheet.hexDistance";
    QTest::newRow("symbol set name") << setAt(QStringLiteral("symbolSets/0"), QStringLiteral("name"), 5)
                                     << "a text string expected" << "symbolSets[0].name";
    // The highest item id is 14, so a next id of 14 would give out an id that is taken.
    // everything() writes no such key, so it is added at the end. The row below shows 15 accepted.
    QTest::newRow("next id not above") << setAt(QString(), QStringLiteral("nextItemId"), 14)
                                       << "the next item id, 14, is not above the highest item id, 14" << "";
    QTest::newRow("next id above") << setAt(QString(), QStringLiteral("nextItemId"), 15) << "" << "";
    // The record ends after its field byte. The bit 0x80 is unknown, so the reader could not tell
    // how many bytes belong to it and has to stop there.
    QTest::newRow("unknown record bit") << replaceAt(QStringLiteral("layers/2/chunks"),
                                                     oneChunk(QByteArray("\x00\x00\x80", 3)))
                                        << "cell record fields 0x80 are not a set this version knows"
                                        << "layers[2].chunks[0]";
    // Fields 0x48 are the rivers, 0x08, and the side styles, 0x40. The river byte 0x01 sets side 0
    // alone. The first style word, 0x0C 0x00, is 0x000C; at two bits a side these are the bits of
    // side 1, which has no river.
    QTest::newRow("style bits of a side not set")
        << replaceAt(QStringLiteral("layers/2/chunks"),
                     oneChunk(QByteArray("\x00\x00\x48\x01\x0C\x00\x00\x00\x00\x00", 10)))
        << "river style bits 0x000c are given for sides that have no river" << "layers[2].chunks[0]";
    // The same record with the style word 0x0003, the two bits of side 0. That side has a river,
    // so the record is valid and must be read.
    QTest::newRow("side styles of a set side") << replaceAt(QStringLiteral("layers/2/chunks"),
                                                            oneChunk(QByteArray("\x00\x00\x48\x01\x03\x00\x00\x00\x00\x00", 10)))
                                               << "" << "";
    QTest::newRow("labels before chunks") << [] {
        return Spoil([](QCborMap &document) {
            QCborArray layers = document.value(QStringLiteral("layers")).toArray();
            QCborMap overlay = layers.at(2).toMap();
            // take() removes the key and returns its value. Inserting it again puts it at the end
            // of the map, so the content stays the same and just the order changes.
            const QCborValue chunks = overlay.take(QStringLiteral("chunks"));
            overlay.insert(QStringLiteral("chunks"), chunks); // after "labels" now
            layers[2] = overlay;
            document.insert(QStringLiteral("layers"), layers);
        });
    }() << "\"chunks\" must come before \"labels\"" << "layers[2].chunks";
}

void TestHexMapLayersFormat::malformedVersion3()
{
    QFETCH(Spoil, spoil);
    QFETCH(QString, problem);
    QFETCH(QString, place);
    // Each row gets a document of its own, built afresh, so the change made by one row does not
    // reach the next.
    QCborMap document = documentOf(everything());
    spoil(document);
    const MapReadResult result = readBytes(encode(document));
    if (problem.isEmpty()) {
        // The edge that is still allowed, next to the case refused.
        QVERIFY2(result.ok(), qPrintable(result.errorString));
        // Leaves before the checks below, which are for documents that must fail.
        return;
    }
    // From here on the document must be refused, with the problem, the byte and, where a row gives
    // it, the place in the error.
    QVERIFY2(!result.ok(), "a damaged document was read");
    QVERIFY2(result.errorString.contains(problem), qPrintable(result.errorString));
    QVERIFY2(result.errorString.contains(QRegularExpression(QStringLiteral(" at byte \\d+"))),
             qPrintable(result.errorString));
    if (!place.isEmpty())
        QVERIFY2(result.errorString.contains(QStringLiteral("(in %1)").arg(place)), qPrintable(result.errorString));
    // A reader that had filled several layers before it met the fault must still hand out the
    // default map and not those layers.
    QVERIFY(result.map == Map());
}

void TestHexMapLayersFormat::everyTruncationIsRefused()
{
    const QByteArray bytes = bytesOf(everything());
    // Steps of one byte up to a length of 200, then of a hundredth of the length, so cuts fall
    // inside the items, layers and chunks without trying each length of a long document.
    for (qsizetype length = 0; length < bytes.size(); length += qMax<qsizetype>(1, length / 100)) {
        const MapReadResult result = readBytes(bytes.left(length));
        QVERIFY2(!result.ok(), qPrintable(QString::number(length)));
        // Layers or items read before the cut must not show in the result, however far the reader
        // came.
        QVERIFY(result.map == Map());
    }
}

// A separate program with its own main(), so the metatype for Spoil declared here does not meet
// another declared under the same name.
QTEST_MAIN(TestHexMapLayersFormat)
#include "tst_hexmaplayersformat.moc"
