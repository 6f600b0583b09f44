// SPDX-License-Identifier: MIT
#pragma once

// The hex that holds a fractional point of cube coordinates, with one rule
// for the points that lie on a side or a corner: halves go up (towards plus
// infinity), in every coordinate. Both the line between hexes and the
// renderer's blocks of small hexes round through here.

#include <cmath>

#include "hexmap/hex.h"

namespace HexMap {

/// The nearest whole number; halves go up, so -0.5 gives 0 and 0.5 gives 1.
/// The sum is rounded to a double first, so the largest double below 0.5
/// goes up too: a point that close to a side takes the hex across it, as the
/// renderer's blocks always have.
inline double roundHalfUp(double x)
{
    return std::floor(x + 0.5);
}

/// The hex whose hexagon holds the cube point (q, r, s), q + r + s = 0 or
/// nearly: each coordinate rounded, then the one that moved most mended so
/// that the three add up to 0 again.
inline Hex roundCube(double q, double r, double s)
{
    double rq = roundHalfUp(q), rr = roundHalfUp(r);
    const double rs = roundHalfUp(s);
    const double dq = std::abs(rq - q), dr = std::abs(rr - r), ds = std::abs(rs - s);
    if (dq > dr && dq > ds)
        rq = -rr - rs;
    else if (dr > ds)
        rr = -rq - rs;
    return Hex(int(rq), int(rr));
}

} // namespace HexMap
