#pragma once

// Map tiles for a MapItem: drawn by MapRenderer on worker threads, kept as
// images until a change of the map makes them stale or the memory bound
// pushes them out. Lives in the GUI thread; the scene graph reads the images
// while the GUI thread is blocked in the item's sync.

#include <QHash>
#include <QImage>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>

#include "hexmap/map.h"
#include "hexmap/maprenderer.h"
#include "tilegrid.h"

namespace HexMap {

class TileRenderQueue : public QObject
{
    Q_OBJECT

public:
    struct Tile
    {
        QImage image;
        /// Counts the images this tile has had, so that the scene graph
        /// knows when to make a new texture.
        quint64 version = 0;
        /// A change of the map reached this tile after it was drawn.
        bool stale = false;
        quint64 lastUsed = 0;
    };

    explicit TileRenderQueue(QObject *parent = nullptr);
    ~TileRenderQueue() override;

    /// The map (and its picture) that tiles drawn from now on show.
    void setMap(const Map &map, const QImage &picture);

    /// A drawn tile, stale or not; nullptr when it has none yet.
    const Tile *tile(const TileKey &key) const;
    /// Starts drawing a tile that has no image or a stale one, unless it is
    /// being drawn already. frame marks the tile as in use.
    void request(const TileKey &key, const QRectF &layoutRect, const QSize &pixelSize,
                 RenderLook look, quint64 frame);
    /// Marks the tiles in tiles (of one scale) stale; their images stay
    /// until new ones are drawn.
    void invalidate(double scale, const QRect &tiles);
    void invalidateAll();
    /// Drops every tile whose scale is not one of those given.
    void keepScales(double current, double fallback);
    void clear();

    /// Tiles being drawn or waiting for a thread.
    int pendingCount() const { return m_inFlight.size(); }
    qint64 memoryBytes() const { return m_bytes; }
    /// Tiles beyond this many bytes are dropped, least recently used first
    /// (never those used in the latest frame). 64 MB by default.
    void setMemoryLimit(qint64 bytes) { m_limit = bytes; }
    qint64 memoryLimit() const { return m_limit; }

signals:
    /// A tile got a new image.
    void tileReady();
    void pendingCountChanged(int count);

private:
    void finish(const TileKey &key, quint64 job, const QImage &image);
    void evict(quint64 frame);

    QThreadPool m_pool;
    Map m_map;
    QImage m_picture;
    QHash<TileKey, Tile> m_tiles;
    /// Tiles being drawn and the number of the job drawing each; a tile
    /// invalidated while drawn gets its image but stays stale.
    struct Flight
    {
        quint64 job = 0;
        /// Set when the tile is no longer wanted: a job that has not started
        /// yet skips its drawing.
        std::shared_ptr<std::atomic_bool> cancelled;
    };
    QHash<TileKey, Flight> m_inFlight;
    QHash<TileKey, bool> m_staleWhileDrawn;
    quint64 m_nextJob = 1;
    quint64 m_lastFrame = 0;
    qint64 m_bytes = 0;
    qint64 m_limit = qint64(64) << 20;
};

} // namespace HexMap
