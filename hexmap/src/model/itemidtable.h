// SPDX-License-Identifier: MIT
#pragma once

// Where a layer keeps each of its items: 4 bytes an id (the chunk's number
// and the item's type), in pages of ids allocated where the layer has some
// and shared with copies of the layer until one of them writes to a page.

#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QVector>

#include <array>
#include <vector>

#include "hexmap/layer.h"

namespace HexMap {

class ItemIdTable
{
public:
    /// 0 for an id the layer does not hold.
    quint32 entry(ItemId id) const;
    /// entry 0 clears the id.
    void setEntry(ItemId id, quint32 entry);

    static quint32 entryOf(quint32 chunk, ItemType type) { return (chunk << 2) | quint32(type); }
    static quint32 chunkOf(quint32 entry) { return entry >> 2; }
    static ItemType typeOf(quint32 entry) { return ItemType(entry & 3); }

    /// Every id held, rising.
    template <typename Visit>
    void forEach(Visit &&visit) const
    {
        for (const auto &page : m_pages)
            for (quint32 i = 0; i < pageSize; ++i)
                if (page.second->entries[i] != 0)
                    visit(ItemId((page.first << pageBits) | i), page.second->entries[i]);
    }
    ItemId highestId() const;
    qint64 memoryBytes() const;

private:
    static constexpr int pageBits = 8;
    static constexpr quint32 pageSize = 1u << pageBits;
    struct Page : QSharedData
    {
        std::array<quint32, pageSize> entries{};
        quint32 used = 0;
    };
    using PagePointer = QExplicitlySharedDataPointer<Page>;

    std::vector<std::pair<quint32, PagePointer>>::const_iterator findPage(quint32 number) const;

    std::vector<std::pair<quint32, PagePointer>> m_pages; // by page number, rising
};

} // namespace HexMap
