// SPDX-License-Identifier: MIT
#include "hexmap/layer.h"

#include "layerdata.h"

namespace HexMap {

// An invalid layer, or one of a kind that holds no items, becomes a null layer here, and the
// getters below then answer as for an empty store. An accepted layer shares its data with the one
// passed in.
ItemLayer::ItemLayer(const Layer &layer)
    : Layer(holdingItems(layer))
{
}

ItemLayer::ItemLayer(LayerKind kind, const QString &name)
    : Layer(new ItemLayerData(kind))
{
    d->name = name;
}

namespace {

// Built on first use and handed out by reference, so reads of a null layer take the same path as
// reads of a real one.
const ItemStore &noItems()
{
    static const ItemStore none;
    return none;
}

const ItemStore &itemsOf(const QSharedDataPointer<LayerData> &d)
{
    // The cast relies on the constructors: d is either null or the data of an item layer.
    return d ? static_cast<const ItemLayerData *>(d.constData())->items : noItems();
}

} // namespace

int ItemLayer::itemCount() const
{
    return itemsOf(d).count();
}

bool ItemLayer::contains(ItemId id) const
{
    return itemsOf(d).contains(id);
}

ItemType ItemLayer::itemType(ItemId id) const
{
    return itemsOf(d).type(id);
}

QVector<ItemId> ItemLayer::ids() const
{
    return itemsOf(d).ids();
}

SymbolItem ItemLayer::symbol(ItemId id) const
{
    // std::get throws when the variant holds another type, so the type is looked up first; the id
    // of a text gives a default SymbolItem here.
    return itemType(id) == ItemType::Symbol ? std::get<SymbolItem>(itemsOf(d).item(id))
                                            : SymbolItem();
}

TextItem ItemLayer::text(ItemId id) const
{
    return itemType(id) == ItemType::Text ? std::get<TextItem>(itemsOf(d).item(id)) : TextItem();
}

MapObject ItemLayer::object(ItemId id) const
{
    return itemType(id) == ItemType::Object ? std::get<MapObject>(itemsOf(d).item(id))
                                            : MapObject();
}

qint64 ItemLayer::itemMemoryBytes() const
{
    return itemsOf(d).memoryBytes();
}

SymbolLayer::SymbolLayer(const QString &name)
    : ItemLayer(LayerKind::Symbols, name)
{
}

TextLayer::TextLayer(const QString &name)
    : ItemLayer(LayerKind::Text, name)
{
}

ObjectLayer::ObjectLayer(const QString &name)
    : ItemLayer(LayerKind::Objects, name)
{
}

} // namespace HexMap
