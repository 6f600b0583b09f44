// SPDX-License-Identifier: MIT
#include "hexmap/tilecache.h"

#include "hexmap/mapdecorations.h"

#include "tilestore.h"

namespace HexMap {

// Forwards the public tile cache to the TileStore it creates, which keeps the map, the tiles, the
// overview and the drawing threads. Calls pass through with their arguments unchanged, save
// setDecorations(), which first turns the decorations into the sets the store draws from. Order
// matters for a changed map: setMap() drops no tiles by itself, so invalidate() has to follow it,
// and it reads the map already set.
TileCache::TileCache() : d(std::make_unique<TileStore>()) {}
// Defaulted here, where tilestore.h is included, since destroying the store needs its complete
// type.
TileCache::~TileCache() = default;

void TileCache::setMap(const Map &map) { d->setMap(map); }
const Map &TileCache::map() const { return d->map(); }
void TileCache::setPicture(const QImage &picture) { d->setPicture(picture); }
void TileCache::setFolder(const QString &folder) { d->setFolder(folder); }
void TileCache::setMemoryLimit(qint64 bytes) { d->setMemoryLimit(bytes); }
qint64 TileCache::memoryLimit() const { return d->memoryLimit(); }
qint64 TileCache::memoryUsed() const { return d->memoryUsed(); }
int TileCache::tileCount() const { return d->tileCount(); }
void TileCache::setThreadCount(int threads) { d->setThreadCount(threads); }
int TileCache::threadCount() const { return d->threadCount(); }
void TileCache::setPartialTiles(bool partial) { d->setPartialTiles(partial); }
bool TileCache::partialTiles() const { return d->partialTiles(); }
bool TileCache::usesOverview(qreal scale) const { return d->usesOverview(scale); }

QVector<Tile> TileCache::tiles(const QRect &deviceRect, qreal scale, RenderLook look)
{
    return d->tiles(deviceRect, scale, look);
}

QVector<Tile> TileCache::cachedTiles(const QRect &deviceRect, qreal scale, RenderLook look) const
{
    return d->cachedTiles(deviceRect, scale, look);
}

void TileCache::buildOverview() { d->buildOverview(); }
bool TileCache::hasOverview() const { return d->hasOverview(); }
QImage TileCache::overview() const { return d->overview(); }
int TileCache::overviewBlock() const { return d->overviewBlock(); }
void TileCache::invalidate(const MapChange &change) { d->invalidate(change); }
void TileCache::clear() { d->clear(); }

void TileCache::setDecorations(const MapDecorations *decorations, const QRegion &changedColumnRows)
{
    // Null decorations become empty sets, which takes away those on show, but just in the tiles
    // that changedColumnRows reaches.
    d->setDecorations(decorations ? decorationSetsOf(*decorations) : DecorationSets(),
                      changedColumnRows);
}

QRect TileCache::deviceRectOfHexes(const QRect &columnRows, qreal scale) const
{
    return d->deviceRectOfHexes(columnRows, scale);
}

} // namespace HexMap
