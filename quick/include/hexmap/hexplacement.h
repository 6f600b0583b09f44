// SPDX-License-Identifier: MIT
#pragma once

// MapItem.hex: the attached property that keeps an item's centre on a
// hex's centre while the map zooms and pans.

#include <QObject>
#include <QPoint>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "hexmap/hexmap_quick_export.h"
#include "hexmap/mapitem.h"

namespace HexMap {

class HEXMAP_QUICK_EXPORT HexPlacement : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    /// The hex the item sits on; QPoint() leaves the item where it is.
    Q_PROPERTY(QPoint hex READ hex WRITE setHex NOTIFY hexChanged)
    /// The MapItem the hex belongs to: the nearest one the item lies in.
    Q_PROPERTY(HexMap::MapItem *map READ map NOTIFY mapChanged)

public:
    explicit HexPlacement(QObject *attachee);
    ~HexPlacement() override;

    QPoint hex() const;
    void setHex(QPoint columnRow);
    MapItem *map() const;

Q_SIGNALS:
    void hexChanged();
    void mapChanged();

private:
    void findMap();
    void place();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace HexMap
