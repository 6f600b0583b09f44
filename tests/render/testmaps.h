// SPDX-License-Identifier: MIT
#pragma once

// Maps with a bit of everything the renderer draws: fills, terrain, side
// features, label overrides, on layouts of both orientations.

#include <QColor>

#include "hexmap/map.h"

namespace TestMaps {

/// A map of columns x rows on layout with labels, fills every few hexes,
/// a terrain, a label override, and rivers, roads and borders, some of
/// them on the grid's edge.
inline HexMap::Map busyMap(const HexMap::HexLayout &layout, int columns = 9, int rows = 7)
{
    using namespace HexMap;
    Map map(columns, rows, layout);
    MapStyle style = map.style();
    style.showLabels = true;
    map.setStyle(style);
    map.setTerrains({Terrain{QStringLiteral("forest"), QColor(0x20, 0x70, 0x30), 2.0}});
    const QColor fills[] = {QColor(0xc0, 0x40, 0x40), QColor(0x40, 0x60, 0xc0),
                            QColor(0xd0, 0xc0, 0x50)};
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            Cell cell;
            if ((column * 3 + row) % 5 == 0)
                cell.fill = fills[(column + row) % 3];
            else if ((column + row * 2) % 7 == 0)
                cell.terrain = 0;
            if (!cell.isEmpty())
                map.setCell({column, row}, cell);
        }
    }
    Cell named = map.cell({2, 2});
    named.label = QStringLiteral("Castle Rock");
    map.setCell({2, 2}, named);
    for (int direction = 0; direction < 6; ++direction) {
        map.setSideFeature({4, 3}, direction, SideFeature::Road, true);
        map.setSideFeature({6, 4}, direction, SideFeature::River, direction % 2 == 0);
        map.setSideFeature({1, 1}, direction, SideFeature::Border, true);
        map.setSideFeature({columns, rows}, direction, SideFeature::River, true);
    }
    return map;
}

} // namespace TestMaps
