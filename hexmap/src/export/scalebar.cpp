// SPDX-License-Identifier: MIT
#include "scalebar.h"

#include <cmath>

namespace HexMap {

// Works out the millimetres one ground unit takes, then tries 5, 2 and 1 times the power of ten at
// or below the longest distance allowed. Hexes 10 apart and 15 mm wide with 60 mm allowed reach
// 40, which gives a bar of 20, 30 mm long.
ScaleBarSpan scaleBarSpan(double hexDistance, qreal hexStepMm, qreal longestMm)
{
    ScaleBarSpan span;
    if (!(hexDistance > 0) || !(hexStepMm > 0) || !(longestMm > 0) || !std::isfinite(hexDistance)
        || !std::isfinite(hexStepMm))
        return span;
    const double mmPerUnit = hexStepMm / hexDistance;
    const double longest = longestMm / mmPerUnit;
    // The largest 1, 2 or 5 times ten to a power that is not longer.
    const double power = std::pow(10.0, std::floor(std::log10(longest)));
    double leading = 1;
    for (const double step : {5.0, 2.0, 1.0}) {
        // The slack lets a step through that equals longest but for rounding.
        if (step * power <= longest * (1 + 1e-12)) {
            leading = step;
            break;
        }
    }
    span.distance = leading * power;
    span.lengthMm = span.distance * mmPerUnit;
    // Four parts of 20 are 5 each; five parts of 10 or 50 are 2 or 10.
    span.divisions = leading == 2 ? 4 : 5;
    return span;
}

} // namespace HexMap
