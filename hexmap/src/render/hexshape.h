// SPDX-License-Identifier: MIT
#pragma once

// Where the parts of one hex lie relative to its centre, worked out once per
// render from a layout and the transform to the device: the corner offsets,
// which side faces which neighbour, which edges the bevel lights. Every
// drawing pass reads these numbers instead of asking which way the hexes
// stand, so both orientations (and mirrored or rotated transforms) take the
// same code. Pure arithmetic: no painter here.

#include <QPoint>
#include <QPointF>
#include <QTransform>

#include <array>

#include "hexmap/hexlayout.h"

namespace HexMap {

struct HexShape
{
    /// Corner offsets from the centre, on the device, in the layout's order.
    std::array<QPointF, 6> corners;
    /// Offsets from a hex's centre to the centre of its neighbour in each
    /// direction (hexDirection() numbering), on the device.
    std::array<QPointF, 6> neighbours;
    /// The two corners bounding the side shared with each neighbour.
    std::array<std::array<int, 2>, 6> sideCorners;
    /// The bevel's light edges run from corner bevelStart for bevelLight
    /// edges; the rest, back to bevelStart, are dark. Edge k joins corner k
    /// to corner k + 1.
    int bevelStart = 0;
    int bevelLight = 3;
    /// Distance from the centre to the nearest side, on the device.
    qreal innerRadius = 0;
    /// The smaller side of a hex's bounding box, on the device.
    qreal across = 0;
};

/// The shape of layout's hexes drawn through toDevice (only its linear part
/// matters).
HexShape hexShapeOnDevice(const HexLayout &layout, const QTransform &toDevice);

/// The nearest whole pixel position; halves go up.
inline QPoint wholePixel(const QPointF &point)
{
    return QPoint(int(std::floor(point.x() + 0.5)), int(std::floor(point.y() + 0.5)));
}

/// The corners of the hex whose centre lands on centre (device
/// coordinates), each rounded to a whole pixel, relative to the rounded
/// centre.
std::array<QPoint, 6> wholePixelCorners(const HexShape &shape, const QPointF &centre,
                                        QPoint &anchor);

} // namespace HexMap
