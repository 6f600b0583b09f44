#include "boundedfileread.h"

namespace HexMap {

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
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failedRead(QStringLiteral("%1 cannot be read: %2").arg(fileName, file.errorString()));
    if (file.size() > mostBytes)
        return failedRead(QStringLiteral("%1 is %2 bytes, more than the %3 %4 may have")
                              .arg(fileName)
                              .arg(file.size())
                              .arg(mostBytes)
                              .arg(kind));
    MapReadResult result = read(file);
    if (!result.ok())
        result.errorString = QStringLiteral("%1: %2").arg(fileName, result.errorString);
    return result;
}

} // namespace HexMap
