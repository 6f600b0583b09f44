// SPDX-License-Identifier: MIT
#pragma once

// The whole-pixel hexagon of the original control, which the classic layout
// reproduces: an even radius (so that 1.5 R and R / 2 are whole) and the
// half height rounded half to even.

namespace HexMap {

/// radius, or the next even number (the one below for the largest int).
int classicEvenRadius(int radius);

/// Half the height of a regular hexagon of radius, rounded half to even.
int classicHalfHeight(int radius);

} // namespace HexMap
