// SPDX-License-Identifier: MIT
#pragma once

// Reading a whole file with a limit: what every reader does once
// Platform::openForReading has opened the file.

#include <QByteArray>
#include <QIODevice>

namespace HexMap {

enum class BoundedRead { Read, TooLarge, Failed };

/// Reads what is left of device, in pieces, into bytes: TooLarge as soon as
/// there is more than mostBytes (one byte past it is read to know), so that
/// a file that grows, or a device with no end, costs no more than the limit.
/// Failed when a read fails.
BoundedRead readAtMost(QIODevice &device, qint64 mostBytes, QByteArray *bytes);

} // namespace HexMap
