// SPDX-License-Identifier: MIT
#include "classichex.h"

#include <cmath>
#include <limits>

#include "rounding.h"

namespace HexMap {

int classicEvenRadius(int radius)
{
    if (radius % 2 == 0)
        return radius;
    // The largest odd int has no even successor; step down instead.
    return radius == std::numeric_limits<int>::max() ? radius - 1 : radius + 1;
}

int classicHalfHeight(int radius)
{
    const double r = radius;
    const double half = r / 2.0;
    return Round(std::sqrt(r * r - half * half));
}

} // namespace HexMap
