// SPDX-License-Identifier: MIT
#pragma once

// Division that rounds towards minus infinity, so that the stagger of the
// columns or rows before column 1 / row 1 continues the pattern unchanged.

namespace HexMap {

constexpr int floorDivide(int value, int divisor)
{
    const int quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

} // namespace HexMap
