// SPDX-License-Identifier: MIT
#pragma once

// Moving items as the user means it: an object's footprint goes with it,
// by as many hexes as the object moved.

#include <QPointF>
#include <QVector>

#include "hexmap/layeritems.h"

namespace HexMap {
class MapDocument;
}

namespace HexMap::Editor {

/// One undo step that moves the items by delta (layout units), their
/// footprints with them.
void moveItemsWithFootprints(MapDocument &document, const QVector<ItemId> &ids, QPointF delta);

} // namespace HexMap::Editor
