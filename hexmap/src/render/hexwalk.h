// SPDX-License-Identifier: MIT
#pragma once

// The one walk over the hexes of a rectangle. It finds every hex of a map
// that reaches the rectangle, in drawing order (row by row, and within a row
// column by column), with its centre and what its cell holds, reading the
// map's cells for that part of the grid only. Every drawing pass (fills,
// outlines, bevels, side features, labels) goes through the same walk, so
// they agree on which hexes are drawn and a render costs what the rectangle
// holds, not what the map holds.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <vector>

#include "hexmap/cell.h"

namespace HexMap {

class Map;

struct VisibleHex
{
    QPoint columnRow;
    /// In layout coordinates.
    QPointF centre;
    /// What the map holds for the hex; null where nothing is set.
    const Cell *cell = nullptr;
};

class HexWalk
{
public:
    /// The hexes of map whose hexagons reach area (layout coordinates).
    HexWalk(const Map &map, const QRectF &area);
    /// Only those of rows firstRow to lastRow: consecutive ranges of rows
    /// walked in turn meet every hex once, in the order of the whole walk.
    HexWalk(const Map &map, const QRectF &area, int firstRow, int lastRow);
    HexWalk(const HexWalk &) = delete;
    HexWalk &operator=(const HexWalk &) = delete;

    const std::vector<VisibleHex> &hexes() const { return m_hexes; }
    bool isEmpty() const { return m_hexes.empty(); }
    /// The smallest rectangle of column/rows holding every hex of the walk.
    QRect columnRows() const { return m_columnRows; }

    template <typename Visit>
    void forEach(Visit &&visit) const
    {
        for (const VisibleHex &hex : m_hexes)
            visit(hex);
    }

private:
    std::vector<VisibleHex> m_hexes;
    std::vector<Cell> m_cells;
    QRect m_columnRows;
};

} // namespace HexMap
