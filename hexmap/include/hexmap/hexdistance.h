// SPDX-License-Identifier: MIT
#pragma once

#include "hexmap/hexmap_export.h"
#include "hexmap/types.h"

namespace HexMap {

/// Steps between neighbouring hexes from A to B on a grid of the given size
/// (columns and rows only bound walks between positions off the grid).
/// Along one column or one row the answer is the difference; otherwise
/// WalkDistance counts it. Never negative.
HEXMAP_EXPORT Integer HexStepDistance(TPoint A, TPoint B, Integer columns, Integer rows);

/// Walks from the hex with the larger row up to the other one, a diagonal
/// step towards the target column while it differs, then straight up, and
/// counts the passes. Stops after columns * rows passes at the latest (at
/// least one pass is made). The count is worked out without walking, so any
/// two positions cost the same; counts beyond the Integer range saturate.
HEXMAP_EXPORT Integer WalkDistance(TPoint A, TPoint B, Integer columns, Integer rows);

} // namespace HexMap
