// SPDX-License-Identifier: MIT
#pragma once

// Hexagonal TMX maps, the XML format of the most used open map editor.
// The hex at column c, row r of the file (counted from 0) is our hex
// (c + 1, r + 1); staggeraxis x is FlatTop and y PointyTop; staggerindex odd
// is Stagger::StaggerOdd and even StaggerEven (TMX pushes the odd, or even,
// 0-based lines away from the origin, which leaves the odd, or even, 1-based
// lines nearer it). docs/formats.md lists what the format keeps and drops.

#include <QIODevice>
#include <QString>
#include <QStringList>

#include "hexmap/documentformat.h"
#include "hexmap/hexmap_export.h"
#include "hexmap/map.h"

namespace HexMap {

struct HEXMAP_EXPORT TmxWriteOptions
{
    /// How the tile layer's `<data>` element is written.
    enum class Encoding {
        Csv,
        Base64,
        Base64Zlib,
        Base64Gzip,
    };
    Encoding encoding = Encoding::Csv;
};

/// Reads a .tmx file; tileset pictures and external .tsx tilesets are
/// looked up beside it.
HEXMAP_EXPORT MapReadResult readTmxFile(const QString &fileName);
/// Reads TMX from a device. folder is where relative tileset and picture
/// names start; empty reads no pictures and no external tilesets (they are
/// named in the warnings).
HEXMAP_EXPORT MapReadResult readTmx(QIODevice &device, const QString &folder = QString());

/// Writes map as fileName and its tileset picture as
/// tmxTilesetPictureName(fileName) beside it, each through a staged write
/// (the picture first, so a map on disk never names a missing picture); the
/// pictures of the symbols its items show are saved as PNG files (an SVG
/// drawn 128 pixels on its longer side) into tmxSymbolsFolderName(fileName)
/// first.
HEXMAP_EXPORT bool writeTmxFile(const Map &map, const QString &fileName,
                                const TmxWriteOptions &options = TmxWriteOptions(),
                                QString *errorString = nullptr, QStringList *warnings = nullptr);

/// "maps/a.tmx" -> "maps/a-tiles.png".
HEXMAP_EXPORT QString tmxTilesetPictureName(const QString &fileName);
/// "maps/a.tmx" -> "maps/a-symbols".
HEXMAP_EXPORT QString tmxSymbolsFolderName(const QString &fileName);

} // namespace HexMap
