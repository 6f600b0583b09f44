/*
 * Converts between layout units, the item's logical pixels and device pixels, and picks the tiles
 * that a view or a layout rectangle touches. The tile grid starts at the top left of mapBounds,
 * with columns and rows counted from 0. Tile ranges use the view's current scale, while a tile's
 * size and layout rectangle use the scale in its key, so a tile of another zoom can still be
 * placed.
 */
#include "tilegrid.h"

#include <QtMath>

#include <algorithm>

namespace HexMap {

namespace {

// Whole device pixels of a length in layout units at a scale; a hair of
// rounding error does not add a pixel.
int devicePixels(qreal layoutLength, qreal scale)
{
    return qMax(0, int(std::ceil(layoutLength * scale - 1e-6)));
}

// Rounds up: 256 pixels need one tile, 257 need two. No pixels give 0 tiles, so the last index is
// -1 and the tile ranges come out empty.
int tileCount(int pixels)
{
    return (pixels + ViewGeometry::tileSize - 1) / ViewGeometry::tileSize;
}

} // namespace

QSize ViewGeometry::deviceContentSize() const
{
    const qreal scale = deviceScale();
    return {devicePixels(mapBounds.width(), scale), devicePixels(mapBounds.height(), scale)};
}

QPointF ViewGeometry::toLayout(const QPointF &itemPoint) const
{
    return mapBounds.topLeft() + (itemPoint + contentOffset) / zoom;
}

QPointF ViewGeometry::toItem(const QPointF &layoutPoint) const
{
    return (layoutPoint - mapBounds.topLeft()) * zoom - contentOffset;
}

QRectF ViewGeometry::toItem(const QRectF &layoutRect) const
{
    return {toItem(layoutRect.topLeft()), layoutRect.size() * zoom};
}

QPointF ViewGeometry::clampedOffset(const QPointF &offset) const
{
    const QSizeF content = contentSize();
    // Held at 0 or more because std::clamp needs low <= high; content 300 wide in a view of 500
    // gives offset 0.
    const qreal maxX = qMax<qreal>(0, content.width() - viewSize.width());
    const qreal maxY = qMax<qreal>(0, content.height() - viewSize.height());
    return {std::clamp<qreal>(offset.x(), 0, maxX), std::clamp<qreal>(offset.y(), 0, maxY)};
}

QPointF ViewGeometry::offsetKeeping(const QPointF &layoutPoint, const QPointF &itemPoint) const
{
    return (layoutPoint - mapBounds.topLeft()) * zoom - itemPoint;
}

QRect ViewGeometry::visibleTiles(int margin) const
{
    const qreal ratio = devicePixelRatio;
    const QRectF device(contentOffset * ratio, viewSize * ratio);
    const QSize content = deviceContentSize();
    const int t = tileSize;
    const int left = qMax(0, int(std::floor(device.left() / t)) - margin);
    const int top = qMax(0, int(std::floor(device.top() / t)) - margin);
    // The right edge is exclusive: a view ending at device pixel 512 gives ceil(2) - 1 = 1,
    // leaving out column 2.
    const int right = qMin(tileCount(content.width()) - 1, int(std::ceil(device.right() / t)) - 1 + margin);
    const int bottom = qMin(tileCount(content.height()) - 1, int(std::ceil(device.bottom() / t)) - 1 + margin);
    if (right < left || bottom < top)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect ViewGeometry::tilesOf(const QRectF &layoutRect) const
{
    const qreal scale = deviceScale();
    const QRectF device((layoutRect.topLeft() - mapBounds.topLeft()) * scale, layoutRect.size() * scale);
    const QSize content = deviceContentSize();
    const int t = tileSize;
    const int left = qMax(0, int(std::floor(device.left() / t)));
    const int top = qMax(0, int(std::floor(device.top() / t)));
    // Unlike in visibleTiles, a rectangle ending exactly at pixel 512 also takes column 2, as it
    // touches that tile's edge.
    const int right = qMin(tileCount(content.width()) - 1, int(std::floor(device.right() / t)));
    const int bottom = qMin(tileCount(content.height()) - 1, int(std::floor(device.bottom() / t)));
    if (right < left || bottom < top)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QSize ViewGeometry::tilePixelSize(const TileKey &key) const
{
    const int width = devicePixels(mapBounds.width(), key.scale);
    const int height = devicePixels(mapBounds.height(), key.scale);
    // On a map 600 pixels wide, column 2 gets 600 - 512 = 88; a column past the end gets 0, not a
    // negative size.
    return {qBound(0, width - key.column * tileSize, int(tileSize)),
            qBound(0, height - key.row * tileSize, int(tileSize))};
}

QRectF ViewGeometry::tileLayoutRect(const TileKey &key) const
{
    const QPointF topLeft = mapBounds.topLeft()
        + QPointF(key.column, key.row) * (tileSize / key.scale);
    // Taken from whole pixels, so the last tile may reach slightly past the map but keeps exactly
    // key.scale pixels per layout unit.
    return {topLeft, QSizeF(tilePixelSize(key)) / key.scale};
}

QRectF ViewGeometry::tileItemRect(const TileKey &key) const
{
    if (key.scale != deviceScale())
        return toItem(tileLayoutRect(key));
    // Both the tile and the offset on whole device pixels.
    const qreal ratio = devicePixelRatio;
    const QPointF offset(std::round(contentOffset.x() * ratio), std::round(contentOffset.y() * ratio));
    const QPointF device = QPointF(key.column, key.row) * tileSize - offset;
    return {device / ratio, QSizeF(tilePixelSize(key)) / ratio};
}

} // namespace HexMap
