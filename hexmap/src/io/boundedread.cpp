// SPDX-License-Identifier: MIT
#include "io/boundedread.h"

#include <algorithm>

namespace HexMap {

// Grows the output by at most 1 MiB per read and trims it to what actually arrived, until the
// device reports no more data, an error, or a total above the limit.
BoundedRead readAtMost(QIODevice &device, qint64 mostBytes, QByteArray *bytes)
{
    constexpr qint64 kPiece = qint64(1) << 20;
    bytes->clear();
    // A regular file's size is known: room for it at once, within the limit.
    if (!device.isSequential())
        bytes->reserve(qsizetype(std::clamp<qint64>(device.size() - device.pos(), 0, mostBytes)));
    while (true) {
        // Never below 1, as a larger total has already returned. With a limit of 10 and 10 bytes
        // held, one more byte is asked for: getting it means TooLarge, getting none means Read.
        const qint64 room = mostBytes + 1 - bytes->size();
        const qint64 wanted = std::min(kPiece, room);
        const qsizetype before = bytes->size();
        bytes->resize(before + qsizetype(wanted));
        const qint64 got = device.read(bytes->data() + before, wanted);
        bytes->resize(before + qsizetype(std::max<qint64>(got, 0)));
        if (got < 0)
            return BoundedRead::Failed;
        if (bytes->size() > mostBytes)
            return BoundedRead::TooLarge;
        if (got == 0)
            return BoundedRead::Read;
    }
}

} // namespace HexMap
