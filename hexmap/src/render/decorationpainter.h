// SPDX-License-Identifier: MIT
#pragma once

// Draws decorations over a drawn map: the shown sets in order, in each its
// tints (one shape a colour), outlines (the edges between hexes of
// different outlines, one stroke a pen) and marks.

#include <QRectF>

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

namespace HexMap {

class DecorationSets;
class Map;

/// Draws over area (layout coordinates; the painter may clip it further)
/// what sets lay on the hexes of map; painter maps layout coordinates to its
/// device.
void paintDecorations(QPainter &painter, const DecorationSets &sets, const Map &map,
                      const QRectF &area);

} // namespace HexMap
