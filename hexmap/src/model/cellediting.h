// SPDX-License-Identifier: MIT
#pragma once

// Small steps on cells that Map and the document's commands share.

#include <QPoint>
#include <QSize>

#include "hexmap/cell.h"
#include "hexmap/hexlayout.h"
#include "hexmap/map.h"

namespace HexMap {

/// cell with feature on side set or cleared; a style of 0 or more given
/// with on restyles the side too (else a side set before keeps its style).
inline Cell withSideFeature(Cell cell, int side, SideFeature feature, bool on, int style = -1)
{
    HexSides &sides = feature == SideFeature::River    ? cell.rivers
                      : feature == SideFeature::Border ? cell.borders
                                                       : cell.roads;
    quint16 &styles = feature == SideFeature::River    ? cell.riverStyles
                      : feature == SideFeature::Border ? cell.borderStyles
                                                       : cell.roadStyles;
    if (on && style >= 0)
        styles = withSideStyle(styles, side, style);
    else if (!(sides & hexSide(side)))
        styles = withSideStyle(styles, side, 0); // a side newly set starts plain
    sides = on ? HexSides(sides | hexSide(side)) : HexSides(sides & ~hexSide(side));
    return cell;
}

/// The column/row next to columnRow in direction, on the grid or not.
inline QPoint neighbourColumnRow(const HexGrid &grid, QPoint columnRow, int direction)
{
    return grid.toColumnRow(grid.toHex(columnRow) + hexDirection(direction));
}

/// The shape Map::resize gives: sides clamped to the maxima, then rows cut
/// so that the hex count stays within them.
inline QSize clampedMapShape(int columns, int rows)
{
    columns = qBound(0, columns, Map::maximumSide);
    rows = qBound(0, rows, Map::maximumSide);
    if (columns > 0 && qint64(columns) * rows > Map::maximumHexes)
        rows = int(Map::maximumHexes / columns);
    if (columns == 0 || rows == 0)
        columns = rows = 0;
    return QSize(columns, rows);
}

} // namespace HexMap
