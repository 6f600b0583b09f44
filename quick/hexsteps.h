#pragma once

// Where the keys move a current hex: plain arithmetic on column/rows.

#include <QPoint>

#include "hexmap/hexlayout.h"

namespace HexMap {

/// The hex that key (a Qt::Key) moves current to on grid: the arrow keys go
/// to the next column or row (each a neighbour in both orientations), Home
/// and End to the first and last column of the row, Page Up and Page Down
/// pageRows rows up or down, all kept on the grid. With no current hex any
/// of them picks column 1, row 1. QPoint() for other keys and for an empty
/// grid.
QPoint keyStep(int key, QPoint current, const HexGrid &grid, int pageRows);

} // namespace HexMap
