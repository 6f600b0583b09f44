// SPDX-License-Identifier: MIT
#include "hexmap/mapstyle.h"

#include <QRectF>

namespace HexMap {

// Maps picture pixels to layout coordinates: a point is scaled first, then rotated, then moved to
// topLeft, because QTransform applies the last call first.
QTransform MapPicture::toLayout() const
{
    QTransform transform;
    transform.translate(topLeft.x(), topLeft.y());
    if (rotation != 0)
        transform.rotate(rotation);
    transform.scale(scale.width(), scale.height());
    return transform;
}

QRectF MapPicture::boundsInLayout(QSize pixels) const
{
    if (pixels.isEmpty())
        return QRectF();
    return toLayout().mapRect(QRectF(QPointF(0, 0), QSizeF(pixels)));
}

} // namespace HexMap
