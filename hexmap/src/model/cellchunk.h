// SPDX-License-Identifier: MIT
#pragma once

// One square block of a map's cells. A chunk holds few cells as a sorted
// list and switches to a dense array (14 bytes a hex, sized to the part of
// the block that lies on the grid) once a quarter of it is set, and back
// below an eighth, so that both scattered and solid painting stay cheap.
// Chunks are shared between copies of a map until one of them writes.

#include <QHash>
#include <QSharedData>
#include <QString>

#include <vector>

#include "cellrecord.h"

namespace HexMap {

class CellChunk : public QSharedData
{
public:
    /// Hexes along each side of a full chunk.
    static constexpr int side = 32;

    /// A chunk of width x height hexes (smaller than side at the grid's
    /// right and bottom edges).
    CellChunk(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Non-empty cells.
    int count() const { return m_count; }
    bool isDense() const { return !m_dense.empty(); }

    /// x, y: the hex's place in the chunk, 0 .. width - 1, 0 .. height - 1.
    CellRecord record(int x, int y) const;
    QString label(int x, int y) const;
    Cell cell(int x, int y) const;
    /// The whole cell of the hex at x, y whose record is stored: the record
    /// with the label and side styles kept apart.
    Cell cell(int x, int y, const CellRecord &stored) const;
    /// Stores cell; false when the hex held exactly that already.
    bool setCell(int x, int y, const Cell &cell);

    /// Calls visit(x, y, record) for every non-empty cell of row y with x in
    /// firstX .. lastX, left to right.
    template <typename Visit>
    void forEachInRow(int y, int firstX, int lastX, Visit &&visit) const;
    /// Every non-empty cell, row by row.
    template <typename Visit>
    void forEach(Visit &&visit) const
    {
        for (int y = 0; y < m_height; ++y)
            forEachInRow(y, 0, m_width - 1, visit);
    }

    /// Heap bytes this chunk holds, itself included.
    qint64 memoryBytes() const;

private:
    struct SparseEntry
    {
        quint16 key; // y * side + x
        CellRecord record;
    };
    static_assert(sizeof(SparseEntry) == 16, "a scattered hex costs 16 bytes");

    struct SideStyles
    {
        quint16 rivers = 0;
        quint16 borders = 0;
        quint16 roads = 0;
        friend bool operator==(SideStyles a, SideStyles b)
        {
            return a.rivers == b.rivers && a.borders == b.borders && a.roads == b.roads;
        }
    };

    static quint16 key(int x, int y) { return quint16(y * side + x); }
    std::vector<SparseEntry>::const_iterator lowerBound(quint16 key) const;
    void makeDense();
    void makeSparse();

    quint16 m_width;
    quint16 m_height;
    int m_count = 0;
    std::vector<SparseEntry> m_sparse;
    std::vector<CellRecord> m_dense; // row by row, width() a row; empty when sparse
    QHash<quint16, QString> m_labels;
    QHash<quint16, SideStyles> m_sideStyles;
};

template <typename Visit>
void CellChunk::forEachInRow(int y, int firstX, int lastX, Visit &&visit) const
{
    if (m_count == 0 || firstX > lastX)
        return;
    if (isDense()) {
        const CellRecord *row = m_dense.data() + y * m_width;
        for (int x = firstX; x <= lastX; ++x)
            if (!row[x].isEmpty())
                visit(x, y, row[x]);
        return;
    }
    const quint16 last = key(lastX, y);
    for (auto it = lowerBound(key(firstX, y)); it != m_sparse.end() && it->key <= last; ++it)
        visit(it->key % side, y, it->record);
}

} // namespace HexMap
