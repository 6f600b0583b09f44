// SPDX-License-Identifier: MIT
#pragma once

// What the readers of other tools' map files share: the answer to a failed
// read, and reading a file by name with a limit on its size.

#include <QFile>
#include <QString>

#include <functional>

#include "hexmap/documentformat.h"

namespace HexMap {

/// The largest HexJSON file read (and written): 128 MB, far beyond a
/// cartogram of every constituency and room for a full 1024 x 1024 map with
/// a colour in every hex, small enough that the parsed document stays in
/// memory.
constexpr qint64 hexJsonMaximumFileBytes = qint64(128) << 20;

/// A read that failed with message: no map, not even a default one.
MapReadResult failedRead(const QString &message);

/// Opens fileName and hands it to read, unless it cannot be opened or holds
/// more than mostBytes (`kind` names such a file in that message, "a TMX
/// file"). Every error names the file.
MapReadResult readBoundedFile(const QString &fileName, qint64 mostBytes, const QString &kind,
                              const std::function<MapReadResult(QFile &)> &read);

} // namespace HexMap
