// SPDX-License-Identifier: MIT
#include "cellchunk.h"

#include <algorithm>

namespace HexMap {

// Holds one block of cells in either of two layouts, a key-sorted list or a row-by-row array, and
// moves between them as the count of non-empty cells changes. Fixed-size records live in the
// current layout, while label text and side styles sit in hashes under the same key, present only
// when the record's flags say so. Reads join the two; setCell keeps records, hashes and count in
// step.
CellChunk::CellChunk(int width, int height)
    : m_width(quint16(width))
    , m_height(quint16(height))
{
    Q_ASSERT(width > 0 && width <= side && height > 0 && height <= side);
}

std::vector<CellChunk::SparseEntry>::const_iterator CellChunk::lowerBound(quint16 key) const
{
    return std::lower_bound(m_sparse.begin(), m_sparse.end(), key,
                            [](const SparseEntry &entry, quint16 k) { return entry.key < k; });
}

CellRecord CellChunk::record(int x, int y) const
{
    if (isDense())
        return m_dense[size_t(y * m_width + x)];
    const quint16 k = key(x, y);
    const auto it = lowerBound(k);
    // The lower bound is the first key not below k, so it may belong to a later hex; without the
    // equality test an unset hex would return its neighbour's record.
    return it != m_sparse.end() && it->key == k ? it->record : CellRecord();
}

QString CellChunk::label(int x, int y) const
{
    return m_labels.value(key(x, y));
}

Cell CellChunk::cell(int x, int y) const
{
    return cell(x, y, record(x, y));
}

Cell CellChunk::cell(int x, int y, const CellRecord &stored) const
{
    Cell cell = stored.toCell();
    if (stored.hasLabel())
        cell.label = label(x, y);
    if (stored.hasSideStyles()) {
        const SideStyles styles = m_sideStyles.value(key(x, y));
        cell.riverStyles = styles.rivers;
        cell.borderStyles = styles.borders;
        cell.roadStyles = styles.roads;
    }
    return cell;
}

bool CellChunk::setCell(int x, int y, const Cell &given)
{
    const Cell cell = CellRecord::normalized(given);
    const CellRecord next = CellRecord::fromCell(cell);
    const quint16 k = key(x, y);
    const CellRecord previous = record(x, y);
    const SideStyles styles{cell.riverStyles, cell.borderStyles, cell.roadStyles};
    // Equal records only prove that both have a label or styles, not which ones, so the hashes are
    // compared too.
    if (previous == next && (!next.hasLabel() || m_labels.value(k) == cell.label)
        && (!next.hasSideStyles() || m_sideStyles.value(k) == styles))
        return false;

    if (next.hasLabel())
        m_labels.insert(k, cell.label);
    else if (previous.hasLabel())
        m_labels.remove(k);
    if (next.hasSideStyles())
        m_sideStyles.insert(k, styles);
    else if (previous.hasSideStyles())
        m_sideStyles.remove(k);
    m_count += int(!next.isEmpty()) - int(!previous.isEmpty());

    if (isDense()) {
        m_dense[size_t(y * m_width + x)] = next;
        // With 1024 hexes the array is dropped at 127 cells but only built at 257, so edits around
        // one limit don't convert back and forth.
        if (m_count < m_width * m_height / 8)
            makeSparse();
        return true;
    }
    // lowerBound is const, so its position is carried over as an offset to get an iterator that
    // can modify the list.
    auto it = m_sparse.begin() + (lowerBound(k) - m_sparse.cbegin());
    const bool found = it != m_sparse.end() && it->key == k;
    if (next.isEmpty()) {
        if (found)
            m_sparse.erase(it);
        // A list that shrank well below what it once held gives the rest back.
        if (m_sparse.capacity() > 16 && m_sparse.size() < m_sparse.capacity() / 4)
            m_sparse.shrink_to_fit();
    } else if (found) {
        it->record = next;
    } else {
        m_sparse.insert(it, SparseEntry{k, next});
        if (m_count > m_width * m_height / 4)
            makeDense();
    }
    return true;
}

void CellChunk::makeDense()
{
    std::vector<CellRecord> dense(size_t(m_width) * m_height);
    // Keys always count 32 to a row, the array m_width: in a chunk 10 wide, key 70 is x 6, y 2 and
    // goes to index 26.
    for (const SparseEntry &entry : m_sparse)
        dense[size_t((entry.key / side) * m_width + entry.key % side)] = entry.record;
    m_dense.swap(dense);
    // Swapping with a temporary frees the memory, which clear() would keep.
    std::vector<SparseEntry>().swap(m_sparse);
}

void CellChunk::makeSparse()
{
    std::vector<SparseEntry> sparse;
    sparse.reserve(size_t(m_count));
    // Going row by row yields ascending keys, the order lowerBound depends on.
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const CellRecord &stored = m_dense[size_t(y * m_width + x)];
            if (!stored.isEmpty())
                sparse.push_back(SparseEntry{key(x, y), stored});
        }
    m_sparse.swap(sparse);
    // Emptying the array is also what makes isDense() false.
    std::vector<CellRecord>().swap(m_dense);
}

qint64 CellChunk::memoryBytes() const
{
    qint64 bytes = sizeof(CellChunk);
    bytes += qint64(m_sparse.capacity() * sizeof(SparseEntry));
    bytes += qint64(m_dense.capacity() * sizeof(CellRecord));
    if (!m_labels.isEmpty()) {
        // A hash node holds the key and a QString; the text lives apart.
        bytes += qint64(m_labels.capacity()) * qint64(sizeof(quint16) + sizeof(QString) + 8);
        for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
            bytes += qint64(it.value().capacity() + 1) * 2 + 16;
    }
    if (!m_sideStyles.isEmpty())
        bytes += qint64(m_sideStyles.capacity()) * qint64(sizeof(quint16) + sizeof(SideStyles) + 8);
    return bytes;
}

} // namespace HexMap
