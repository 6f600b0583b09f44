// SPDX-License-Identifier: MIT
#include "boundedfileread.h"

#include "io/platform.h"

namespace HexMap {

// Opens a map file by name, turns it away if it is not a regular file or is over a byte limit, and
// otherwise hands the open file to the caller's reader. Refusals made here go through failedRead,
// so an empty map comes with the message.
MapReadResult failedRead(const QString &message)
{
    MapReadResult result;
    result.map = Map(0, 0);
    result.errorString = message;
    return result;
}

MapReadResult readBoundedFile(const QString &fileName, qint64 mostBytes, const QString &kind,
                              const std::function<MapReadResult(QFile &)> &read)
{
    QFile file;
    QString why;
    switch (Platform::openForReading(fileName, file, &why)) {
    case Platform::OpenOutcome::Opened: break;
    case Platform::OpenOutcome::Failed:
        return failedRead(QStringLiteral("%1 cannot be read: %2").arg(fileName, why));
    case Platform::OpenOutcome::NotRegularFile:
        return failedRead(QStringLiteral("%1 cannot be read: it is %2, not %3").arg(fileName, why, kind));
    }
    // A regular file's size is known; the reader still reads no more than
    // the limit, should the file grow meanwhile.
    if (file.size() > mostBytes)
        return failedRead(QStringLiteral("%1 is %2 bytes, more than the %3 %4 may have")
                              .arg(fileName)
                              .arg(file.size())
                              .arg(mostBytes)
                              .arg(kind));
    // The QFile is a local and closes on return, so read must finish with it and keep no
    // reference.
    MapReadResult result = read(file);
    // Only the message changes, say "bad width" to "a.tmx: bad width"; the map stays as the reader
    // left it.
    if (!result.ok())
        result.errorString = QStringLiteral("%1: %2").arg(fileName, result.errorString);
    return result;
}

} // namespace HexMap
