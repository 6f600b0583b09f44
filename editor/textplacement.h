// SPDX-License-Identifier: MIT
#pragma once

// What the text tool works out before it edits: which layer new text goes
// to, which text a click lands on, and the line a drawn stroke leaves for
// text to follow. Plain functions of the map and the points.

#include <QPointF>
#include <QPolygonF>
#include <QVector>

#include "hexmap/layeritems.h"

namespace HexMap {
class Map;
}

namespace HexMap::Editor {

/// The layer new text goes to: preferred when it is a text layer that is
/// not locked, else the topmost text layer that is shown and not locked;
/// -1 when the map has none.
int textLayerFor(const Map &map, int preferred = -1);

/// The text the point (layout units) lands on, topmost first, in a layer
/// that is shown and not locked; id 0 for none.
ItemId textAt(const Map &map, QPointF point);

/// A stroke's points thinned to the corners that matter: no point moves
/// the line by more than tolerance (Douglas and Peucker's way).
QPolygonF simplifiedStroke(const QPolygonF &stroke, qreal tolerance);

/// The length of a polyline.
qreal strokeLength(const QPolygonF &stroke);

} // namespace HexMap::Editor
