// SPDX-License-Identifier: MIT
#pragma once

// The names of the files that staged writes have under way (temporaries and
// kept previous files), in a table made before any signal can come, so that
// a signal handler can remove them without allocating or locking anything.

#include <QString>

namespace HexMap {

/// One name in the table while this lives (or until forget()). A name that
/// does not fit (the table is full, the name too long) is simply not kept:
/// the file is still removed as usual, only not on a signal.
class TemporaryName
{
public:
    TemporaryName() = default;
    ~TemporaryName() { forget(); }
    TemporaryName(const TemporaryName &) = delete;
    TemporaryName &operator=(const TemporaryName &) = delete;

    /// Keeps fileName (made absolute) in the table, in place of any name
    /// this held before.
    void keep(const QString &fileName);
    void forget();

private:
    int m_slot = -1;
};

/// Removes every file the table names. Safe inside a signal handler: it only
/// reads the table and removes names.
void removeTemporaryNamesNow();

} // namespace HexMap
