#pragma once

// Where a key moves the current hex in a MapItem, as in the widget MapView:
// plain arithmetic on column/rows.

#include <QPoint>

#include <optional>

#include "hexmap/hexlayout.h"

namespace HexMap {

/// The hex that key (a Qt::Key with its Qt::KeyboardModifiers) moves
/// current to on a columns x rows grid of layout: the arrow keys (and the
/// keypad's 1-4 and 6-9) to the neighbour most nearly that way on the
/// screen, Home and End to the first and last column of the row (with Ctrl
/// the first and last hex), Page Up and Page Down pageRows rows. From
/// QPoint() the first key picks start. QPoint() for a move off the grid;
/// nothing for a key that does not move the current hex.
std::optional<QPoint> keyStep(const HexLayout &layout, int columns, int rows, int key, int modifiers,
               QPoint current, QPoint start, int pageRows);

} // namespace HexMap
