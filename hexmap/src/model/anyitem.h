// SPDX-License-Identifier: MIT
#pragma once

// One value for an item of any type, for the code that handles items alike
// (the store, the undo commands): the id, position and type of each.

#include <variant>

#include "hexmap/layer.h"
#include "hexmap/layeritems.h"

namespace HexMap {

class Map;

using AnyItem = std::variant<SymbolItem, TextItem, MapObject>;

inline ItemId idOf(const AnyItem &item)
{
    return std::visit([](const auto &value) { return value.id; }, item);
}

inline void setIdOf(AnyItem &item, ItemId id)
{
    std::visit([id](auto &value) { value.id = id; }, item);
}

inline MapPosition positionOf(const AnyItem &item)
{
    return std::visit([](const auto &value) { return value.position; }, item);
}

inline void setPositionOf(AnyItem &item, const MapPosition &position)
{
    std::visit([&](auto &value) { value.position = position; }, item);
}

inline ItemType typeOf(const AnyItem &item)
{
    return item.index() == 0 ? ItemType::Symbol : item.index() == 1 ? ItemType::Text : ItemType::Object;
}

/// The item of that id in map; a default SymbolItem (id 0) when none.
AnyItem itemOf(const Map &map, ItemId id);
/// Map::addItem and Map::changeItem for an item of any type.
ItemId addAnyItem(Map &map, int layer, const AnyItem &item);
bool changeAnyItem(Map &map, const AnyItem &item);

} // namespace HexMap
