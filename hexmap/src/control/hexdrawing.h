// SPDX-License-Identifier: MIT
#pragma once

// Drawing of one hex and of one hex label through the canvas layer: the
// pixels every renderer of the map must reproduce.

#include "hexmap/canvas.h"
#include "hexmap/hexgeometry.h"
#include "hexmap/types.h"

namespace HexMap {

/// A filled hexagon centred on (x, y), edged with the line colour, with the
/// bevel when asked for.
void FillHex(TCanvas &canvas, TBrushStyle fillStyle, TColor fillColor,
                           TPenStyle lineStyle, TColor lineColor, Integer x, Integer y,
                           Integer radius, Integer halfHeight, bool bevel);

/// The six edges of a hexagon centred on (x, y); the interior is untouched.
void OutlineHex(TCanvas &canvas, TPenStyle lineStyle, TColor lineColor, Integer x,
                              Integer y, Integer radius, Integer halfHeight, bool bevel);

/// Light lines one pixel inside the upper left edges, dark ones inside the
/// lower right edges; the pen is left black.
void BevelHex(TCanvas &canvas, const HexCorners &corners);

/// Where the label of a hex goes: horizontally centred on the centre (half
/// its width truncated), its bottom on the centre line.
TPoint HexLabelOrigin(TPoint centre, Integer textWidth, Integer textHeight);

/// The column/row label of a hex above its centre, in the canvas's font and
/// on a box of the brush colour when the brush is solid.
void DrawHexLabel(TCanvas &canvas, Integer column, Integer row, TPoint centre);

} // namespace HexMap
