// SPDX-License-Identifier: MIT
#include "terrainmap.h"

#include <cmath>

using namespace HexMap;

namespace {

// A few waves of different lengths summed: hills and valleys that look
// natural enough, the same every run.
double height(int column, int row)
{
    // 6.2832 is about two pi, so 500 hexes make one full turn and sin(x * 2.0) runs through two
    // waves across them. The weights add up to 2.05, which bounds the height on both sides of
    // zero.
    const double x = column / 500.0 * 6.2832;
    const double y = row / 500.0 * 6.2832;
    return std::sin(x * 2.0 + 1.3) * std::cos(y * 1.7) + 0.6 * std::sin(x * 5.3 + y * 3.1)
        + 0.3 * std::cos(x * 11.0 - y * 9.0) + 0.15 * std::sin(x * 23.0 + y * 19.0);
}

} // namespace

Map terrainMap(int columns, int rows)
{
    Map map(columns, rows, HexLayout::classic(30));
    map.setTerrains({
        {QStringLiteral("Sea"), QColor(0x3a, 0x6e, 0xa5), -1},
        {QStringLiteral("Plains"), QColor(0xb5, 0xc9, 0x6a), 1},
        {QStringLiteral("Forest"), QColor(0x3f, 0x7d, 0x3a), 2},
        {QStringLiteral("Hills"), QColor(0xa8, 0x8d, 0x5b), 3},
        {QStringLiteral("Mountains"), QColor(0xd8, 0xd2, 0xc8), 5},
    });
    MapStyle style = map.style();
    style.showLabels = true;
    style.labelFormat = QStringLiteral("{col}.{row}");
    style.labelFont.setPixelSize(9);
    style.bevel = false;
    map.setStyle(style);

    const double limits[] = {-0.3, 0.5, 1.2, 1.8}; // sea, plains, forest, hills
    Cell cell;
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const double h = height(column, row);
            // The search starts at the top band and steps down while the height lies under the
            // band's lower limit. A height of 0.7 is below 1.8 and 1.2 but not 0.5, so it stops at
            // 2, Forest. The test for terrain > 0 comes first and keeps the index from going
            // negative.
            int terrain = 4;
            while (terrain > 0 && h < limits[terrain - 1])
                --terrain;
            cell.terrain = terrain;
            map.setCell(QPoint(column, row), cell);
        }
    }
    return map;
}
