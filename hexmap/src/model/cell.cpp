// SPDX-License-Identifier: MIT
#include "hexmap/cell.h"

namespace HexMap {

// A cell is empty when nothing is set in it; side bits outside allHexSides are masked off and do
// not count.
bool Cell::isEmpty() const
{
    return !fill.isValid() && terrain < 0 && value == 0 && (rivers & allHexSides) == 0
        && (borders & allHexSides) == 0 && (roads & allHexSides) == 0 && label.isEmpty();
}

} // namespace HexMap
