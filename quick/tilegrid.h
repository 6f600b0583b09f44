#pragma once

// Where tiles and item points lie for a MapItem: pure arithmetic on the map's
// bounding rectangle, the zoom, the device pixel ratio and the content
// offset. No Qt Quick here, so that it can be read and tested on its own.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QtGlobal>

#include "hexmap/hexmap_quick_export.h"

namespace HexMap {

/// One tile of the cache: its column and row in the tile grid of one device
/// scale (layout units to device pixels).
struct TileKey
{
    double scale = 1.0;
    int column = 0;
    int row = 0;

    friend bool operator==(const TileKey &a, const TileKey &b)
    {
        return a.scale == b.scale && a.column == b.column && a.row == b.row;
    }
    friend bool operator!=(const TileKey &a, const TileKey &b) { return !(a == b); }
};

inline size_t qHash(const TileKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.scale, key.column, key.row);
}

/// The view of a map an item shows: layout units times zoom are logical
/// pixels, times the device pixel ratio device pixels; content (0, 0) is
/// the top left of the map's bounding rectangle.
struct HEXMAP_QUICK_EXPORT ViewGeometry
{
    QRectF mapBounds;
    qreal zoom = 1.0;
    qreal devicePixelRatio = 1.0;
    QPointF contentOffset;   // logical pixels, the item's contentX/contentY
    QSizeF viewSize;         // logical pixels, the item's size

    /// Tiles are squares of this many device pixels.
    static constexpr int tileSize = 256;

    qreal deviceScale() const { return zoom * devicePixelRatio; }
    /// The map's size in logical pixels at this zoom.
    QSizeF contentSize() const { return mapBounds.size() * zoom; }
    /// The map's size in whole device pixels.
    QSize deviceContentSize() const;

    QPointF toLayout(const QPointF &itemPoint) const;
    QPointF toItem(const QPointF &layoutPoint) const;
    QRectF toItem(const QRectF &layoutRect) const;

    /// The content offset moved so that it shows as much map as it can:
    /// between 0 and the content size less the view size.
    QPointF clampedOffset(const QPointF &offset) const;
    /// The content offset at which layoutPoint lies under itemPoint at zoom.
    QPointF offsetKeeping(const QPointF &layoutPoint, const QPointF &itemPoint) const;

    /// The columns and rows of the tiles (at deviceScale) that the view shows
    /// plus margin tiles around it, clipped to the map.
    QRect visibleTiles(int margin = 0) const;
    /// The tiles (at deviceScale) that a rectangle in layout units reaches.
    QRect tilesOf(const QRectF &layoutRect) const;
    /// The part of the map a tile covers, in layout units, and its size in
    /// device pixels (smaller than tileSize at the map's right and bottom).
    QRectF tileLayoutRect(const TileKey &key) const;
    QSize tilePixelSize(const TileKey &key) const;
    /// Where a tile of the current scale lies in the item, on whole device
    /// pixels so that it is copied without resampling.
    QRectF tileItemRect(const TileKey &key) const;
};

} // namespace HexMap
