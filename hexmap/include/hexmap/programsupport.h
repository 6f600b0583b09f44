// SPDX-License-Identifier: MIT
#pragma once

// For programs built on the library, not for the library itself: what they
// ask of the system, answered by the library's one file of system calls so
// that a port to another system changes that file only. The library never
// changes how signals are handled unless a program calls these, once, early
// in main().

#include <cstdio>

#include "hexmap/hexmap_export.h"

namespace HexMap {

/// On SIGINT, SIGTERM or SIGHUP, removes the temporary files of the saves
/// under way (and the earlier files they keep until they finish), then ends
/// the process as the signal would have. A signal the process was started
/// ignoring, or that the program handles itself, is left alone. Does nothing
/// on systems without these signals.
HEXMAP_EXPORT void removeTemporariesOnSignals();

/// Makes a write past the file size limit (ulimit -f) fail with an error
/// that the save reports ("File too large") instead of ending the process
/// with SIGXFSZ.
HEXMAP_EXPORT void reportFileSizeLimitAsError();

/// Whether stream goes to a terminal (false where the system cannot tell).
HEXMAP_EXPORT bool isTerminal(std::FILE *stream);

} // namespace HexMap
