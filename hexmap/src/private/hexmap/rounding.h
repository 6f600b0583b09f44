#pragma once

#include "hexmap/hexmap_export.h"
#include "hexmap/types.h"

namespace HexMap {

/// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
/// Values beyond the Integer range saturate; NaN gives 0.
HEXMAP_EXPORT Integer Round(double value);

/// Drops the fraction towards zero. Saturates like Round; NaN gives 0.
HEXMAP_EXPORT Integer Trunc(double value);

/// Narrows a wide intermediate result to Integer, saturating at the limits.
HEXMAP_EXPORT Integer Saturate(long long value);

} // namespace HexMap
