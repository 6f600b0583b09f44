// SPDX-License-Identifier: MIT
#pragma once

// The hexes of line(a, b) one at a time: the i-th of the n + 1 samples, the
// same doubles line() rounds, so that a search may test one sample of a line
// without walking the line.

#include "hexmap/hex.h"

#include "hexrounding.h"

namespace HexMap {

/// Both ends of a line, nudged off the sides and corners a sample could fall
/// on. Three different nudges (summing to 0) move every sample the same way,
/// and the same for both ends, so line(b, a) is line(a, b) backwards.
struct LineEnds
{
    static constexpr double nudgeQ = 1e-6, nudgeR = 2e-6, nudgeS = -3e-6;

    LineEnds(Hex a, Hex b)
        : aq(a.q + nudgeQ), ar(a.r + nudgeR), as(a.s() + nudgeS),
          bq(b.q + nudgeQ), br(b.r + nudgeR), bs(b.s() + nudgeS)
    {
    }

    /// Sample i of a line of n steps, 0 < i < n (the ends are a and b).
    Hex sample(int i, int n) const
    {
        const double t = double(i) / n;
        return roundCube(aq + (bq - aq) * t, ar + (br - ar) * t, as + (bs - as) * t);
    }

    double aq, ar, as, bq, br, bs;
};

} // namespace HexMap
