// SPDX-License-Identifier: MIT
#pragma once

// Where map points and tiles lie in a MapItem: pure arithmetic on the map's
// bounding rectangle, the zoom, the device pixel ratio and the content
// offset, apart from Qt Quick so that it can be read and tested on its own.

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>


namespace HexMap {

/// Layout units times zoom are logical pixels, times the device pixel ratio
/// device pixels. Content (0, 0) is the top left of the map's bounding
/// rectangle; contentOffset is the content point at the item's top left.
struct ViewGeometry
{
    QRectF mapBounds;
    qreal zoom = 1.0;
    qreal devicePixelRatio = 1.0;
    QPointF contentOffset;
    QSizeF viewSize;

    /// Device pixels per layout unit, the scale tiles are drawn at.
    qreal deviceScale() const { return zoom * devicePixelRatio; }
    /// The map's size in logical pixels at this zoom.
    QSizeF contentSize() const { return mapBounds.size() * zoom; }

    QPointF toLayout(const QPointF &itemPoint) const;
    QPointF toItem(const QPointF &layoutPoint) const;
    QRectF toItem(const QRectF &layoutRect) const;

    /// The offset moved as little as needed to keep the view on the map (at
    /// 0 on an axis where the map is smaller than the view).
    QPointF clampedOffset(const QPointF &offset) const;
    /// The offset at which layoutPoint lies under itemPoint.
    QPointF offsetKeeping(const QPointF &layoutPoint, const QPointF &itemPoint) const;

    /// The device pixel of the tile plane (layout coordinates times
    /// deviceScale) at the item's top left, whole so that tiles are copied
    /// without resampling.
    QPoint deviceOrigin() const;
    /// The part of the tile plane the view shows.
    QRect visibleDeviceRect() const;
    /// Where a rectangle of the tile plane lies in the item.
    QRectF itemRectOfDevice(const QRect &deviceRect) const;
};

} // namespace HexMap
