// SPDX-License-Identifier: MIT
#pragma once

// Where a plain map's hexes leave no pixel of the background showing, so a
// render need not lay the background there first. That holds inside the
// centres of the grid's outer hexes when every hex is the same whole-pixel
// stamp and the stamps of a hex and its six neighbours leave no gap, which
// is checked on the stamp itself.

#include <QPoint>
#include <QRect>
#include <QTransform>

#include <array>

#include "canvas/pixelstamp.h"

namespace HexMap {

class Map;

/// Whether stamp, placed on a centre and on its six neighbours (offsets
/// neighbours), covers every whole-pixel point of the centre hexagon
/// (corners relative to its anchor).
bool stampsTile(const TPixelStamp &stamp, const std::array<QPoint, 6> &corners,
                const std::array<QPoint, 6> &neighbours);

/// The device rectangle inside the centres of the outer hexes of map, one
/// pixel in, through toDevice; empty for a grid without inner hexes or
/// where hexes do not all land on whole pixels alike.
QRect innerRectangle(const Map &map, const QTransform &toDevice);

} // namespace HexMap
