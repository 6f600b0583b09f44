// SPDX-License-Identifier: MIT
// Map's items: adding, changing and removing them with one id space for the
// whole map, and finding them by id, in a rectangle and at a point.
#include "hexmap/map.h"

#include <algorithm>

#include "itemacceptance.h"
#include "itembounds.h"
#include "itemchunk.h"
#include "mapdata.h"

namespace HexMap {

namespace {

// Adds, changes, moves, removes and finds items across a map's item layers, with ids that are
// unique in the whole map. The calls for the three item types go through addTo() and change(),
// which check the layer, the item and its id before they write, and report a refusal as 0 or
// false. An item with id 0 is given nextItemId, while one that brings an id must bring an unused
// one. Searches run layer by layer and sort the ids within each layer.
ItemId addTo(MapData &data, int layer, AnyItem item)
{
    if (!data.isItemLayer(layer) || !isAcceptableItem(item))
        return 0;
    ItemId id = idOf(item);
    if (id == 0) {
        id = data.nextItemId;
        if (id == 0)
            return 0; // every id is taken
        setIdOf(item, id);
    } else if (data.layerOfItem(id) >= 0) {
        return 0;
    }
    data.writableItems(layer).insert(item);
    // The highest id is set apart because id + 1 would wrap to 0, and a nextItemId of 0 means that
    // no id is left to give. With nextItemId at 3, adding id 7 moves it to 8, while adding id 2
    // leaves it at 3.
    if (id == 0xFFFFFFFFu)
        data.nextItemId = 0;
    else if (id + 1 > data.nextItemId && data.nextItemId != 0)
        data.nextItemId = id + 1;
    return id;
}

bool change(MapData &data, const AnyItem &item)
{
    // The item is found by its id alone and stays in the layer that holds it. Id 0 belongs to no
    // layer, so an item that was never added is refused.
    const int layer = data.layerOfItem(idOf(item));
    if (layer < 0 || !isAcceptableItem(item))
        return false;
    // Look before detaching: an item changed into what it is stays shared.
    if (data.items(layer).item(idOf(item)) != storedForm(item))
        data.writableItems(layer).replace(item);
    return true;
}

} // namespace

ItemId Map::addItem(int layer, const SymbolItem &item)
{
    return addTo(*d, layer, item);
}

ItemId Map::addItem(int layer, const TextItem &item)
{
    return addTo(*d, layer, item);
}

ItemId Map::addItem(int layer, const MapObject &object)
{
    return addTo(*d, layer, object);
}

bool Map::changeItem(const SymbolItem &item)
{
    return change(*d, item);
}

bool Map::changeItem(const TextItem &item)
{
    return change(*d, item);
}

bool Map::changeItem(const MapObject &object)
{
    return change(*d, object);
}

bool Map::moveItem(ItemId id, const MapPosition &position)
{
    const int layer = layerOfItem(id);
    if (layer < 0 || !isAcceptablePosition(position))
        return false;
    AnyItem item = d->items(layer).item(id);
    setPositionOf(item, position);
    // Going through change() tests the whole item again and skips the replacement when the
    // position is the one it has.
    return change(*d, item);
}

bool Map::removeItem(ItemId id)
{
    const int layer = layerOfItem(id);
    if (layer < 0)
        return false;
    // nextItemId stays as it is, so the removed id does not go to the next new item.
    d->writableItems(layer).remove(id);
    return true;
}

int Map::layerOfItem(ItemId id) const
{
    return d->layerOfItem(id);
}

ItemType Map::itemType(ItemId id) const
{
    const int layer = layerOfItem(id);
    return layer < 0 ? ItemType::None : d->items(layer).type(id);
}

SymbolItem Map::symbolItem(ItemId id) const
{
    // For an unknown id this is layer(-1), a default Layer.
    return ItemLayer(layer(layerOfItem(id))).symbol(id);
}

TextItem Map::textItem(ItemId id) const
{
    return ItemLayer(layer(layerOfItem(id))).text(id);
}

MapObject Map::object(ItemId id) const
{
    return ItemLayer(layer(layerOfItem(id))).object(id);
}

ItemId Map::nextItemId() const
{
    return d->nextItemId;
}

QRectF Map::itemBounds(ItemId id) const
{
    const int layer = layerOfItem(id);
    return layer < 0 ? QRectF() : d->items(layer).bounds(id);
}

QPointF Map::layoutPoint(const MapPosition &position) const
{
    return layoutPointOf(d->layout, position);
}

QVector<ItemReference> Map::itemsIn(const QRectF &area, int layer) const
{
    QVector<ItemReference> found;
    QVector<ItemId> ids;
    // A negative layer means all of them. An index past the end gives an empty range: with 4
    // layers, layer 9 makes first 9 and last 3.
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? layerCount() - 1 : qMin(layer, layerCount() - 1);
    for (int index = first; index <= last; ++index) {
        if (!d->isItemLayer(index))
            continue;
        ids.clear();
        d->items(index).forEachMeeting(area, [&](ItemId id) { ids.append(id); });
        // Sorting makes the result independent of the order in which the store meets its items:
        // bottom layer first, then lowest id first.
        std::sort(ids.begin(), ids.end());
        for (const ItemId id : qAsConst(ids))
            found.append(ItemReference{index, id});
    }
    return found;
}

QVector<ItemReference> Map::itemsAt(QPointF point) const
{
    QVector<ItemReference> found;
    QVector<ItemId> ids;
    const QRectF spot(point, QSizeF(0, 0));
    // The order is the reverse of itemsIn(): top layer first, and highest id first within it.
    // Hidden layers are skipped here, while itemsIn() includes them.
    for (int index = layerCount() - 1; index >= 0; --index) {
        if (!d->isItemLayer(index) || !d->layers.at(index).isVisible())
            continue;
        ids.clear();
        d->items(index).forEachMeeting(spot, [&](ItemId id) { ids.append(id); });
        std::sort(ids.begin(), ids.end(), std::greater<ItemId>());
        for (const ItemId id : qAsConst(ids))
            found.append(ItemReference{index, id});
    }
    return found;
}

qint64 Map::itemCount() const
{
    qint64 count = 0;
    for (int index = 0; index < layerCount(); ++index)
        if (d->isItemLayer(index))
            count += d->items(index).count();
    return count;
}

} // namespace HexMap
