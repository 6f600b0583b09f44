// SPDX-License-Identifier: MIT
// The item drawer: the items of a layer that meet the area, in the order
// the map gives them (rising id), each drawn as its type is.
#include "builtindrawers.h"

#include <QPainter>

#include "hexmap/map.h"

#include "crisppictures.h"
#include "itempainting.h"

namespace HexMap {

void ItemLayerDrawer::draw(QPainter &painter, const Map &map, int layerIndex, const QRectF &area,
                           const LayerDrawContext &context)
{
    const QVector<ItemReference> items = map.itemsIn(area, layerIndex);
    if (items.isEmpty())
        return;
    const ItemLayer layer(map.layer(layerIndex));
    SymbolFiles files(map, context.folder);
    CrispPictures pictures(painter, *context.images, context.vectorDevice);
    for (const ItemReference &reference : items) {
        switch (layer.itemType(reference.id)) {
        case ItemType::Symbol:
            drawSymbolItem(pictures, files, map, layer.symbol(reference.id));
            break;
        case ItemType::Text:
            pictures.toLayout();
            drawTextItem(painter, map, layer.text(reference.id));
            break;
        case ItemType::Object:
            drawMapObject(painter, pictures, files, map, layer.object(reference.id), context);
            break;
        case ItemType::None:
            break;
        }
    }
}

} // namespace HexMap
