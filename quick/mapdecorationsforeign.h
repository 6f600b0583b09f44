// SPDX-License-Identifier: MIT
#pragma once

// The core's MapDecorations as the QML type MapDecorations: a MapItem's own
// (MapItem.decorations), or one made in QML and shared by several items.

#include <QtQml/qqmlregistration.h>

#include "hexmap/mapdecorations.h"

namespace HexMap {

struct MapDecorationsForeign
{
    Q_GADGET
    QML_FOREIGN(HexMap::MapDecorations)
    QML_NAMED_ELEMENT(MapDecorations)
};

} // namespace HexMap
