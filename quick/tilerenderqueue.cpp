/*
 * Draws map tiles on a thread pool and caches the images by tile key. A request records the key as
 * in flight and starts a job on a copy of the map; the job's result comes back through a queued
 * call to finish, which stores it, evicts old tiles and emits the signals. The hashes are touched
 * only in the object's own thread and so have no lock; a job shares just its cancel flag with
 * them. After a new map is set, the cached tiles must be invalidated or cleared to be drawn again.
 */
#include "tilerenderqueue.h"

#include <QPainter>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

namespace HexMap {

namespace {

// One renderer per worker thread: MapRenderer is reentrant but keeps caches
// of drawn pieces that only one thread may touch.
MapRenderer &threadRenderer()
{
    thread_local MapRenderer renderer;
    return renderer;
}

QImage drawTile(const Map &map, const QImage &picture, const QRectF &area, const QSize &size,
                RenderLook look)
{
    // Opaque tiles let the scene graph skip what lies under them.
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so whatever the renderer leaves unpainted needs
    // this colour.
    image.fill(map.style().backgroundColor);
    QPainter painter(&image);
    // The painter applies the later call first: a layout point is moved by the area's corner, then
    // scaled to tile pixels.
    painter.scale(size.width() / area.width(), size.height() / area.height());
    painter.translate(-area.topLeft());
    RenderOptions options;
    options.look = look;
    options.picture = picture;
    threadRenderer().render(painter, map, area, options);
    painter.end();
    return image;
}

} // namespace

TileRenderQueue::TileRenderQueue(QObject *parent) : QObject(parent)
{
    // Leave a core to the GUI and render threads.
    m_pool.setMaxThreadCount(qMax(1, QThread::idealThreadCount() - 1));
}

TileRenderQueue::~TileRenderQueue()
{
    // Drops the jobs not yet started, then waits for the running ones, which hold this pointer and
    // must not outlive the object.
    m_pool.clear();
    m_pool.waitForDone();
}

void TileRenderQueue::setMap(const Map &map, const QImage &picture)
{
    m_map = map;
    m_picture = picture;
}

const TileRenderQueue::Tile *TileRenderQueue::tile(const TileKey &key) const
{
    // The pointer leads into m_tiles, so use it only until tiles are next added or removed.
    const auto it = m_tiles.constFind(key);
    return it == m_tiles.constEnd() ? nullptr : &it.value();
}

void TileRenderQueue::request(const TileKey &key, const QRectF &layoutRect, const QSize &pixelSize,
                              RenderLook look, quint64 frame)
{
    m_lastFrame = qMax(m_lastFrame, frame);
    auto it = m_tiles.find(key);
    if (it != m_tiles.end()) {
        // Done before any return, so a tile on show counts as used even when nothing has to be
        // drawn.
        it->lastUsed = frame;
        if (!it->stale)
            return;
    }
    if (m_inFlight.contains(key) || pixelSize.isEmpty() || layoutRect.isEmpty())
        return;
    // The number tells this job from a later one for the same key, started after clear() or
    // keepScales() dropped this one.
    const quint64 job = m_nextJob++;
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_inFlight.insert(key, {job, cancelled});
    emit pendingCountChanged(m_inFlight.size());
    // The job draws a copy of the map: copies share their cells until the
    // document writes, so later edits never reach a tile being drawn.
    const Map map = m_map;
    const QImage picture = m_picture;
    m_pool.start([this, key, job, cancelled, map, picture, layoutRect, pixelSize, look] {
        // Checked once only: a job already drawing runs to its end, and finish drops its image.
        if (cancelled->load())
            return;
        QImage image = drawTile(map, picture, layoutRect, pixelSize, look);
        QMetaObject::invokeMethod(this, [this, key, job, image = std::move(image)] {
            finish(key, job, image);
        }, Qt::QueuedConnection);
    });
}

void TileRenderQueue::finish(const TileKey &key, quint64 job, const QImage &image)
{
    const auto flight = m_inFlight.constFind(key);
    if (flight == m_inFlight.constEnd() || flight->job != job)
        return; // dropped by clear() or keepScales() while drawn
    m_inFlight.erase(flight);
    Tile &tile = m_tiles[key];
    // Adds only the difference: a first image counts in full, as the null image before it has 0
    // bytes, and a redraw of the same size adds nothing.
    m_bytes += image.sizeInBytes() - tile.image.sizeInBytes();
    tile.image = image;
    ++tile.version;
    // take() removes the mark and gives false when there is none. A marked tile stays stale, so
    // the next request draws it again.
    tile.stale = m_staleWhileDrawn.take(key);
    // Lifts the tile to the latest frame, so the evict call below cannot drop the image just
    // stored.
    tile.lastUsed = qMax(tile.lastUsed, m_lastFrame);
    evict(m_lastFrame);
    emit pendingCountChanged(m_inFlight.size());
    emit tileReady();
}

void TileRenderQueue::invalidate(double scale, const QRect &tiles)
{
    if (tiles.isEmpty())
        return;
    for (auto it = m_tiles.begin(); it != m_tiles.end(); ++it) {
        if (it.key().scale == scale && tiles.contains(it.key().column, it.key().row))
            it->stale = true;
    }
    // These jobs may be drawing an older copy of the map, and their tiles may have no entry in
    // m_tiles to mark yet.
    for (auto it = m_inFlight.cbegin(); it != m_inFlight.cend(); ++it) {
        if (it.key().scale == scale && tiles.contains(it.key().column, it.key().row))
            m_staleWhileDrawn.insert(it.key(), true);
    }
}

void TileRenderQueue::invalidateAll()
{
    for (Tile &tile : m_tiles)
        tile.stale = true;
    for (auto it = m_inFlight.cbegin(); it != m_inFlight.cend(); ++it)
        m_staleWhileDrawn.insert(it.key(), true);
}

void TileRenderQueue::keepScales(double current, double fallback)
{
    const auto other = [&](const TileKey &key) {
        return key.scale != current && key.scale != fallback;
    };
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        if (other(it.key())) {
            m_bytes -= it->image.sizeInBytes();
            it = m_tiles.erase(it);
        } else {
            ++it;
        }
    }
    const int before = m_inFlight.size();
    for (auto it = m_inFlight.begin(); it != m_inFlight.end();) {
        if (other(it.key())) {
            // A mark left behind would make the next drawing of this key stale on arrival.
            m_staleWhileDrawn.remove(it.key());
            it->cancelled->store(true);
            it = m_inFlight.erase(it);
        } else {
            ++it;
        }
    }
    if (m_inFlight.size() != before)
        emit pendingCountChanged(m_inFlight.size());
}

void TileRenderQueue::clear()
{
    m_tiles.clear();
    m_bytes = 0;
    const bool hadPending = !m_inFlight.isEmpty();
    for (const Flight &flight : std::as_const(m_inFlight))
        flight.cancelled->store(true);
    m_inFlight.clear();
    m_staleWhileDrawn.clear();
    if (hadPending)
        emit pendingCountChanged(0);
}

void TileRenderQueue::evict(quint64 frame)
{
    if (m_bytes <= m_limit)
        return;
    std::vector<std::pair<quint64, TileKey>> byAge;
    byAge.reserve(m_tiles.size());
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it) {
        // Tiles of the given frame are not candidates, so the total can stay above the limit when
        // one frame needs more. A full tile takes 256 * 256 * 4 bytes, so 64 MB holds 256 of them.
        if (it->lastUsed < frame)
            byAge.emplace_back(it->lastUsed, it.key());
    }
    std::sort(byAge.begin(), byAge.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[age, key] : byAge) {
        if (m_bytes <= m_limit)
            break;
        m_bytes -= m_tiles.value(key).image.sizeInBytes();
        m_tiles.remove(key);
    }
}

} // namespace HexMap
