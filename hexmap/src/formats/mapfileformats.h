// SPDX-License-Identifier: MIT
#pragma once

// The table of map file formats: which extension is read and written by
// which functions. readMapFile and writeMapFile look formats up here; a new
// format is one more row in mapfileformats.cpp.

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QVector>

#include "hexmap/documentformat.h"

namespace HexMap {

struct MapFileFormat
{
    /// Lower case, without the dot.
    QString extension;
    /// Reads a whole map from a file opened on device, in folder (for a
    /// format that reads other files beside it); null when the format is
    /// written only.
    MapReadResult (*read)(QIODevice &device, const QString &folder, const MapFileOptions &options);
    /// Writes map to an open device; null when the format is read only.
    /// Parts of the map the format cannot hold go to warnings.
    bool (*write)(const Map &map, QIODevice &device, const MapFileOptions &options, QString *errorString,
                  QStringList *warnings);
    /// For a format that writes other files beside the one named: used
    /// instead of write when set, and does its own staged writes.
    bool (*writeFile)(const Map &map, const QString &fileName, const MapFileOptions &options,
                      QString *errorString, QStringList *warnings) = nullptr;
};

const QVector<MapFileFormat> &mapFileFormats();

/// The format for fileName's extension (case ignored), or null.
const MapFileFormat *mapFileFormatFor(const QString &fileName);

} // namespace HexMap
