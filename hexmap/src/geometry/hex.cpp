// SPDX-License-Identifier: MIT
#include "hexmap/hex.h"

#include <algorithm>
#include <limits>

#include "floordivision.h"

namespace HexMap {

namespace {

// Clockwise on the screen, starting at the step that leaves a flat-topped hex
// through its top side (see hexalgorithms.h for both orientations).
constexpr Hex kDirections[6] = {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}};

// How far the lines of a flat-topped grid shift r: the stagger lines are
// columns there, so the first (axial q) of a column's hexes moves up by one r
// every second column. A pointy-topped grid is the same with the roles of q
// and r, and of column and row, swapped (the picture mirrored about its
// diagonal), so both orientations share this.
int lineShift(int line, Stagger stagger)
{
    const int half = floorDivide(line, 2);
    return stagger == Stagger::StaggerOdd ? half : half + (line & 1);
}

// Sums in 64 bits, saturated back to int: coordinates near the int limits
// (far off any grid) must not overflow. Only there is the pairing of hexes
// and column/rows not one to one.
int narrow(long long value)
{
    return int(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

} // namespace

Hex hexDirection(int direction)
{
    const int index = ((direction % 6) + 6) % 6;
    return kDirections[index];
}

Hex hexFromColumnRow(QPoint columnRow, Orientation orientation, Stagger stagger)
{
    const bool flat = orientation == Orientation::FlatTop;
    const int line = narrow((flat ? columnRow.x() : columnRow.y()) - 1LL);
    const long long across = (flat ? columnRow.y() : columnRow.x()) - 1LL;
    const int shifted = narrow(across - lineShift(line, stagger));
    return flat ? Hex(line, shifted) : Hex(shifted, line);
}

QPoint columnRowFromHex(Hex hex, Orientation orientation, Stagger stagger)
{
    const bool flat = orientation == Orientation::FlatTop;
    const int line = flat ? hex.q : hex.r;
    const int shifted = flat ? hex.r : hex.q;
    const int across = narrow(shifted + (long long)lineShift(line, stagger) + 1);
    const int lineNumber = narrow(line + 1LL);
    return flat ? QPoint(lineNumber, across) : QPoint(across, lineNumber);
}

} // namespace HexMap
