// SPDX-License-Identifier: MIT
#pragma once

// The items of one item layer, kept so that a rectangle reads only the
// items near it. The layer's area is cut into chunks (32 hexes wide and
// high, in layout units, or 64, 128 ... for a sparse layer, so that a chunk
// holds enough items to be worth its own cost) and an item is kept, packed,
// in the chunk of its position. The layer keeps the largest reach of its items (from the
// position to the farthest edge of its bounds), so a rectangle grown by it
// names every chunk whose items may meet the rectangle; items that reach
// further than a chunk's side are kept in a chunk of wide items that every
// search reads. A table of ids says which chunk holds an item. Chunks and
// pages of ids are shared with copies of the store: an edit duplicates the
// chunk (and the page of ids) it writes to, nothing else. The chunks follow
// the layout: a new layout sorts the items into chunks anew.

#include <QExplicitlySharedDataPointer>
#include <QRectF>
#include <QVector>

#include <functional>
#include <vector>

#include "hexmap/hexlayout.h"
#include "anyitem.h"
#include "itemchunk.h"
#include "itemidtable.h"

namespace HexMap {

class ItemStore
{
public:
    ItemStore();

    /// The layout the chunks and bounds are worked out on.
    const HexLayout &layout() const { return m_layout; }
    void setLayout(const HexLayout &layout);

    int count() const { return m_count; }
    bool contains(ItemId id) const { return id != 0 && m_ids.entry(id) != 0; }
    ItemType type(ItemId id) const
    {
        return id == 0 ? ItemType::None : ItemIdTable::typeOf(m_ids.entry(id));
    }
    /// The item of id (in stored form); a default SymbolItem (id 0) when
    /// there is none.
    AnyItem item(ItemId id) const;
    QRectF bounds(ItemId id) const;
    /// Every id, rising.
    QVector<ItemId> ids() const;
    /// 0 for none.
    ItemId highestId() const { return m_ids.highestId(); }

    /// item.id must be free.
    void insert(const AnyItem &item);
    /// item.id must be held.
    void replace(const AnyItem &item);
    void remove(ItemId id);

    /// Calls visit for every item whose bounds meet area, in no set order.
    void forEachMeeting(const QRectF &area, const std::function<void(ItemId)> &visit) const;

    qint64 memoryBytes() const;

    /// The same items (the layout aside).
    bool sameItems(const ItemStore &other) const;

    /// For tests of the sharing: the chunks' data, the wide chunk first.
    QVector<const void *> chunkIdentities() const;

private:
    using ChunkPointer = QExplicitlySharedDataPointer<ItemChunk>;
    struct Slot
    {
        qint32 x;
        qint32 y;
        ChunkPointer chunk;
    };
    static constexpr quint32 wideSlot = 0;

    void useLayout(const HexLayout &layout, int scale);
    /// Sorts the items into chunks for layout at scale (chunks 32 << scale
    /// hexes a side).
    void rebuild(const HexLayout &layout, int scale);
    /// At counts far from the last look: chunks larger or smaller when they
    /// hold too few or too many items.
    void considerScale();
    static quint64 key(qint32 x, qint32 y) { return (quint64(quint32(y)) << 32) | quint32(x); }
    /// The slot at that place, or wideSlot for none.
    quint32 slotAt(quint64 key) const;
    qint32 chunkColumn(double x) const;
    qint32 chunkRow(double y) const;
    /// The slot for an item at centre reaching reach, made when missing.
    quint32 slotFor(QPointF centre, double reach);
    ItemChunk &writableChunk(quint32 slot);
    /// Takes the item out of its chunk; its id entry stays.
    void takeOut(ItemId id, quint32 entry);
    /// Puts an item (in stored form) into the chunk it belongs in; its entry.
    quint32 putIn(const AnyItem &stored);

    HexLayout m_layout;
    double m_chunkWidth = 1024;
    double m_chunkHeight = 1024;
    /// The largest reach of an item outside the wide chunk (never shrinks
    /// until the layout changes).
    double m_reach = 0;
    int m_count = 0;
    int m_scale = 0;
    /// Chunks that hold items, the wide one aside.
    int m_occupied = 0;
    /// The counts at which the scale is looked at again.
    int m_scaleCheckAbove = 512;
    int m_scaleCheckBelow = 0;
    std::vector<Slot> m_slots;
    /// (key, slot) by key: the slot of a chunk's place.
    std::vector<std::pair<quint64, quint32>> m_slotOfKey;
    ItemIdTable m_ids;
    ItemTables m_tables;
};

} // namespace HexMap
