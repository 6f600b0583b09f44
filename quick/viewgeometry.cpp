// SPDX-License-Identifier: MIT
#include "viewgeometry.h"

#include <QtMath>

#include <algorithm>

namespace HexMap {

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
    const qreal maxX = qMax<qreal>(0, content.width() - viewSize.width());
    const qreal maxY = qMax<qreal>(0, content.height() - viewSize.height());
    return {std::clamp<qreal>(offset.x(), 0, maxX), std::clamp<qreal>(offset.y(), 0, maxY)};
}

QPointF ViewGeometry::offsetKeeping(const QPointF &layoutPoint, const QPointF &itemPoint) const
{
    // This is toItem solved for contentOffset; the result is not clamped and may lie off the map.
    return (layoutPoint - mapBounds.topLeft()) * zoom - itemPoint;
}

QPoint ViewGeometry::deviceOrigin() const
{
    // The tile plane has its zero at layout (0, 0), not at the map's corner, hence the first term.
    // With left 10, zoom 2, ratio 1.5 and offset 4, x is 10 * 3 + 4 * 1.5 = 36.
    const QPointF origin = mapBounds.topLeft() * deviceScale() + contentOffset * devicePixelRatio;
    return {qRound(origin.x()), qRound(origin.y())};
}

QRect ViewGeometry::visibleDeviceRect() const
{
    // Rounded up so that a partly shown last pixel counts: 333 wide at ratio 1.5 is 499.5, giving
    // 500. The small subtraction keeps rounding error from adding a pixel.
    return {deviceOrigin(), QSize(qCeil(viewSize.width() * devicePixelRatio - 1e-6),
                                  qCeil(viewSize.height() * devicePixelRatio - 1e-6))};
}

QRectF ViewGeometry::itemRectOfDevice(const QRect &deviceRect) const
{
    // Subtracting the same rounded origin keeps the distance in whole device pixels before the
    // division.
    const QPoint origin = deviceOrigin();
    return {QPointF(deviceRect.topLeft() - origin) / devicePixelRatio,
            QSizeF(deviceRect.size()) / devicePixelRatio};
}

} // namespace HexMap
