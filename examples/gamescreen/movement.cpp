// SPDX-License-Identifier: MIT
#include "movement.h"

#include <hexmap/hexalgorithms.h>

#include "islandmap.h"

using namespace HexMap;

double enterCost(const Map &map, QPoint columnRow)
{
    // A step cost is asked for with two hexes. Giving the same hex as start and end yields the
    // price of entering it without needing a neighbour.
    const Hex hex = map.grid().toHex(columnRow);
    return map.stepCost()(hex, hex);
}

QVector<QPoint> cheapestPath(const Map &map, QPoint from, QPoint to, double *cost)
{
    const PathResult path = findPath(map.grid(), from, to, map.stepCost());
    if (cost)
        *cost = path.cost;
    return map.grid().toColumnRows(path.hexes);
}

QVector<QPoint> reachableHexes(const Map &map, QPoint from, double points)
{
    QVector<QPoint> columnRows;
    for (const ReachedHex &reached : reachable(map.grid(), from, points, map.stepCost()))
        columnRows << reached.columnRow;
    return columnRows;
}

QPoint findScout(const Map &map)
{
    // A point left as it is means no scout. Should several cells hold scoutValue, the one visited
    // last wins.
    QPoint scout;
    map.forEachCell([&scout](QPoint columnRow, const Cell &cell) {
        if (cell.value == scoutValue)
            scout = columnRow;
    });
    return scout;
}
