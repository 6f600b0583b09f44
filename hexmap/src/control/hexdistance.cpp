// SPDX-License-Identifier: MIT
#include "hexmap/hexdistance.h"

#include <algorithm>
#include <cstdlib>

#include "hexmap/hexgeometry.h"
#include "geometry/rounding.h"

namespace HexMap {

Integer HexStepDistance(TPoint A, TPoint B, Integer columns, Integer rows)
{
    if (A.X == B.X || A.Y == B.Y)
        return Saturate(std::llabs(B.Y - (long long)A.Y) + std::llabs(B.X - (long long)A.X));
    return WalkDistance(A, B, columns, rows);
}

namespace {

long long FloorHalf(long long value)
{
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

// How many odd numbers lie in [low, high].
long long OddCount(long long low, long long high)
{
    return FloorHalf(high + 1) - FloorHalf(low);
}

} // namespace

// The walk, in closed form, so that positions far apart cost no more than
// neighbours. Each pass moves the column one step towards the target's while
// they differ, and lowers the row (while it is above the target's) on every
// pass that starts in an odd column or in the target column. So the columns
// take |dc| passes, during which the row falls once per odd column left; the
// rest of the rise takes one pass a row.
Integer WalkDistance(TPoint A, TPoint B, Integer columns, Integer rows)
{
    const bool fromA = A.Y > B.Y;
    const TPoint at = fromA ? A : B;
    const TPoint target = fromA ? B : A;
    const long long sideways = std::llabs((long long)target.X - at.X);
    const long long rise = (long long)at.Y - target.Y; // never negative
    // The columns the sideways passes start from.
    const long long low = at.X <= target.X ? at.X : at.X - sideways + 1;
    const long long high = low + sideways - 1;
    const long long risenOnTheWay = sideways > 0 ? OddCount(low, high) : 0;
    const long long passes = std::max(1LL, sideways + std::max(0LL, rise - risenOnTheWay));
    const long long limit = std::max(1LL, (long long)columns * rows);
    return Saturate(std::min(passes, limit));
}

} // namespace HexMap
