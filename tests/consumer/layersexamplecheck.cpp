// SPDX-License-Identifier: MIT
// Checks the two files the program of docs/layers.md writes: its PNG shows
// a map, and its .hexmap reads back into the four layers the page describes,
// with the items where the program put them, and draws the same picture.
//
//   hexmap-layers-example-check MAP.png MAP.hexmap
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <cstdio>

#include <hexmap/documentformat.h>
#include <hexmap/maprenderer.h>

using namespace HexMap;

namespace {

int failures = 0;

// Counts a failure and goes on, so one run can report several. main later uses the count to decide
// whether the detailed checks may run, and for the exit status.
void expect(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "hexmap-layers-example-check: %s\n", what);
        ++failures;
    }
}

// Needs an image with at least one pixel, as it reads (0, 0) first; main does not call it for a
// null image.
bool hasSeveralColours(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

// The only item of an item layer, as its kind; id 0 when there is not
// exactly one.
ItemId onlyItem(const Map &map, int index)
{
    const ItemLayer layer(map.layer(index));
    // The order matters: first() is reached only when the layer has its one item.
    return layer.isValid() && layer.itemCount() == 1 ? layer.ids().first() : 0;
}

void checkTerrainArt(const Map &map)
{
    int trees = -1;
    const QVector<Terrain> terrains = map.terrains();
    // A terrain matches by its symbol or by having images of its own. A later match replaces an
    // earlier one, so the scan of the cells looks for the last such terrain only.
    for (int i = 0; i < terrains.size(); ++i)
        if (terrains[i].symbol == QLatin1String("hexmap:trees") || !terrains[i].images.isEmpty())
            trees = i;
    expect(trees >= 0, "no terrain has trees for its art");
    bool used = false;
    map.forEachCell([&](QPoint, const Cell &cell) { used = used || cell.terrain == trees; });
    expect(used, "no hex has the terrain with trees");
}

void checkRiver(const Map &map, const TextItem &name)
{
    int riverSides = 0;
    map.forEachCell([&](QPoint, const Cell &cell) {
        // rivers is tested one bit per side. A side marked in both hexes it borders counts twice,
        // which makes no difference, as only zero or more than zero matters.
        for (int side = 0; side < 6; ++side)
            riverSides += (cell.rivers & hexSide(side)) != 0;
    });
    expect(riverSides > 0, "no hex has a river side");
    expect(!name.text.isEmpty(), "the text item has no text");
    expect(name.path.size() >= 2, "the text item runs along no path");
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: hexmap-layers-example-check MAP.png MAP.hexmap\n");
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    expect(!picture.isNull(), "the PNG does not decode");
    // A null picture passes here, since the line above has already counted it.
    expect(picture.isNull() || hasSeveralColours(picture), "the PNG is all one colour");

    const MapReadResult read = readMapFile(QString::fromLocal8Bit(argv[2]));
    expect(read.ok(), "the .hexmap does not read back");
    const Map &map = read.map;
    const QVector<LayerKind> kinds{LayerKind::Cells, LayerKind::Symbols, LayerKind::Text, LayerKind::Objects};
    expect(map.layerCount() == kinds.size(), "the map does not have four layers");
    // Both limits are needed: a map with fewer layers than expected must not be indexed past its
    // end.
    for (int i = 0; i < kinds.size() && i < map.layerCount(); ++i)
        expect(map.layer(i).kind() == kinds[i], "the layers are not cells, symbols, text, objects");
    // The checks below take layers 1, 2 and 3 by index and rely on their kinds, and the comparison
    // needs a decoded picture, so they run only when everything so far held.
    if (failures == 0) {
        checkTerrainArt(map);
        const SymbolItem town = map.symbolItem(onlyItem(map, 1));
        expect(town.symbol == QLatin1String("hexmap:town")
                   && town.position == MapPosition::atHex(QPoint(3, 3)),
               "the symbol layer does not hold one town in hex (3, 3)");
        checkRiver(map, map.textItem(onlyItem(map, 2)));
        const MapObject unit = map.object(onlyItem(map, 3));
        expect(unit.id != 0 && unit.position == MapPosition::atHex(QPoint(5, 5))
                   && unit.symbol.startsWith(QLatin1String("hexmap:unit-")),
               "the object layer does not hold one unit in hex (5, 5)");
        // What the file keeps draws what the program drew.
        const QImage again = MapRenderer().renderImage(map, map.boundingRect());
        // QImage does not treat images of different formats as equal, so both are brought to one
        // format, leaving size and pixels to decide.
        expect(again.convertToFormat(QImage::Format_ARGB32) == picture.convertToFormat(QImage::Format_ARGB32),
               "the map read back draws another picture than the PNG");
    }
    std::printf("hexmap-layers-example-check: %s\n", failures == 0 ? "ok" : "wrong files");
    // 1 means wrong files, as against 2 for wrong arguments.
    return failures == 0 ? 0 : 1;
}
