// SPDX-License-Identifier: MIT
#include "hexoutline.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace HexMap {

namespace {

// An empty image room for the hexagon and margin device pixels round it,
// and the hexagon's path centred in it; a null image when too large.
QImage hexImage(const HexLayout &layout, qreal scale, qreal margin, QPainterPath *path)
{
    // Written as a negation so that a NaN scale is refused too. On any null return the path is
    // left untouched.
    if (!layout.isValid() || !(scale > 0))
        return {};
    const QSizeF half = layout.size() * scale + QSizeF(margin, margin);
    // Rounding up keeps the margin whole; the centre is then taken from the rounded size, so the
    // hexagon stays in the middle.
    const QSize size(qCeil(half.width() * 2), qCeil(half.height() * 2));
    if (size.width() > 4096 || size.height() > 4096)
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show around the hexagon.
    image.fill(Qt::transparent);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const auto corners = layout.cornerOffsets();
    path->moveTo(centre + corners[0] * scale);
    for (int i = 1; i < 6; ++i)
        path->lineTo(centre + corners[i] * scale);
    path->closeSubpath();
    return image;
}

} // namespace

QImage hexFillImage(const HexLayout &layout, qreal scale, const QColor &color)
{
    QPainterPath path;
    // One pixel of margin leaves room for the antialiased edge.
    QImage image = hexImage(layout, scale, 1, &path);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, color);
    return image;
}

QImage hexOutlineImage(const HexLayout &layout, qreal scale, const QColor &color)
{
    // A tenth of the scaled layout height, kept between 2 and 6 pixels: a height of 40 gives 4,
    // one of 100 gives 6.
    const qreal pen = layout.isValid() ? qBound<qreal>(2, scale * layout.size().height() / 10, 6) : 0;
    QPainterPath path;
    QImage image = hexImage(layout, scale, pen, &path);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rim shows one pixel on either side of the coloured line. It reaches pen / 2 + 1 beyond
    // the path, which fits the margin of pen because pen is at least 2.
    painter.strokePath(path, QPen(QColor(0, 0, 0, 160), pen + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(path, QPen(color, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return image;
}

} // namespace HexMap
