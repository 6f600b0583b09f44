// SPDX-License-Identifier: MIT
#include "cellstore.h"

namespace HexMap {

namespace {

// Maps 1-based column/row positions onto a table of chunks and keeps a running total of non-empty
// cells. Reads find the chunk by division and the place in it by remainder, with a null chunk
// reading as empty. Writes go through writableChunk, which creates or detaches a chunk before it
// is touched, and a chunk left without cells is dropped again. Copies and resized stores can
// therefore share chunks.
int chunksFor(int hexes)
{
    // Rounds up: 32 hexes need one chunk, 33 need two.
    return (hexes + CellChunk::side - 1) / CellChunk::side;
}

} // namespace

CellStore::CellStore(int columns, int rows)
    : m_columns(qMax(columns, 0))
    , m_rows(qMax(rows, 0))
    , m_chunkColumns(chunksFor(m_columns))
    , m_chunkRows(chunksFor(m_rows))
    , m_chunks(size_t(m_chunkColumns) * size_t(m_chunkRows))
{
    // A grid with one side of zero has no hexes, so it becomes 0 x 0 and compares equal to any
    // other empty grid.
    if (m_columns == 0 || m_rows == 0) {
        m_columns = m_rows = m_chunkColumns = m_chunkRows = 0;
        m_chunks.clear();
    }
}

int CellStore::chunkWidth(int chunkColumn) const
{
    // The last chunk takes what is left: with 40 columns, chunk column 1 is 40 - 32 = 8 wide.
    return qMin(CellChunk::side, m_columns - chunkColumn * CellChunk::side);
}

int CellStore::chunkHeight(int chunkRow) const
{
    return qMin(CellChunk::side, m_rows - chunkRow * CellChunk::side);
}

Cell CellStore::cell(QPoint columnRow) const
{
    if (!contains(columnRow))
        return Cell();
    // Subtracting 1 before dividing accounts for 1-based positions: column 33 is x 0 in chunk
    // column 1.
    const CellChunk *chunk = m_chunks[size_t(chunkIndex(columnRow))].data();
    return chunk ? chunk->cell((columnRow.x() - 1) % CellChunk::side,
                               (columnRow.y() - 1) % CellChunk::side)
                 : Cell();
}

CellRecord CellStore::record(QPoint columnRow) const
{
    if (!contains(columnRow))
        return CellRecord();
    const CellChunk *chunk = m_chunks[size_t(chunkIndex(columnRow))].data();
    return chunk ? chunk->record((columnRow.x() - 1) % CellChunk::side,
                                 (columnRow.y() - 1) % CellChunk::side)
                 : CellRecord();
}

QString CellStore::label(QPoint columnRow) const
{
    if (!contains(columnRow))
        return QString();
    const CellChunk *chunk = m_chunks[size_t(chunkIndex(columnRow))].data();
    return chunk ? chunk->label((columnRow.x() - 1) % CellChunk::side,
                                (columnRow.y() - 1) % CellChunk::side)
                 : QString();
}

CellChunk &CellStore::writableChunk(int chunkColumn, int chunkRow)
{
    ChunkPointer &chunk = m_chunks[size_t(chunkRow * m_chunkColumns + chunkColumn)];
    // The explicitly shared pointer never detaches by itself, so writing to a chunk obtained any
    // other way would change every store that shares it.
    if (!chunk)
        chunk = ChunkPointer(new CellChunk(chunkWidth(chunkColumn), chunkHeight(chunkRow)));
    else
        chunk.detach();
    return *chunk;
}

bool CellStore::setCell(QPoint columnRow, const Cell &given)
{
    if (!contains(columnRow))
        return false;
    // Stored cells come back normalized, so the given one must be too, or a terrain of -5 would
    // seem to differ from the stored -1.
    const Cell cell = CellRecord::normalized(given);
    const int chunkColumn = (columnRow.x() - 1) / CellChunk::side;
    const int chunkRow = (columnRow.y() - 1) / CellChunk::side;
    const int x = (columnRow.x() - 1) % CellChunk::side;
    const int y = (columnRow.y() - 1) % CellChunk::side;
    ChunkPointer &slot = m_chunks[size_t(chunkRow * m_chunkColumns + chunkColumn)];
    // Clearing a hex that holds nothing must not allocate or detach.
    if (!slot && cell.isEmpty())
        return false;
    // Returning before writableChunk keeps a shared chunk shared when nothing changes.
    if (slot && slot->cell(x, y) == cell)
        return false;
    CellChunk &chunk = writableChunk(chunkColumn, chunkRow);
    const int before = chunk.count();
    chunk.setCell(x, y, cell);
    // The chunk knows whether the hex went from empty to set or back, so the total follows the
    // difference in its count.
    m_count += chunk.count() - before;
    // Null has to mean that nothing is set, since operator== takes a null and a non-null chunk as
    // different. The reset may destroy the chunk, so it comes after the last use of the reference.
    if (chunk.count() == 0)
        slot.reset();
    return true;
}

CellStore CellStore::resized(int columns, int rows) const
{
    CellStore next(columns, rows);
    for (int chunkRow = 0; chunkRow < qMin(m_chunkRows, next.m_chunkRows); ++chunkRow)
        for (int chunkColumn = 0; chunkColumn < qMin(m_chunkColumns, next.m_chunkColumns);
             ++chunkColumn) {
            const ChunkPointer &chunk = m_chunks[size_t(chunkRow * m_chunkColumns + chunkColumn)];
            if (!chunk)
                continue;
            // Growing from 40 to 50 columns leaves chunk column 0 at 32 wide and shareable, while
            // column 1 goes from 8 to 18 and is copied cell by cell.
            if (chunk->width() == next.chunkWidth(chunkColumn)
                && chunk->height() == next.chunkHeight(chunkRow)) {
                next.m_chunks[size_t(chunkRow * next.m_chunkColumns + chunkColumn)] = chunk;
                // Sharing bypasses setCell, so the total is added here.
                next.m_count += chunk->count();
                continue;
            }
            const QPoint corner(chunkColumn * CellChunk::side + 1, chunkRow * CellChunk::side + 1);
            chunk->forEach([&](int x, int y, const CellRecord &) {
                // setCell refuses positions off the new grid, which is how cut cells disappear.
                next.setCell(corner + QPoint(x, y), chunk->cell(x, y));
            });
        }
    return next;
}

qint64 CellStore::memoryBytes() const
{
    qint64 bytes = qint64(m_chunks.capacity() * sizeof(ChunkPointer));
    for (const ChunkPointer &chunk : m_chunks)
        if (chunk)
            bytes += chunk->memoryBytes();
    return bytes;
}

bool operator==(const CellStore &a, const CellStore &b)
{
    if (a.m_columns != b.m_columns || a.m_rows != b.m_rows || a.m_count != b.m_count)
        return false;
    for (size_t i = 0; i < a.m_chunks.size(); ++i) {
        const CellChunk *left = a.m_chunks[i].data();
        const CellChunk *right = b.m_chunks[i].data();
        // A chunk still shared by both stores needs no comparison.
        if (left == right)
            continue;
        if (!left || !right || left->count() != right->count())
            return false;
        // Compared hex by hex because equal chunks may differ in layout: 200 cells in a full chunk
        // can be a list or an array, depending on earlier edits.
        for (int y = 0; y < left->height(); ++y)
            for (int x = 0; x < left->width(); ++x)
                if (left->record(x, y) != right->record(x, y)
                    || left->cell(x, y) != right->cell(x, y))
                    return false;
    }
    return true;
}

} // namespace HexMap
