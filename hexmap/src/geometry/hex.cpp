#include "hexmap/hex.h"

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
    return stagger == Stagger::StaggerOdd ? floorDivide(line, 2) : floorDivide(line + 1, 2);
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
    const int line = (flat ? columnRow.x() : columnRow.y()) - 1;
    const int across = (flat ? columnRow.y() : columnRow.x()) - 1;
    const int shifted = across - lineShift(line, stagger);
    return flat ? Hex(line, shifted) : Hex(shifted, line);
}

QPoint columnRowFromHex(Hex hex, Orientation orientation, Stagger stagger)
{
    const bool flat = orientation == Orientation::FlatTop;
    const int line = flat ? hex.q : hex.r;
    const int shifted = flat ? hex.r : hex.q;
    const int across = shifted + lineShift(line, stagger);
    return flat ? QPoint(line + 1, across + 1) : QPoint(across + 1, line + 1);
}

} // namespace HexMap
