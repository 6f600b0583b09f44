/*
 * Turns doubles and wide integers into Integer without an out-of-range conversion: Round and Trunc
 * first reach a whole number as a double and then share one clamp, which gives 0 for NaN, while
 * Saturate clamps integers directly.
 */
#include "hexmap/rounding.h"

#include <cmath>
#include <limits>

namespace HexMap {

namespace {

constexpr double kIntegerMin = double(std::numeric_limits<Integer>::min());
constexpr double kIntegerMax = double(std::numeric_limits<Integer>::max());

// A float-to-int conversion out of range is undefined; clamp first.
Integer ClampToInteger(double integral)
{
    if (std::isnan(integral))
        return 0;
    if (integral <= kIntegerMin)
        return std::numeric_limits<Integer>::min();
    if (integral >= kIntegerMax)
        return std::numeric_limits<Integer>::max();
    return Integer(integral);
}

} // namespace

Integer Round(double value)
{
    // Ties to even regardless of the caller's floating-point rounding mode.
    const double down = std::floor(value);
    const double fraction = value - down;
    double result = down;
    // An exact half moves up only from an odd floor: 2.5 stays 2, 3.5 becomes 4, and -2.5 has
    // floor -3, so it becomes -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0.0))
        result = down + 1.0;
    return ClampToInteger(result);
}

Integer Trunc(double value)
{
    return ClampToInteger(std::trunc(value));
}

Integer Saturate(long long value)
{
    if (value < std::numeric_limits<Integer>::min())
        return std::numeric_limits<Integer>::min();
    if (value > std::numeric_limits<Integer>::max())
        return std::numeric_limits<Integer>::max();
    return Integer(value);
}

} // namespace HexMap
