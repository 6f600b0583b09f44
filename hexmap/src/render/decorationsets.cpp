// SPDX-License-Identifier: MIT
#include "decorationsets.h"

#include <algorithm>

namespace HexMap {

// Stores decorations sparsely: a hex holds an index into a table of distinct styles, and the
// indices lie in square chunks that exist only where some hex is decorated. Index 0 means no
// decoration, so m_styles keeps an empty entry first, and m_styleIndex finds the index of a style
// already there through this hash. Areas are handled as runs of columns within a row, which runsOf
// makes from a region or a list, edit takes and returns, and regionOf turns back into a region.
// Chunks may be shared with snapshots, so writes go through writableChunk. The set of sets finds
// its members by name and skips hidden ones when asked what it covers.
size_t qHash(const HexDecoration &decoration, size_t seed) noexcept
{
    const QPen &pen = decoration.outline;
    return qHashMulti(seed, decoration.tint.rgba64().toArgb32(), decoration.tint.isValid(),
                      int(pen.style()), pen.isCosmetic(), pen.color().rgba64().toArgb32(), pen.widthF(),
                      int(decoration.mark), decoration.markColor.rgba64().toArgb32());
}

// Cuts away rows and columns below 1, where no hex lies. A region of columns -2 to 3 in rows 0 to
// 1 gives the single run row 1, columns 1 to 3.
QVector<HexRun> runsOf(const QRegion &columnRows)
{
    // A region's rectangles lie in bands of rows; a band's rows are taken
    // one by one, its rectangles left to right within each.
    QVector<HexRun> runs;
    const auto begin = columnRows.begin();
    const auto end = columnRows.end();
    for (auto band = begin; band != end;) {
        auto bandEnd = band;
        while (bandEnd != end && bandEnd->top() == band->top())
            ++bandEnd;
        for (int row = std::max(1, band->top()); row <= band->bottom(); ++row) {
            for (auto rect = band; rect != bandEnd; ++rect) {
                if (rect->right() >= 1)
                    runs.append({row, std::max(1, rect->left()), rect->right()});
            }
        }
        band = bandEnd;
    }
    return runs;
}

// Sorting by row and then column lets one pass join neighbours. Columns 3, 2, 3 and 6 of row 5
// become the runs 2 to 3 and 6 to 6.
QVector<HexRun> runsOf(const QList<QPoint> &columnRows)
{
    QList<QPoint> hexes = columnRows;
    hexes.removeIf([](QPoint hex) { return hex.x() < 1 || hex.y() < 1; });
    std::sort(hexes.begin(), hexes.end(), [](QPoint a, QPoint b) {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
    QVector<HexRun> runs;
    for (QPoint hex : hexes) {
        // The >= rather than == takes in duplicates too: a repeated hex falls inside the last run
        // and leaves its end as it is.
        if (!runs.isEmpty() && runs.last().row == hex.y() && runs.last().last + 1 >= hex.x())
            runs.last().last = std::max(runs.last().last, hex.x());
        else
            runs.append({hex.y(), hex.x(), hex.x()});
    }
    return runs;
}

// Needs runs sorted by row and, within a row, from left to right without touching, as runsOf gives
// them; setRects relies on that order and does not sort. Runs 2 to 6 in rows 4 and 5 become one
// rectangle two rows high.
QRegion regionOf(const QVector<HexRun> &runs)
{
    // A row's runs are a band; following rows with the same runs join it.
    // QRegion takes sorted bands as they are.
    QVector<QRect> rects;
    rects.reserve(runs.size());
    qsizetype bandStart = 0; // the first rectangle of the last band
    for (qsizetype i = 0; i < runs.size();) {
        qsizetype rowEnd = i;
        while (rowEnd < runs.size() && runs[rowEnd].row == runs[i].row)
            ++rowEnd;
        const qsizetype bandSize = rects.size() - bandStart;
        // A row extends the band only if it follows directly below and has the same number of
        // runs; the loop then compares their ends one by one. A skipped row or a differing run
        // starts a new band.
        bool joins = bandSize == rowEnd - i && bandSize > 0
            && rects[bandStart].bottom() + 1 == runs[i].row;
        for (qsizetype k = 0; joins && k < bandSize; ++k) {
            joins = rects[bandStart + k].left() == runs[i + k].first
                && rects[bandStart + k].right() == runs[i + k].last;
        }
        if (joins) {
            for (qsizetype k = 0; k < bandSize; ++k)
                rects[bandStart + k].setBottom(runs[i].row);
        } else {
            bandStart = rects.size();
            for (qsizetype k = i; k < rowEnd; ++k)
                rects.append(QRect(QPoint(runs[k].first, runs[k].row), QPoint(runs[k].last, runs[k].row)));
        }
        i = rowEnd;
    }
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

// The result points into m_styles, so it holds only until the set is next changed. Null means that
// the hex has no decoration or lies outside the grid's positive coordinates.
const HexDecoration *DecorationSet::at(QPoint columnRow) const
{
    if (columnRow.x() < 1 || columnRow.y() < 1)
        return nullptr;
    const auto found = m_chunks.constFind(chunkOf(columnRow));
    if (found == m_chunks.constEnd())
        return nullptr;
    const quint32 style = (*found)->styles[size_t(indexIn(columnRow))];
    return style ? &m_styles[style] : nullptr;
}

bool DecorationSet::meets(const QRect &columnRows) const
{
    // The right and bottom edges come to INT_MAX - 1, so the loops below can step past the last
    // hex without overflowing.
    const QRect hexes = columnRows & QRect(1, 1, INT_MAX - 1, INT_MAX - 1);
    if (hexes.isEmpty() || m_chunks.isEmpty())
        return false;
    const QPoint firstChunk = chunkOf(hexes.topLeft());
    const QPoint lastChunk = chunkOf(hexes.bottomRight());
    for (int cy = firstChunk.y(); cy <= lastChunk.y(); ++cy) {
        for (int cx = firstChunk.x(); cx <= lastChunk.x(); ++cx) {
            const auto found = m_chunks.constFind(QPoint(cx, cy));
            if (found == m_chunks.constEnd())
                continue;
            // Chunk cx holds columns cx * chunkSide + 1 to (cx + 1) * chunkSide, and rows
            // likewise, as hexes count from 1 and chunks from 0.
            const QRect inChunk = hexes
                & QRect(cx * chunkSide + 1, cy * chunkSide + 1, chunkSide, chunkSide);
            for (int row = inChunk.top(); row <= inChunk.bottom(); ++row) {
                for (int column = inChunk.left(); column <= inChunk.right(); ++column) {
                    if ((*found)->styles[size_t(indexIn(QPoint(column, row)))])
                        return true;
                }
            }
        }
    }
    return false;
}

QRegion DecorationSet::extent() const
{
    QRegion region;
    for (auto it = m_chunks.cbegin(); it != m_chunks.cend(); ++it) {
        // The chunk's runs, row by row: a region of its own, joined to the rest.
        QVector<HexRun> runs;
        const Chunk &chunk = **it;
        for (int y = 0; y < chunkSide; ++y) {
            const int row = it.key().y() * chunkSide + y + 1;
            for (int x = 0; x < chunkSide; ++x) {
                if (!chunk.styles[size_t(y * chunkSide + x)])
                    continue;
                const int column = it.key().x() * chunkSide + x + 1;
                if (!runs.isEmpty() && runs.last().row == row && runs.last().last + 1 == column)
                    runs.last().last = column;
                else
                    runs.append({row, column, column});
            }
        }
        region += regionOf(runs);
    }
    return region;
}

// Renumbers the styles still in use from 1 up and drops the others. Any index taken before this
// call is stale after it.
void DecorationSet::compactStyles()
{
    QVector<quint32> becomes(m_styles.size(), 0);
    QVector<HexDecoration> kept{HexDecoration()};
    for (auto it = m_chunks.cbegin(); it != m_chunks.cend(); ++it) {
        for (quint32 style : (*it)->styles) {
            if (style && !becomes[style]) {
                becomes[style] = quint32(kept.size());
                kept.append(m_styles[style]);
            }
        }
    }
    for (auto it = m_chunks.begin(); it != m_chunks.end(); ++it) {
        // The key is present, so this never inserts into the map being walked. A shared chunk is
        // copied first, as its other holders go on reading the old numbers.
        Chunk *chunk = writableChunk(it.key());
        for (quint32 &style : chunk->styles)
            style = becomes[style];
    }
    m_styles = kept;
    m_styleIndex.clear();
    for (qsizetype i = 1; i < m_styles.size(); ++i)
        m_styleIndex.insert(m_styles[i], quint32(i));
}

// Returns the index for a decoration, adding it to the table when new. Empty ones all map to 0,
// which lets edit count and remove hexes by testing for zero.
quint32 DecorationSet::styleOf(const HexDecoration &decoration)
{
    if (decoration.isEmpty())
        return 0;
    const auto found = m_styleIndex.constFind(decoration);
    if (found != m_styleIndex.constEnd())
        return *found;
    const auto index = quint32(m_styles.size());
    m_styles.append(decoration);
    m_styleIndex.insert(decoration, index);
    return index;
}

DecorationSet::Chunk *DecorationSet::writableChunk(QPoint chunk)
{
    // The non-const find detaches the container first if it is shared, which copies the pointers
    // and so raises the use count tested below.
    auto found = m_chunks.find(chunk);
    if (found == m_chunks.end())
        found = m_chunks.insert(chunk, std::make_shared<Chunk>());
    else if (found->use_count() > 1) // a snapshot shares it: write to a copy
        *found = std::make_shared<Chunk>(**found);
    return const_cast<Chunk *>(found->get());
}

// Applies the function to the hexes of runs and returns only the stretches whose style changed. If
// columns 2 to 6 are given a tint that column 4 already has, the result is 2 to 3 and 5 to 6.
QVector<HexRun> DecorationSet::edit(const QVector<HexRun> &runs,
                                    const std::function<HexDecoration(const HexDecoration &)> &edit)
{
    QVector<HexRun> changed;
    // Hexes of one style become hexes of one other: the edit runs once a
    // style, not once a hex.
    QHash<quint32, quint32> becomes;
    const auto newStyle = [&](quint32 old) {
        const auto found = becomes.constFind(old);
        if (found != becomes.constEnd())
            return *found;
        const quint32 style = styleOf(edit(m_styles[old]));
        becomes.insert(old, style);
        return style;
    };
    // Worked out up front: when nothing turns into nothing, as in an erase, stretches without a
    // chunk can be skipped whole.
    const quint32 fromNothing = newStyle(0);
    for (const HexRun &run : runs) {
        // Start of the open changed stretch, or -1. It outlives the chunk loop, so a change that
        // crosses a chunk's edge stays one run.
        int changedFrom = -1;
        const auto endChange = [&](int column) {
            if (changedFrom >= 0)
                changed.append({run.row, changedFrom, column - 1});
            changedFrom = -1;
        };
        for (int column = run.first; column <= run.last;) {
            const QPoint hex(column, run.row);
            const QPoint chunkKey = chunkOf(hex);
            const int chunkEnd = std::min(run.last, (chunkKey.x() + 1) * chunkSide);
            const auto found = m_chunks.constFind(chunkKey);
            if (found == m_chunks.constEnd() && fromNothing == 0) {
                endChange(column);
                column = chunkEnd + 1;
                continue;
            }
            Chunk *chunk = nullptr;
            for (; column <= chunkEnd; ++column) {
                const int index = indexIn(QPoint(column, run.row));
                // Once chunk is set, found is not read again, since writableChunk may have
                // detached the map or inserted into it.
                const quint32 old = found != m_chunks.constEnd() && !chunk
                    ? (*found)->styles[size_t(index)]
                    : (chunk ? chunk->styles[size_t(index)] : 0);
                const quint32 style = old ? newStyle(old) : fromNothing;
                if (style == old) {
                    endChange(column);
                    continue;
                }
                if (!chunk)
                    chunk = writableChunk(chunkKey);
                chunk->styles[size_t(index)] = style;
                // Adds 1 when a bare hex gains a style, takes 1 off when a hex loses its style,
                // and adds 0 when one style replaces another.
                chunk->used += (style != 0) - (old != 0);
                if (changedFrom < 0)
                    changedFrom = column;
            }
            // Without this, emptied chunks would stay in the map and the shortcuts for missing
            // chunks would not apply to them.
            if (chunk && chunk->used == 0)
                m_chunks.remove(chunkKey);
        }
        endChange(run.last + 1);
    }
    // Styles no hex has any more are dropped once there are many of them
    // (a program that gives its hexes ever new colours).
    if (m_styles.size() > maximumStyles)
        compactStyles();
    return changed;
}

// The extent is taken before the chunks go, so the caller learns which hexes lost their
// decoration.
QRegion DecorationSet::clear()
{
    const QRegion had = extent();
    m_chunks.clear();
    m_styles = {HexDecoration()};
    m_styleIndex.clear();
    return had;
}

int DecorationSets::indexOf(const QString &name) const
{
    for (int i = 0; i < m_sets.size(); ++i) {
        if (m_sets[i].name() == name)
            return i;
    }
    return -1;
}

const DecorationSet *DecorationSets::find(const QString &name) const
{
    const int index = indexOf(name);
    return index >= 0 ? &m_sets[index] : nullptr;
}

// A new set goes to the end of m_sets. The reference is good only until a set is added or removed.
DecorationSet &DecorationSets::obtain(const QString &name)
{
    const int index = indexOf(name);
    if (index >= 0)
        return m_sets[index];
    m_sets.append(DecorationSet(name));
    return m_sets.last();
}

QRegion DecorationSets::remove(const QString &name)
{
    const int index = indexOf(name);
    if (index < 0)
        return {};
    // A hidden set reports an empty region, since its removal changes nothing that is shown.
    const QRegion had = m_sets[index].isVisible() ? m_sets[index].extent() : QRegion();
    m_sets.removeAt(index);
    return had;
}

bool DecorationSets::meets(const QRect &columnRows) const
{
    return std::any_of(m_sets.cbegin(), m_sets.cend(), [&](const DecorationSet &set) {
        return set.isVisible() && set.meets(columnRows);
    });
}

} // namespace HexMap
