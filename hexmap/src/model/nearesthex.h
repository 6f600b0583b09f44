// SPDX-License-Identifier: MIT
#pragma once

// The hex whose centre lies nearest a point, on the grid or beyond it: where
// an item at a hex lands when it is dragged.

#include <QPoint>
#include <QPointF>

#include "hexmap/hexlayout.h"

namespace HexMap {

/// (1, 1) for a layout that places no hex.
QPoint nearestColumnRow(const HexLayout &layout, QPointF point);

} // namespace HexMap
