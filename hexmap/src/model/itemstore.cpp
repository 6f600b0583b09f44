// SPDX-License-Identifier: MIT
#include "itemstore.h"

#include "itembounds.h"

namespace HexMap {

void ItemStore::setLayout(const HexLayout &layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    for (auto &entry : m_items)
        entry.second.bounds = anyItemBounds(m_layout, entry.second.item);
}

ItemType ItemStore::type(ItemId id) const
{
    const auto found = m_items.find(id);
    return found == m_items.end() ? ItemType::None : typeOf(found->second.item);
}

AnyItem ItemStore::item(ItemId id) const
{
    const auto found = m_items.find(id);
    return found == m_items.end() ? AnyItem(SymbolItem()) : found->second.item;
}

QRectF ItemStore::bounds(ItemId id) const
{
    const auto found = m_items.find(id);
    return found == m_items.end() ? QRectF() : found->second.bounds;
}

QVector<ItemId> ItemStore::ids() const
{
    QVector<ItemId> ids;
    ids.reserve(qsizetype(m_items.size()));
    for (const auto &entry : m_items)
        ids.append(entry.first);
    return ids;
}

ItemId ItemStore::highestId() const
{
    return m_items.empty() ? 0 : m_items.rbegin()->first;
}

void ItemStore::insert(const AnyItem &item)
{
    m_items[idOf(item)] = Entry{item, anyItemBounds(m_layout, item)};
}

void ItemStore::replace(const AnyItem &item)
{
    insert(item);
}

void ItemStore::remove(ItemId id)
{
    m_items.erase(id);
}

void ItemStore::forEachMeeting(const QRectF &area, const std::function<void(ItemId)> &visit) const
{
    for (const auto &entry : m_items)
        if (rectanglesMeet(entry.second.bounds, area))
            visit(entry.first);
}

qint64 ItemStore::memoryBytes() const
{
    return qint64(m_items.size()) * qint64(sizeof(Entry) + 48);
}

bool ItemStore::sameItems(const ItemStore &other) const
{
    if (m_items.size() != other.m_items.size())
        return false;
    for (auto a = m_items.begin(), b = other.m_items.begin(); a != m_items.end(); ++a, ++b)
        if (a->first != b->first || a->second.item != b->second.item)
            return false;
    return true;
}

} // namespace HexMap
