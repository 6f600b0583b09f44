// SPDX-License-Identifier: MIT
#include "editorlook.h"

#include <QSet>

#include "newmapstyle.h"

#include <algorithm>

namespace HexMap::Editor {

// Dresses a map in the style a new map of its size would have and, if it has no terrains, builds a
// palette from its cell fills. The fills are gathered with their places, sorted, and turned into
// one terrain for each new colour until the limit is reached. withEditorLook works on its own copy
// of the map and returns it.
QVector<Terrain> paletteFromColours(const Map &map)
{
    QVector<QPair<QPoint, QRgb>> shown;
    map.forEachCell([&](QPoint columnRow, const Cell &cell) {
        if (cell.fill.isValid())
            shown.append({columnRow, cell.fill.rgba()});
    });
    // Row by row, so the palette does not depend on how cells are stored.
    std::sort(shown.begin(), shown.end(), [](const auto &a, const auto &b) {
        // Row before column: the hex at column 5, row 1 comes before the one at column 1, row 2.
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    QVector<Terrain> palette;
    QSet<QRgb> seen;
    for (const auto &[columnRow, rgba] : shown) {
        if (palette.size() == maximumPaletteColours)
            break;
        if (seen.contains(rgba))
            continue;
        seen.insert(rgba);
        const QColor colour = QColor::fromRgba(rgba);
        // The alpha is part of the name only when the colour is not opaque, so two fills that
        // differ just in alpha get different names.
        palette.append(Terrain{colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb),
                               colour, 1.0});
    }
    return palette;
}

MapStyle editorStyleFor(const Map &map)
{
    // As a new map of that size and hex would start.
    const QSizeF size = map.layout().size();
    // Taken along the axis that runs through two corners: across for flat-top hexes, upright for
    // the others.
    const qreal radius = map.layout().orientation() == Orientation::FlatTop ? size.width() : size.height();
    return newMapStyle(map.columns(), map.rows(), radius);
}

Map withEditorLook(Map map)
{
    map.setStyle(editorStyleFor(map));
    // A palette the map brought along is kept.
    if (map.terrains().isEmpty())
        map.setTerrains(paletteFromColours(map));
    return map;
}

} // namespace HexMap::Editor
