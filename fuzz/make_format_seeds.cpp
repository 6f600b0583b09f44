// SPDX-License-Identifier: MIT
// Writes seed files for the TMX and HexJSON fuzzers: maps of each stagger
// and layout as the writers make them, in each TMX data encoding, and a few
// foreign shapes (an infinite map, a tileset with a picture, XML tiles).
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

bool save(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

Map sample(Orientation orientation, Stagger stagger)
{
    const QSizeF size = orientation == Orientation::FlatTop ? QSizeF(12, 10) : QSizeF(10, 12);
    Map map(4, 3, HexLayout(orientation, stagger, size));
    map.setTerrains({{QStringLiteral("grass"), Qt::green, 1}, {QStringLiteral("sea"), Qt::blue, -1}});
    map.setCell(QPoint(1, 1), Cell{QColor(), 0, 0, 0, 0, 0, QString()});
    map.setCell(QPoint(2, 1), Cell{Qt::red, 1, 7, hexSide(0), 0, hexSide(2), QStringLiteral("x")});
    map.setCell(QPoint(4, 3), Cell{Qt::yellow, -1, 0, 0, allHexSides, 0, QString()});
    map.setHexProperties(QPoint(3, 2), {{QStringLiteral("id"), QStringLiteral("E1")}, {QStringLiteral("n"), 3}});
    return map;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const QString tmx = QString::fromLocal8Bit(argv[1]);
    const QString hexjson = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(tmx);
    QDir().mkpath(hexjson);
    bool ok = true;
    int n = 0;
    using E = TmxWriteOptions::Encoding;
    for (Orientation orientation : {Orientation::FlatTop, Orientation::PointyTop})
        for (Stagger stagger : {Stagger::StaggerOdd, Stagger::StaggerEven}) {
            const Map map = sample(orientation, stagger);
            TmxWriteOptions options;
            options.encoding = E(n % 4);
            ok &= save(tmx, QStringLiteral("written-%1.tmx").arg(n),
                       mapToTmx(map, options, QStringLiteral("t.png")).xml);
            HexJsonOptions rows;
            rows.rows = n % 2 ? HexJsonOptions::Rows::Up : HexJsonOptions::Rows::Down;
            ok &= save(hexjson, QStringLiteral("written-%1.hexjson").arg(n), writeHexJson(map, rows));
            ++n;
        }
    ok &= save(tmx, QStringLiteral("infinite.tmx"),
               "<map orientation=\"hexagonal\" tilewidth=\"32\" tileheight=\"28\" hexsidelength=\"16\" "
               "staggeraxis=\"x\" staggerindex=\"odd\" infinite=\"1\"><tileset firstgid=\"1\" "
               "name=\"n\" tilecount=\"3\"/><layer name=\"g\"><data encoding=\"csv\"><chunk x=\"-3\" "
               "y=\"2\" width=\"2\" height=\"2\">1,0,2147483650,2</chunk></data></layer>"
               "<layer name=\"h\"/></map>");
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
    ok &= save(hexjson, QStringLiteral("foreign.hexjson"),
               R"({"layout":"even-q","x":1,"hexes":{"a":{"q":-3,"r":5,"colour":"#123456","t":[1,{"b":null}]},)"
               R"("b":{"q":"-2","r":"5","id":"other"},"c":{"q":-3,"r":5}}})");
    return ok ? 0 : 1;
}
