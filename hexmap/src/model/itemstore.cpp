// SPDX-License-Identifier: MIT
#include "itemstore.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace HexMap {

namespace {

/// Hexes along a chunk's side at scale 0.
constexpr double hexesAChunk = 32;
/// The items a chunk should hold on average: fewer and its own cost shows
/// in every item's, more and a search reads too many.
constexpr int fewestAChunk = 32;
constexpr int mostAChunk = 256;
// At this scale a chunk is 32 * 65536 = 2097152 hexes a side.
constexpr int largestScale = 16;
// 2^30 fits a qint32 with room to spare, so neither the conversion below nor a loop counter
// stepping past the last column can overflow.
constexpr double chunkLimit = double(1 << 30);

qint32 clampedChunk(double value)
{
    // floor rather than truncation: -0.5 must go to chunk -1, or chunk 0 would cover twice the
    // width of the others.
    return qint32(std::floor(qBound(-chunkLimit, value, chunkLimit)));
}

/// From the position to the farthest side of the bounds.
double reachOf(const QRectF &bounds, QPointF centre)
{
    // For bounds 0 .. 10 by 0 .. 4 and a centre at (3, 2) this is max(3, 7, 2, 2) = 7. The 0.0
    // keeps the reach from being negative when the bounds are inverted.
    return std::max({centre.x() - bounds.left(), bounds.right() - centre.x(),
                     centre.y() - bounds.top(), bounds.bottom() - centre.y(), 0.0});
}

} // namespace

ItemStore::ItemStore()
{
    // Slot 0 belongs to the wide chunk from the start and has no key in m_slotOfKey, which lets
    // slotAt use its number for "none".
    m_slots.push_back(Slot{0, 0, ChunkPointer()});
    useLayout(m_layout, 0);
}

void ItemStore::useLayout(const HexLayout &layout, int scale)
{
    m_layout = layout;
    m_scale = scale;
    // Each scale doubles the side: a layout size of 10 by 10 gives hexes of 20 and chunks of 640
    // units at scale 0, 1280 at scale 1.
    const double hexes = hexesAChunk * double(1 << scale);
    const QSizeF hex = 2 * layout.size();
    // A layout that is invalid, or whose chunks would be infinitely large, falls back to sides of
    // 1024 units at scale 0, so that chunkColumn and chunkRow still divide by a finite number.
    const bool usable = layout.isValid() && qIsFinite(hex.width() * hexes)
        && qIsFinite(hex.height() * hexes);
    m_chunkWidth = usable ? hex.width() * hexes : 1024.0 * double(1 << scale);
    m_chunkHeight = usable ? hex.height() * hexes : 1024.0 * double(1 << scale);
}

qint32 ItemStore::chunkColumn(double x) const
{
    return clampedChunk(x / m_chunkWidth);
}

qint32 ItemStore::chunkRow(double y) const
{
    return clampedChunk(y / m_chunkHeight);
}

void ItemStore::setLayout(const HexLayout &layout)
{
    if (layout != m_layout)
        rebuild(layout, m_scale);
}

// Unpacks all items and packs them into a fresh store that then takes this one's place. The new
// chunks are no longer shared with copies of the store, slots left empty disappear, and the
// largest reach is worked out again from 0.
void ItemStore::rebuild(const HexLayout &layout, int scale)
{
    QVector<AnyItem> items;
    items.reserve(m_count);
    for (const ItemId id : ids())
        items.append(item(id));
    ItemStore next;
    next.m_tables = m_tables; // the same names and styles serve
    next.useLayout(layout, scale);
    // Filled without looking at the scale: the caller chose it.
    next.m_scaleCheckAbove = std::numeric_limits<int>::max();
    for (const AnyItem &item : qAsConst(items))
        next.insert(item);
    // The limits considerScale has just set must survive the swap; left at the int maximum, growth
    // would not lead to another look at the scale.
    next.m_scaleCheckAbove = m_scaleCheckAbove;
    next.m_scaleCheckBelow = m_scaleCheckBelow;
    *this = std::move(next);
}

void ItemStore::considerScale()
{
    // The limits move with the count so that rebuilds stay rare: at 1000 items the next look comes
    // at 2000 or below 250. They are set before any rebuild, which carries them over.
    m_scaleCheckAbove = std::max(2 * m_count, 512);
    m_scaleCheckBelow = m_count / 4;
    // A few steps at most: items in clusters may fill few chunks at any
    // scale.
    for (int step = 0; step < 4 && m_occupied > 0; ++step) {
        const double average = double(m_count) / m_occupied;
        const int before = m_occupied;
        // One scale up merges up to four chunks into one: 1000 items in 50 chunks average 20,
        // below 32, so the chunks grow.
        if (average < fewestAChunk && m_scale < largestScale)
            rebuild(m_layout, m_scale + 1);
        else if (average > mostAChunk && m_scale > 0)
            rebuild(m_layout, m_scale - 1);
        else
            return;
        // The step did not change how many chunks are filled, so another is not expected to help.
        if (m_occupied == before)
            return;
    }
}

AnyItem ItemStore::item(ItemId id) const
{
    const quint32 entry = id == 0 ? 0 : m_ids.entry(id);
    if (entry == 0)
        return SymbolItem();
    // A non-zero entry implies that its slot has a chunk: takeOut drops a chunk only once it is
    // empty, and its callers then rewrite or clear the entry.
    return m_slots[ItemIdTable::chunkOf(entry)].chunk->item(id, ItemIdTable::typeOf(entry),
                                                             m_tables);
}

QRectF ItemStore::bounds(ItemId id) const
{
    const quint32 entry = id == 0 ? 0 : m_ids.entry(id);
    if (entry == 0)
        return QRectF();
    return m_slots[ItemIdTable::chunkOf(entry)].chunk->bounds(id, ItemIdTable::typeOf(entry),
                                                               m_layout, m_tables);
}

QVector<ItemId> ItemStore::ids() const
{
    QVector<ItemId> ids;
    ids.reserve(m_count);
    m_ids.forEach([&](ItemId id, quint32) { ids.append(id); });
    return ids;
}

quint32 ItemStore::slotFor(QPointF centre, double reach)
{
    // Measured against the shorter side, so growing a search by m_reach adds at most one chunk on
    // each side.
    if (reach > std::min(m_chunkWidth, m_chunkHeight))
        return wideSlot;
    // Raised only after the test for wide items; otherwise one huge item would widen all later
    // searches.
    m_reach = std::max(m_reach, reach);
    const qint32 x = chunkColumn(centre.x());
    const qint32 y = chunkRow(centre.y());
    const quint64 place = key(x, y);
    const auto at = std::lower_bound(m_slotOfKey.begin(), m_slotOfKey.end(), place,
                                     [](const auto &entry, quint64 k) { return entry.first < k; });
    if (at != m_slotOfKey.end() && at->first == place)
        return at->second;
    const quint32 slot = quint32(m_slots.size());
    // Slots are appended and keep their numbers until a rebuild, because the id entries refer to
    // them by number.
    m_slots.push_back(Slot{x, y, ChunkPointer()});
    m_slotOfKey.insert(at, {place, slot});
    return slot;
}

quint32 ItemStore::slotAt(quint64 place) const
{
    const auto at = std::lower_bound(m_slotOfKey.begin(), m_slotOfKey.end(), place,
                                     [](const auto &entry, quint64 k) { return entry.first < k; });
    return at != m_slotOfKey.end() && at->first == place ? at->second : wideSlot;
}

ItemChunk &ItemStore::writableChunk(quint32 slot)
{
    // Chunks are written through here alone. The explicitly shared pointer does not detach by
    // itself, so without the detach below an edit would show in copies of the store.
    ChunkPointer &chunk = m_slots[slot].chunk;
    if (!chunk) {
        chunk = ChunkPointer(new ItemChunk);
        m_occupied += slot != wideSlot;
    } else
        chunk.detach();
    return *chunk;
}

void ItemStore::takeOut(ItemId id, quint32 entry)
{
    const quint32 slot = ItemIdTable::chunkOf(entry);
    ItemChunk &chunk = writableChunk(slot);
    chunk.remove(id, ItemIdTable::typeOf(entry));
    if (chunk.isEmpty()) {
        // The reference chunk is dead after this. The slot and its key stay, and writableChunk
        // makes a new chunk when an item returns to that place.
        m_slots[slot].chunk.reset();
        m_occupied -= slot != wideSlot;
    }
    --m_count;
}

quint32 ItemStore::putIn(const AnyItem &stored)
{
    const QPointF centre = layoutPointOf(m_layout, positionOf(stored));
    // slotFor may enlarge m_slots, so it has to finish before writableChunk takes a reference into
    // it.
    const quint32 slot = slotFor(centre, reachOf(anyItemBounds(m_layout, stored), centre));
    writableChunk(slot).insert(stored, m_tables);
    ++m_count;
    return ItemIdTable::entryOf(slot, typeOf(stored));
}

void ItemStore::insert(const AnyItem &item)
{
    m_ids.setEntry(idOf(item), putIn(storedForm(item)));
    // Comes after the entry is set: a rebuild finds the items through the ids, and one without an
    // entry would be lost.
    if (m_count >= m_scaleCheckAbove)
        considerScale();
}

void ItemStore::replace(const AnyItem &item)
{
    const ItemId id = idOf(item);
    const quint32 entry = m_ids.entry(id);
    if (entry == 0)
        return;
    // The old entry tells which chunk and type to remove; the new one may differ in both. The
    // count ends where it began, so the scale needs no look.
    takeOut(id, entry);
    m_ids.setEntry(id, putIn(storedForm(item)));
}

void ItemStore::remove(ItemId id)
{
    const quint32 entry = id == 0 ? 0 : m_ids.entry(id);
    if (entry == 0)
        return;
    takeOut(id, entry);
    // Cleared before considerScale, since a rebuild would otherwise follow this entry to an item
    // that is gone.
    m_ids.setEntry(id, 0);
    if (m_count < m_scaleCheckBelow)
        considerScale();
}

void ItemStore::forEachMeeting(const QRectF &area, const std::function<void(ItemId)> &visit) const
{
    if (m_count == 0 || !qIsFinite(area.left()) || !qIsFinite(area.top())
        || !qIsFinite(area.right()) || !qIsFinite(area.bottom()))
        return;
    const QRectF normal = area.normalized();
    if (const ItemChunk *wide = m_slots[wideSlot].chunk.data())
        wide->forEachMeeting(normal, m_layout, m_tables, visit);
    // Chunks go by position, not bounds: with a reach of 50, an item at x = 90 can extend to 140
    // and meet an area starting at 100, so the search starts at 50. The chunks still test against
    // the area itself.
    const QRectF grown = normal.adjusted(-m_reach, -m_reach, m_reach, m_reach);
    const qint32 left = chunkColumn(grown.left());
    const qint32 right = chunkColumn(grown.right());
    const qint32 top = chunkRow(grown.top());
    const qint32 bottom = chunkRow(grown.bottom());
    // Worked out in 64 bits: with columns and rows clamped to 2^30 either way, the product stays
    // near 2^62 at most.
    const qint64 cells = (qint64(right) - left + 1) * (qint64(bottom) - top + 1);
    if (cells > qint64(m_slots.size())) {
        // Fewer chunks than squares of the area: look at each chunk.
        for (size_t slot = wideSlot + 1; slot < m_slots.size(); ++slot) {
            const Slot &held = m_slots[slot];
            if (held.chunk && held.x >= left && held.x <= right && held.y >= top
                && held.y <= bottom)
                held.chunk->forEachMeeting(normal, m_layout, m_tables, visit);
        }
        return;
    }
    for (qint32 y = top; y <= bottom; ++y)
        for (qint32 x = left; x <= right; ++x) {
            const quint32 slot = slotAt(key(x, y));
            // No chunk at this place. Reading slot 0 here would report the wide items a second
            // time.
            if (slot == wideSlot)
                continue;
            if (const ItemChunk *chunk = m_slots[slot].chunk.data())
                chunk->forEachMeeting(normal, m_layout, m_tables, visit);
        }
}

qint64 ItemStore::memoryBytes() const
{
    // Chunks shared with copies of the store count in full here, so sums over several copies
    // exceed what is really allocated.
    qint64 bytes = qint64(m_slots.capacity() * sizeof(Slot));
    bytes += qint64(m_slotOfKey.capacity() * sizeof(m_slotOfKey.front()));
    bytes += m_ids.memoryBytes();
    bytes += m_tables.symbols.memoryBytes() + m_tables.kinds.memoryBytes()
        + m_tables.textStyles.memoryBytes();
    for (const Slot &slot : m_slots)
        if (slot.chunk)
            bytes += slot.chunk->memoryBytes();
    return bytes;
}

bool ItemStore::sameItems(const ItemStore &other) const
{
    if (m_count != other.m_count)
        return false;
    // forEach cannot stop early, so once this is false the remaining visits return at once. With
    // equal counts, finding each id of this store in the other proves the id sets equal.
    bool same = true;
    m_ids.forEach([&](ItemId id, quint32 entry) {
        if (!same)
            return;
        // Chunks shared between the two hold the same items.
        const quint32 otherEntry = other.m_ids.entry(id);
        if (otherEntry == 0 || ItemIdTable::typeOf(otherEntry) != ItemIdTable::typeOf(entry)) {
            same = false;
            return;
        }
        const ItemChunk *mine = m_slots[ItemIdTable::chunkOf(entry)].chunk.data();
        const ItemChunk *theirs = other.m_slots[ItemIdTable::chunkOf(otherEntry)].chunk.data();
        // A chunk shared by both holds the same items: its records name
        // table entries both copies of the tables still have alike (the
        // tables only grow).
        if (mine == theirs)
            return;
        // Compared unpacked, as the two stores may differ in chunks, scale and table indexes and
        // still hold equal items.
        same = item(id) == other.item(id);
    });
    return same;
}

QVector<const void *> ItemStore::chunkIdentities() const
{
    QVector<const void *> identities;
    // Emptied slots appear as null, so positions in the result match slot numbers.
    for (const Slot &slot : m_slots)
        identities.append(slot.chunk.data());
    return identities;
}

} // namespace HexMap
