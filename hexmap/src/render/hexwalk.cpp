#include "hexwalk.h"

#include <QVector>

#include "hexmap/map.h"

namespace HexMap {

HexWalk::HexWalk(const Map &map, const QRectF &area)
{
    const HexLayout layout = map.layout();
    const QVector<QPoint> columnRows = layout.hexesIn(area, map.columns(), map.rows());
    if (columnRows.isEmpty())
        return;
    int left = columnRows.front().x(), right = left;
    int top = columnRows.front().y(), bottom = top;
    for (const QPoint &columnRow : columnRows) {
        left = std::min(left, columnRow.x());
        right = std::max(right, columnRow.x());
        top = std::min(top, columnRow.y());
        bottom = std::max(bottom, columnRow.y());
    }
    m_columnRows = QRect(QPoint(left, top), QPoint(right, bottom));

    // Which cell each column/row of the rectangle holds, as an index into
    // m_cells (-1 for none); the cells are read chunk by chunk, once.
    const qsizetype width = m_columnRows.width();
    std::vector<int> cellAt(size_t(width * m_columnRows.height()), -1);
    map.forEachCellIn(m_columnRows, [&](QPoint columnRow, const Cell &cell) {
        const qsizetype slot = (columnRow.y() - top) * width + (columnRow.x() - left);
        cellAt[size_t(slot)] = int(m_cells.size());
        m_cells.push_back(cell);
    });

    m_hexes.reserve(size_t(columnRows.size()));
    for (const QPoint &columnRow : columnRows) {
        const int slot = cellAt[size_t((columnRow.y() - top) * width + (columnRow.x() - left))];
        m_hexes.push_back({columnRow, layout.toPixel(columnRow),
                           slot >= 0 ? &m_cells[size_t(slot)] : nullptr});
    }
}

} // namespace HexMap
