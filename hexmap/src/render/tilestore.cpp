// SPDX-License-Identifier: MIT
#include "tilestore.h"

#include <QPainter>
#include <QRegion>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

#include "hexmap/imagecache.h"

#include "decorationpainter.h"
#include "pictureplacement.h"

namespace HexMap {

namespace {

// Centre-to-centre steps between columns and rows of a layout, whatever its
// orientation: columns 1 and 3 (and rows 1 and 3) are never staggered
// against each other.
QPointF pitches(const HexLayout &layout)
{
    // The distance over two columns, or two rows, is halved, so the half-hex stagger of the line
    // between them does not enter into it.
    const QPointF first = layout.toPixel(QPoint(1, 1));
    return {(layout.toPixel(QPoint(3, 1)).x() - first.x()) / 2,
            (layout.toPixel(QPoint(1, 3)).y() - first.y()) / 2};
}

qreal hexWidth(const HexLayout &layout)
{
    return 2 * layout.size().width();
}

// Opaque tiles copy to an opaque screen line by line, without blending.
QImage::Format tileFormat(const Map &map)
{
    // Tiles and batch buffers both get their format here, which is what lets their rows be copied
    // byte for byte. Both formats take 32 bits a pixel.
    return map.style().backgroundColor.alpha() == 255 ? QImage::Format_RGB32
                                                      : QImage::Format_ARGB32_Premultiplied;
}

// Copies the pixels of region from one image to another of its size and
// format, line by line (a painter would hand large copies to threads of its
// own, and tiles are drawn on threads already).
void copyPixels(const QImage &from, QImage *to, const QRegion &region)
{
    // The one pixel size serves both images, so a to of another depth would get its bytes in the
    // wrong places.
    const int bytes = from.depth() / 8;
    // Cutting the region to the image keeps the copies below inside its rows. An empty region
    // copies nothing.
    for (const QRect &rect : region & from.rect()) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            std::memcpy(to->scanLine(y) + rect.left() * bytes,
                        from.constScanLine(y) + rect.left() * bytes, size_t(rect.width()) * bytes);
        }
    }
}

} // namespace

// The pool is not made here: runParallel() makes it the first time a draw wants a helper. The
// thread count includes the calling thread and starts between 1 and 8.
TileStore::TileStore()
    : m_images(std::make_shared<ImageCache>())
    , m_threadCount(std::clamp(QThread::idealThreadCount(), 1, 8))
{
}

TileStore::~TileStore()
{
    // Helpers use this store's members, so they must be done before those are destroyed.
    if (m_pool)
        m_pool->waitForDone();
}

// Keeps the tiles and the overview as they are; invalidate() says what of them no longer holds. It
// must come after this, since it fills changed overview blocks from m_map. The copy without labels
// belongs to the old map, so it goes at once and mapAtScale() makes another when it needs one.
void TileStore::setMap(const Map &map)
{
    m_map = map;
    m_hasMapWithoutLabels = false;
    m_mapWithoutLabels = Map(0, 0);
}

// Gives the map to draw from: m_map itself, or a copy with labels off when they would come out too
// small. May write the copy, so tiles() calls it before any helper runs. The reference holds until
// the next setMap().
const Map &TileStore::mapAtScale(qreal scale)
{
    const MapStyle style = m_map.style();
    if (!style.showLabels)
        return m_map;
    // A font sized in points has a pixelSize() of -1 and takes the second way: 9 points are 12
    // layout units, which at scale 0.5 are 6 device pixels.
    const QFont &font = style.labelFont;
    // As the renderer sizes labels: a point is 96 / 72 layout units.
    const qreal units = font.pixelSize() > 0 ? qreal(font.pixelSize())
                                             : std::max<qreal>(font.pointSizeF(), 1) * 96 / 72;
    if (units * scale >= TileCache::smallestLabelPixels)
        return m_map;
    // Copied once and kept over later draws, until setMap() discards it.
    if (!m_hasMapWithoutLabels) {
        m_mapWithoutLabels = m_map;
        MapStyle quiet = style;
        quiet.showLabels = false;
        m_mapWithoutLabels.setStyle(quiet);
        m_hasMapWithoutLabels = true;
    }
    return m_mapWithoutLabels;
}

// Pictures are compared by cache key, not by pixels, so setting the same image again keeps the
// tiles. Another one drops them all but leaves the overview, which holds cell colours alone.
void TileStore::setPicture(const QImage &picture)
{
    if (picture.cacheKey() == m_picture.cacheKey())
        return;
    m_picture = picture;
    evictBeyond(0);
}

void TileStore::setFolder(const QString &folder)
{
    if (folder == m_folder)
        return;
    m_folder = folder;
    // The images were loaded for the old folder, and the same file name may mean another file in
    // the new one.
    m_images->clear();
    evictBeyond(0);
}

void TileStore::setMemoryLimit(qint64 bytes)
{
    // A negative limit counts as 0, which keeps nothing between calls; tiles() still returns what
    // it drew.
    m_memoryLimit = std::max<qint64>(0, bytes);
    evictBeyond(m_memoryLimit);
}

void TileStore::setThreadCount(int threads)
{
    m_threadCount = std::max(1, threads);
    // The calling thread draws too, so 4 threads need 3 in the pool. The pool's own limit stays at
    // 1 or more, though with a count of 1 no helper is started.
    if (m_pool)
        m_pool->setMaxThreadCount(std::max(1, m_threadCount - 1));
}

// Decides between the two ways of drawing a tile: by the renderer, or from the overview when a hex
// is narrower on the device than overviewHexWidth. Depends on the map's layout as well as the
// scale.
bool TileStore::usesOverview(qreal scale) const
{
    return hexWidth(m_map.layout()) * scale < TileCache::overviewHexWidth;
}

// Uses the bit pattern of scale, so that keys compare exactly. Scales that differ in the last bit,
// such as 0.1 + 0.2 and 0.3, have separate tiles.
TileStore::Key TileStore::keyOf(qreal scale, RenderLook look, int column, int row)
{
    quint64 bits = 0;
    static_assert(sizeof(bits) == sizeof(scale));
    std::memcpy(&bits, &scale, sizeof(bits));
    return {bits, int(look), column, row};
}

// Tiles are numbered from the device origin, and negative columns and rows lie left of it and
// above it.
QRect TileStore::tileRect(int column, int row)
{
    return {column * TileCache::tileSize, row * TileCache::tileSize, TileCache::tileSize, TileCache::tileSize};
}

QRect TileStore::tileRange(const QRect &deviceRect)
{
    // Rounds down for negative positions as well, where plain division would round towards zero
    // and put pixel -1 into tile 0. Here -1 and -tileSize both give -1, and -tileSize - 1 gives
    // -2.
    const auto floorDiv = [](int a) { return a >= 0 ? a / TileCache::tileSize : -((-a + TileCache::tileSize - 1) / TileCache::tileSize); };
    // The right and bottom of a QRect are its last pixels, so the range includes the tiles they
    // lie in.
    return QRect(QPoint(floorDiv(deviceRect.left()), floorDiv(deviceRect.top())),
                 QPoint(floorDiv(deviceRect.right()), floorDiv(deviceRect.bottom())));
}

// Draws nothing and leaves the order of use alone. Tiles marked stale or outdated are returned
// with their old pixels, and tiles not in the cache are left out, so the result can have gaps.
QVector<Tile> TileStore::cachedTiles(const QRect &deviceRect, qreal scale, RenderLook look) const
{
    QVector<Tile> result;
    if (deviceRect.isEmpty())
        return result;
    const QRect range = tileRange(deviceRect);
    for (int row = range.top(); row <= range.bottom(); ++row) {
        for (int column = range.left(); column <= range.right(); ++column) {
            const auto found = m_entries.constFind(keyOf(scale, look, column, row));
            if (found != m_entries.constEnd())
                result.append({tileRect(column, row), (*found)->image, (*found)->valid});
        }
    }
    return result;
}

// Works in three steps: sort the tiles into ready ones and jobs, draw the jobs on one or more
// threads, then put them into the cache on the calling thread. The result runs row by row,
// whichever tiles were ready.
QVector<Tile> TileStore::tiles(const QRect &deviceRect, qreal scale, RenderLook look)
{
    QVector<Tile> result;
    // Written as !(scale > 0) so that a NaN is turned away too.
    if (deviceRect.isEmpty() || !(scale > 0) || !std::isfinite(scale))
        return result;
    const bool overviewTiles = usesOverview(scale);
    // Must be done before the jobs start, since their threads read the overview without a lock.
    if (overviewTiles)
        buildOverview();
    // Overview tiles are drawn whole, so partial tiles do not apply to them.
    const bool partial = m_partialTiles && !overviewTiles;

    const QRect range = tileRange(deviceRect);
    QVector<Job> jobs;
    QVector<int> jobTile; // which tile of result each job is for
    qint64 missingPixels = 0;
    for (int row = range.top(); row <= range.bottom(); ++row) {
        for (int column = range.left(); column <= range.right(); ++column) {
            const Key key = keyOf(scale, look, column, row);
            const QRect rect = tileRect(column, row);
            const QRect needed = partial ? rect & deviceRect : rect;
            const auto found = m_entries.find(key);
            // A tile is ready when it covers what is needed and has nothing marked for redrawing.
            // A mark anywhere in it makes it a job, even outside deviceRect.
            if (found != m_entries.end() && (*found)->valid.contains(needed)
                && (*found)->stale.isEmpty() && (*found)->outdated.isEmpty()) {
                // Splicing moves the list node without copying it, so the iterator held in
                // m_entries stays good.
                m_lru.splice(m_lru.begin(), m_lru, *found); // now the most recent
                result.append({rect, (*found)->image, (*found)->valid});
                continue;
            }
            Job job{key, needed, QImage(), QRect(), QImage(), QRect(), QRegion()};
            if (found != m_entries.end()) { // draw the rest of it into its pixels
                const Entry &entry = **found;
                job.image = entry.image;
                job.valid = entry.valid;
                job.ground = entry.ground;
                job.stale = entry.stale;
                job.outdated = entry.outdated;
                drop(*found); // leaves the job the pixels' only owner
            }
            // Made here, not on a helper: memory freed by the thread that
            // took it is kept for the next tiles instead of given back.
            if (job.image.isNull() && !overviewTiles)
                job.image = QImage(TileCache::tileSize, TileCache::tileSize, tileFormat(m_map));
            // Adds up the work of all jobs, from which threadsFor() decides how many threads are
            // worth waking.
            missingPixels += pixelsToDraw(job);
            jobTile.append(int(result.size()));
            jobs.append(std::move(job));
            // Holds the tile's place in the order until its job is done; jobTile remembers where
            // that is.
            result.append({rect, QImage(), QRect()});
        }
    }

    if (!jobs.isEmpty()) {
        // Fetched before the threads start, as it may have to make the copy without labels.
        const Map &map = mapAtScale(scale);
        const int threads = threadsFor(missingPixels);
        // Overview tiles cost the same wherever they lie and gain nothing from being joined, so
        // there each job is a work item of its own.
        const QVector<Batch> batches = overviewTiles ? QVector<Batch>() : batchesOf(jobs, threads);
        // A job belongs to a single work item, so threads write to different jobs and need no lock
        // for them.
        runParallel(int(overviewTiles ? jobs.size() : batches.size()), threads,
                    [&](Drawer &drawer, int i) {
            if (overviewTiles) {
                Job &job = jobs[i];
                job.image = renderOverviewTile(job.key, scale);
                job.valid = tileRect(job.key.column, job.key.row);
            } else if (batches[i].count == 1) {
                renderTile(drawer.renderer, map, jobs[batches[i].first], scale, look);
            } else {
                renderBatch(drawer, map, jobs, batches[i], scale, look);
            }
        });
        // Back on the calling thread with all jobs done: the list and the hash are not touched by
        // helpers.
        for (int i = 0; i < jobs.size(); ++i) {
            Tile &tile = result[jobTile[i]];
            tile.image = jobs[i].image;
            tile.valid = jobs[i].valid;
            insert(jobs[i].key, scale, jobs[i].image, jobs[i].valid, jobs[i].ground);
        }
    }
    // Comes last, so tiles just drawn can be evicted as well. The result shares their pixels and
    // stays good even then.
    evictBeyond(m_memoryLimit);
    return result;
}

// Brings a tile up to date in place: draws the map where it is missing or outdated, then the
// decorations over that and over the stale part.
void TileStore::renderTile(MapRenderer &renderer, const Map &map, Job &job, qreal scale,
                           RenderLook look) const
{
    const QRect device = tileRect(job.key.column, job.key.row);
    if (job.image.isNull()) {
        job.image = QImage(TileCache::tileSize, TileCache::tileSize, tileFormat(map));
        job.valid = QRect();
    }
    // The union is a bounding rectangle, so valid stays a single rectangle. With 10 by 10 pixels
    // valid at (0, 0) and as many needed at (20, 20), it becomes 30 by 30 and 800 pixels are
    // drawn.
    const QRect valid = job.valid.isEmpty() ? job.needed : (job.valid | job.needed);
    const QRegion missing = (QRegion(valid) - QRegion(job.valid)) + (job.outdated & job.valid);
    {
        // Where the tile has decorations, the map goes under them.
        QPainter painter(job.ground.isNull() ? &job.image : &job.ground);
        // Device pixels become layout units: the scale is applied first and the tile's own
        // position taken off after it.
        painter.translate(-device.left(), -device.top());
        painter.scale(scale, scale);
        const RenderOptions options = tileOptions(look);
        for (const QRect &part : missing) {
            const QRectF area(part.left() / scale, part.top() / scale, part.width() / scale,
                              part.height() / scale);
            renderer.render(painter, map, area, options);
        }
    }
    job.valid = valid;
    job.outdated = QRegion();
    // The painter above has ended by now, as it must: this reads and swaps the images it was
    // painting on.
    decorateTile(map, job, missing + (job.stale & valid), scale);
    job.stale = QRect();
}

// Called from several threads at once during a draw, so it just reads members. The renderers share
// the one image cache.
RenderOptions TileStore::tileOptions(RenderLook look) const
{
    RenderOptions options;
    options.look = look;
    options.picture = m_picture;
    options.folder = m_folder;
    options.images = m_images;
    options.alignToPixels = true; // tiles are for screens
    return options;
}

QVector<TileStore::Batch> TileStore::batchesOf(const QVector<Job> &jobs, int threads)
{
    // Each render draws the hexes on its edges whole, and sets out anew:
    // fewer, wider renders draw less. Two batches a thread keep a slow one
    // from holding up the rest.
    const int widest = std::max(1, int((jobs.size() + 2 * threads - 1) / (2 * threads)));
    // A fresh job has an image already, but no valid pixels in it. One with pixels to keep goes
    // alone to renderTile(), which draws just the rest.
    const auto fresh = [](const Job &job) {
        return job.valid.isEmpty() && job.outdated.isEmpty() && job.ground.isNull();
    };
    QVector<Batch> batches;
    for (int first = 0; first < jobs.size();) {
        int run = 1;
        if (fresh(jobs[first])) {
            while (first + run < jobs.size()) {
                const Job &last = jobs[first + run - 1];
                const Job &next = jobs[first + run];
                // Joined tiles must be neighbours in a row and need the same lines, so that
                // together they fill one rectangle. A ready tile between two jobs leaves a step of
                // 2 in the columns and ends the run.
                if (!fresh(next) || next.key.row != last.key.row
                    || next.key.column != last.key.column + 1 || next.needed.top() != last.needed.top()
                    || next.needed.bottom() != last.needed.bottom())
                    break;
                ++run;
            }
        }
        // The run in nearly equal parts of at most widest tiles.
        const int parts = (run + widest - 1) / widest;
        // A run of 7 with widest 3 makes 3 parts, starting at 0, 2 and 4: 2, 2 and 3 tiles. No
        // part is empty, as there are no more parts than tiles.
        for (int part = 0; part < parts; ++part) {
            const int from = first + run * part / parts;
            const int to = first + run * (part + 1) / parts;
            batches.append({from, to - from});
        }
        first += run;
    }
    return batches;
}

// Draws a run of fresh tiles in one render into the drawer's buffer, then cuts it up into their
// images. Expects jobs as batchesOf() joins them, whose needed parts lie side by side.
void TileStore::renderBatch(Drawer &drawer, const Map &map, QVector<Job> &jobs,
                            const Batch &batch, qreal scale, RenderLook look) const
{
    QRect area;
    for (int i = batch.first; i < batch.first + batch.count; ++i)
        area |= jobs[i].needed;
    QImage &pixels = drawer.batchPixels;
    // The buffer is kept between batches and grows in either direction as needed: 768 by 256 asked
    // for 512 by 300 becomes 768 by 300. Another format also replaces it.
    if (pixels.width() < area.width() || pixels.height() < area.height()
        || pixels.format() != tileFormat(map))
        pixels = QImage(std::max(pixels.width(), area.width()),
                        std::max(pixels.height(), area.height()), tileFormat(map));
    {
        QPainter painter(&pixels);
        // The buffer may be larger than this batch, and painting beyond the area would be wasted.
        // Set before the transform, so the rectangle is in buffer pixels.
        painter.setClipRect(QRect(QPoint(), area.size()));
        painter.translate(-area.left(), -area.top());
        painter.scale(scale, scale);
        drawer.renderer.render(painter, map,
                               QRectF(area.left() / scale, area.top() / scale,
                                      area.width() / scale, area.height() / scale),
                               tileOptions(look));
    }
    const int bytesPerPixel = pixels.depth() / 8;
    // Read after the painter has ended. constBits() does not detach, so the buffer is not copied.
    const uchar *from = pixels.constBits();
    for (int i = batch.first; i < batch.first + batch.count; ++i) {
        Job &job = jobs[i];
        const QRect device = tileRect(job.key.column, job.key.row);
        const QRect part = job.needed;
        const size_t rowBytes = size_t(part.width()) * size_t(bytesPerPixel);
        uchar *to = job.image.bits(); // once: scanLine() would ask for a detach each row
        // The same line has different places in the two images: y counts from the tile's top in
        // one and from the batch's top in the other, and likewise for the left edge.
        for (int y = part.top(); y <= part.bottom(); ++y) {
            std::memcpy(to + (y - device.top()) * job.image.bytesPerLine()
                            + (part.left() - device.left()) * bytesPerPixel,
                        from + (y - area.top()) * pixels.bytesPerLine()
                            + (part.left() - area.left()) * bytesPerPixel,
                        rowBytes);
        }
        // Can replace valid outright, as a fresh job had no pixels before.
        job.valid = part;
        decorateTile(map, job, QRegion(part), scale);
    }
}

// Keeps two images for a tile with decorations: ground, the map alone, and image, the same with
// decorations on top. Changed decorations can then be redrawn without rendering the map. A tile
// without any has a null ground and spends no memory on it.
void TileStore::decorateTile(const Map &map, Job &job, const QRegion &redo, qreal scale) const
{
    if (redo.isEmpty())
        return;
    const QRect device = tileRect(job.key.column, job.key.row);
    const HexLayout layout = map.layout();
    // Outlines are centred on the edges: hexes half a hex outside reach in.
    const qreal margin = hexWidth(layout) / 2;
    const QRectF area = QRectF(device.left() / scale, device.top() / scale, device.width() / scale,
                               device.height() / scale)
                            .adjusted(-margin, -margin, margin, margin);
    QRect hexes;
    layout.forEachHexIn(area, map.columns(), map.rows(),
                        [&hexes](QPoint columnRow) { hexes |= QRect(columnRow, QSize(1, 1)); });
    // Tests the whole tile, not just redo: ground must stay as long as any part of the tile may
    // show a decoration.
    if (!m_decorations.meets(hexes)) {
        if (!job.ground.isNull()) { // the last decoration here went
            job.image = job.ground;
            job.ground = QImage();
        }
        return;
    }
    if (job.ground.isNull())
        job.ground = job.image; // the map as it is; painting gives image pixels of its own
    const QRegion inTile = redo.translated(-device.topLeft());
    // Puts the bare map back first. Otherwise removed decorations would stay, and translucent ones
    // would blend with their own earlier drawing.
    copyPixels(job.ground, &job.image, inTile);
    QPainter painter(&job.image);
    // Set before translate() and scale(), while painter coordinates are still tile pixels.
    // Decorations reach past the redone part, and the clip keeps them off pixels that have them
    // already.
    painter.setClipRegion(inTile);
    painter.translate(-device.left(), -device.top());
    painter.scale(scale, scale);
    const QRect bounds = redo.boundingRect();
    paintDecorations(painter, m_decorations, map,
                     QRectF(bounds.left() / scale, bounds.top() / scale, bounds.width() / scale,
                            bounds.height() / scale));
}

// The layout rectangle the overview covers, starting half a pitch before the centre of hex (1, 1).
// With blocks of 4, 10 columns take 3 pixels, which span 12 columns, so it can reach past the
// map's edge. The stagger is ignored.
QRectF TileStore::overviewTarget() const
{
    const HexLayout layout = m_map.layout();
    const QPointF pitch = pitches(layout);
    const QPointF first = layout.toPixel(QPoint(1, 1));
    const qreal block = m_overviewBlock;
    return {first.x() - pitch.x() / 2, first.y() - pitch.y() / 2,
            m_overview.width() * block * pitch.x(), m_overview.height() * block * pitch.y()};
}

// Draws background, picture and overview colours in that order, without the renderer. Reads shared
// members and writes its own image, so threads can run it side by side.
QImage TileStore::renderOverviewTile(const Key &key, qreal scale) const
{
    QImage image(TileCache::tileSize, TileCache::tileSize, tileFormat(m_map));
    const QRect device = tileRect(key.column, key.row);
    const MapStyle style = m_map.style();
    image.fill(style.backgroundColor);
    const MapPicture picture = m_map.picture();
    if (picture.visible && !m_picture.isNull()) {
        QPainter painter(&image);
        painter.translate(-device.left(), -device.top());
        painter.scale(scale, scale);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawPlacedPicture(painter, picture, m_picture);
    }
    // Without gridOn, or without an overview as for a map of no hexes, the background and the
    // picture are all there is.
    if (!style.gridOn || m_overview.isNull())
        return image;

    // Each device pixel shows the overview pixel under its centre: a table
    // of source columns, then a lookup a pixel.
    const QRectF target = overviewTarget();
    const qreal unitsX = target.width() / m_overview.width();
    const qreal unitsY = target.height() / m_overview.height();
    std::array<int, TileCache::tileSize> sourceColumn;
    for (int x = 0; x < TileCache::tileSize; ++x) {
        // The half is the pixel's centre: at scale 0.5, pixel 3 of the tile at device 0 looks at
        // layout x 7.
        const qreal layoutX = (device.left() + x + 0.5) / scale;
        const qreal column = std::floor((layoutX - target.left()) / unitsX);
        // -1 marks device columns beside the overview, which keep the background and picture.
        sourceColumn[size_t(x)] = column >= 0 && column < m_overview.width() ? int(column) : -1;
    }
    const bool opaqueTarget = image.format() == QImage::Format_RGB32;
    for (int y = 0; y < TileCache::tileSize; ++y) {
        const qreal layoutY = (device.top() + y + 0.5) / scale;
        const qreal row = std::floor((layoutY - target.top()) / unitsY);
        if (row < 0 || row >= m_overview.height())
            continue;
        const auto *source = reinterpret_cast<const QRgb *>(m_overview.constScanLine(int(row)));
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < TileCache::tileSize; ++x) {
            const int column = sourceColumn[size_t(x)];
            if (column < 0)
                continue;
            const QRgb colour = source[column];
            const int alpha = qAlpha(colour);
            if (alpha == 255) {
                out[x] = colour;
            } else if (alpha > 0) { // premultiplied, over what is there
                // Colours are premultiplied, so the new one is added as it is and the old one
                // scaled. Red 100 with alpha 128 over red 200 gives 100 + 200 * 127 / 255 = 199.
                const QRgb under = out[x];
                const int keep = 255 - alpha;
                out[x] = qRgba(qRed(colour) + qRed(under) * keep / 255,
                               qGreen(colour) + qGreen(under) * keep / 255,
                               qBlue(colour) + qBlue(under) * keep / 255,
                               opaqueTarget ? 255 : alpha + qAlpha(under) * keep / 255);
            }
        }
    }
    return image;
}

// Puts a finished tile at the recent end with no redraw marks. The key must not be in the cache
// already, which is why tiles() drops an entry before drawing on it. Both images count towards the
// memory used.
void TileStore::insert(const Key &key, qreal scale, const QImage &image, const QRect &valid,
                       const QImage &ground)
{
    m_lru.push_front({key, scale, image, valid, ground, QRect(), QRegion()});
    m_entries.insert(key, m_lru.begin());
    m_memoryUsed += image.sizeInBytes() + ground.sizeInBytes();
}

// The node is erased last, since the lines before read its size and key. The iterator comes by
// value because tiles() passes the one stored in the hash, which is removed here.
void TileStore::drop(EntryList::iterator it)
{
    m_memoryUsed -= it->image.sizeInBytes() + it->ground.sizeInBytes();
    m_entries.remove(it->key);
    m_lru.erase(it);
}

// Drops the least recently used tiles from the back of the list until the rest fits. With 0 it
// empties the cache.
void TileStore::evictBeyond(qint64 bytes)
{
    while (m_memoryUsed > bytes && !m_lru.empty())
        drop(std::prev(m_lru.end()));
}

// Goes further than evictBeyond(0): the overview goes too, and buildOverview() works out its block
// size anew.
void TileStore::clear()
{
    evictBeyond(0);
    m_overview = QImage();
    m_overviewBlock = 1;
}

QRect TileStore::deviceRectOfHexes(const QRect &columnRows, qreal scale) const
{
    // A changed hex recolours its whole overview block. With blocks of 4, hex 6 lies in the block
    // of hexes 5 to 8, and a reach of 4 covers 2 to 10. Elsewhere one hex around is enough.
    const int reach = usesOverview(scale) ? std::max(1, m_overviewBlock) : 1;
    const QRect hexes = columnRows.adjusted(-reach, -reach, reach, reach);
    const HexLayout layout = m_map.layout();
    // A rectangle's outermost hexes sit in its first two and last two lines:
    // the stagger moves every other one half a hex out.
    const int columns[] = {hexes.left(), hexes.left() + 1, hexes.right() - 1, hexes.right()};
    const int rows[] = {hexes.top(), hexes.top() + 1, hexes.bottom() - 1, hexes.bottom()};
    QRectF bounds;
    for (int column : columns) {
        for (int row : rows)
            bounds |= layout.corners(QPoint(column, row)).boundingRect();
    }
    const QRectF device(bounds.left() * scale, bounds.top() * scale, bounds.width() * scale,
                        bounds.height() * scale);
    // Outlines are centred on the edges: give them and antialiasing room.
    return device.adjusted(-2, -2, 2, 2).toAlignedRect();
}

// Goes from the changes that spoil everything to those that spoil a few tiles. The first two
// return, as nothing is left to update after them; the others can come together in one change.
void TileStore::invalidate(const MapChange &change)
{
    if (change.parts & (MapChange::Style | MapChange::Shape | MapChange::Terrains)) {
        clear();
        return;
    }
    if (change.parts & MapChange::Layers) {
        // A layer shown, hidden or moved changes what every tile shows, the
        // overview's colours too when it is a cell layer.
        clear();
        return;
    }
    // The overview has no picture in it and can stay.
    if (change.parts & MapChange::Picture)
        evictBeyond(0);
    if (change.parts & MapChange::Items)
        dropTilesMeeting(change.areas);
    if (!(change.parts & MapChange::Cells) || change.hexes.isEmpty())
        return;

    // Brings the overview up to date in place, from the map given to setMap() before.
    updateOverview(change.hexes);
    outdateHexes(change.hexes);
}

// Marks pixels for redrawing instead of dropping tiles, so that the next tiles() call renders just
// those and keeps the rest.
void TileStore::outdateHexes(const QRegion &hexes)
{
    if (m_lru.empty())
        return;
    // Scattered edits can make a region of very many rectangles: past a few
    // thousand their bounding rectangle is cheaper to test and close enough.
    QVector<QRect> rects(hexes.begin(), hexes.end());
    if (rects.size() > 4096)
        rects = {hexes.boundingRect()};

    // Device rectangles depend on the scale alone, so tiles of one scale share them, whatever
    // their look.
    QHash<quint64, QVector<QRect>> touchedAtScale;
    for (auto it = m_lru.begin(); it != m_lru.end();) {
        auto touched = touchedAtScale.find(it->key.scaleBits);
        if (touched == touchedAtScale.end()) {
            QVector<QRect> device;
            device.reserve(rects.size());
            for (const QRect &rect : rects)
                device.append(deviceRectOfHexes(rect, it->scale));
            touched = touchedAtScale.insert(it->key.scaleBits, device);
        }
        const QRect tile = tileRect(it->key.column, it->key.row);
        // Steps on before the tile may be dropped, which would invalidate the iterator.
        auto current = it++;
        // Overview tiles are drawn whole; the renderer's draw again just
        // the pixels the change reaches.
        if (usesOverview(current->scale)) {
            if (std::any_of(touched->cbegin(), touched->cend(),
                            [&tile](const QRect &rect) { return rect.intersects(tile); }))
                drop(current);
            continue;
        }
        // Pixels not drawn yet need no mark: they are drawn from the new map when first needed.
        const QRect valid = tile & current->valid;
        for (const QRect &rect : std::as_const(*touched)) {
            if (rect.intersects(valid))
                current->outdated += rect & valid;
        }
    }
}

// Changes no pixels itself; it marks what decorateTile() has to do over. changedHexes has to
// include where decorations were as well as where they are now, since tiles away from it keep
// showing the old ones.
void TileStore::setDecorations(const DecorationSets &sets, const QRegion &changedHexes)
{
    m_decorations = sets;
    if (changedHexes.isEmpty() || m_lru.empty())
        return;
    QVector<QRect> rects(changedHexes.begin(), changedHexes.end());
    if (rects.size() > 4096) // as invalidate(): close enough, cheaper to test
        rects = {changedHexes.boundingRect()};
    QHash<quint64, QVector<QRect>> touchedAtScale;
    for (Entry &entry : m_lru) {
        if (usesOverview(entry.scale)) // the overview shows no decorations
            continue;
        auto touched = touchedAtScale.find(entry.key.scaleBits);
        if (touched == touchedAtScale.end()) {
            QVector<QRect> device;
            device.reserve(rects.size());
            for (const QRect &rect : std::as_const(rects))
                device.append(deviceRectOfHexes(rect, entry.scale));
            touched = touchedAtScale.insert(entry.key.scaleBits, device);
        }
        const QRect tile = tileRect(entry.key.column, entry.key.row) & entry.valid;
        // stale is one rectangle, so two distant changes in a tile also redo what lies between
        // them. That is cheap, as the map underneath is not rendered again.
        for (const QRect &rect : std::as_const(*touched))
            entry.stale |= rect & tile;
    }
}

// Areas are in layout units and are scaled for each tile. A tile that is hit goes whole, overview
// tiles included.
void TileStore::dropTilesMeeting(const QVector<QRectF> &areas)
{
    if (areas.isEmpty() || m_lru.empty())
        return;
    for (auto it = m_lru.begin(); it != m_lru.end();) {
        const QRect tile = tileRect(it->key.column, it->key.row);
        const qreal scale = it->scale;
        const bool hit = std::any_of(areas.cbegin(), areas.cend(), [&](const QRectF &area) {
            // Antialiased edges reach a pixel past an item's bounds.
            const QRectF device(area.left() * scale, area.top() * scale, area.width() * scale,
                                area.height() * scale);
            return device.adjusted(-2, -2, 2, 2).toAlignedRect().intersects(tile);
        });
        auto current = it++;
        if (hit)
            drop(current);
    }
}

// Does nothing while an overview exists, so tiles() can call it before each draw. updateOverview()
// keeps it current and clear() makes room for a new one.
void TileStore::buildOverview()
{
    if (!m_overview.isNull())
        return;
    const int columns = m_map.columns();
    const int rows = m_map.rows();
    if (columns <= 0 || rows <= 0)
        return;
    const int longest = std::max(columns, rows);
    // Rounded up so that the longer side fits: if the maximum were 1000, a map of 2500 by 800
    // would get blocks of 3 and an overview of 834 by 267. Must be set before the bands run, which
    // read it.
    m_overviewBlock = (longest + TileCache::maximumOverviewSide - 1) / TileCache::maximumOverviewSide;
    const int block = m_overviewBlock;
    QImage overview((columns + block - 1) / block, (rows + block - 1) / block,
                    QImage::Format_ARGB32_Premultiplied);
    // Taken once before the threads start, since bits() may detach. They then write through the
    // plain pointer, to separate rows.
    uchar *bits = overview.bits();
    const qsizetype bytesPerLine = overview.bytesPerLine();
    // Bands of block rows, several per thread so that a slow one does not
    // hold up the rest.
    const int bands = std::min(overview.height(), m_threadCount * 4);
    runParallel(bands, m_threadCount, [&](Drawer &, int band) {
        // Neighbouring bands share the same bound, so no row is missed or done twice: 10 rows in 4
        // bands start at 0, 2, 5 and 7. The product is 64-bit so that it can't overflow.
        const int first = int(qint64(overview.height()) * band / bands);
        const int last = int(qint64(overview.height()) * (band + 1) / bands);
        if (last > first)
            fillOverviewBlocks(QRect(0, first, overview.width(), last - first), bits, bytesPerLine);
    });
    m_overview = overview;
}

// Colours the given overview pixels from the map, by averaging the hexes of a block. Serves both
// the full build and updates; bits and bytesPerLine belong to the whole overview, not to blocks.
void TileStore::fillOverviewBlocks(const QRect &blocks, uchar *bits, qsizetype bytesPerLine) const
{
    const int block = m_overviewBlock;
    const int columns = m_map.columns();
    const int rows = m_map.rows();
    // A few block rows at a time keeps the one-pixel-a-hex image small.
    const int blockRowsAtOnce = std::max(1, (4 << 20) / std::max(1, columns * block));
    for (int by = blocks.top(); by <= blocks.bottom(); by += blockRowsAtOnce) {
        const int byEnd = std::min(blocks.bottom() + 1, by + blockRowsAtOnce);
        // Hexes count from 1 and blocks from 0: with blocks of 4, block 2 is hexes 9 to 12. The
        // last block is cut off at the map's edge.
        const QRect hexes(QPoint(blocks.left() * block + 1, by * block + 1),
                          QPoint(std::min(columns, (blocks.right() + 1) * block),
                                 std::min(rows, byEnd * block)));
        // Premultiplied before averaging, so that transparent cells add no colour of their own.
        const QImage colors = MapRenderer::cellColors(m_map, hexes)
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int oy = by; oy < byEnd; ++oy) {
            auto *out = reinterpret_cast<QRgb *>(bits + oy * bytesPerLine);
            // Turns a block row into a line of colors, whose first line is hexes.top(). The
            // cut-off last block ends at the image's edge.
            const int y0 = oy * block - (hexes.top() - 1);
            const int y1 = std::min(colors.height(), y0 + block);
            for (int ox = blocks.left(); ox <= blocks.right(); ++ox) {
                const int x0 = ox * block - (hexes.left() - 1);
                const int x1 = std::min(colors.width(), x0 + block);
                if (block == 1) {
                    out[ox] = reinterpret_cast<const QRgb *>(colors.constScanLine(y0))[x0];
                    continue;
                }
                // The block's average colour, premultiplied.
                quint64 a = 0, r = 0, g = 0, b = 0, n = 0;
                for (int y = y0; y < y1; ++y) {
                    const auto *in = reinterpret_cast<const QRgb *>(colors.constScanLine(y));
                    for (int x = x0; x < x1; ++x) {
                        a += qAlpha(in[x]);
                        r += qRed(in[x]);
                        g += qGreen(in[x]);
                        b += qBlue(in[x]);
                        ++n;
                    }
                }
                // Divides by the hexes really there, so blocks at the edge are not darkened. Three
                // opaque cells of red 255 and an empty one give red and alpha 765 / 4 = 191.
                out[ox] = n ? qRgba(int(r / n), int(g / n), int(b / n), int(a / n)) : 0;
            }
        }
    }
}

// Without an overview there is nothing to do, since a later build reads the current map.
void TileStore::updateOverview(const QRegion &hexes)
{
    if (m_overview.isNull())
        return;
    const int block = m_overviewBlock;
    const QRect blockBounds(0, 0, m_overview.width(), m_overview.height());
    uchar *bits = m_overview.bits();
    const qsizetype bytesPerLine = m_overview.bytesPerLine();
    for (const QRect &rect : hexes) {
        // Hex 6 with blocks of 4 is in block (6 - 1) / 4 = 1. The cut with blockBounds keeps hexes
        // beyond the map from writing outside the image.
        const QRect blocks = QRect(QPoint((rect.left() - 1) / block, (rect.top() - 1) / block),
                                   QPoint((rect.right() - 1) / block, (rect.bottom() - 1) / block))
                                 & blockBounds;
        if (!blocks.isEmpty())
            fillOverviewBlocks(blocks, bits, bytesPerLine);
    }
}

// Lends a thread a renderer and batch buffer for one run, making them if none is free. The lock
// covers just the list; the drawer itself belongs to its borrower until returnDrawer().
std::unique_ptr<TileStore::Drawer> TileStore::takeDrawer()
{
    std::lock_guard<std::mutex> lock(m_drawersMutex);
    if (m_drawers.empty())
        return std::make_unique<Drawer>();
    auto drawer = std::move(m_drawers.back());
    m_drawers.pop_back();
    return drawer;
}

void TileStore::returnDrawer(std::unique_ptr<Drawer> drawer)
{
    std::lock_guard<std::mutex> lock(m_drawersMutex);
    m_drawers.push_back(std::move(drawer));
}

// Counts as renderTile() draws: the bounding rectangle of valid and needed, less what is valid,
// plus what is outdated. It serves to choose a thread count, so it need not be exact.
qint64 TileStore::pixelsToDraw(const Job &job)
{
    const QRect needed = job.valid.isEmpty() ? job.needed : (job.needed | job.valid);
    qint64 pixels = qint64(needed.width()) * needed.height()
        - qint64(job.valid.width()) * job.valid.height();
    for (const QRect &rect : job.outdated)
        pixels += qint64(rect.width()) * rect.height();
    return pixels;
}

int TileStore::threadsFor(qint64 pixels) const
{
    // Waking a helper and waiting for it costs about what drawing a tile
    // does: a strip or a few hexes are drawn on the calling thread, and a
    // screenful by as many threads as it has tiles' worth of pixels.
    constexpr qint64 pixelsPerThread = qint64(TileCache::tileSize) * TileCache::tileSize;
    // Rounds down: work worth 3.5 tiles gets 3 threads, and less than 2 tiles' worth stays on the
    // calling thread.
    return int(std::clamp<qint64>(pixels / pixelsPerThread, 1, m_threadCount));
}

// Calls job once for each index below count, on the calling thread and up to threads - 1 helpers,
// and returns when all are done. Which thread gets which index is open, so job must write just to
// what belongs to its index.
template <typename Work>
void TileStore::runParallel(int count, int threads, const Work &job)
{
    if (count <= 0)
        return;
    const int helpers = std::min(threads, count) - 1;
    std::atomic<int> next{0};
    const auto work = [&] {
        std::unique_ptr<Drawer> drawer = takeDrawer();
        // fetch_add() hands out an index to one thread alone. A thread that gets slow items takes
        // fewer of them.
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1))
            job(*drawer, i);
        returnDrawer(std::move(drawer));
    };
    // Made at first need, so a store that draws on one thread has no pool.
    if (helpers > 0 && !m_pool) {
        m_pool = std::make_unique<QThreadPool>();
        m_pool->setMaxThreadCount(m_threadCount - 1);
    }
    QSemaphore finished;
    for (int i = 0; i < helpers; ++i) {
        m_pool->start([&] {
            work();
            // Released after work() has given its drawer back, so drawers are free again when the
            // run ends.
            finished.release();
        });
    }
    work(); // the calling thread takes its share too
    // Helpers hold references to locals of this call, so it can't return before they finish. One
    // that starts late finds no index left but is waited for all the same.
    finished.acquire(helpers);
}

} // namespace HexMap
