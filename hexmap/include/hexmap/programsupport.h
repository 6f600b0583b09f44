// SPDX-License-Identifier: MIT
#pragma once

// For programs built on the library, not for the library itself: what they
// ask of the system, answered by the library's one file of system calls so
// that a port to another system changes that file only.

#include <cstdio>

#include "hexmap/hexmap_export.h"

namespace HexMap {

/// Whether stream goes to a terminal (false where the system cannot tell).
HEXMAP_EXPORT bool isTerminal(std::FILE *stream);

} // namespace HexMap
