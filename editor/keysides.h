// SPDX-License-Identifier: MIT
#pragma once

// The sides of a hex as the keys 1 to 6 name them: counted clockwise on
// the screen from the side at the top (or the first one past the top on a
// pointy-top map), whatever the orientation and stagger. Pure geometry.

#include <QLineF>
#include <QPoint>

#include "hexmap/hexlayout.h"
#include "hexmap/viewnavigation.h"

namespace HexMap::Editor {

/// The direction (see hexDirection()) of side number 1 to 6 of columnRow.
int directionOfSideNumber(const HexLayout &layout, QPoint columnRow, int number);

/// Which way on the screen the side toward direction faces, to the
/// nearest of the eight.
ScreenDirection screenDirectionOfSide(const HexLayout &layout, QPoint columnRow, int direction);

/// The side toward direction, from corner to corner, in layout units.
QLineF sideLine(const HexLayout &layout, QPoint columnRow, int direction);

} // namespace HexMap::Editor
