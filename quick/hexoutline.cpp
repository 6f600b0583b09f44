// SPDX-License-Identifier: MIT
#include "hexoutline.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace HexMap {

QImage hexOutlineImage(const HexLayout &layout, qreal scale, const QColor &color)
{
    if (!layout.isValid() || !(scale > 0))
        return {};
    const qreal pen = qBound<qreal>(2, scale * layout.size().height() / 10, 6);
    const QSizeF half = layout.size() * scale + QSizeF(pen, pen);
    const QSize size(qCeil(half.width() * 2), qCeil(half.height() * 2));
    if (size.width() > 4096 || size.height() > 4096)
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainterPath path;
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const auto corners = layout.cornerOffsets();
    path.moveTo(centre + corners[0] * scale);
    for (int i = 1; i < 6; ++i)
        path.lineTo(centre + corners[i] * scale);
    path.closeSubpath();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(path, QPen(QColor(0, 0, 0, 160), pen + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(path, QPen(color, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return image;
}

} // namespace HexMap
