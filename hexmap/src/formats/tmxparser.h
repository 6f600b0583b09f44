// SPDX-License-Identifier: MIT
#pragma once

// Reads TMX XML into a TmxDocument with Qt's stream reader: no DTD entities,
// every size checked before anything is allocated for it, and every error
// given with its line and column.

#include <QIODevice>
#include <QString>

#include "tmxdocument.h"

namespace HexMap {

/// The most tiles the layers of a map (with every chunk of an infinite map)
/// may have together: 2^26, whose ids take 256 MB while they are decoded.
constexpr qint64 tmxMaximumLayerTiles = qint64(1) << 26;
/// The largest .tmx or .tsx file read, 256 MB (the XML is streamed, but a
/// layer's text is held while it is decoded).
constexpr qint64 tmxMaximumFileBytes = qint64(1) << 28;

/// Parses a map. External tilesets (<tileset source="...">) are read from
/// folder when it is given; without one they stay as references
/// (TmxTileset::source set, no tiles). false and error on failure.
bool parseTmxMap(QIODevice &device, const QString &folder, TmxDocument *document,
                 QString *error);

/// Parses a .tsx file, whose root element is the tileset. isTileset, when
/// given, tells whether it was one (its root element <tileset>), whether or
/// not the rest of it could be read.
bool parseTmxTilesetFile(QIODevice &device, TmxTileset *tileset, QString *error,
                         bool *isTileset = nullptr);

} // namespace HexMap
