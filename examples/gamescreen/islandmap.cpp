// SPDX-License-Identifier: MIT
#include "islandmap.h"

#include <cstring>
#include <iterator>

using namespace HexMap;

namespace {

// One character a hex, a line a row: ~ sea, . grass, f forest, h hills,
// M mountains; S is the scout, on grass.
const char *const rows[] = {
    "~~~~~~~~~~~~~~~~~~",
    "~~~~~..ff~~~~~~~~~",
    "~~~~..fffhh..~~~~~",
    "~~~...ffhhMMh..~~~",
    "~~..ff.fhMMMhf..~~",
    "~~.S..ff.hhMh.f.~~",
    "~~~....f..hh..ff.~",
    "~~~~..~~...ff...~~",
    "~~~~~~~~~..f..~~~~",
    "~~~~~~~~~~~~~~~~~~",
};

int terrainOf(char c)
{
    switch (c) {
    case '.':
    case 'S':
        return 0;
    case 'f':
        return 1;
    case 'h':
        return 2;
    case 'M':
        return 3;
    default:
        return 4;
    }
}

} // namespace

Map islandMap()
{
    const int rowCount = int(std::size(rows));
    const int columnCount = int(std::strlen(rows[0]));
    Map map(columnCount, rowCount, HexLayout::classic(30));
    // The costs of entering a hex; a negative one cannot be entered.
    map.setTerrains({
        {QStringLiteral("Grass"), QColor(0xb5, 0xc9, 0x6a), 1},
        {QStringLiteral("Forest"), QColor(0x4f, 0x8d, 0x4a), 2},
        {QStringLiteral("Hills"), QColor(0xb8, 0x9d, 0x6b), 3},
        {QStringLiteral("Mountains"), QColor(0xd8, 0xd2, 0xc8), -1},
        {QStringLiteral("Sea"), QColor(0x4a, 0x7e, 0xb5), -1},
    });
    MapStyle style = map.style();
    style.bevel = false;
    style.showLabels = false;
    style.lineColor = QColor(0x40, 0x40, 0x40);
    style.backgroundColor = QColor(0x2c, 0x4f, 0x7a);
    map.setStyle(style);

    for (int row = 1; row <= rowCount; ++row) {
        for (int column = 1; column <= columnCount; ++column) {
            const char c = rows[row - 1][column - 1];
            Cell cell;
            cell.terrain = terrainOf(c);
            cell.value = c == 'S' ? scoutValue : 0;
            map.setCell(QPoint(column, row), cell);
        }
    }
    return map;
}
