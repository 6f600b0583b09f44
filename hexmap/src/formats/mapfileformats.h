// SPDX-License-Identifier: MIT
#pragma once

// The table of map file formats: which extension is read and written by
// which functions, the built-in formats' (a new one is one more row in
// mapfileformats.cpp) and those a program registered. readMapFile and
// writeMapFile look formats up here.

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

#include "hexmap/documentformat.h"

namespace HexMap {

struct MapFormatEntry
{
    /// Lower case, without the dot.
    QString extension;
    /// Empty when the format is written only.
    decltype(MapFileFormat::read) read;
    /// Empty when the format is read only.
    decltype(MapFileFormat::write) write;
    /// For a format that writes other files beside the one named: used
    /// instead of write when set, and does its own staged writes.
    std::function<bool(const Map &map, const QString &fileName, const MapFileOptions &options,
                       QString *errorString, QStringList *warnings)>
        writeFile;

    bool canWrite() const { return bool(write) || bool(writeFile); }
};

/// The library's own formats.
const QVector<MapFormatEntry> &builtInMapFormats();

/// The built-in formats, then the registered ones in the order they came.
QVector<MapFormatEntry> allMapFormats();

/// The format for fileName's extension (case ignored), if any.
std::optional<MapFormatEntry> mapFormatFor(const QString &fileName);

} // namespace HexMap
