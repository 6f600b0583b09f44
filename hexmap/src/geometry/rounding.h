// SPDX-License-Identifier: MIT
#pragma once

// Whole numbers from real ones, the same on every platform and in every
// floating-point rounding mode.

namespace HexMap {

/// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
/// Values beyond the int range saturate; NaN gives 0.
int Round(double value);

/// Drops the fraction towards zero. Saturates like Round; NaN gives 0.
int Trunc(double value);

/// Narrows a wide intermediate result to int, saturating at the limits.
int Saturate(long long value);

} // namespace HexMap
