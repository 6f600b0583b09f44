// SPDX-License-Identifier: MIT
#pragma once

// The tile cache's workings: tiles keyed by scale, look and place, least
// recently used first out, the overview, the worker threads.

#include <QHash>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QVector>

#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "hexmap/map.h"
#include "hexmap/mapchange.h"
#include "hexmap/maprenderer.h"
#include "hexmap/tilecache.h"

#include "decorationsets.h"

QT_BEGIN_NAMESPACE
class QThreadPool;
QT_END_NAMESPACE

namespace HexMap {

/// What TileCache does, behind its public face (see hexmap/tilecache.h).
class TileStore
{
public:
    TileStore();
    ~TileStore();
    TileStore(const TileStore &) = delete;
    TileStore &operator=(const TileStore &) = delete;

    /// The map later tiles show. Cached tiles stay: say what changed with
    /// invalidate() (the map is implicitly shared, so this is a cheap copy).
    void setMap(const Map &map);
    const Map &map() const { return m_map; }
    /// The background picture, as MapDocument::picture() gives it; drops
    /// every tile when it is another image.
    void setPicture(const QImage &picture);
    void setFolder(const QString &folder);

    /// Bytes the tiles' pixels may take; at least one screenful is kept
    /// while it is being drawn, the bound holds between calls of tiles().
    void setMemoryLimit(qint64 bytes);
    qint64 memoryLimit() const { return m_memoryLimit; }
    qint64 memoryUsed() const { return m_memoryUsed; }
    int tileCount() const { return int(m_entries.size()); }

    /// Threads that render missing tiles, the calling one included; 1
    /// renders on the calling thread only. Default: the ideal thread count,
    /// at most 8.
    void setThreadCount(int threads);
    int threadCount() const { return m_threadCount; }

    /// Partial tiles: a tile is drawn only where a call of tiles() needs it,
    /// and the rest later when it is needed (a pan then draws just the strip
    /// that comes into view). Off by default: every tile comes whole. Where
    /// it is on, pixels of a tile outside its valid rectangle are undefined.
    void setPartialTiles(bool partial) { m_partialTiles = partial; }
    bool partialTiles() const { return m_partialTiles; }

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
    bool hasOverview() const { return !m_overview.isNull(); }
    /// One pixel per block of overviewBlock() x overviewBlock() hexes.
    QImage overview() const { return m_overview; }
    int overviewBlock() const { return m_overviewBlock; }

    /// Drops the tiles that change touches: the changed hexes with their
    /// neighbours, every tile for a change of style, shape, terrains or
    /// picture. Call after setMap() with the changed map.
    void invalidate(const MapChange &change);
    /// Drops every tile and the overview.
    void clear();

    /// The decorations later tiles show over the map; the cached tiles
    /// that meet changedHexes (column/rows) draw theirs again when next
    /// asked for, from the map's pixels they keep.
    void setDecorations(const DecorationSets &sets, const QRegion &changedHexes);

    /// The scene rectangle (device pixels) of hexes columnRows (1-based
    /// column/rows) and their neighbours at scale; where their drawing may
    /// reach.
    QRect deviceRectOfHexes(const QRect &columnRows, qreal scale) const;

private:
    struct Key
    {
        quint64 scaleBits;
        int look;
        int column;
        int row;
        friend bool operator==(const Key &a, const Key &b)
        {
            return a.scaleBits == b.scaleBits && a.look == b.look && a.column == b.column
                && a.row == b.row;
        }
    };
    friend size_t qHash(const Key &key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.scaleBits, key.look, key.column, key.row);
    }
    struct Entry
    {
        Key key;
        qreal scale;
        QImage image;
        QRect valid;
        // The map without decorations where image has some, else null.
        QImage ground;
        // Where image's decorations are out of date.
        QRect stale;
        // Where the map changed under valid pixels: drawn again when next
        // asked for.
        QRegion outdated;
    };
    /// A tile to draw: the part needed now, and what it holds already.
    struct Job
    {
        Key key;
        QRect needed;
        QImage image;
        QRect valid;
        QImage ground;
        QRect stale;
        QRegion outdated;
    };
    using EntryList = std::list<Entry>;
    /// Jobs [first, first + count) of a frame, drawn by one render: new
    /// tiles side by side in a row of tiles.
    struct Batch
    {
        int first;
        int count;
    };
    /// What one thread draws with: a renderer, and the pixels of a batch
    /// before they go to its tiles (kept, so that they are not new memory
    /// every frame).
    struct Drawer
    {
        MapRenderer renderer;
        QImage batchPixels;
    };

    static Key keyOf(qreal scale, RenderLook look, int column, int row);
    static QRect tileRect(int column, int row);
    static QRect tileRange(const QRect &deviceRect);

    /// Draws what job needs and its image does not hold yet.
    void renderTile(MapRenderer &renderer, const Map &map, Job &job, qreal scale,
                    RenderLook look) const;
    /// Cuts jobs into batches, enough of them to keep threads busy.
    static QVector<Batch> batchesOf(const QVector<Job> &jobs, int threads);
    /// Draws batch's tiles in one render and puts each its pixels.
    void renderBatch(Drawer &drawer, const Map &map, QVector<Job> &jobs, const Batch &batch,
                     qreal scale, RenderLook look) const;
    RenderOptions tileOptions(RenderLook look) const;
    /// Draws the decorations of job's tile again where redo says, over
    /// the map's pixels.
    void decorateTile(const Map &map, Job &job, const QRegion &redo, qreal scale) const;
    /// The map to draw at scale: m_map, or a copy without labels where
    /// they would be too small to read.
    const Map &mapAtScale(qreal scale);
    QImage renderOverviewTile(const Key &key, qreal scale) const;
    void insert(const Key &key, qreal scale, const QImage &image, const QRect &valid,
                const QImage &ground = QImage());
    void evictBeyond(qint64 bytes);
    void drop(EntryList::iterator it);
    void updateOverview(const QRegion &hexes);
    void dropTilesMeeting(const QVector<QRectF> &areas);
    /// Marks the pixels of the cached tiles that hexes (column/rows) and
    /// their neighbours reach as outdated; drops the overview's tiles they
    /// reach.
    void outdateHexes(const QRegion &hexes);
    void fillOverviewBlocks(const QRect &blocks, uchar *bits, qsizetype bytesPerLine) const;
    QRectF overviewTarget() const;

    /// The pixels job draws: those it needs that its image does not hold.
    static qint64 pixelsToDraw(const Job &job);
    /// How many threads draw that many missing pixels, the calling one included.
    int threadsFor(qint64 pixels) const;
    /// Runs work(drawer, i) for i in [0, count) on up to threads threads (the
    /// calling one among them), one Drawer each, and returns when all are done.
    template <typename Work>
    void runParallel(int count, int threads, const Work &work);
    std::unique_ptr<Drawer> takeDrawer();
    void returnDrawer(std::unique_ptr<Drawer> drawer);

    Map m_map;
    Map m_mapWithoutLabels; // made when first needed
    bool m_hasMapWithoutLabels = false;
    QImage m_picture;
    QString m_folder;
    // The pictures of the map's layers at their drawn sizes, shared by the
    // renderers of every thread.
    std::shared_ptr<ImageCache> m_images;
    DecorationSets m_decorations;
    qint64 m_memoryLimit = TileCache::defaultMemoryLimit;
    qint64 m_memoryUsed = 0;
    bool m_partialTiles = false;
    int m_threadCount = 1;
    EntryList m_lru; // most recently used first
    QHash<Key, EntryList::iterator> m_entries;
    QImage m_overview;
    int m_overviewBlock = 1;

    std::unique_ptr<QThreadPool> m_pool;
    std::mutex m_drawersMutex;
    std::vector<std::unique_ptr<Drawer>> m_drawers;
};

} // namespace HexMap
