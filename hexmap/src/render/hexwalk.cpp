// SPDX-License-Identifier: MIT
#include "hexwalk.h"

#include <algorithm>

#include "hexmap/map.h"

namespace HexMap {

// Rows count from 1, so this range takes in the whole map.
HexWalk::HexWalk(const Map &map, const QRectF &area)
    : HexWalk(map, area, 1, map.rows())
{
}

HexWalk::HexWalk(const Map &map, const QRectF &area, int firstRow, int lastRow)
{
    const HexLayout layout = map.layout();
    int left = 0, right = -1, top = 0, bottom = -1;
    layout.forEachHexIn(area, map.columns(), map.rows(), [&](QPoint columnRow) {
        if (columnRow.y() < firstRow || columnRow.y() > lastRow)
            return;
        // The first hex sets all four bounds; growing them from 0 would stretch the rectangle to
        // column and row 0.
        if (m_hexes.empty()) {
            left = right = columnRow.x();
            top = bottom = columnRow.y();
        }
        left = std::min(left, columnRow.x());
        right = std::max(right, columnRow.x());
        top = std::min(top, columnRow.y());
        bottom = std::max(bottom, columnRow.y());
        m_hexes.push_back({columnRow, layout.toPixel(columnRow), nullptr});
    });
    if (m_hexes.empty())
        return;
    // The corners are inclusive: columns 3 to 7 give a width of 5.
    m_columnRows = QRect(QPoint(left, top), QPoint(right, bottom));

    // Which cell each column/row of the rectangle holds, as an index into
    // m_cells (-1 for none); the cells are read chunk by chunk, once.
    const qsizetype width = m_columnRows.width();
    std::vector<int> cellAt(size_t(width * m_columnRows.height()), -1);
    map.forEachCellIn(m_columnRows, [&](QPoint columnRow, const Cell &cell) {
        cellAt[size_t((columnRow.y() - top) * width + (columnRow.x() - left))] = int(m_cells.size());
        m_cells.push_back(cell);
    });
    // Pointers are taken only now that m_cells is complete, since push_back may move its elements.
    // They point into this object's own vector, so a copied walk would refer to the original's
    // cells.
    for (VisibleHex &hex : m_hexes) {
        const int index =
            cellAt[size_t((hex.columnRow.y() - top) * width + (hex.columnRow.x() - left))];
        if (index >= 0)
            hex.cell = &m_cells[size_t(index)];
    }
}

} // namespace HexMap
