// SPDX-License-Identifier: MIT
#pragma once

// A columns x rows grid of cells kept as a table of chunks, each allocated
// on the first write to it and shared with copies of the store until one of
// them writes to it. Column/rows here are 1-based, as Map's.

#include <QExplicitlySharedDataPointer>
#include <QPoint>
#include <QRect>

#include <vector>

#include "cellchunk.h"

namespace HexMap {

class CellStore
{
public:
    CellStore() = default;
    CellStore(int columns, int rows);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    bool contains(QPoint columnRow) const
    {
        return columnRow.x() >= 1 && columnRow.y() >= 1 && columnRow.x() <= m_columns
            && columnRow.y() <= m_rows;
    }

    /// An empty cell off the grid or where nothing was set.
    Cell cell(QPoint columnRow) const;
    CellRecord record(QPoint columnRow) const;
    QString label(QPoint columnRow) const;
    /// False, changing nothing, off the grid or when the hex held cell.
    bool setCell(QPoint columnRow, const Cell &cell);

    /// A store of the new size holding the cells that stay on the grid;
    /// chunks that keep their extent stay shared.
    CellStore resized(int columns, int rows) const;

    qint64 count() const { return m_count; }
    qint64 memoryBytes() const;

    /// Calls visit(columnRow, record, chunk, x, y) for every non-empty cell,
    /// chunk by chunk.
    template <typename Visit>
    void forEach(Visit &&visit) const;
    /// The same, for the cells in the rectangle of column/rows, row by row.
    template <typename Visit>
    void forEachIn(const QRect &columnRows, Visit &&visit) const;

    /// Same size and cells.
    friend bool operator==(const CellStore &a, const CellStore &b);

private:
    using ChunkPointer = QExplicitlySharedDataPointer<CellChunk>;

    int chunkIndex(QPoint columnRow) const
    {
        return ((columnRow.y() - 1) / CellChunk::side) * m_chunkColumns
            + (columnRow.x() - 1) / CellChunk::side;
    }
    /// The chunk at a place in the table, made or detached for writing.
    CellChunk &writableChunk(int chunkColumn, int chunkRow);
    int chunkWidth(int chunkColumn) const;
    int chunkHeight(int chunkRow) const;

    int m_columns = 0;
    int m_rows = 0;
    int m_chunkColumns = 0;
    int m_chunkRows = 0;
    qint64 m_count = 0;
    std::vector<ChunkPointer> m_chunks; // row by row; null where nothing is set
};

template <typename Visit>
void CellStore::forEach(Visit &&visit) const
{
    for (int chunkRow = 0; chunkRow < m_chunkRows; ++chunkRow)
        for (int chunkColumn = 0; chunkColumn < m_chunkColumns; ++chunkColumn) {
            const CellChunk *chunk = m_chunks[size_t(chunkRow * m_chunkColumns + chunkColumn)].data();
            if (!chunk)
                continue;
            const QPoint corner(chunkColumn * CellChunk::side + 1, chunkRow * CellChunk::side + 1);
            chunk->forEach([&](int x, int y, const CellRecord &record) {
                visit(corner + QPoint(x, y), record, *chunk, x, y);
            });
        }
}

template <typename Visit>
void CellStore::forEachIn(const QRect &columnRows, Visit &&visit) const
{
    const QRect clipped = columnRows & QRect(1, 1, m_columns, m_rows);
    if (clipped.isEmpty() || m_count == 0)
        return;
    const int firstChunkColumn = (clipped.left() - 1) / CellChunk::side;
    const int lastChunkColumn = (clipped.right() - 1) / CellChunk::side;
    for (int row = clipped.top(); row <= clipped.bottom(); ++row) {
        const int chunkRow = (row - 1) / CellChunk::side;
        const int y = (row - 1) % CellChunk::side;
        for (int chunkColumn = firstChunkColumn; chunkColumn <= lastChunkColumn; ++chunkColumn) {
            const CellChunk *chunk = m_chunks[size_t(chunkRow * m_chunkColumns + chunkColumn)].data();
            if (!chunk)
                continue;
            const int left = chunkColumn * CellChunk::side + 1;
            const int firstX = qMax(clipped.left(), left) - left;
            const int lastX = qMin(clipped.right(), left + chunk->width() - 1) - left;
            chunk->forEachInRow(y, firstX, lastX, [&](int x, int, const CellRecord &record) {
                visit(QPoint(left + x, row), record, *chunk, x, y);
            });
        }
    }
}

} // namespace HexMap
