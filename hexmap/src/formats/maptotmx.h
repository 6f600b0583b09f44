// SPDX-License-Identifier: MIT
#pragma once

// Builds a TMX file for a Map: a hexagonal map whose tiles have our hex's
// size, a tileset of hexagons (one a terrain, one a fill colour, one for
// empty hexes) and tilesets of the pictures terrain art, tile objects and
// symbols show; every layer in its order (groups as group layers): cell
// layers as tile layers, each followed by an object layer of the cell data a
// tile cannot show, picture layers as image layers, symbol, text and object
// layers as object layers. No file is written here.

#include <QByteArray>
#include <QImage>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include "hexmap/map.h"
#include "hexmap/tmxformat.h"

namespace HexMap {

struct TmxOutput
{
    QByteArray xml;
    /// The tileset's picture, to be saved as the name given.
    QImage tiles;
    /// Symbol pictures to save in the symbols' folder, by their names there.
    QVector<QPair<QString, QImage>> symbolPictures;
    QString errorString;
    QStringList warnings;
};

/// tilesPictureName: how the .tmx names the tileset picture (relative to
/// itself). folder: where the map's relative file names start (its symbol
/// sets' folders, its pictures, to learn their sizes); symbolsFolder: the
/// folder beside the .tmx the symbols' pictures are copied to, as the .tmx
/// names it.
TmxOutput mapToTmx(const Map &map, const TmxWriteOptions &options, const QString &tilesPictureName,
                   const QString &folder = QString(), const QString &symbolsFolder = QString());

} // namespace HexMap
