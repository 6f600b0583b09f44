// SPDX-License-Identifier: MIT
#pragma once

// MapItem.hex: the attached property that keeps an item's centre on a
// hex's centre while the map zooms and pans.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "hexmap/mapitem.h"

namespace HexMap {

class HexPlacement : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    /// The hex the item sits on; QPoint() leaves the item where it is.
    Q_PROPERTY(QPoint hex READ hex WRITE setHex NOTIFY hexChanged)
    /// The MapItem the hex belongs to: the nearest one the item lies in.
    Q_PROPERTY(HexMap::MapItem *map READ map NOTIFY mapChanged)

public:
    explicit HexPlacement(QObject *attachee);

    QPoint hex() const;
    void setHex(QPoint columnRow);
    MapItem *map() const;

Q_SIGNALS:
    void hexChanged();
    void mapChanged();

private:
    void findMap();
    void place();

    QQuickItem *m_item = nullptr;
    QPointer<MapItem> m_map;
    QPoint m_hex;
    QList<QMetaObject::Connection> m_mapConnections;
    /// To the ancestors' parentChanged: an item may be placed before the
    /// item it lies in is.
    QList<QMetaObject::Connection> m_ancestorConnections;
};

} // namespace HexMap
