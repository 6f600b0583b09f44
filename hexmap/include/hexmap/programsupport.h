// SPDX-License-Identifier: MIT
#pragma once

// For programs built on the library, not for the library itself: what they
// ask of the system, answered by the library's one file of system calls so
// that a port to another system changes that file only. The library never
// changes how signals are handled unless a program calls these, once, early
// in main().

#include <QFile>
#include <QString>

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

/// Opens fileName for reading into file as the library's own readers do:
/// only a regular file, and never waiting on a FIFO. False, with the reason
/// in why when given ("a FIFO", or the system's words), otherwise.
HEXMAP_EXPORT bool openRegularFile(const QString &fileName, QFile &file, QString *why = nullptr);

/// A file at one moment, enough to tell that it was written since: a staged
/// write makes a new file, so identity changes even when the size and the
/// time look the same (identity is 0 where the system cannot tell).
struct FileState
{
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 identity = 0;
};
HEXMAP_EXPORT FileState fileState(const QString &fileName);

} // namespace HexMap
