// SPDX-License-Identifier: MIT
#pragma once

// The outline that marks the current hex and the tint that marks selected
// ones, each drawn once per zoom into an image that the scene graph places
// over the hexes.

#include <QColor>
#include <QImage>

#include "hexmap/hexlayout.h"

namespace HexMap {

/// A hexagon of layout's shape at scale device pixels per layout unit,
/// outlined in color with a dark rim so that it shows on any fill; the
/// hex's centre is the image's centre.
QImage hexOutlineImage(const HexLayout &layout, qreal scale, const QColor &color);
/// The same hexagon filled with color, edge to edge; centred likewise.
QImage hexFillImage(const HexLayout &layout, qreal scale, const QColor &color);

} // namespace HexMap
