// SPDX-License-Identifier: MIT
#pragma once

// The sides that join two sides of a grid along hex edges: a river or a
// border drawn by a fast drag jumps from side to side, and the sides it
// jumped over belong to the line too. Pure geometry, no widgets.

#include <QVector>

#include "hexmap/hex.h"
#include "hexmap/hexlayout.h"

namespace HexMap::Editor {

struct HexSideRef
{
    Hex hex;
    /// Towards the neighbour across the side (see hexDirection()).
    int direction = 0;
};

/// The fewest sides, along the edges of the hexes, that lead from one end
/// of `from` to one end of `to`, neither of the two included; empty when
/// they share a corner, or when they lie more than maximumSteps sides apart.
QVector<HexSideRef> sidesBetween(const HexLayout &layout, HexSideRef from, HexSideRef to,
                                 int maximumSteps = 48);

} // namespace HexMap::Editor
