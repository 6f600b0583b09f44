// SPDX-License-Identifier: MIT
#pragma once

// Drawn pieces of a map for views that scroll and zoom: square tiles of
// device pixels, one set per scale and look, rendered by MapRenderer (in
// parallel where several are missing) and kept under a memory bound, least
// recently used first out. Changes drop only the tiles they touch. Hexes
// smaller than a couple of device pixels come from an overview of one pixel
// per hex (or per block of hexes on huge maps), built once and kept up to
// date, instead of from the renderer. QtGui only: MapView, the QML MapItem
// and a program's own view all draw from it.

#include <QImage>
#include <QRect>
#include <QVector>

#include <memory>

#include "hexmap/hexmap_export.h"
#include "hexmap/map.h"
#include "hexmap/mapchange.h"
#include "hexmap/maprenderer.h"

namespace HexMap {

class MapDecorations;
class TileStore;

/// One tile: where it lies in scene device pixels (layout coordinates times
/// the scale), its pixels, and the part of them that is drawn (all of
/// deviceRect unless the cache draws partial tiles).
struct Tile
{
    QRect deviceRect;
    QImage image;
    QRect valid;
};

/// Not thread-safe itself: one thread calls it (it runs its own workers and
/// waits for them inside tiles() and buildOverview()).
class HEXMAP_EXPORT TileCache
{
public:
    /// Tiles are tileSize x tileSize device pixels.
    static constexpr int tileSize = 256;
    /// The bound on the tiles' pixels unless setMemoryLimit says otherwise:
    /// 64 MB, 256 tiles of 256 x 256 x 4 bytes.
    static constexpr qint64 defaultMemoryLimit = qint64(64) << 20;
    /// The overview holds at most this many pixels a side (16 MB); larger
    /// maps give each pixel a square block of hexes.
    static constexpr int maximumOverviewSide = 2048;
    /// Hexes narrower than this many device pixels are drawn from the
    /// overview: there the renderer would draw them as blocks of their
    /// colour too, but hex by hex.
    static constexpr qreal overviewHexWidth = 4.0;
    /// Labels whose text would be smaller than this many device pixels are
    /// left out: nobody can read them, and they cost most of a render.
    static constexpr qreal smallestLabelPixels = 6.0;

    TileCache();
    ~TileCache();
    TileCache(const TileCache &) = delete;
    TileCache &operator=(const TileCache &) = delete;

    /// The map later tiles show. Cached tiles stay: say what changed with
    /// invalidate() (the map is implicitly shared, so this is a cheap copy).
    void setMap(const Map &map);
    const Map &map() const;
    /// The background picture, as MapDocument::picture() gives it; drops
    /// every tile when it is another image.
    void setPicture(const QImage &picture);
    /// The folder the map's relative picture names are read from
    /// (MapDocument::folder()); drops every tile when it is another.
    void setFolder(const QString &folder);

    /// Bytes the tiles' pixels may take; at least one screenful is kept
    /// while it is being drawn, the bound holds between calls of tiles().
    void setMemoryLimit(qint64 bytes);
    qint64 memoryLimit() const;
    qint64 memoryUsed() const;
    int tileCount() const;

    /// Threads that render missing tiles, the calling one included; 1
    /// renders on the calling thread only. Default: the ideal thread count,
    /// at most 8.
    void setThreadCount(int threads);
    int threadCount() const;

    /// Partial tiles: a tile is drawn only where a call of tiles() needs it,
    /// and the rest later when it is needed (a pan then draws just the strip
    /// that comes into view). Off by default: every tile comes whole. Where
    /// it is on, pixels of a tile outside its valid rectangle are undefined.
    void setPartialTiles(bool partial);
    bool partialTiles() const;

    /// Whether hexes at scale (device pixels per layout unit) are drawn from
    /// the overview rather than by the renderer.
    bool usesOverview(qreal scale) const;

    /// Every tile that meets deviceRect (scene device pixels) at scale in
    /// look, rendered first where missing. Row by row, left to right.
    QVector<Tile> tiles(const QRect &deviceRect, qreal scale, RenderLook look);
    /// The same, only those already cached (none is rendered).
    QVector<Tile> cachedTiles(const QRect &deviceRect, qreal scale, RenderLook look) const;

    /// Builds the overview now if it is not built (tiles() builds it when it
    /// first needs it).
    void buildOverview();
    bool hasOverview() const;
    /// One pixel per block of overviewBlock() x overviewBlock() hexes.
    QImage overview() const;
    int overviewBlock() const;

    /// Drops the tiles that change touches: the changed hexes with their
    /// neighbours, every tile for a change of style, shape, terrains or
    /// picture. Call after setMap() with the changed map.
    void invalidate(const MapChange &change);
    /// Drops every tile and the overview.
    void clear();

    /// The decorations later tiles show over the map (nullptr: none), read
    /// now. Cached tiles keep the map's pixels under their decorations and
    /// draw these again, when next asked for, only where changedColumnRows
    /// reach (what MapDecorations::changed() gives). The overview shows no
    /// decorations.
    void setDecorations(const MapDecorations *decorations, const QRegion &changedColumnRows);

    /// The scene rectangle (device pixels) of hexes columnRows (1-based
    /// column/rows) and their neighbours at scale; where their drawing may
    /// reach.
    QRect deviceRectOfHexes(const QRect &columnRows, qreal scale) const;

private:
    std::unique_ptr<TileStore> d;
};

} // namespace HexMap
