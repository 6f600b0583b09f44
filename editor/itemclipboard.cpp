// SPDX-License-Identifier: MIT
#include "itemclipboard.h"

#include <QBuffer>
#include <QMimeData>
#include <QUndoStack>

#include "hexmap/documentformat.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

namespace {

// Carries items between maps by way of a small document. Copying puts them in the last layer of an
// empty map of the same grid, notes the hex of the first item as the anchor in that layer's
// properties, and writes the map out as bytes. Pasting reads it back, works out the shift from the
// old anchor to the new one and adds each shifted item through the document. Both sides must agree
// on this key, on the "column,row" form of its value and on the layer being the last.
const QString anchorKey = QStringLiteral("anchor");

// The hex an item stands in: its own, or the one under its free point.
QPoint hexOf(const Map &map, const MapPosition &position)
{
    if (position.isHex())
        return position.columnRow();
    const QPoint hex = map.layout().hexAt(position.point(), map.columns(), map.rows());
    // A free point may lie outside every hex; the anchor must still be a hex, so the first one
    // stands in.
    return hex.isNull() ? QPoint(1, 1) : hex;
}

MapPosition itemPosition(const Map &map, ItemId id)
{
    switch (map.itemType(id)) {
    case ItemType::Symbol: return map.symbolItem(id).position;
    case ItemType::Text: return map.textItem(id).position;
    case ItemType::Object: return map.object(id).position;
    case ItemType::None: break;
    }
    return MapPosition();
}

// One move in two measures: hex steps for what stands in a hex, a layout offset for free points.
// It refers to the target map and must not outlive it.
struct Shift
{
    const Map &map;
    Hex hexes;
    QPointF layout;

    bool apply(MapPosition &position) const
    {
        if (position.isHex()) {
            // The step is added in Hex coordinates, because on a staggered grid the same
            // difference in columns and rows is not the same step everywhere.
            const QPoint to = map.grid().toColumnRow(map.grid().toHex(position.columnRow()) + hexes);
            // On false the position is left as it was, and the caller leaves the item out.
            if (!map.contains(to))
                return false;
            position = MapPosition::atHex(to);
        } else {
            position = MapPosition::atPoint(position.point() + layout);
        }
        return true;
    }
    // Footprint hexes that fall off the map are dropped singly and the rest kept, so the result
    // may be shorter or empty.
    void apply(QVector<QPoint> &footprint) const
    {
        QVector<QPoint> moved;
        for (const QPoint hex : std::as_const(footprint)) {
            const QPoint to = map.grid().toColumnRow(map.grid().toHex(hex) + hexes);
            if (map.contains(to))
                moved << to;
        }
        footprint = moved;
    }
};

} // namespace

QMimeData *copyItems(const Map &map, const QVector<ItemId> &ids)
{
    // Ids that are in no layer are skipped. The first one left sets the anchor, so the order of
    // ids matters.
    QVector<ItemId> found;
    for (const ItemId id : ids) {
        if (map.layerOfItem(id) >= 0)
            found << id;
    }
    if (found.isEmpty())
        return nullptr;
    // The same grid, so hexes and points mean what they meant.
    Map carrier(map.columns(), map.rows(), map.layout());
    ObjectLayer layer(QStringLiteral("copied"));
    const QPoint anchor = hexOf(map, itemPosition(map, found.first()));
    QVariantMap properties;
    properties.insert(anchorKey, QStringLiteral("%1,%2").arg(anchor.x()).arg(anchor.y()));
    layer.setProperties(properties);
    carrier.insertLayer(carrier.layerCount(), layer);
    const int into = carrier.layerCount() - 1;
    for (const ItemId id : std::as_const(found)) {
        switch (map.itemType(id)) {
        case ItemType::Symbol: carrier.addItem(into, map.symbolItem(id)); break;
        case ItemType::Text: carrier.addItem(into, map.textItem(id)); break;
        case ItemType::Object: carrier.addItem(into, map.object(id)); break;
        case ItemType::None: break;
        }
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!writeHexMapDocument(carrier, buffer))
        return nullptr;
    // Made only once writing has succeeded, so the failure path has nothing to free. The caller
    // takes ownership.
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(itemsMimeType), buffer.data());
    return data;
}

bool canPasteItems(const QMimeData *data)
{
    return data && data->hasFormat(QString::fromLatin1(itemsMimeType));
}

QVector<ItemId> pasteItems(MapDocument &document, int layer, const QMimeData &data, QPoint anchor)
{
    QVector<ItemId> added;
    const Map &map = document.map();
    if (!canPasteItems(&data) || !map.contains(anchor) || !map.layer(layer).holdsItems())
        return added;
    QBuffer buffer;
    buffer.setData(data.data(QString::fromLatin1(itemsMimeType)));
    buffer.open(QIODevice::ReadOnly);
    const MapReadResult read = readHexMapDocument(buffer);
    if (!read.ok())
        return added;
    const Map &carrier = read.map;
    const int from = carrier.layerCount() - 1;
    const ItemLayer copied(carrier.layer(from));
    const QStringList at = copied.properties().value(anchorKey).toString().split(QLatin1Char(','));
    // An anchor such as "3,4" splits in two; with anything else there is no hex to measure the
    // shift from, and nothing is pasted.
    if (!copied.isValid() || at.size() != 2)
        return added;
    const QPoint copiedAnchor(at[0].toInt(), at[1].toInt());
    // Each anchor is converted with its own map's grid and layout, as the items may come from
    // another map.
    const Shift shift{map, map.grid().toHex(anchor) - carrier.grid().toHex(copiedAnchor),
                      map.layout().toPixel(anchor) - carrier.layout().toPixel(copiedAnchor)};
    // Groups the additions into one undo step. The early returns all come before this, so the
    // macro is always closed below.
    document.undoStack()->beginMacro(QObject::tr("Paste"));
    for (const ItemId id : copied.ids()) {
        ItemId made = 0;
        switch (copied.itemType(id)) {
        case ItemType::Symbol: {
            SymbolItem item = copied.symbol(id);
            // The id belongs to the copy and may already be in use in the target map.
            item.id = 0;
            if (shift.apply(item.position))
                made = document.addItem(layer, item);
            break;
        }
        case ItemType::Text: {
            TextItem item = copied.text(id);
            item.id = 0;
            if (shift.apply(item.position))
                made = document.addItem(layer, item);
            break;
        }
        case ItemType::Object: {
            MapObject item = copied.object(id);
            item.id = 0;
            // The footprint may be shifted first: if the position then falls off the map, this
            // copy is simply discarded.
            shift.apply(item.footprint);
            if (shift.apply(item.position))
                made = document.addItem(layer, item);
            break;
        }
        case ItemType::None: break;
        }
        // Still 0 when the item was left out, so only ids of items really added are reported.
        if (made)
            added << made;
    }
    document.undoStack()->endMacro();
    return added;
}

} // namespace HexMap::Editor
