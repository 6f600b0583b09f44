// SPDX-License-Identifier: MIT
// The formats a program registers, beside the built-in ones, and the one
// lookup over both. Registration may come from any thread while others
// read or write files: the table is guarded, and a lookup hands out a copy
// of its entry, so a reader runs without the lock.

#include <QFileInfo>
#include <QReadWriteLock>

#include <algorithm>

#include "mapfileformats.h"

namespace HexMap {

namespace {

struct Registered
{
    QReadWriteLock lock;
    QVector<MapFormatEntry> formats;
};

Registered &registered()
{
    static Registered table;
    return table;
}

bool isExtension(const QString &extension)
{
    return !extension.isEmpty() && !extension.contains(QLatin1Char('.')) && !extension.contains(QLatin1Char('/'))
        && !extension.contains(QLatin1Char('\\'));
}

bool taken(const QVector<MapFormatEntry> &formats, const QString &extension)
{
    return std::any_of(formats.cbegin(), formats.cend(),
                       [&](const MapFormatEntry &format) { return format.extension == extension; });
}

} // namespace

bool registerMapFormat(const MapFileFormat &format)
{
    if (format.extensions.isEmpty() || (!format.read && !format.write))
        return false;
    QStringList extensions;
    for (const QString &given : format.extensions) {
        // A leading dot is the way many write an extension; the rest must be one.
        const QString extension = (given.startsWith(QLatin1Char('.')) ? given.mid(1) : given).toLower();
        if (!isExtension(extension) || extensions.contains(extension) || taken(builtInMapFormats(), extension))
            return false;
        extensions.append(extension);
    }
    Registered &table = registered();
    QWriteLocker locker(&table.lock);
    for (const QString &extension : extensions)
        if (taken(table.formats, extension))
            return false;
    for (const QString &extension : extensions)
        table.formats.append({extension, format.read, format.write, {}});
    return true;
}

QVector<MapFormatEntry> allMapFormats()
{
    QVector<MapFormatEntry> formats = builtInMapFormats();
    Registered &table = registered();
    QReadLocker locker(&table.lock);
    formats += table.formats;
    return formats;
}

std::optional<MapFormatEntry> mapFormatFor(const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const MapFormatEntry &format : builtInMapFormats())
        if (format.extension == extension)
            return format;
    Registered &table = registered();
    QReadLocker locker(&table.lock);
    for (const MapFormatEntry &format : table.formats)
        if (format.extension == extension)
            return format;
    return std::nullopt;
}

} // namespace HexMap
