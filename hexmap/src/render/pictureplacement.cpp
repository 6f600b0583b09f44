// SPDX-License-Identifier: MIT
#include "pictureplacement.h"

#include <QImage>
#include <QPainter>

#include "hexmap/mapstyle.h"

namespace HexMap {

// A null picture or an opacity of zero or less draws nothing. The painter goes back to its caller
// as it came.
void drawPlacedPicture(QPainter &painter, const MapPicture &placement, const QImage &picture)
{
    if (picture.isNull() || placement.opacity <= 0)
        return;
    painter.save();
    // Multiplied into the painter's own opacity: 0.5 under a painter at 0.5 gives 0.25.
    if (placement.opacity < 1)
        painter.setOpacity(painter.opacity() * placement.opacity);
    if (placement.rotation == 0) {
        // Unturned, the picture fills its rectangle as it always has.
        painter.drawImage(QRectF(placement.topLeft,
                                 QSizeF(picture.width() * placement.scale.width(),
                                        picture.height() * placement.scale.height())),
                          picture);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Combined with the transform already set, so the picture's own pixels go through the
        // placement first, then the caller's mapping.
        painter.setTransform(placement.toLayout(), true);
        painter.drawImage(QPointF(0, 0), picture);
    }
    painter.restore();
}

} // namespace HexMap
