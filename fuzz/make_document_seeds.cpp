// SPDX-License-Identifier: MIT
// Writes a few small ".hexmap" documents as seeds for fuzz-document: an
// empty grid, one of each orientation with every kind of cell, labels and
// terrains, one with a key of a later writer, and one of version 3 with
// layers of every kind, items of every type, terrain art and side styles.

#include <QBuffer>
#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

#include <hexmap/documentformat.h>

namespace {

using namespace HexMap;

// Opening for writing empties a file left by an earlier run. The result is false when the file
// can't be opened or takes fewer bytes than given.
bool Put(const QString &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(QDir(dir).filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The buffer writes straight into bytes, so the array holds the document once the writer returns;
// bytes is declared first because it must outlive the buffer.
QByteArray Bytes(const Map &map)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeHexMapDocument(map, buffer);
    return bytes;
}

// Shared by the flat, pointy and later-key seeds and, through Layered(), the layered one, so a
// change here alters four files.
Map Painted(const HexLayout &layout)
{
    Map map(9, 7, layout);
    map.setTerrains({{QStringLiteral("Sea"), QColor(0, 0, 200), 1},
                     {QStringLiteral("Wall"), QColor(), -1}});
    MapStyle style;
    style.showLabels = true;
    style.labelFormat = QStringLiteral("{COL}{row:02}");
    map.setStyle(style);
    MapPicture picture;
    picture.fileName = QStringLiteral("rome.png");
    picture.visible = true;
    map.setPicture(picture);
    Cell cell;
    cell.fill = QColor(200, 10, 10);
    map.setCell(QPoint(1, 1), cell);
    // Starts afresh, or the red fill of (1, 1) would go along to (9, 7), the opposite corner of
    // the grid.
    cell = Cell();
    cell.terrain = 1;
    cell.value = -42;
    map.setCell(QPoint(9, 7), cell);
    map.setSideFeature(QPoint(4, 4), 0, SideFeature::River, true);
    map.setSideFeature(QPoint(4, 4), 2, SideFeature::Road, true);
    map.setSideFeature(QPoint(5, 3), 4, SideFeature::Border, true);
    // setCell() stores a whole cell, so the label is added to what the hex already holds; a fresh
    // cell would drop the river on side 0 and the road on side 2.
    cell = map.cell(QPoint(4, 4));
    cell.label = QStringLiteral("Roma");
    map.setCell(QPoint(4, 4), cell);
    return map;
}

// Version 3: every kind of layer and item, a little of each.
Map Layered()
{
    Map map = Painted(HexLayout::classic(20));
    Terrain forest(QStringLiteral("Forest"), QColor(20, 110, 30));
    TerrainImage tile;
    tile.image = {QStringLiteral("tiles.png"), QRect(0, 0, 32, 32)};
    tile.offset = QPointF(0, -4);
    forest.images = {tile};
    forest.symbol = QStringLiteral("hexmap:trees");
    forest.pattern = Qt::Dense5Pattern;
    map.setTerrains({forest});
    Cell road = map.cell(QPoint(4, 4));
    // Side 2 is where Painted() put the road of (4, 4), so the railway style lands on a side that
    // has one.
    road.roadStyles = withSideStyle(0, 2, int(RoadStyle::Railway));
    map.setCell(QPoint(4, 4), road);
    CellLayer snow(QStringLiteral("Snow"));
    snow.setOpacity(0.5);
    snow.setGroupPath({QStringLiteral("Weather")});
    // Inserting at layerCount() appends, which makes layerCount() - 1 the new layer in the calls
    // that follow. Fill each layer before appending the next, or its content goes to the wrong
    // one.
    map.insertLayer(map.layerCount(), snow);
    Cell white;
    white.fill = QColor(255, 255, 255);
    white.label = QStringLiteral("Alps");
    map.setCell(map.layerCount() - 1, QPoint(2, 3), white);
    map.insertLayer(map.layerCount(), SymbolLayer(QStringLiteral("Symbols")));
    SymbolItem tree;
    tree.position = MapPosition::atHex(QPoint(3, 3));
    tree.symbol = QStringLiteral("hexmap:trees");
    tree.scale = 0.75;
    tree.color = QColor(0, 90, 0);
    map.addItem(map.layerCount() - 1, tree);
    map.insertLayer(map.layerCount(), TextLayer(QStringLiteral("Names")));
    TextItem name;
    // Placed by a point, where the tree is tied to a hex, so both kinds of position are stored.
    name.position = MapPosition::atPoint(QPointF(40, 30));
    name.text = QStringLiteral("Tiber");
    name.haloColor = QColor(255, 255, 255);
    name.path = QPolygonF({QPointF(0, 0), QPointF(30, 8)});
    map.addItem(map.layerCount() - 1, name);
    ObjectLayer units(QStringLiteral("Units"));
    units.setProperties({{QStringLiteral("turn"), 3}});
    map.insertLayer(map.layerCount(), units);
    MapObject legion;
    legion.position = MapPosition::atHex(QPoint(5, 5));
    legion.name = QStringLiteral("Legio");
    legion.kind = QStringLiteral("unit");
    legion.shape = MapObject::Shape::Polygon;
    legion.polygon = QPolygonF({QPointF(-4, -4), QPointF(4, -4), QPointF(0, 5)});
    legion.footprint = {QPoint(5, 5), QPoint(6, 5)};
    legion.properties = {{QStringLiteral("strength"), 9}};
    map.addItem(map.layerCount() - 1, legion);
    MapSheet sheet;
    sheet.title = QStringLiteral("Latium");
    sheet.hexDistance = 5;
    sheet.distanceUnit = QStringLiteral("mi");
    map.setSheet(sheet);
    map.setSymbolSets({{QStringLiteral("war"), QStringLiteral("symbols/war")}});
    return map;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must come before the application, which picks its platform when constructed. Unlike
    // FuzzSetup::startGuiApplication(), this overrides a value the caller has set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Counted only now because QGuiApplication takes the options it knows out of argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-document-seeds DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir))
        return 1;
    const Map flat = Painted(HexLayout::classic(30));
    const Map pointy = Painted(HexLayout::regular(Orientation::PointyTop, Stagger::StaggerEven, 12));
    // The document is a CBOR map inside a tag: take the tag off, add a key, and put the signature
    // tag back when saving.
    QCborMap later = QCborValue::fromCbor(Bytes(flat)).taggedValue().toMap();
    later.insert(QStringLiteral("editor"), QCborMap{{QStringLiteral("zoom"), 2}});
    // &= does not short-circuit, so after one failed file the others are still tried, and the exit
    // code is 1.
    bool ok = Put(dir, QStringLiteral("empty.hexmap"), Bytes(Map(3, 2)));
    ok &= Put(dir, QStringLiteral("flat.hexmap"), Bytes(flat));
    ok &= Put(dir, QStringLiteral("pointy.hexmap"), Bytes(pointy));
    ok &= Put(dir, QStringLiteral("later-key.hexmap"), QCborValue(QCborKnownTags::Signature, later).toCbor());
    ok &= Put(dir, QStringLiteral("layered.hexmap"), Bytes(Layered()));
    return ok ? 0 : 1;
}
