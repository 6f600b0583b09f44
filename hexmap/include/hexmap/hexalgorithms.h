// SPDX-License-Identifier: MIT
#pragma once

// Pure functions on axial coordinates. Those that take a HexGrid stay on its
// columns x rows; the others work on the unbounded plane. Results come in a
// stated, repeatable order so that callers and tests may rely on it.
//
// Directions (hexDirection(), the sides of Cell's features) go clockwise on
// the screen, y pointing down:
//
//   direction  step (q, r)   FlatTop            PointyTop
//   0          ( 0, -1)      up (top side)      upper left
//   1          (+1, -1)      upper right        upper right
//   2          (+1,  0)      lower right        right
//   3          ( 0, +1)      down (bottom)      lower right
//   4          (-1, +1)      lower left         lower left
//   5          (-1,  0)      upper left         left
//
// rotate() by one sixth turns direction i into direction i + 1.

#include <QVector>

#include <QPoint>

#include <array>
#include <functional>
#include <type_traits>

#include "hexmap/hex.h"
#include "hexmap/hexlayout.h"
#include "hexmap/hexmap_export.h"

namespace HexMap {

/// The six neighbours, in direction order 0 to 5.
HEXMAP_EXPORT std::array<Hex, 6> neighbours(Hex hex);
/// The neighbours that lie on the grid, in direction order.
HEXMAP_EXPORT QVector<Hex> neighbours(Hex hex, const HexGrid &grid);

/// Steps between neighbouring hexes from a to b.
HEXMAP_EXPORT int distance(Hex a, Hex b);

/// The hexes exactly radius steps from centre, starting in direction 4
/// scaled by radius and going round through directions 0 to 5 (clockwise on
/// the screen), 6 x radius of them; radius 0 gives the centre alone, a
/// negative radius nothing.
HEXMAP_EXPORT QVector<Hex> ring(Hex centre, int radius);
/// Rings 0 to radius, one after the other.
HEXMAP_EXPORT QVector<Hex> spiral(Hex centre, int radius);
/// Every hex within n steps of centre, ordered by q, then r.
HEXMAP_EXPORT QVector<Hex> range(Hex centre, int n);
/// The same, only those on the grid.
HEXMAP_EXPORT QVector<Hex> range(Hex centre, int n, const HexGrid &grid);

/// The hexes a straight line from a's centre to b's centre passes through,
/// a and b included, distance(a, b) + 1 of them. Points are nudged by a
/// small fixed amount so that a line along an edge always falls to the same
/// side (for a line from (0, 0) to (1, 1), which runs along the side between
/// (1, 0) and (0, 1), that is (0, 1)). Each hex is a neighbour of the one
/// before, and line(b, a) is line(a, b) backwards.
HEXMAP_EXPORT QVector<Hex> line(Hex a, Hex b);

/// hex turned about centre by sixths of a full turn, clockwise on the screen
/// for positive sixths (any integer; 6 is a full turn).
HEXMAP_EXPORT Hex rotate(Hex hex, Hex centre, int sixths);

/// Which cube axis a reflection keeps fixed.
enum class HexAxis {
    Q,
    R,
    S,
};
/// hex mirrored about the line through centre along axis: the axis's own
/// coordinate stays, the other two swap. On the screen (regular hexes) the
/// mirror runs through two opposite corners of centre (named as in
/// HexLayout::cornerOffsets()):
///   axis   FlatTop                           PointyTop
///   Q      left and right (flips up and      upper right and lower left
///          down)
///   R      top right and bottom left         top and bottom (flips left
///                                            and right)
///   S      top left and bottom right         upper left and lower right
HEXMAP_EXPORT Hex reflect(Hex hex, Hex centre, HexAxis axis);

/// Every hex on the grid reachable from start through neighbours for which
/// passable holds (start included when it is on the grid and passable; else
/// nothing), in breadth-first order, neighbours taken in direction order.
/// passable is asked at most once a hex and only for hexes on the grid.
HEXMAP_EXPORT QVector<Hex> floodFill(const HexGrid &grid, Hex start,
                                     const std::function<bool(Hex)> &passable);

/// The cost of stepping from one hex onto a neighbour; a negative or
/// infinite cost means the step cannot be taken.
using StepCost = std::function<double(Hex from, Hex to)>;

struct PathResult
{
    /// from to to inclusive; empty when there is no path.
    QVector<Hex> hexes;
    /// Sum of the step costs along hexes; 0 for a path of one hex.
    double cost = 0;
    bool found() const { return !hexes.isEmpty(); }
};

/// A shortest path on the grid by A*, with the step costs the caller gives
/// (a hex distance heuristic scaled by minimumStepCost keeps it exact: pass
/// the smallest cost any step can have, or 0 for plain Dijkstra; a larger
/// value than the true smallest step may give a dearer path). Ties are
/// broken the same way every time. stepCost is asked only for steps between
/// neighbours on the grid; from or to off the grid gives no path, from == to
/// the path of one hex at cost 0.
HEXMAP_EXPORT PathResult findPath(const HexGrid &grid, Hex from, Hex to, const StepCost &stepCost,
                                  double minimumStepCost = 1.0);

/// findPath from and to column/rows (1-based) of the grid. A template only
/// so that a braced pair, {q, r}, still means a Hex.
template <typename ColumnRow, std::enable_if_t<std::is_same_v<ColumnRow, QPoint>, bool> = true>
PathResult findPath(const HexGrid &grid, ColumnRow from, ColumnRow to, const StepCost &stepCost,
                    double minimumStepCost = 1.0)
{
    return findPath(grid, grid.toHex(from), grid.toHex(to), stepCost, minimumStepCost);
}

/// A hex a search reached, what the cheapest way there costs and the hex
/// that way came from (the start's previous is the start).
struct ReachedHex
{
    Hex hex;
    QPoint columnRow;
    double cost = 0;
    Hex previous;
};

/// Every hex on the grid that start reaches through steps whose costs add
/// up to at most budget (a movement range), each with the cost of its
/// cheapest way and the step before it, by Dijkstra's search. In the order
/// the search settles them: cost rising, the start first; hexes of equal
/// cost in the order their cheapest ways were found, neighbours taken in
/// direction order, so the same every time. A step that stepCost gives a negative,
/// infinite or NaN cost cannot be taken; a step of cost 0 can. stepCost is
/// asked only for steps between neighbours on the grid. Off the grid, or
/// with a negative or NaN budget, nothing is reached; with budget 0 the
/// start alone (and what steps of cost 0 reach).
HEXMAP_EXPORT QVector<ReachedHex> reachable(const HexGrid &grid, Hex start, double budget,
                                            const StepCost &stepCost);
/// reachable from a column/row (1-based) of the grid.
template <typename ColumnRow, std::enable_if_t<std::is_same_v<ColumnRow, QPoint>, bool> = true>
QVector<ReachedHex> reachable(const HexGrid &grid, ColumnRow start, double budget,
                              const StepCost &stepCost)
{
    return reachable(grid, grid.toHex(start), budget, stepCost);
}
/// The cheapest way from the start of a reachable() search to hex, the
/// start and hex included; empty when hex is not among reached.
HEXMAP_EXPORT QVector<Hex> pathTo(const QVector<ReachedHex> &reached, Hex hex);

/// Every hex on the grid within range steps of from that from can see: the
/// line (as line()) from from's centre to its centre crosses no hex that
/// blocks sight before reaching it. A blocking hex is seen itself; from is
/// always seen. Ordered by q, then r.
///
/// Put exactly: target is seen when it is on the grid, distance(from,
/// target) <= range, and no hex of line(from, target) other than its first
/// and last is on the grid with blocksSight true. Hexes off the grid (which
/// a line along the grid's rim may pass) never block, and blocksSight is
/// only asked about hexes on the grid, at most once each. Nothing is seen
/// from off the grid or with a negative range.
HEXMAP_EXPORT QVector<Hex> fieldOfView(const HexGrid &grid, Hex from, int range,
                                       const std::function<bool(Hex)> &blocksSight);

} // namespace HexMap
