// SPDX-License-Identifier: MIT
#include "hexmap/hexplacement.h"

#include <QPointer>
#include <QQuickItem>

#include "hexmap/mapitem.h"

namespace HexMap {

struct HexPlacement::Private
{
    QQuickItem *item = nullptr;
    // As an item: the map may be half destroyed when its children hear of
    // it, and is no MapItem any more then.
    QPointer<QQuickItem> map;
    QPoint hex;
    QList<QMetaObject::Connection> mapConnections;
    /// To the ancestors' parentChanged: an item may be placed before the
    /// item it lies in is.
    QList<QMetaObject::Connection> ancestorConnections;
};

HexPlacement::HexPlacement(QObject *attachee)
    : QObject(attachee)
    , d(std::make_unique<Private>())
{
    d->item = qobject_cast<QQuickItem *>(attachee);
    if (!d->item)
        return;
    connect(d->item, &QQuickItem::parentChanged, this, &HexPlacement::findMap);
    connect(d->item, &QQuickItem::widthChanged, this, &HexPlacement::place);
    connect(d->item, &QQuickItem::heightChanged, this, &HexPlacement::place);
    findMap();
}

HexPlacement::~HexPlacement() = default;

QPoint HexPlacement::hex() const
{
    return d->hex;
}

void HexPlacement::setHex(QPoint columnRow)
{
    if (columnRow == d->hex)
        return;
    d->hex = columnRow;
    place();
    emit hexChanged();
}

MapItem *HexPlacement::map() const
{
    return qobject_cast<MapItem *>(d->map.data());
}

void HexPlacement::findMap()
{
    MapItem *found = nullptr;
    for (const QMetaObject::Connection &connection : std::as_const(d->ancestorConnections))
        disconnect(connection);
    d->ancestorConnections.clear();
    for (QQuickItem *up = d->item ? d->item->parentItem() : nullptr; up && !found;
         up = up->parentItem()) {
        found = qobject_cast<MapItem *>(up);
        if (!found)
            d->ancestorConnections.append(
                connect(up, &QQuickItem::parentChanged, this, &HexPlacement::findMap));
    }
    if (found == d->map.data())
        return;
    for (const QMetaObject::Connection &connection : std::as_const(d->mapConnections))
        disconnect(connection);
    d->mapConnections.clear();
    d->map = found;
    if (found) {
        // Whatever moves a hex on the screen: zoom, pan, a new layout or
        // document.
        d->mapConnections = {
            connect(found, &MapItem::zoomChanged, this, &HexPlacement::place),
            connect(found, &MapItem::contentXChanged, this, &HexPlacement::place),
            connect(found, &MapItem::contentYChanged, this, &HexPlacement::place),
            connect(found, &MapItem::contentSizeChanged, this, &HexPlacement::place),
            connect(found, &MapItem::documentChanged, this, &HexPlacement::place),
        };
    }
    place();
    emit mapChanged();
}

void HexPlacement::place()
{
    MapItem *map = this->map();
    if (!d->item || !map || d->hex.isNull() || !d->item->parentItem())
        return;
    const QPointF centre = d->item->parentItem()->mapFromItem(map, map->hexCenter(d->hex));
    d->item->setPosition(centre - QPointF(d->item->width(), d->item->height()) / 2);
}

} // namespace HexMap
