// SPDX-License-Identifier: MIT
// The item drawer: the items of a layer that meet the area, in the order
// the map gives them (rising id), each drawn as its type is.
#include "builtindrawers.h"

#include <QDataStream>
#include <QIODevice>
#include <QPainter>

#include "hexmap/map.h"

#include "crisppictures.h"
#include "itempainting.h"

namespace HexMap {

namespace {

// Draws the items of one layer that meet an area, choosing the way by each item's type. Symbols go
// straight to drawSymbolItem, while texts and objects go to drawSprite with their bounds, a
// function that paints them and a key. The key is the base64 form of the fields that decide the
// look, led by 1 for a text and 2 for an object so that the two cannot meet. A field that newly
// affects the painting has to enter itemKey too.
void writePosition(QDataStream &out, const Map &map, const MapPosition &position)
{
    out << map.layoutPoint(position);
}

// Everything that decides how an item looks, as a key for its picture.
QString itemKey(const TextItem &item, const Map &map)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint8(1);
    writePosition(out, map, item.position);
    out << item.text << item.font.key() << item.size << item.color << item.haloColor
        << item.rotation << item.box << int(item.alignment) << item.path;
    return QString::fromLatin1(bytes.toBase64());
}

QString itemKey(const MapObject &item, const Map &map)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint8(2);
    writePosition(out, map, item.position);
    // The layout's size counts because symbolSide takes line widths and symbol sizes from it. Of
    // the properties, the painting reads just these two.
    out << map.layout().size() << quint8(item.shape) << item.size << item.rotation << item.polygon
        << item.image.fileName << item.image.sourceRect << item.symbol << item.footprint
        << item.properties.value(QStringLiteral("color")) << item.properties.value(QStringLiteral("fill"));
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

void ItemLayerDrawer::draw(QPainter &painter, const Map &map, int layerIndex, const QRectF &area,
                           const LayerDrawContext &context)
{
    const QVector<ItemReference> items = map.itemsIn(area, layerIndex);
    if (items.isEmpty())
        return;
    const ItemLayer layer(map.layer(layerIndex));
    // Shared by all items of this call, so a symbol id used many times is looked up once.
    SymbolFiles files(map, context.folder);
    CrispPictures pictures(painter, *context.images, context.vectorDevice);
    for (const ItemReference &reference : items) {
        switch (layer.itemType(reference.id)) {
        case ItemType::Symbol:
            drawSymbolItem(pictures, files, map, layer.symbol(reference.id));
            break;
        case ItemType::Text: {
            const TextItem text = layer.text(reference.id);
            pictures.drawSprite(
                map.itemBounds(reference.id), [&](QPainter &onto) { drawTextItem(onto, map, text); },
                itemKey(text, map));
            break;
        }
        case ItemType::Object: {
            const MapObject object = layer.object(reference.id);
            // The folder joins the key below because relative image names are resolved against it.
            pictures.drawSprite(
                map.itemBounds(reference.id),
                [&](QPainter &onto) {
                    // The sprite is painted through onto, so it needs its own CrispPictures; the
                    // outer one is tied to painter.
                    CrispPictures inner(onto, *context.images, context.vectorDevice);
                    drawMapObject(onto, inner, files, map, object, context);
                },
                itemKey(object, map) + context.folder);
            break;
        }
        case ItemType::None:
            break;
        }
    }
}

} // namespace HexMap
