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
        case ItemType::Text: {
            const TextItem text = layer.text(reference.id);
            pictures.drawSprite(map.itemBounds(reference.id),
                                [&](QPainter &onto) { drawTextItem(onto, map, text); });
            break;
        }
        case ItemType::Object: {
            const MapObject object = layer.object(reference.id);
            pictures.drawSprite(map.itemBounds(reference.id), [&](QPainter &onto) {
                CrispPictures inner(onto, *context.images, context.vectorDevice);
                drawMapObject(onto, inner, files, map, object, context);
            });
            break;
        }
        case ItemType::None:
            break;
        }
    }
}

} // namespace HexMap
