// SPDX-License-Identifier: MIT
#pragma once

// The picture of a TMX tile: a part of its tileset's picture, or the
// collection tile's own, with its size in pixels; the pictures read once
// each, and a tile's average colour.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include "hexmap/layeritems.h"
#include "tmxdocument.h"

namespace HexMap {

/// The tileset a global id (without flip bits) falls in: the one with the
/// largest first id not above it; nullptr for none.
const TmxTileset *tmxTilesetOf(const TmxDocument &document, quint32 gid);

/// Tileset pictures, read once each, with a size limit before decoding.
class TmxPictureCache
{
public:
    /// folder: where relative names start; empty reads nothing.
    explicit TmxPictureCache(const QString &folder);

    /// A null image when it cannot be read.
    QImage picture(const QString &source);
    /// Sources that could not be read.
    QStringList failed() const;

private:
    QString m_folder;
    QHash<QString, QImage> m_pictures;
    QSet<QString> m_failed;
};

/// Tile ids a tileset may use: the most tiles a tileset may have.
constexpr int kTmxMaximumTileId = 1 << 20;

struct TmxTileArt
{
    const TmxTileset *tileset = nullptr;
    /// The tile's own element, when it has one.
    const TmxTile *tile = nullptr;
    int id = -1;
    /// Null when the tile has no picture to be found.
    TileImage image;
    /// The picture's size in pixels (the tileset's tile size when unknown).
    QSize size;
};

/// The tile of gid (flip bits masked off). tileset is nullptr when the id
/// belongs to no tileset, or lies past the end of its tileset.
TmxTileArt tmxTileArt(const TmxDocument &document, quint32 gid, TmxPictureCache &pictures);

/// The tile's pixels; a null image when they cannot be read.
QImage tmxTilePixels(const TmxTileArt &art, TmxPictureCache &pictures);

/// The average colour of a picture's pixels, each weighted by its alpha;
/// invalid when every pixel is transparent.
QColor tmxAverageColor(const QImage &image);

} // namespace HexMap
