// SPDX-License-Identifier: MIT
#pragma once

// Counts the heap allocations the whole program makes, so a benchmark can
// show how many one render costs.

#include <cstdint>

namespace HexMapBench {

/// Allocations made through operator new since the program started.
std::uint64_t AllocationCount();

} // namespace HexMapBench
