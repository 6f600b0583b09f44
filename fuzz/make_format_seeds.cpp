// SPDX-License-Identifier: MIT
// Writes seed files for the TMX and HexJSON fuzzers: maps of each stagger
// and layout as the writers make them, in each TMX data encoding, a map
// with layers of every kind and items as the TMX writer makes it, and a few
// foreign shapes (an infinite map, a tileset with a picture, XML tiles,
// object, image and nested group layers).
//
//   make-format-seeds TMX_FOLDER HEXJSON_FOLDER

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <hexmap/hexjsonformat.h>
#include <hexmap/map.h>
#include <hexmap/tmxformat.h>

#include "formats/maptotmx.h"

using namespace HexMap;

namespace {

// Replaces a file of the same name. A missing folder gives false, as does a short write; main
// gathers the results and carries on with the other seeds.
bool save(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Basis of the four written maps and of layered(), which relies on the two terrains and the single
// cell layer made here for its own indexes.
Map sample(Orientation orientation, Stagger stagger)
{
    // The longer side runs from corner to corner: across for flat-top hexes, down for pointy-top
    // ones. 12 to 10 is 1.2, close to but not the 1.155 of a regular hex, so width and height both
    // have to be carried.
    const QSizeF size = orientation == Orientation::FlatTop ? QSizeF(12, 10) : QSizeF(10, 12);
    Map map(4, 3, HexLayout(orientation, stagger, size));
    map.setTerrains({{QStringLiteral("grass"), Qt::green, 1}, {QStringLiteral("sea"), Qt::blue, -1}});
    // Cells are filled by position: fill, terrain index, value, three side masks, label. Keep to
    // the field order, since swapped numbers would still compile. This cell has terrain 0 and
    // nothing else, which tells index 0 apart from the -1, no terrain, of the yellow cell.
    map.setCell(QPoint(1, 1), Cell{QColor(), 0, 0, 0, 0, 0, QString()});
    map.setCell(QPoint(2, 1), Cell{Qt::red, 1, 7, hexSide(0), 0, hexSide(2), QStringLiteral("x")});
    map.setCell(QPoint(4, 3), Cell{Qt::yellow, -1, 0, 0, allHexSides, 0, QString()});
    // No cell is set at (3, 2), so the properties stand alone on their hex. The HexJSON fuzz
    // target aborts if a hex with properties comes out of the reader without an "id".
    map.setHexProperties(QPoint(3, 2), {{QStringLiteral("id"), QStringLiteral("E1")}, {QStringLiteral("n"), 3}});
    return map;
}

// Layers of every kind, with items of every kind.
Map layered()
{
    Map map = sample(Orientation::PointyTop, Stagger::StaggerOdd);
    Terrain art(QStringLiteral("art"), Qt::darkGreen);
    // One image is cut from a rectangle, the other has a null rectangle, a greater height (30
    // against 24) and an offset.
    art.images = {TerrainImage{TileImage{QStringLiteral("a.png"), QRect(1, 1, 20, 24)}, QSizeF(20, 24), QPointF()},
                  TerrainImage{TileImage{QStringLiteral("b.png"), QRect()}, QSizeF(20, 30), QPointF(0, -3)}};
    // setTerrains() takes the whole list, so the first two are passed again in their old order;
    // the cells from sample() refer to them as 0 and 1. The new terrain becomes 2, the index used
    // in the upper layer below.
    map.setTerrains({map.terrains()[0], map.terrains()[1], art});
    CellLayer upper(QStringLiteral("upper"));
    upper.setGroupPath({QStringLiteral("g"), QStringLiteral("h")});
    upper.setOpacity(0.5);
    // Layers go in at fixed indexes from 1 up, above the sample's own layer at 0. Each setCell()
    // or addItem() below must name the index its layer was inserted at.
    map.insertLayer(1, upper);
    map.setCell(1, QPoint(2, 2), Cell{QColor(), 2, 0, 0, 0, 0, QStringLiteral("u")});
    map.insertLayer(2, SymbolLayer(QStringLiteral("s")));
    map.addItem(2, SymbolItem{0, MapPosition::atHex(QPoint(1, 2)), QStringLiteral("hexmap:trees"), 1.5, 10, Qt::red});
    map.insertLayer(3, TextLayer(QStringLiteral("t")));
    TextItem text;
    text.position = MapPosition::atPoint(QPointF(5.5, 6.25));
    text.text = QStringLiteral("Vale");
    text.rotation = 15;
    text.path = QPolygonF(QVector<QPointF>{{0, 0}, {10, 2}});
    map.addItem(3, text);
    // The second text keeps the path and rotation of the first and differs by its box.
    text.box = QSizeF(30, 12);
    map.addItem(3, text);
    map.insertLayer(4, ObjectLayer(QStringLiteral("o")));
    MapObject object;
    object.position = MapPosition::atPoint(QPointF(10, 12));
    object.shape = MapObject::Shape::Rectangle;
    object.size = QSizeF(8, 4);
    object.rotation = 30;
    // A number, a colour and a nested map holding a bool, so the writer meets both plain and
    // structured values.
    object.properties = {{QStringLiteral("n"), 2}, {QStringLiteral("c"), QColor(Qt::blue)},
                         {QStringLiteral("m"), QVariantMap{{QStringLiteral("k"), true}}}};
    map.addItem(4, object);
    // The same object is changed and added again, so earlier settings carry over: the tile keeps
    // the 8 by 4 size, the rotation of 30 and the properties, and the polygon after it keeps the
    // image too. The image is the same cut of a.png that the terrain uses.
    object.shape = MapObject::Shape::Tile;
    object.image = TileImage{QStringLiteral("a.png"), QRect(1, 1, 20, 24)};
    map.addItem(4, object);
    object.shape = MapObject::Shape::Polygon;
    object.polygon = QPolygonF(QVector<QPointF>{{0, 0}, {4, 0}, {4, 3}});
    map.addItem(4, object);
    return map;
}

} // namespace

int main(int argc, char *argv[])
{
    // The TMX writer paints its tileset, which takes a GUI application; setting the platform
    // before constructing it removes the need for a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const QString tmx = QString::fromLocal8Bit(argv[1]);
    const QString hexjson = QString::fromLocal8Bit(argv[2]);
    // The results can be ignored here: a folder that could not be made shows up as failed saves.
    QDir().mkpath(tmx);
    QDir().mkpath(hexjson);
    bool ok = true;
    int n = 0;
    using E = TmxWriteOptions::Encoding;
    // n runs 0 flat-top odd, 1 flat-top even, 2 pointy-top odd, 3 pointy-top even, and numbers the
    // files in both folders.
    for (Orientation orientation : {Orientation::FlatTop, Orientation::PointyTop})
        for (Stagger stagger : {Stagger::StaggerOdd, Stagger::StaggerEven}) {
            const Map map = sample(orientation, stagger);
            TmxWriteOptions options;
            // Gives each of the four maps its own encoding; the cast relies on the enumerators
            // having the values 0 to 3.
            options.encoding = E(n % 4);
            ok &= save(tmx, QStringLiteral("written-%1.tmx").arg(n),
                       mapToTmx(map, options, QStringLiteral("t.png")).xml);
            HexJsonOptions rows;
            // n is odd just for the even stagger, so those maps are written with rows up and the
            // odd-stagger ones with rows down.
            rows.rows = n % 2 ? HexJsonOptions::Rows::Up : HexJsonOptions::Rows::Down;
            ok &= save(hexjson, QStringLiteral("written-%1.hexjson").arg(n), writeHexJson(map, rows));
            ++n;
        }
    ok &= save(tmx, QStringLiteral("layered.tmx"),
               mapToTmx(layered(), TmxWriteOptions(), QStringLiteral("t.png")).xml);
    // The numbers have to agree. The first sheet is 1 + 28 + 2 + 28 + 1 = 60 wide and 1 + 32 + 1 =
    // 34 high, and its two tiles take gids 1 and 2, so the next tileset starts at 3. 2147483649 is
    // 2^31 + 1, gid 1 with the horizontal flip bit; the tile object uses gid 3 the same way.
    // Object ids are unique across the layers, and the property of type object points at id 3, the
    // ellipse. A tile element without a gid is an empty cell.
    ok &= save(tmx, QStringLiteral("groups.tmx"),
               "<map orientation=\"hexagonal\" width=\"2\" height=\"2\" tilewidth=\"28\" tileheight=\"32\" "
               "hexsidelength=\"16\" staggeraxis=\"y\" staggerindex=\"odd\"><tileset firstgid=\"1\" "
               "name=\"l\" tilewidth=\"28\" tilecount=\"2\" tileheight=\"32\" spacing=\"2\" margin=\"1\" "
               "columns=\"2\"><image source=\"l.png\" width=\"60\" height=\"34\"/></tileset>"
               "<tileset firstgid=\"3\" name=\"c\"><tileoffset x=\"2\" y=\"-3\"/><tile id=\"0\" x=\"1\" y=\"2\" "
               "width=\"5\" height=\"6\"><properties><property name=\"hexmap-symbol\" value=\"a:b\"/>"
               "</properties><image width=\"20\" height=\"40\" source=\"t.png\"/></tile></tileset>"
               "<imagelayer name=\"b\" offsetx=\"-1\" opacity=\"0.5\" repeatx=\"1\"><image source=\"b.png\"/>"
               "</imagelayer><layer name=\"g\" width=\"2\" height=\"2\" locked=\"1\"><data encoding=\"csv\">"
               "1,2,2147483649,0</data></layer><group name=\"u\" opacity=\"0.5\" offsetx=\"3\" tintcolor=\"#f00\">"
               "<properties><property name=\"p\" value=\"q\"/></properties>"
               "<layer name=\"t\" width=\"2\" height=\"2\" opacity=\"0.8\"><data><tile/><tile gid=\"3\"/>"
               "<tile/><tile/></data></layer><group name=\"i\" visible=\"0\"><objectgroup name=\"s\">"
               "<object id=\"7\" x=\"5\" y=\"4\"><point/></object></objectgroup></group></group>"
               "<objectgroup name=\"p\" offsetx=\"1\"><properties><property name=\"hexmap-kind\" value=\"text\"/>"
               "</properties><object id=\"1\" name=\"w\" type=\"k\" x=\"2\" y=\"3\"><properties>"
               "<property name=\"f\" type=\"float\" value=\"1.5\"/><property name=\"o\" type=\"object\" value=\"3\"/>"
               "<property name=\"u\" type=\"file\" value=\"x.txt\"/><property name=\"c\" type=\"class\">"
               "<properties><property name=\"n\" type=\"int\" value=\"4\"/></properties></property></properties>"
               "<point/></object><object id=\"2\" x=\"3\" y=\"2\" width=\"4\" height=\"2\" rotation=\"30\"/>"
               "<object id=\"3\" x=\"6\" y=\"5\" width=\"2\" height=\"1\"><ellipse/></object>"
               "<object id=\"4\" x=\"1\" y=\"6\" rotation=\"90\"><polygon points=\"0,0 2,0 2,1\"/></object>"
               "<object id=\"5\" x=\"5\" y=\"5\"><polyline points=\"0,0 3,1.5\"/></object>"
               "<object id=\"6\" gid=\"2147483651\" x=\"7\" y=\"9\" width=\"2\" height=\"4\" rotation=\"-15\"/>"
               "<object id=\"8\" x=\"4\" y=\"7\" width=\"6\" height=\"2\"><text fontfamily=\"Serif\" "
               "pixelsize=\"12\" wrap=\"1\" color=\"#ff802010\" bold=\"1\" halign=\"center\" "
               "valign=\"bottom\">Mill</text></object><object id=\"9\" x=\"8\" y=\"1\" visible=\"0\" "
               "template=\"t.tx\"><text>N</text></object><object id=\"10\" type=\"hexmap-symbol\" x=\"1\" "
               "y=\"1\"><properties><property name=\"symbol\" value=\"s:t\"/></properties><point/></object>"
               "</objectgroup></map>");
    // The map gives no width or height, so its extent has to come from the chunk, which covers
    // columns -3 and -2 and rows 2 and 3. Column -3 is odd: moving it to 0 changes which columns
    // count as staggered. 2147483650 is gid 2 flipped, and layer h has no data at all.
    ok &= save(tmx, QStringLiteral("infinite.tmx"),
               "<map orientation=\"hexagonal\" tilewidth=\"32\" tileheight=\"28\" hexsidelength=\"16\" "
               "staggeraxis=\"x\" staggerindex=\"odd\" infinite=\"1\"><tileset firstgid=\"1\" "
               "name=\"n\" tilecount=\"3\"/><layer name=\"g\"><data encoding=\"csv\"><chunk x=\"-3\" "
               "y=\"2\" width=\"2\" height=\"2\">1,0,2147483650,2</chunk></data></layer>"
               "<layer name=\"h\"/></map>");
    // Leaves out the stagger attributes and has a doctype, and one property holds its value as
    // text with a line break instead of an attribute. The object at (4, 4) sits in the middle of
    // an 8 by 8 tile at the origin. Once unescaped, the json:k value reads [1,{"a":null}].
    ok &= save(tmx, QStringLiteral("xmltiles.tmx"),
               "<?xml version=\"1.0\"?>\n<!DOCTYPE map SYSTEM \"map.dtd\">\n<map orientation=\"hexagonal\" "
               "width=\"2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\" hexsidelength=\"4\">"
               "<properties><property name=\"p\">multi\nline</property></properties>"
               "<tileset firstgid=\"1\" name=\"s\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"1\" "
               "columns=\"1\"><image source=\"s.png\"/><tile id=\"0\" type=\"T\"/></tileset>"
               "<imagelayer name=\"i\" offsetx=\"2\"><image source=\"p.png\"/></imagelayer>"
               "<layer name=\"l\" width=\"2\" height=\"1\"><data><tile gid=\"1\"/><tile/></data></layer>"
               "<objectgroup name=\"hexmap cells\"><object id=\"1\" name=\"a\" x=\"4\" y=\"4\">"
               "<properties><property name=\"value\" type=\"int\" value=\"3\"/>"
               "<property name=\"json:k\" value=\"[1,{&quot;a&quot;:null}]\"/></properties></object>"
               "</objectgroup></map>");
    // Hexes a and c share q -3, r 5, so the reader meets a duplicate position as well as negative
    // coordinates. Hex b gives its numbers as strings and has an id that differs from its key.
    ok &= save(hexjson, QStringLiteral("foreign.hexjson"),
               R"({"layout":"even-q","x":1,"hexes":{"a":{"q":-3,"r":5,"colour":"#123456","t":[1,{"b":null}]},)"
               R"("b":{"q":"-2","r":"5","id":"other"},"c":{"q":-3,"r":5}}})");
    return ok ? 0 : 1;
}
