// SPDX-License-Identifier: MIT
// TMX layers: a file written by hand with tile, object, image and group
// layers read field by field; it and a map with every kind of layer and item
// written and read back equal; symbols written as tiles of their pictures
// (saved beside the map) or, without a picture, as points naming them; odd
// files the fuzzer found read, written and read back equal.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <hexmap/map.h>
#include <hexmap/tmxformat.h>

#include "mapdifference.h"
#include "maptotmx.h"
#include "tmxdocument.h"
#include "tmxparser.h"

using namespace HexMap;
using HexMapTest::mapDifference;

// Each slot opens its files anew and leaves nothing behind for the next, so any of them can be run
// on its own; what they share is the temporary folder, in which a test that saves a map takes a
// subfolder.
class TestTmxLayers : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before the test functions, and a failure here makes it skip them, so the
    // others may take the temporary folder as given.
    void initTestCase();
    void handWrittenDocument();
    void handWrittenMap();
    void handWrittenRoundTrip();
    void everyLayerAndItemRoundTrip();
    void symbolsAsTiles();
    void builtInSymbolsAsTiles();
    // QtTest pairs this with oddFilesComeBackEqual by the _data ending and calls it first to fill
    // the table; rename one and the other must follow.
    void oddFilesComeBackEqual_data();
    void oddFilesComeBackEqual();

private:
    // TMX_FIXTURES is joined to "/" by the preprocessor, so the build has to define it as a quoted
    // string literal, without a closing slash.
    QString fixture(const QString &name) const { return QStringLiteral(TMX_FIXTURES "/") + name; }
    /// The fixture's pictures copied into a folder of the temporary one.
    QString folderWithPictures(const QString &name);

    // Removed with its contents when the test object goes. Subfolders must have different names
    // from test to test ("again", "every", "built-in", "symbols"), or one test would find the
    // files another saved.
    QTemporaryDir m_dir;
};

namespace {

int layerIndex(const Map &map, const QString &name)
{
    return map.indexOfLayer(name);
}

QString joined(const QStringList &list)
{
    // One warning a line, so that a failure message stays readable and a search with contains()
    // still finds the text of a single warning.
    return list.join(QLatin1Char('\n'));
}

} // namespace

void TestTmxLayers::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestTmxLayers::folderWithPictures(const QString &name)
{
    const QString folder = m_dir.filePath(name);
    QDir().mkpath(folder);
    // Both fixture pictures of tiles and the one of the image layer; a picture newly named by
    // handmade.tmx or everything() has to be added here, or the saved map would lie beside a
    // folder that lacks it.
    for (const char *picture : {"land.png", "tower.png", "backdrop.png"}) {
        const QString target = QDir(folder).filePath(QLatin1String(picture));
        // QFile::copy does not overwrite, so a copy left in the folder would make it fail;
        // removing a file that is not there does no harm.
        QFile::remove(target);
        // An empty string tells the caller that a copy failed. QVERIFY cannot be used here, as its
        // bare return does not fit a function that returns a value.
        if (!QFile::copy(fixture(QLatin1String(picture)), target))
            return QString();
    }
    return folder;
}

// The parser keeps each layer's own attributes and the groups apart.
void TestTmxLayers::handWrittenDocument()
{
    QFile file(fixture(QStringLiteral("handmade.tmx")));
    // Opened here because parseTmxMap takes an open device; the folder is passed beside it, since
    // a device does not tell where the file lies.
    QVERIFY(file.open(QIODevice::ReadOnly));
    TmxDocument d;
    QString error;
    QVERIFY2(parseTmxMap(file, QStringLiteral(TMX_FIXTURES), &d, &error), qPrintable(error));

    QCOMPARE(d.tilesets.size(), 2);
    QCOMPARE(d.tilesets[1].tileOffset, QPointF(2, -3));
    QCOMPARE(d.tilesets[1].tiles.first().image.source, QStringLiteral("tower.png"));

    // Bottom to top, groups left out.
    const QVector<TmxLayerEntry::Kind> kinds = {TmxLayerEntry::Kind::Image, TmxLayerEntry::Kind::Tiles,
                                                TmxLayerEntry::Kind::Tiles, TmxLayerEntry::Kind::Objects,
                                                TmxLayerEntry::Kind::Objects};
    // A failed QCOMPARE returns from the test, so the sizes are compared first and the loop below
    // never indexes past the shorter list.
    QCOMPARE(d.layers.size(), kinds.size());
    for (int i = 0; i < kinds.size(); ++i)
        QCOMPARE(d.layers[i].kind, kinds[i]);
    // Groups stand in a list of their own, and a layer or group names its parent by index in that
    // list. Here Inner has parent 0, which is Upper, and Upper has -1, for none.
    QCOMPARE(d.groups.size(), 2);
    QCOMPARE(d.groups[0].attributes.name, QStringLiteral("Upper"));
    QCOMPARE(d.groups[0].attributes.opacity, 0.5);
    QCOMPARE(d.groups[0].attributes.offset, QPointF(3, 4));
    QCOMPARE(d.groups[0].attributes.group, -1);
    QCOMPARE(d.groups[1].attributes.name, QStringLiteral("Inner"));
    QCOMPARE(d.groups[1].attributes.visible, false);
    QCOMPARE(d.groups[1].attributes.group, 0);

    // The lists by kind count apart from d.layers: this is the first of the image layers, just as
    // tileLayers[1] is the second tile layer though it stands third in the file's order.
    const TmxImageLayer &backdrop = d.imageLayers.first();
    QCOMPARE(backdrop.attributes.opacity, 0.5);
    QCOMPARE(backdrop.repeatX, true);
    QCOMPARE(backdrop.repeatY, false);
    QCOMPARE(d.tileLayers[0].attributes.locked, true);
    QCOMPARE(d.tileLayers[1].attributes.group, 0);
    // XML <tile> elements, the second tile layer.
    QCOMPARE(d.tileLayers[1].chunks.first().gids,
             (QVector<quint32>{0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}));
    // Index 1 is Inner, itself inside Upper, so this layer is two groups deep; handWrittenMap sees
    // the same nesting as the path Upper, Inner.
    QCOMPARE(d.objectGroups[0].attributes.group, 1);

    const TmxObjectGroup &places = d.objectGroups[1];
    QCOMPARE(places.objects.size(), 9);
    const TmxObject &well = places.objects[0];
    QCOMPARE(well.shape, TmxObject::Shape::Point);
    QCOMPARE(well.className, QStringLiteral("landmark"));
    // A multi-line string is the element's text; a class keeps its members.
    QCOMPARE(well.properties.value(QStringLiteral("story")), QStringLiteral("Dug in the\ndry year."));
    const TmxProperty *supply = well.properties.find(QStringLiteral("supply"));
    // find gives a null pointer for a name that is not there, so it is checked before the members
    // are read through it.
    QVERIFY(supply);
    QCOMPARE(supply->propertyType, QStringLiteral("Supply"));
    QCOMPARE(int(supply->members.size()), 2);
    QCOMPARE(places.objects[3].points, QPolygonF(QVector<QPointF>{{0, 0}, {20, 0}, {20, 10}, {0, 10}}));
    QCOMPARE(places.objects[4].shape, TmxObject::Shape::Polyline);
    // The top bit is TMX's flag for a horizontal flip and the rest is the tile, gid 5. The parser
    // leaves the two together; splitting them is left to the step that makes the map.
    QCOMPARE(places.objects[5].gid, 0x80000005u);
    QCOMPARE(places.objects[5].rotation, -15.0);
    const TmxText &mill = places.objects[6].text;
    QCOMPARE(mill.text, QStringLiteral("Old Mill Road"));
    QCOMPARE(mill.fontFamily, QStringLiteral("DejaVu Serif"));
    QCOMPARE(mill.pixelSize, 12);
    QVERIFY(mill.wrap && mill.bold && mill.italic && !mill.underline && mill.kerning);
    QCOMPARE(mill.horizontalAlignment, QStringLiteral("center"));
    QCOMPARE(mill.verticalAlignment, QStringLiteral("bottom"));
    // A text element that says nothing takes the format's defaults.
    const TmxText &north = places.objects[7].text;
    QCOMPARE(north.fontFamily, QStringLiteral("sans-serif"));
    QCOMPARE(north.pixelSize, 16);
    QCOMPARE(north.color, QStringLiteral("#000000"));
    QVERIFY(!north.wrap);
    QCOMPARE(places.objects[8].visible, false);
}

void TestTmxLayers::handWrittenMap()
{
    const MapReadResult result = readTmxFile(fixture(QStringLiteral("handmade.tmx")));
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    // The list is compared whole, so a further warning or another order fails too. The count is 1
    // although both a hex and a tile object of this map end up with "tmx:flip".
    QCOMPARE(result.warnings,
             (QStringList{QStringLiteral("1 tiles were flipped or rotated: the flips are kept as the hex "
                                         "property \"tmx:flip\" (and written back), not drawn"),
                          QStringLiteral("image layers the other editor repeats are drawn once: Backdrop")}));
    const Map &map = result.map;
    QCOMPARE(map.columns(), 4);
    QCOMPARE(map.rows(), 3);
    // Its tiles have pictures, and it does not ask for hexes round them.
    QCOMPARE(map.style().gridOn, false);
    {
        // Without its pictures, the hexes show in the tiles' colours.
        QTemporaryDir bare;
        // The map file is copied without its pictures into a folder of its own, which goes at the
        // end of this block; the same text then reads with the grid on instead of off.
        QVERIFY(QFile::copy(fixture(QStringLiteral("handmade.tmx")), bare.filePath(QStringLiteral("handmade.tmx"))));
        const MapReadResult alone = readTmxFile(bare.filePath(QStringLiteral("handmade.tmx")));
        QVERIFY2(alone.ok(), qPrintable(alone.errorString));
        QCOMPARE(alone.map.style().gridOn, true);
    }
    QCOMPARE(map.layout().orientation(), Orientation::PointyTop);
    // Hexes count from 1. A 28 x 32 tile puts the first centre at (14, 16); the next row is 24
    // lower, three quarters of 32, and shifted by half a width: (14 + 14, 16 + 24) = (28, 40).
    QCOMPARE(map.layout().toPixel(QPoint(1, 1)), QPointF(14, 16));
    QCOMPARE(map.layout().toPixel(QPoint(1, 2)), QPointF(28, 40));
    QCOMPARE(map.style().backgroundColor, QColor(0x30, 0x40, 0x50));

    // Layers in the file's order, with what their groups do folded in.
    const QStringList names = {QStringLiteral("Backdrop"), QStringLiteral("Ground"), QStringLiteral("Towers"),
                               QStringLiteral("Secrets"), QStringLiteral("Places")};
    const QVector<LayerKind> kinds = {LayerKind::Picture, LayerKind::Cells, LayerKind::Cells,
                                      LayerKind::Objects, LayerKind::Objects};
    // Five layers, not seven: the two groups make no layers of their own but live on in the
    // layers' group paths, opacity, offset and visibility.
    QCOMPARE(map.layerCount(), int(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(map.layer(i).name(), names[i]);
        QCOMPARE(map.layer(i).kind(), kinds[i]);
    }
    const MapPicture backdrop = PictureLayer(map.layer(0)).picture();
    QCOMPARE(backdrop.fileName, QStringLiteral("backdrop.png"));
    QCOMPARE(backdrop.topLeft, QPointF(-10, -8));
    // The opacity of the image layer goes to the picture itself, and so do its place and
    // visibility, which is why they are asked of the MapPicture and not of the layer.
    QCOMPARE(backdrop.opacity, 0.5);
    QCOMPARE(backdrop.visible, true);
    QCOMPARE(map.layer(0).properties(),
             (QVariantMap{{QStringLiteral("credit"), QStringLiteral("drawn for this test")}}));
    const Layer ground = map.layer(1);
    QVERIFY(ground.isLocked());
    QCOMPARE(ground.properties(), (QVariantMap{{QStringLiteral("level"), 2},
                                               {QStringLiteral("season"), QStringLiteral("summer")}}));
    const Layer towers = map.layer(2);
    // What is left once Upper's 0.5 is folded into the layer's own opacity. QCOMPARE compares
    // doubles with a small tolerance, so rounding in such a product does not fail the test.
    QCOMPARE(towers.opacity(), 0.4);
    QCOMPARE(towers.offset(), QPointF(3, 4));
    QCOMPARE(towers.groupPath(), QStringList{QStringLiteral("Upper")});
    QVERIFY(!towers.isLocked());
    const Layer secrets = map.layer(3);
    QCOMPARE(secrets.groupPath(), (QStringList{QStringLiteral("Upper"), QStringLiteral("Inner")}));
    // Hidden because its group Inner is hidden, while the offset (3, 4) comes from Upper: each
    // level of the nesting adds its part.
    QVERIFY(!secrets.isVisible());
    QCOMPARE(secrets.opacity(), 0.5);
    QCOMPARE(secrets.offset(), QPointF(3, 4));
    const Layer places = map.layer(4);
    QVERIFY(places.isVisible());
    QCOMPARE(places.offset(), QPointF(1, 2));
    QCOMPARE(places.properties(),
             (QVariantMap{{QStringLiteral("note"), QStringLiteral("places of the valley")}}));

    // One terrain a tile, with its picture: parts of the sheet past its
    // margin and spacing, the collection tile's own picture up from the
    // cell's bottom left by its size and the tileset's offset.
    const QVector<Terrain> terrains = map.terrains();
    QCOMPARE(terrains.size(), 5);
    const QStringList terrainNames = {QStringLiteral("Grass"), QStringLiteral("Forest"), QStringLiteral("Water"),
                                      QStringLiteral("land 3"), QStringLiteral("tower")};
    // With a margin of 1 and a spacing of 2, the second column starts at 1 + 28 + 2 = 31 and the
    // second row at 1 + 32 + 2 = 35. Tiles run along a row first, so terrain 2 is at the left of
    // the second row.
    const QVector<QRect> parts = {{1, 1, 28, 32}, {31, 1, 28, 32}, {1, 35, 28, 32}, {31, 35, 28, 32}};
    for (int i = 0; i < 4; ++i) {
        // "land 3" and "tower" show the names given to tiles that bring none: the sheet's tile is
        // called by tileset and number.
        QCOMPARE(terrains[i].name, terrainNames[i]);
        QCOMPARE(terrains[i].images.size(), 1);
        QCOMPARE(terrains[i].images[0].image.fileName, QStringLiteral("land.png"));
        QCOMPARE(terrains[i].images[0].image.sourceRect, parts[i]);
        QCOMPARE(terrains[i].images[0].size, QSizeF(28, 32));
        QCOMPARE(terrains[i].images[0].offset, QPointF(0, 0));
    }
    QCOMPARE(terrains[2].movementCost, -1.0);
    QCOMPARE(terrains[4].name, terrainNames[4]);
    QCOMPARE(terrains[4].images.size(), 1);
    // An empty QRect stands for the whole picture, as a collection tile has a file to itself
    // rather than a part of a sheet.
    QCOMPARE(terrains[4].images[0].image, (TileImage{QStringLiteral("tower.png"), QRect()}));
    QCOMPARE(terrains[4].images[0].size, QSizeF(20, 40));
    // The offset runs from the cell's centre to the picture's. Both share the bottom left corner,
    // so a 20 x 40 picture on a 28 x 32 cell is 10 - 14 = -4 across and 16 - 20 = -4 down; the
    // tileset's (2, -3) makes it (-2, -7).
    QCOMPARE(terrains[4].images[0].offset, QPointF(-4 + 2, -4 - 3));
    // The colour for flat looks is still the picture's average: the grass
    // tile is its green hexagon with a thin darker line.
    const QColor grass = terrains[0].color;
    QVERIFY2(qAbs(grass.red() - 0x5a) < 6 && qAbs(grass.green() - 0xa0) < 6 && qAbs(grass.blue() - 0x2c) < 6,
             qPrintable(grass.name()));

    // Terrains count from 0 over the tilesets in turn while gids count from 1, so gid 1 is terrain
    // 0 here. The table is indexed from 0 and hexes from 1, hence the - 1 in the loop.
    const int groundTerrains[3][4] = {{0, 0, 1, 2}, {0, 1, 2, 2}, {3, 3, 0, 0}};
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 4; ++column)
            QCOMPARE(map.cell(1, QPoint(column, row)).terrain, groundTerrains[row - 1][column - 1]);
    // 8 is what the top four bits of a flipped gid come to: 0x80000005 shifted right by 28. Kept
    // as a number on the hex, it can be put back when the map is written.
    QCOMPARE(map.hexProperties(QPoint(2, 2)), (QVariantMap{{QStringLiteral("tmx:flip"), 8}}));
    // The gid list of the document test had 5 at index 1 and 11 of rows of four, which are hexes
    // (2, 1) and (4, 3); gid 5 is terrain 4. The zeros between them are empty cells, so cellCount
    // is 2.
    QCOMPARE(map.cell(2, QPoint(2, 1)).terrain, 4);
    QCOMPARE(map.cell(2, QPoint(4, 3)).terrain, 4);
    QCOMPARE(map.cell(2, QPoint(1, 1)), Cell());
    QCOMPARE(CellLayer(map.layer(2)).cellCount(), 2);

    // Objects, at their centres in layout units (here the file's pixels).
    QCOMPARE(ItemLayer(map.layer(3)).ids(), QVector<ItemId>{7});
    QCOMPARE(map.object(7).position, MapPosition::atPoint(QPointF(50, 40)));
    QCOMPARE(ItemLayer(places).ids(), (QVector<ItemId>{1, 2, 3, 4, 5, 6, 8, 9, 10}));

    const MapObject well = map.object(1);
    QCOMPARE(well.shape, MapObject::Shape::Point);
    QCOMPARE(well.name, QStringLiteral("Well"));
    QCOMPARE(well.kind, QStringLiteral("landmark"));
    QCOMPARE(well.position, MapPosition::atPoint(QPointF(20, 30)));
    const QVariantMap expected = {
        {QStringLiteral("depth"), 12.5},
        {QStringLiteral("drinkable"), true},
        {QStringLiteral("founded"), 1203},
        {QStringLiteral("keeper"), QStringLiteral("Old Marta")},
        {QStringLiteral("marker"), QColor(0x33, 0x66, 0xcc)},
        {QStringLiteral("next"), 3},
        {QStringLiteral("notes"), QUrl(QStringLiteral("notes/well.txt"))},
        {QStringLiteral("story"), QStringLiteral("Dug in the\ndry year.")},
        {QStringLiteral("supply"), QVariantMap{{QStringLiteral("barrels"), 4}, {QStringLiteral("kind"), QStringLiteral("water")}}},
    };
    // Comparing the whole map also catches a property that should not be there. "next" stays a
    // plain number, and a class property becomes a nested map without the name of its class.
    QCOMPARE(well.properties, expected);
    // QVariant finds numbers of different types equal when their values are, so the comparison
    // above would not notice a changed number type; the types are checked for themselves.
    QCOMPARE(well.properties.value(QStringLiteral("depth")).metaType(), QMetaType::fromType<double>());
    QCOMPARE(well.properties.value(QStringLiteral("marker")).metaType(), QMetaType::fromType<QColor>());

    // A rectangle's x, y is its top left, turned about it with the box.
    const MapObject camp = map.object(2);
    QCOMPARE(camp.shape, MapObject::Shape::Rectangle);
    QCOMPARE(camp.kind, QStringLiteral("area"));
    QCOMPARE(camp.size, QSizeF(40, 20));
    QCOMPARE(camp.rotation, 30.0);
    // The box's centre. Half of 40 x 20 is (20, 10), which turned by 30 degrees is about (12.32,
    // 18.66); added to the top left (30, 20) it gives (42.32, 38.66).
    QCOMPARE(camp.position.point(), QPointF(42.32050807568878, 38.66025403784438));
    const MapObject lake = map.object(3);
    QCOMPARE(lake.shape, MapObject::Shape::Ellipse);
    // No turn here, so the centre is the corner plus half the size: (60, 50) + (12, 8).
    QCOMPARE(lake.position.point(), QPointF(72, 58));
    QCOMPARE(lake.size, QSizeF(24, 16));
    const MapObject field = map.object(4);
    QCOMPARE(field.shape, MapObject::Shape::Polygon);
    // Polygons and polylines keep the object's own point as position, with the corners relative to
    // it, so the turn of 90 degrees moves neither the position nor the stored corners.
    QCOMPARE(field.position.point(), QPointF(10, 60));
    QCOMPARE(field.rotation, 90.0);
    QCOMPARE(field.polygon, QPolygonF(QVector<QPointF>{{0, 0}, {20, 0}, {20, 10}, {0, 10}}));
    const MapObject road = map.object(5);
    QCOMPARE(road.shape, MapObject::Shape::Polyline);
    QCOMPARE(road.polygon, QPolygonF(QVector<QPointF>{{0, 0}, {30, 15}, {60, 10}}));
    // A tile object's x, y is its bottom left; the tileset's offset moves it
    // too, turned with it (as the other editor draws it), and the flip stays
    // as a property.
    const MapObject tower = map.object(6);
    QCOMPARE(tower.shape, MapObject::Shape::Tile);
    QCOMPARE(tower.image, (TileImage{QStringLiteral("tower.png"), QRect()}));
    QCOMPARE(tower.size, QSizeF(20, 40));
    QCOMPARE(tower.rotation, -15.0);
    // From the bottom left to the centre is (10, -20), and the tileset's offset (2, -3) makes it
    // (12, -23). Turned by -15 degrees that is about (5.64, -25.32), which added to (70, 90) gives
    // this point.
    QCOMPARE(tower.position.point(), QPointF(75.63827187811084, 64.67787745412117));
    QCOMPARE(tower.properties, (QVariantMap{{QStringLiteral("tmx:flip"), 8}}));
    QCOMPARE(map.object(10).properties, (QVariantMap{{QStringLiteral("tmx:visible"), false}}));

    // A wrapping text keeps its box, centred; one that does not sits on the
    // box's corner its alignment names.
    const TextItem mill = map.textItem(8);
    QCOMPARE(mill.text, QStringLiteral("Old Mill Road"));
    QCOMPARE(mill.font.family(), QStringLiteral("DejaVu Serif"));
    QVERIFY(mill.font.bold() && mill.font.italic());
    QCOMPARE(mill.size, 12.0);
    QCOMPARE(mill.color, QColor(0x80, 0x20, 0x10));
    QCOMPARE(mill.box, QSizeF(60, 24));
    QCOMPARE(mill.rotation, 10.0);
    QCOMPARE(mill.alignment, Qt::AlignHCenter | Qt::AlignBottom);
    // The centre of the box once more: (30, 12) turned by 10 degrees is about (27.46, 17.03),
    // added to the corner (40, 70).
    QCOMPARE(mill.position.point(), QPointF(67.46045445836307, 87.0271383661544));
    const TextItem north = map.textItem(9);
    QCOMPARE(north.text, QStringLiteral("Northmarch"));
    QCOMPARE(north.font.family(), QStringLiteral("sans-serif"));
    QCOMPARE(north.size, 16.0);
    QCOMPARE(north.color, QColor(0, 0, 0));
    // An empty box is how the map marks text that does not wrap, so the alignment, not a size,
    // says where the text lies about its position.
    QVERIFY(north.box.isEmpty());
    QCOMPARE(north.alignment, Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(north.position, MapPosition::atPoint(QPointF(80, 8)));
    // One past the highest object id, 10, so an item added later cannot take an id that the file
    // already uses.
    QCOMPARE(map.nextItemId(), ItemId(11));
}

void TestTmxLayers::handWrittenRoundTrip()
{
    const MapReadResult first = readTmxFile(fixture(QStringLiteral("handmade.tmx")));
    QVERIFY2(first.ok(), qPrintable(first.errorString));
    // The pictures have to lie beside the saved map as they do beside the fixture: handWrittenMap
    // shows that a reading without them gives a different grid setting, which could show up as a
    // difference here.
    const QString folder = folderWithPictures(QStringLiteral("again"));
    QVERIFY(!folder.isEmpty());
    const QString path = QDir(folder).filePath(QStringLiteral("handmade-again.tmx"));
    QString error;
    QStringList warnings;
    QVERIFY2(writeTmxFile(first.map, path, TmxWriteOptions(), &error, &warnings), qPrintable(error));
    QVERIFY2(warnings.isEmpty(), qPrintable(joined(warnings)));
    const MapReadResult back = readTmxFile(path);
    QVERIFY2(back.ok(), qPrintable(back.errorString));
    // The flip is written and so reported again. The warning about the repeated image layer is
    // gone, as the map holds that picture drawn once and that is what was saved.
    QCOMPARE(back.warnings, QStringList{QStringLiteral("1 tiles were flipped or rotated: the flips are kept "
                                                       "as the hex property \"tmx:flip\" (and written back), "
                                                       "not drawn")});
    // An empty string means equal; otherwise it describes a difference, which the next line prints
    // when the test fails.
    const QString difference = mapDifference(back.map, first.map);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

namespace {

// A map of every layer kind and item kind TMX is asked to keep.
Map everything()
{
    // The hex size is half a tile in each direction, so (14, 16) fits the 28 x 32 pictures of
    // land.png without scaling.
    Map map(5, 4, HexLayout(Orientation::PointyTop, Stagger::StaggerOdd, QSizeF(14, 16)));
    Terrain grass(QStringLiteral("Grass"), QColor(0x5a, 0xa0, 0x2c));
    // Two pictures for one terrain, to see that variants stay with their terrain and in order;
    // "Sand" below has none, so a terrain with just a colour is covered too.
    grass.images = {TerrainImage{TileImage{QStringLiteral("land.png"), QRect(1, 1, 28, 32)}, QSizeF(28, 32), QPointF()},
                    TerrainImage{TileImage{QStringLiteral("land.png"), QRect(31, 1, 28, 32)}, QSizeF(28, 32), QPointF()}};
    Terrain tower(QStringLiteral("Tower"), QColor(0x7a, 0x52, 0x30), 3);
    // The same offset that handWrittenMap works out for this picture on a cell of this size with
    // the tileset offset (2, -3).
    tower.images = {TerrainImage{TileImage{QStringLiteral("tower.png"), QRect()}, QSizeF(20, 40), QPointF(-2, -7)}};
    map.setTerrains({grass, tower, Terrain(QStringLiteral("Sand"), QColor(0xe0, 0xd0, 0x90))});
    MapSheet sheet;
    sheet.title = QStringLiteral("The Vale");
    sheet.hexDistance = 2.5;
    sheet.distanceUnit = QStringLiteral("mi");
    map.setSheet(sheet);
    map.setSymbolSets({{QStringLiteral("woods"), QStringLiteral("sets/woods")}});

    MapPicture scan;
    scan.fileName = QStringLiteral("backdrop.png");
    // Values here differ from each other and mostly are not whole: scales of 0.5 and 0.75 would
    // show a swap of width and height, and -3.25 a rounding to pixels.
    scan.visible = true;
    scan.topLeft = QPointF(-3.25, 7.5);
    scan.scale = QSizeF(0.5, 0.75);
    scan.rotation = 5;
    scan.opacity = 0.7;
    map.insertLayer(0, PictureLayer(scan, QStringLiteral("Scan")));
    // A new map already has one cell layer. Inserting the picture at 0 moved it up to index 1, and
    // the later inserts at 2 to 5 go above it, so the index stays right.
    const int ground = 1;
    map.setLayerName(ground, QStringLiteral("Ground"));
    // The sum modulo 3 spreads the three terrains over the map: hex (1, 1) gets 2, (2, 1) gets 0
    // and (3, 1) gets 1.
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 5; ++column)
            map.setCell(ground, QPoint(column, row), Cell{QColor(), (column + row) % 3, 0, 0, 0, 0, QString()});
    // Replaces the cell the loop put there, which had 4 % 3 = 1, by one with a colour, a number, a
    // hex side and a label at once.
    map.setCell(ground, QPoint(2, 2), Cell{QColor(0xC0, 0x20, 0x20), 0, 7, hexSide(1), 0, 0, QStringLiteral("Keep")});

    CellLayer overlay(QStringLiteral("Overlay"));
    overlay.setGroupPath({QStringLiteral("Upper")});
    overlay.setOpacity(0.6);
    overlay.setOffset(QPointF(2, 3));
    overlay.setLocked(true);
    overlay.setProperties({{QStringLiteral("a"), 1}});
    map.insertLayer(2, overlay);
    map.setCell(2, QPoint(3, 3), Cell{QColor(), 1, 0, 0, 0, 0, QStringLiteral("Spire")});
    map.setCell(2, QPoint(4, 1), Cell{QColor(), 1, 42, 0, 0, 0, QString()});

    SymbolLayer marks(QStringLiteral("Marks"));
    map.insertLayer(3, marks);
    // Id 0 leaves it to the map to give one, which addItem returns. The three symbols cover a
    // place on a hex, a free point, an own colour, and a name that no set has.
    map.addItem(3, SymbolItem{0, MapPosition::atHex(QPoint(2, 3)), QStringLiteral("woods:oak"), 1.5, 20, QColor(0x20, 0x60, 0x20)});
    map.addItem(3, SymbolItem{0, MapPosition::atPoint(QPointF(33.3, 12.7)), QStringLiteral("woods:pine"), 0.8, 0, QColor()});
    map.addItem(3, SymbolItem{0, MapPosition::atPoint(QPointF(5.5, 60)), QStringLiteral("hexmap:sea-serpent"), 1.25, -30, QColor()});

    TextLayer names(QStringLiteral("Names"));
    names.setGroupPath({QStringLiteral("Upper"), QStringLiteral("Labels")});
    map.insertLayer(4, names);
    TextItem wrapped;
    wrapped.position = MapPosition::atPoint(QPointF(40.1, 30.2));
    wrapped.text = QStringLiteral("The long road north");
    wrapped.font = QFont(QStringLiteral("DejaVu Serif"));
    wrapped.font.setItalic(true);
    wrapped.size = 10.5;
    wrapped.color = QColor(0x40, 0x20, 0x10, 0xC0);
    wrapped.rotation = 12.5;
    // This item has a box to wrap in and river below has a path, a halo and a hex for a position,
    // so the two together cover both ways of laying out text.
    wrapped.box = QSizeF(50, 30);
    wrapped.alignment = Qt::AlignRight | Qt::AlignVCenter;
    map.addItem(4, wrapped);
    TextItem river;
    river.position = MapPosition::atHex(QPoint(4, 2));
    river.text = QStringLiteral("Silverrun");
    river.font = QFont(QStringLiteral("DejaVu Sans"));
    river.font.setBold(true);
    river.size = 9;
    river.haloColor = QColor(255, 255, 255, 200);
    river.alignment = Qt::AlignLeft | Qt::AlignBottom;
    river.path = QPolygonF(QVector<QPointF>{{0, 0}, {12.5, 4}, {30, -2}});
    map.addItem(4, river);

    ObjectLayer things(QStringLiteral("Things"));
    things.setProperties({{QStringLiteral("faction"), QStringLiteral("north")}});
    map.insertLayer(5, things);
    MapObject town;
    town.position = MapPosition::atHex(QPoint(3, 2));
    town.name = QStringLiteral("Harrow");
    town.kind = QStringLiteral("town");
    town.symbol = QStringLiteral("woods:oak");
    town.footprint = {QPoint(3, 2), QPoint(4, 2)};
    town.properties = {{QStringLiteral("people"), 1200},
                       {QStringLiteral("big"), qlonglong(1) << 40},
                       {QStringLiteral("rich"), true},
                       {QStringLiteral("tax"), 0.125},
                       {QStringLiteral("banner"), QColor(10, 20, 30, 40)},
                       {QStringLiteral("chronicle"), QUrl(QStringLiteral("docs/harrow.md"))},
                       {QStringLiteral("guild"), QVariantMap{{QStringLiteral("name"), QStringLiteral("Smiths")},
                                                             {QStringLiteral("members"), 12}}},
                       {QStringLiteral("roads"), QVariantList{QStringLiteral("east"), 2.5}}};
    // The properties given above cover plain values as well as a nested map and a list whose
    // entries have different types.
    map.addItem(5, town);
    MapObject camp;
    camp.position = MapPosition::atPoint(QPointF(20.3, 40.7));
    camp.shape = MapObject::Shape::Rectangle;
    camp.size = QSizeF(30.5, 12.25);
    camp.rotation = 33;
    map.addItem(5, camp);
    // Starts as a copy of camp and so keeps its size of 30.5 x 12.25; shape, rotation and position
    // are what changes.
    MapObject lake = camp;
    lake.shape = MapObject::Shape::Ellipse;
    lake.rotation = 0;
    lake.position = MapPosition::atPoint(QPointF(60.1, 20.9));
    map.addItem(5, lake);
    MapObject field;
    field.position = MapPosition::atPoint(QPointF(10, 70));
    field.shape = MapObject::Shape::Polygon;
    field.polygon = QPolygonF(QVector<QPointF>{{0, 0}, {15.5, 0}, {15.5, 9}});
    field.rotation = 45;
    map.addItem(5, field);
    // The same corners at the same point as field, but open: if the writer mixed up the two
    // shapes, the difference would be in the shape alone.
    MapObject road = field;
    road.shape = MapObject::Shape::Polyline;
    road.rotation = 0;
    map.addItem(5, road);
    MapObject rock;
    rock.position = MapPosition::atPoint(QPointF(70.3, 50.6));
    rock.shape = MapObject::Shape::Tile;
    // The fourth tile of the sheet, which no terrain here uses, drawn at 40 x 45 instead of 28 x
    // 32: a part of a picture that has to be kept for the object's sake, with its size.
    rock.image = TileImage{QStringLiteral("land.png"), QRect(31, 35, 28, 32)};
    rock.size = QSizeF(40, 45);
    rock.rotation = -20;
    rock.properties = {{QStringLiteral("tmx:flip"), 8}};
    map.addItem(5, rock);
    MapObject spire = rock;
    spire.image = TileImage{QStringLiteral("tower.png"), QRect()};
    spire.size = QSizeF(20, 40);
    spire.rotation = 0;
    // Takes the place of the flip copied from rock, so this object has the hidden mark and nothing
    // else.
    spire.properties = {{QStringLiteral("tmx:visible"), false}};
    map.addItem(5, spire);
    return map;
}

bool writeText(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Counts as written only if the full length went in; the file is closed on return, before a
    // caller can read it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A user symbol set beside the map: an SVG of 32 x 32 and a PNG of 24 x 32.
bool makeSymbolSet(const QString &folder)
{
    // Must match the folder that everything() names for the set "woods", relative to the map file;
    // the file names before the dot are the symbols' names, as in "woods:oak".
    const QString woods = QDir(folder).filePath(QStringLiteral("sets/woods"));
    if (!QDir().mkpath(woods))
        return false;
    // Taller than wide on purpose, so that symbolsAsTiles can tell a picture copied as it is from
    // one drawn into a square.
    QImage pine(24, 32, QImage::Format_ARGB32);
    pine.fill(QColor(0x10, 0x50, 0x20));
    return writeText(QDir(woods).filePath(QStringLiteral("oak.svg")),
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\">"
                     "<circle cx=\"16\" cy=\"12\" r=\"10\" fill=\"#2a7a2a\"/>"
                     "<rect x=\"14\" y=\"20\" width=\"4\" height=\"12\" fill=\"#6a4a2a\"/></svg>\n")
        && pine.save(QDir(woods).filePath(QStringLiteral("pine.png")));
}

} // namespace

void TestTmxLayers::everyLayerAndItemRoundTrip()
{
    const Map map = everything();
    QCOMPARE(map.layerCount(), 6);
    // 3 symbols, 2 texts and 7 objects. The count guards the map's making: an item refused by
    // addItem would otherwise go unnoticed and simply not be tested.
    QCOMPARE(map.itemCount(), qint64(12));
    const QString folder = folderWithPictures(QStringLiteral("every"));
    QVERIFY(!folder.isEmpty());
    // Before the map is written, as the writer looks for the symbols' files then; without them the
    // woods symbols too would have no picture to become tiles.
    QVERIFY(makeSymbolSet(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("every.tmx"));
    QString error;
    QStringList warnings;
    QVERIFY2(writeTmxFile(map, path, TmxWriteOptions(), &error, &warnings), qPrintable(error));
    // No set has a sea serpent.
    const QString said = joined(warnings);
    QVERIFY2(said.contains(QStringLiteral("symbols without a picture written as points of class "
                                          "\"hexmap-symbol\" naming the symbol: hexmap:sea-serpent")),
             qPrintable(said));
    const MapReadResult back = readTmxFile(path);
    QVERIFY2(back.ok(), qPrintable(back.errorString));
    // The flip on the object rock brings no warning, unlike the flipped hex in the handwritten
    // map. The sea serpent comes back from its point as a symbol, so there is nothing to say about
    // it either.
    QVERIFY2(back.warnings.isEmpty(), qPrintable(joined(back.warnings)));
    const QString difference = mapDifference(back.map, map);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The built-in set's symbols come with pictures too: drawn from their SVG.
void TestTmxLayers::builtInSymbolsAsTiles()
{
    Map map(6, 6);
    QVERIFY(map.insertLayer(1, SymbolLayer(QStringLiteral("Towns"))));
    const ItemId town = map.addItem(1, SymbolItem{0, MapPosition::atHex(QPoint(3, 3)),
                                                  QStringLiteral("hexmap:town"), 1, 0, QColor()});
    QVERIFY(town != 0);
    // A one-colour symbol in a colour is saved in it, as the other editor
    // draws pictures as they are.
    const ItemId red = map.addItem(1, SymbolItem{0, MapPosition::atHex(QPoint(4, 4)),
                                                 QStringLiteral("hexmap:town"), 1, 0, QColor(0x80, 0, 0)});
    QVERIFY(red != 0);
    const QString folder = folderWithPictures(QStringLiteral("built-in"));
    QVERIFY(!folder.isEmpty());
    const QString path = QDir(folder).filePath(QStringLiteral("shire.tmx"));
    QString error;
    QStringList warnings;
    QVERIFY2(writeTmxFile(map, path, TmxWriteOptions(), &error, &warnings), qPrintable(error));
    // That name is the class of the points written for symbols without a picture, so its absence
    // shows that both towns became tiles.
    QVERIFY2(!joined(warnings).contains(QStringLiteral("hexmap-symbol")), qPrintable(joined(warnings)));
    const QImage picture(QDir(folder).filePath(QStringLiteral("shire-symbols/hexmap-town.png")));
    // A file that is missing or cannot be read gives a null image of size 0 x 0, so this line
    // fails before the pixels are looked at.
    QCOMPARE(picture.size(), QSize(128, 128));
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += qAlpha(picture.pixel(x, y)) > 128;
    // At least a twentieth of the 16384 pixels, about 819, must be more than half opaque, so a
    // blank or nearly blank drawing fails.
    QVERIFY2(ink > 128 * 128 / 20, qPrintable(QString::number(ink)));
    // The colour is part of the file name as alpha, red, green and blue in hex, so one symbol in
    // two colours gives two files that do not overwrite each other.
    const QImage redPicture(QDir(folder).filePath(QStringLiteral("shire-symbols/hexmap-town-ff800000.png")));
    QCOMPARE(redPicture.size(), QSize(128, 128));
    int redInk = 0;
    for (int y = 0; y < redPicture.height(); ++y)
        for (int x = 0; x < redPicture.width(); ++x) {
            const QRgb pixel = redPicture.pixel(x, y);
            // Pixels on a smoothed edge are partly transparent and their colour may be rounded, so
            // just the fully opaque ones are held to the exact red.
            if (qAlpha(pixel) == 255) {
                QCOMPARE(QColor(pixel), QColor(0x80, 0, 0));
                ++redInk;
            }
        }
    // Without this the loop would pass on a picture with no opaque pixel, having compared nothing.
    QVERIFY(redInk > 0);
    const MapReadResult back = readTmxFile(path);
    QVERIFY2(back.ok(), qPrintable(back.errorString));
    QCOMPARE(back.map.symbolItem(town).symbol, QStringLiteral("hexmap:town"));
    QCOMPARE(back.map.symbolItem(town).position, MapPosition::atHex(QPoint(3, 3)));
    // The coloured picture is not a symbol of its own when read: the name is the same as the
    // town's, and the colour comes back beside it.
    QCOMPARE(back.map.symbolItem(red).symbol, QStringLiteral("hexmap:town"));
    QCOMPARE(back.map.symbolItem(red).color, QColor(0x80, 0, 0));
}

void TestTmxLayers::symbolsAsTiles()
{
    const Map map = everything();
    const QString folder = folderWithPictures(QStringLiteral("symbols"));
    QVERIFY(makeSymbolSet(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("vale.tmx"));
    QString error;
    QVERIFY2(writeTmxFile(map, path, TmxWriteOptions(), &error), qPrintable(error));
    // The pictures, saved as PNG files in a folder named after the map: the
    // SVG drawn 128 pixels a side, the PNG as it was.
    QCOMPARE(tmxSymbolsFolderName(path), QDir(folder).filePath(QStringLiteral("vale-symbols")));
    const QImage oakPicture(QDir(folder).filePath(QStringLiteral("vale-symbols/woods-oak.png")));
    QCOMPARE(oakPicture.size(), QSize(128, 128));
    // The drawing of 32 units becomes 128 pixels, 4 for each. The crown's centre (16, 12) is then
    // (64, 48) with a radius of 40, so (64, 40) lies well inside it and (4, 4) outside.
    QCOMPARE(oakPicture.pixelColor(64, 40), QColor(0x2a, 0x7a, 0x2a)); // inside the crown
    QCOMPARE(oakPicture.pixelColor(4, 4).alpha(), 0);
    const QImage pinePicture(QDir(folder).filePath(QStringLiteral("vale-symbols/woods-pine.png")));
    QCOMPARE(pinePicture.size(), QSize(24, 32));

    // What the other editor is given: tile objects of a collection tileset
    // of the copies, tagged with the symbol; the one without a file a point.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    TmxDocument d;
    QVERIFY2(parseTmxMap(file, folder, &d, &error), qPrintable(error));
    // Both point into d.tilesets and are set together, so the one check on oak below covers
    // symbols as well; d must not be changed while they are in use.
    const TmxTile *oak = nullptr;
    const TmxTileset *symbols = nullptr;
    for (const TmxTileset &tileset : d.tilesets)
        for (const TmxTile &tile : tileset.tiles)
            if (tile.properties.value(QStringLiteral("hexmap-symbol")) == QLatin1String("woods:oak")) {
                oak = &tile;
                symbols = &tileset;
            }
    QVERIFY(oak);
    QCOMPARE(oak->image.source, QStringLiteral("vale-symbols/woods-oak.png"));
    QCOMPARE(QSize(oak->image.width, oak->image.height), QSize(128, 128));
    // Found by name, so the test does not rest on where the writer puts the group. The lambda
    // returns -1 for none and leaves the QVERIFY to the test function, as that macro's bare return
    // would not fit here.
    const int marks = [&] {
        for (int i = 0; i < d.objectGroups.size(); ++i)
            if (d.objectGroups[i].attributes.name == QLatin1String("Marks"))
                return i;
        return -1;
    }();
    QVERIFY(marks >= 0);
    const TmxObjectGroup &group = d.objectGroups[marks];
    QCOMPARE(group.attributes.properties.value(QStringLiteral("hexmap-kind")), QStringLiteral("symbols"));
    QCOMPARE(group.objects.size(), 3);
    // Scale 1.5 of the hex's smaller side, 28: a square of 42.
    QCOMPARE(group.objects[0].gid, symbols->firstGid + quint32(oak->id));
    QCOMPARE(group.objects[0].width, 42.0);
    QCOMPARE(group.objects[0].height, 42.0);
    QCOMPARE(group.objects[0].rotation, 20.0);
    // Gid 0 means no tile in TMX, so the object is a plain point; the symbol's name then travels
    // in a property.
    QCOMPARE(group.objects[2].gid, 0u);
    QCOMPARE(group.objects[2].shape, TmxObject::Shape::Point);
    QCOMPARE(group.objects[2].className, QStringLiteral("hexmap-symbol"));
    QCOMPARE(group.objects[2].properties.value(QStringLiteral("symbol")), QStringLiteral("hexmap:sea-serpent"));

    // Read back, they are symbols again, on the hex they were at.
    const MapReadResult back = readTmxFile(path);
    QVERIFY2(back.ok(), qPrintable(back.errorString));
    const int layer = back.map.indexOfLayer(QStringLiteral("Marks"));
    QCOMPARE(back.map.layer(layer).kind(), LayerKind::Symbols);
    // The first id belongs to the oak, which everything() added first; the scale below is won back
    // from the object's size, 42 / 28 = 1.5.
    const SymbolItem first = back.map.symbolItem(ItemLayer(back.map.layer(layer)).ids().first());
    QCOMPARE(first.symbol, QStringLiteral("woods:oak"));
    QCOMPARE(first.position, MapPosition::atHex(QPoint(2, 3)));
    QCOMPARE(first.scale, 1.5);
}

void TestTmxLayers::oddFilesComeBackEqual_data()
{
    QTest::addColumn<QByteArray>("text");
    // Also picks the branch in oddFilesComeBackEqual, by exact text. A string that no branch there
    // names falls to the last one, which looks for object 3, so a new kind of check needs its
    // branch.
    QTest::addColumn<QString>("check"); // what the first read must show

    // Two hexes in one row on tiles of 8 x 11. Rows that need a property on the map itself write
    // out their own opening tag, as this one is already closed.
    const QByteArray head = "<map orientation=\"hexagonal\" width=\"2\" height=\"1\" tilewidth=\"8\" "
                            "tileheight=\"11\" hexsidelength=\"5\" staggeraxis=\"y\" staggerindex=\"odd\">";
    // Our art tiles, one of whose pictures is gone: the variant left is
    // the terrain's only one, and the terrain is there all the same.
    QTest::newRow("art without its picture")
        << head + "<tileset firstgid=\"1\" name=\"a\" tileheight=\"8\" tilecount=\"1\" columns=\"1\">"
                  "<image source=\"a.png\"/><tile id=\"0\"><properties><property name=\"hexmap:art\" "
                  "value=\"2:0\"/></properties></tile></tileset><tileset firstgid=\"2\" name=\"b\">"
                  "<tile id=\"0\"><properties><property name=\"hexmap:art\" value=\"2:1\"/></properties>"
                  "<image width=\"8\" height=\"14\" source=\"b.png\"/></tile></tileset>"
                  "<layer name=\"l\" width=\"2\" height=\"1\"><data encoding=\"csv\">1,2</data></layer></map>"
        << QStringLiteral("terrain 2 has 1 image");
    // A picture the height of a tile of odd height sits half a pixel off:
    // written on whole-pixel tiles, the offset stays exact.
    QTest::newRow("art half a pixel off")
        << head + "<tileset firstgid=\"1\" name=\"s\" tilewidth=\"8\" tileheight=\"10\" tilecount=\"1\" "
                  "columns=\"1\"><image source=\"s.png\" width=\"8\" height=\"10\"/></tileset>"
                  "<layer name=\"l\" width=\"2\" height=\"1\"><data encoding=\"csv\">1,1</data></layer></map>"
        << QStringLiteral("offset 0,0.5");
    // A tile past its tileset's picture shows no art; one past the most
    // tiles a tileset may have belongs to none.
    QTest::newRow("tiles past the picture")
        << head + "<tileset firstgid=\"1\" name=\"s\" tilewidth=\"8\" tileheight=\"11\" columns=\"2\">"
                  "<image source=\"s.png\" width=\"16\" height=\"11\"/></tileset>"
                  "<layer name=\"l\" width=\"2\" height=\"1\"><data encoding=\"csv\">5,2147489</data></layer></map>"
        << QStringLiteral("terrain 0 has 0 images");
    // A tileset of more tiles than the largest picture a file may name
    // holds: its last tiles show no art.
    QTest::newRow("tiles past the largest picture")
        << head + "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"24\" tileheight=\"20\" tilecount=\"267264\" "
                  "columns=\"1\"><image source=\"t.png\"/></tileset>"
                  "<layer name=\"l\" width=\"2\" height=\"1\"><data encoding=\"csv\">267264,0</data></layer></map>"
        << QStringLiteral("terrain 0 has 0 images");
    // Hex properties of each TMX type keep their type.
    QTest::newRow("hex properties of each type")
        << head + "<objectgroup name=\"hexmap cells\"><object id=\"1\" x=\"4\" y=\"5\"><properties>"
                  "<property name=\"column\" type=\"int\" value=\"2\"/>"
                  "<property name=\"row\" type=\"int\" value=\"1\"/>"
                  "<property name=\"data:c\" type=\"color\" value=\"#0000ff\"/>"
                  "<property name=\"data:f\" type=\"file\" value=\"notes.txt\"/>"
                  "<property name=\"data:m\" type=\"class\"><properties>"
                  "<property name=\"k\" type=\"color\" value=\"#ff0000\"/></properties></property>"
                  "</properties><point/></object></objectgroup></map>"
        << QStringLiteral("typed hex properties");
    // Our exact hex size, too large for any tile, is not taken.
    QTest::newRow("hex size past any tile")
        << QByteArray("<map orientation=\"hexagonal\" width=\"2\" height=\"1\" tilewidth=\"8\" "
                      "tileheight=\"11\" hexsidelength=\"5\" staggeraxis=\"y\" staggerindex=\"odd\"><properties>"
                      "<property name=\"hexmap:hexSize\" "
                      "value=\"13333333333333333333333333333333333333333333333330 12\"/></properties></map>")
        << QStringLiteral("the tiles' hex size");
    // A label font past what a font holds is left at the default.
    QTest::newRow("label font past its range")
        << QByteArray("<map orientation=\"hexagonal\" width=\"2\" height=\"1\" tilewidth=\"8\" "
                      "tileheight=\"11\" hexsidelength=\"5\" staggeraxis=\"y\" staggerindex=\"odd\"><properties>"
                      "<property name=\"hexmap:labelFont\" "
                      "value=\"Sans Serif,9,-1,5,400,0,0,0,0,0,0,0,4444444444444444444444440,0,0,1\"/>"
                      "</properties></map>")
        << QStringLiteral("the default label font");
    // A tile object whose tile has no picture covers its box.
    QTest::newRow("tile object without a picture")
        << head + "<tileset firstgid=\"1\" name=\"n\" tilewidth=\"8\" tileheight=\"11\"/>"
                  "<objectgroup name=\"o\"><object id=\"3\" gid=\"1\" x=\"2\" y=\"9\" width=\"4\" height=\"6\" "
                  "rotation=\"30\"/></objectgroup></map>"
        << QStringLiteral("object 3 is a rectangle");
}

// What the reader makes of odd files, the writer and reader give back equal
// (the fuzzer's rule, for the cases it found).
void TestTmxLayers::oddFilesComeBackEqual()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, check);
    // The buffer reads from text by pointer, so text has to outlive it. Read this way the map has
    // no folder, and picture sizes come from what the XML says.
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    const MapReadResult first = readTmx(buffer);
    QVERIFY2(first.ok(), qPrintable(first.errorString));
    const QVector<Terrain> terrains = first.map.terrains();
    if (check == QLatin1String("terrain 2 has 1 image")) {
        // Art "2:1" means terrain 2, so terrains 0 and 1 must exist below it to keep the number.
        // The cell checked last uses gid 1, whose own picture is the lost one, and still gets
        // terrain 2.
        QCOMPARE(terrains.size(), 3);
        QCOMPARE(terrains[2].images.size(), 1);
        QCOMPARE(terrains[2].images[0].image.fileName, QStringLiteral("b.png"));
        QCOMPARE(first.map.cell(QPoint(1, 1)).terrain, 2);
    } else if (check == QLatin1String("offset 0,0.5")) {
        QCOMPARE(terrains.size(), 1);
        // Tile and picture share the bottom edge: the centre of the picture is 10 / 2 = 5 above it
        // and that of the cell 11 / 2 = 5.5, so the picture sits 0.5 lower.
        QCOMPARE(terrains[0].images[0].offset, QPointF(0, 0.5));
    } else if (check == QLatin1String("terrain 0 has 0 images")) {
        QCOMPARE(terrains.size(), 1);
        // Two rows come here. A 16 x 11 picture holds two tiles of 8 x 11, so gid 5 is past it; in
        // the other, 267264 tiles of height 20 in one column would need a picture 5345280 pixels
        // high.
        QVERIFY(terrains[0].images.isEmpty());
        // The second cell is empty in both rows, once for a gid outside the tileset's range and
        // once for gid 0.
        QCOMPARE(first.map.cell(QPoint(2, 1)), Cell());
    } else if (check == QLatin1String("typed hex properties")) {
        // The object's point (4, 5) lies in hex (1, 1), but its column and row properties say (2,
        // 1), and they decide. The "data:" before each name is taken off.
        const QVariantMap properties = first.map.hexProperties(QPoint(2, 1));
        QCOMPARE(properties.value(QStringLiteral("c")), QVariant(QColor(0, 0, 255)));
        QCOMPARE(properties.value(QStringLiteral("f")), QVariant(QUrl(QStringLiteral("notes.txt"))));
        QCOMPARE(properties.value(QStringLiteral("m")).toMap().value(QStringLiteral("k")),
                 QVariant(QColor(255, 0, 0)));
    } else if (check == QLatin1String("the default label font")) {
        QCOMPARE(first.map.style().labelFont, MapStyle().labelFont);
    } else if (check == QLatin1String("the tiles' hex size")) {
        // Had the property been taken, the height would be the 12 it names; one taken from tiles
        // 11 pixels high is below that.
        QVERIFY(first.map.layout().size().height() < 12);
    } else {
        // Reached by the row "object 3 is a rectangle". The object keeps its id and its box of 4 x
        // 6, though the tile it names has nothing to draw.
        QCOMPARE(first.map.object(3).shape, MapObject::Shape::Rectangle);
        QCOMPARE(first.map.object(3).size, QSizeF(4, 6));
    }
    const TmxOutput output = mapToTmx(first.map, TmxWriteOptions(), QStringLiteral("tiles.png"));
    QVERIFY2(output.errorString.isEmpty(), qPrintable(output.errorString));
    // QBuffer needs a pointer to a QByteArray it may change, and output is const, so the bytes are
    // copied to a variable that lives as long as the buffer.
    QByteArray written = output.xml;
    QBuffer again(&written);
    again.open(QIODevice::ReadOnly);
    const MapReadResult back = readTmx(again);
    QVERIFY2(back.ok(), qPrintable(back.errorString));
    // Compared with the first reading and not with the odd text: what the reader dropped or mended
    // at first may stay so, but a second pass must change nothing more.
    const QString difference = mapDifference(back.map, first.map);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Makes the application object before the tests run, which the fonts and pictures used here need.
// The moc file is included below because a class with Q_OBJECT is defined in this source file, not
// in a header.
QTEST_MAIN(TestTmxLayers)
#include "tst_tmxlayers.moc"
