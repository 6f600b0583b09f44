// SPDX-License-Identifier: MIT
#pragma once

// Reading and writing map files. The format follows the file name's
// extension: ".hexmap" is the library's own document format (described in
// docs/hexmap-format.md), ".tmx" and ".hexjson" those of other tools, and a
// program may add its own (registerMapFormat()). Nothing here raises:
// results carry what went wrong.

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>

#include "hexmap/hexmap_export.h"
#include "hexmap/map.h"

namespace HexMap {

struct HEXMAP_EXPORT MapReadResult
{
    Map map;
    /// Empty on success; otherwise what is wrong and where (byte offset,
    /// line and column as the format has them).
    QString errorString;
    /// Parts of the file that were read but could not be kept.
    QStringList warnings;

    bool ok() const { return errorString.isEmpty(); }
};

/// Files longer than this are refused before any of them is read (a
/// document this long holds some 30 million set cells).
constexpr qint64 maximumMapFileBytes = qint64(512) * 1024 * 1024;

/// The choices a format's files leave open, for readMapFile and
/// writeMapFile to pass on.
struct HEXMAP_EXPORT MapFileOptions
{
    /// HexJSON: r grows down the screen instead of up. Up is the format's
    /// convention and the default; earlier builds read and wrote HexJSON
    /// with rows running down, and their files read right with this set
    /// (as HexJsonOptions::Rows::Down).
    bool hexJsonRowsDown = false;
};

/// Reads the map in fileName, in the format its extension names. A relative
/// picture file name in the file stays relative (MapDocument resolves it
/// against the file's folder).
HEXMAP_EXPORT MapReadResult readMapFile(const QString &fileName);
HEXMAP_EXPORT MapReadResult readMapFile(const QString &fileName, const MapFileOptions &options);
/// Writes map to fileName, in the format its extension names, through a
/// staged write: on failure an earlier file of that name is left as it was.
/// Returns false and sets errorString (when given) on failure.
HEXMAP_EXPORT bool writeMapFile(const Map &map, const QString &fileName,
                                QString *errorString = nullptr, QStringList *warnings = nullptr);
HEXMAP_EXPORT bool writeMapFile(const Map &map, const QString &fileName, const MapFileOptions &options,
                                QString *errorString = nullptr, QStringList *warnings = nullptr);

/// The library's own format on a device.
HEXMAP_EXPORT MapReadResult readHexMapDocument(QIODevice &device);
HEXMAP_EXPORT bool writeHexMapDocument(const Map &map, QIODevice &device,
                                       QString *errorString = nullptr);

/// The extensions readMapFile and writeMapFile know, without the dot: the
/// built-in formats' and those a program registered.
HEXMAP_EXPORT QStringList readableMapFormats();
HEXMAP_EXPORT QStringList writableMapFormats();

/// What a format's reader or writer is told about the file besides its
/// bytes.
struct HEXMAP_EXPORT MapFileContext
{
    /// The file as readMapFile or writeMapFile was given it.
    QString fileName;
    /// The file's folder, absolute: where files beside it are.
    QString folder;
    MapFileOptions options;
};

/// A map file format a program adds to those readMapFile, writeMapFile and
/// MapDocument::load() and save() know.
struct HEXMAP_EXPORT MapFileFormat
{
    /// What people call it ("Campaign map").
    QString name;
    /// The file name extensions it is chosen by, without the dot; case is
    /// ignored.
    QStringList extensions;
    /// Reads a whole map from a file opened on device (no longer than
    /// maximumMapFileBytes). Empty for a format that is only written. A
    /// failed read's message gets the file name put before it.
    std::function<MapReadResult(QIODevice &device, const MapFileContext &context)> read;
    /// Writes map to device, a staged write: an earlier file of the name is
    /// replaced only when this returns true. Parts of the map the format
    /// cannot hold go to warnings. Empty for a format that is only read.
    std::function<bool(const Map &map, QIODevice &device, const MapFileContext &context, QString *errorString,
                       QStringList *warnings)>
        write;
};

/// Adds format for its extensions, from any thread. Refused (false, nothing
/// added) when it has no extension, an extension that is empty or holds a
/// dot or a slash, an extension a built-in format or an earlier
/// registration has, or neither a reader nor a writer.
HEXMAP_EXPORT bool registerMapFormat(const MapFileFormat &format);

} // namespace HexMap
