// SPDX-License-Identifier: MIT
#pragma once

// Axial hex coordinates for the algorithms, and the 1-based column/row that
// people read on a map. Pure values: nothing here knows about pixels.

#include <QHashFunctions>
#include <QObject>
#include <QPoint>

#include <functional>

#include "hexmap/hexmap_export.h"

namespace HexMap {

// The enums below have meta-objects, so that QML and QVariant know them.
Q_NAMESPACE_EXPORT(HEXMAP_EXPORT)

/// An axial (cube) coordinate: q, r and the implied s = -q - r. Neighbours
/// differ by one of the six hexDirection() steps whatever the orientation;
/// HexLayout decides where a hex lands on the screen.
struct Hex
{
    int q = 0;
    int r = 0;

    constexpr Hex() = default;
    constexpr Hex(int q_, int r_) : q(q_), r(r_) {}

    constexpr int s() const { return -q - r; }

    friend constexpr bool operator==(Hex a, Hex b) { return a.q == b.q && a.r == b.r; }
    friend constexpr bool operator!=(Hex a, Hex b) { return !(a == b); }
    friend constexpr Hex operator+(Hex a, Hex b) { return {a.q + b.q, a.r + b.r}; }
    friend constexpr Hex operator-(Hex a, Hex b) { return {a.q - b.q, a.r - b.r}; }
    friend constexpr Hex operator*(Hex a, int k) { return {a.q * k, a.r * k}; }
};

inline size_t qHash(Hex hex, size_t seed = 0) noexcept
{
    return qHashMulti(seed, hex.q, hex.r);
}

/// Which way the hexes stand: flat-topped hexes form columns that interlock
/// vertically, pointy-topped hexes form rows that interlock horizontally.
enum class Orientation {
    FlatTop,
    PointyTop,
};
Q_ENUM_NS(Orientation)

/// Which lines (columns for FlatTop, rows for PointyTop), counted from 1,
/// stand half a hex nearer the origin than their neighbours: up for FlatTop,
/// left for PointyTop. THexMap's grid is FlatTop with StaggerOdd: column 1
/// touches the top of the map, column 2 stands half a hex lower.
enum class Stagger {
    StaggerOdd,
    StaggerEven,
};
Q_ENUM_NS(Stagger)

/// The six neighbour steps, direction 0 to 5 (any integer, taken mod 6). The
/// same numbering names the six sides of a hex (side i is the one shared with
/// the neighbour in direction i, as Cell's side features use it). They go
/// clockwise on the screen (y down):
///
///   direction  step (q, r)   FlatTop            PointyTop
///   0          ( 0, -1)      up (top side)      upper left
///   1          (+1, -1)      upper right        upper right
///   2          (+1,  0)      lower right        right
///   3          ( 0, +1)      down (bottom)      lower right
///   4          (-1, +1)      lower left         lower left
///   5          (-1,  0)      upper left         left
///
/// So on a flat-topped grid direction 0 is the hex above in the same column,
/// and on a pointy-topped grid direction 2 the next hex in the same row.
HEXMAP_EXPORT Hex hexDirection(int direction);

/// The direction opposite to direction (i + 3, mod 6).
constexpr int oppositeDirection(int direction) { return (direction + 3) % 6; }

/// 1-based column/row to axial and back for a grid of the given orientation
/// and stagger. Column 1, row 1 is axial (0, 0); every column/row has
/// exactly one Hex and the other way round (columns and rows of 0 or below,
/// off the grid, continue the pattern). For FlatTop q = column - 1 and r
/// falls by one every second column; for PointyTop r = row - 1 and q falls
/// by one every second row.
HEXMAP_EXPORT Hex hexFromColumnRow(QPoint columnRow, Orientation orientation, Stagger stagger);
HEXMAP_EXPORT QPoint columnRowFromHex(Hex hex, Orientation orientation, Stagger stagger);

} // namespace HexMap

template <>
struct std::hash<HexMap::Hex>
{
    size_t operator()(HexMap::Hex hex) const noexcept { return HexMap::qHash(hex); }
};
