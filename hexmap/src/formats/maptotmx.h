// SPDX-License-Identifier: MIT
#pragma once

// Builds a TMX file for a Map: a hexagonal map whose tiles have our hex's
// size, a tileset of hexagons (one a terrain, one a fill colour, one for
// empty hexes), one tile layer, the background picture as an image layer and
// the other cell data as an object layer. No file is written here.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include "hexmap/map.h"
#include "hexmap/tmxformat.h"

namespace HexMap {

struct TmxOutput
{
    QByteArray xml;
    /// The tileset's picture, to be saved as the name given.
    QImage tiles;
    QString errorString;
    QStringList warnings;
};

/// tilesPictureName: how the .tmx names the tileset picture (relative to
/// itself).
TmxOutput mapToTmx(const Map &map, const TmxWriteOptions &options, const QString &tilesPictureName);

} // namespace HexMap
