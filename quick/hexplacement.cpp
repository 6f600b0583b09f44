// SPDX-License-Identifier: MIT
#include "hexplacement.h"

#include <QQuickItem>

#include "hexmap/mapitem.h"

namespace HexMap {

HexPlacement::HexPlacement(QObject *attachee)
    : QObject(attachee)
    , m_item(qobject_cast<QQuickItem *>(attachee))
{
    if (!m_item)
        return;
    connect(m_item, &QQuickItem::parentChanged, this, &HexPlacement::findMap);
    connect(m_item, &QQuickItem::widthChanged, this, &HexPlacement::place);
    connect(m_item, &QQuickItem::heightChanged, this, &HexPlacement::place);
    findMap();
}

QPoint HexPlacement::hex() const
{
    return m_hex;
}

void HexPlacement::setHex(QPoint columnRow)
{
    if (columnRow == m_hex)
        return;
    m_hex = columnRow;
    place();
    emit hexChanged();
}

MapItem *HexPlacement::map() const
{
    return m_map;
}

void HexPlacement::findMap()
{
    MapItem *found = nullptr;
    for (const QMetaObject::Connection &connection : std::as_const(m_ancestorConnections))
        disconnect(connection);
    m_ancestorConnections.clear();
    for (QQuickItem *up = m_item ? m_item->parentItem() : nullptr; up && !found;
         up = up->parentItem()) {
        found = qobject_cast<MapItem *>(up);
        if (!found)
            m_ancestorConnections.append(
                connect(up, &QQuickItem::parentChanged, this, &HexPlacement::findMap));
    }
    if (found == m_map)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_mapConnections))
        disconnect(connection);
    m_mapConnections.clear();
    m_map = found;
    if (found) {
        // Whatever moves a hex on the screen: zoom, pan, a new layout or
        // document.
        m_mapConnections = {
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
    if (!m_item || !m_map || m_hex.isNull() || !m_item->parentItem())
        return;
    const QPointF centre = m_item->parentItem()->mapFromItem(m_map, m_map->hexCenter(m_hex));
    m_item->setPosition(centre - QPointF(m_item->width(), m_item->height()) / 2);
}

} // namespace HexMap
