// SPDX-License-Identifier: MIT
#include "anyitem.h"

#include "hexmap/map.h"

namespace HexMap {

// Bridges the map's separate item types and the one variant: reading picks the getter by the
// stored type, while adding and changing let std::visit select the overload.
AnyItem itemOf(const Map &map, ItemId id)
{
    switch (map.itemType(id)) {
    case ItemType::Symbol:
        return map.symbolItem(id);
    case ItemType::Text:
        return map.textItem(id);
    case ItemType::Object:
        return map.object(id);
    case ItemType::None:
        break;
    }
    // Its type reads as Symbol, so only the id tells that nothing was found.
    return SymbolItem();
}

ItemId addAnyItem(Map &map, int layer, const AnyItem &item)
{
    return std::visit([&](const auto &value) { return map.addItem(layer, value); }, item);
}

bool changeAnyItem(Map &map, const AnyItem &item)
{
    return std::visit([&](const auto &value) { return map.changeItem(value); }, item);
}

} // namespace HexMap
