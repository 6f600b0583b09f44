// SPDX-License-Identifier: MIT
#pragma once

// The items of one item layer, with their drawn bounds for the layout they
// were placed on, so that a rectangle finds the items that meet it.

#include <QRectF>
#include <QVector>

#include <functional>
#include <map>

#include "hexmap/hexlayout.h"
#include "anyitem.h"

namespace HexMap {

class ItemStore
{
public:
    /// The layout the bounds are worked out on; setting another works them
    /// out anew.
    const HexLayout &layout() const { return m_layout; }
    void setLayout(const HexLayout &layout);

    int count() const { return int(m_items.size()); }
    bool contains(ItemId id) const { return m_items.count(id) != 0; }
    ItemType type(ItemId id) const;
    /// The item of id; a default SymbolItem (id 0) when there is none.
    AnyItem item(ItemId id) const;
    QRectF bounds(ItemId id) const;
    /// Every id, rising.
    QVector<ItemId> ids() const;
    /// 0 for none.
    ItemId highestId() const;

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

private:
    struct Entry
    {
        AnyItem item;
        QRectF bounds;
    };

    HexLayout m_layout;
    std::map<ItemId, Entry> m_items;
};

} // namespace HexMap
