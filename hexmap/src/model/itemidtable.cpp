// SPDX-License-Identifier: MIT
#include "itemidtable.h"

#include <algorithm>

namespace HexMap {

// Binary search over pages in rising number; the result may be the end or a later page, so callers
// compare the number.
std::vector<std::pair<quint32, ItemIdTable::PagePointer>>::const_iterator
ItemIdTable::findPage(quint32 number) const
{
    return std::lower_bound(m_pages.begin(), m_pages.end(), number,
                            [](const auto &page, quint32 n) { return page.first < n; });
}

// A missing page reads as all zeros, so 0 means no entry.
quint32 ItemIdTable::entry(ItemId id) const
{
    const auto page = findPage(id >> pageBits);
    return page != m_pages.end() && page->first == id >> pageBits
        ? page->second->entries[id & (pageSize - 1)]
        : 0;
}

void ItemIdTable::setEntry(ItemId id, quint32 entry)
{
    const quint32 number = id >> pageBits;
    const quint32 slot = id & (pageSize - 1);
    auto page = m_pages.begin() + (findPage(number) - m_pages.cbegin());
    const bool found = page != m_pages.end() && page->first == number;
    if (!found) {
        if (entry == 0)
            return;
        page = m_pages.insert(page, {number, PagePointer(new Page)});
    }
    // Tested before detaching, so an unchanged value never copies a shared page.
    if (page->second->entries[slot] == entry)
        return;
    page->second.detach();
    Page &held = *page->second;
    // The unsigned difference may wrap, but the sum still comes out right: clearing a slot lowers
    // used by 1.
    held.used += quint32(entry != 0) - quint32(held.entries[slot] != 0);
    held.entries[slot] = entry;
    // Dropping empty pages lets highestId look only at the last one.
    if (held.used == 0)
        m_pages.erase(page);
}

ItemId ItemIdTable::highestId() const
{
    if (m_pages.empty())
        return 0;
    const auto &last = m_pages.back();
    for (quint32 i = pageSize; i-- > 0;)
        if (last.second->entries[i] != 0)
            return ItemId((last.first << pageBits) | i);
    return 0;
}

qint64 ItemIdTable::memoryBytes() const
{
    return qint64(m_pages.capacity() * sizeof(m_pages.front()))
        + qint64(m_pages.size()) * qint64(sizeof(Page));
}

} // namespace HexMap
