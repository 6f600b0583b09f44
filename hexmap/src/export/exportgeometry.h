// SPDX-License-Identifier: MIT
#pragma once

// The numbers every export starts from: which part of the map's plane is
// drawn and how large a layout unit is on paper and in pixels.

#include <QRectF>
#include <QSize>
#include <QSizeF>

#include "hexmap/hexlayout.h"

namespace HexMap {

class Map;

/// A CSS pixel: the size of a layout unit when no hex size is asked for.
constexpr qreal millimetresPerCssPixel = 25.4 / 96;

/// The hex's size across the flats in layout units (FlatTop: twice the
/// half-height; PointyTop: twice the half-width).
qreal acrossFlats(const HexLayout &layout);

/// Millimetres one layout unit measures when hexes are hexSizeMm across the
/// flats; a CSS pixel when hexSizeMm is 0 or less.
qreal millimetresPerUnit(const HexLayout &layout, qreal hexSizeMm);

/// What an export draws, in layout units: every hex, and the picture under
/// them when the map shows one (pictureSize in picture pixels).
QRectF exportArea(const Map &map, QSize pictureSize);

/// The raster a layout area gives at pixelsPerUnit, each side rounded up;
/// a tiny slack keeps exact sizes from gaining a pixel by rounding noise.
QSize rasterSize(const QRectF &area, qreal pixelsPerUnit);

} // namespace HexMap
