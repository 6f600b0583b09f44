// SPDX-License-Identifier: MIT
#include "geometry/rounding.h"

#include <cmath>
#include <limits>

namespace HexMap {

namespace {

constexpr double kIntMin = double(std::numeric_limits<int>::min());
constexpr double kIntMax = double(std::numeric_limits<int>::max());

// A float-to-int conversion out of range is undefined; clamp first.
int ClampToInt(double integral)
{
    if (std::isnan(integral))
        return 0;
    if (integral <= kIntMin)
        return std::numeric_limits<int>::min();
    if (integral >= kIntMax)
        return std::numeric_limits<int>::max();
    return int(integral);
}

} // namespace

int Round(double value)
{
    // Ties to even regardless of the caller's floating-point rounding mode.
    const double down = std::floor(value);
    const double fraction = value - down;
    double result = down;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0.0))
        result = down + 1.0;
    return ClampToInt(result);
}

int Trunc(double value)
{
    return ClampToInt(std::trunc(value));
}

int Saturate(long long value)
{
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return int(value);
}

} // namespace HexMap
