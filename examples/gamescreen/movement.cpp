// SPDX-License-Identifier: MIT
#include "movement.h"

#include <hexmap/hexalgorithms.h>

#include "islandmap.h"

using namespace HexMap;

double enterCost(const Map &map, QPoint columnRow)
{
    const int terrain = map.cell(columnRow).terrain;
    const QVector<Terrain> terrains = map.terrains();
    return terrain >= 0 && terrain < terrains.size() ? terrains.at(terrain).movementCost : 1.0;
}

namespace {

PathResult pathOnGrid(const Map &map, QPoint from, QPoint to)
{
    const HexGrid grid = map.grid();
    const StepCost stepCost = [&map, &grid](Hex, Hex next) {
        return enterCost(map, grid.toColumnRow(next));
    };
    return findPath(grid, grid.toHex(from), grid.toHex(to), stepCost);
}

} // namespace

QVector<QPoint> cheapestPath(const Map &map, QPoint from, QPoint to, double *cost)
{
    const PathResult path = pathOnGrid(map, from, to);
    if (cost)
        *cost = path.cost;
    const HexGrid grid = map.grid();
    QVector<QPoint> columnRows;
    for (const Hex hex : path.hexes)
        columnRows << grid.toColumnRow(hex);
    return columnRows;
}

QVector<QPoint> reachableHexes(const Map &map, QPoint from, double points)
{
    const HexGrid grid = map.grid();
    QVector<QPoint> reachable;
    // No step costs less than 1, so nothing lies beyond points steps.
    for (const Hex hex : range(grid.toHex(from), int(points), grid)) {
        const PathResult path = pathOnGrid(map, from, grid.toColumnRow(hex));
        if (path.found() && path.cost <= points)
            reachable << grid.toColumnRow(hex);
    }
    return reachable;
}

QPoint findScout(const Map &map)
{
    QPoint scout;
    map.forEachCell([&scout](QPoint columnRow, const Cell &cell) {
        if (cell.value == scoutValue)
            scout = columnRow;
    });
    return scout;
}
