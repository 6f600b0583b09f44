// SPDX-License-Identifier: MIT
#include "tmxobjectgeometry.h"

#include <QtMath>

namespace HexMap {

// Geometry shared by the conversions to and from TMX: turning points within rotated boxes, placing
// tile art against its cell, finding the margin and spacing of a sheet, and matching alignments to
// TMX names and anchor points. The functions keep no state. Coordinates have y pointing down, so
// positive degrees turn clockwise on screen.
QPointF tmxRotated(QPointF v, qreal degrees)
{
    if (degrees == 0)
        return v;
    const qreal radians = qDegreesToRadians(degrees);
    const qreal c = qCos(radians);
    const qreal s = qSin(radians);
    return QPointF(v.x() * c - v.y() * s, v.x() * s + v.y() * c);
}

// Given that the box's point from lies at at, tells where its point to lies; swapping from and to
// undoes it. For a 40 x 20 box centred on (100, 50) and turned by 90 degrees, the top left is
// (-20, -10) from the centre, which turns into (10, -20) and lands on (110, 30).
QPointF tmxPointInBox(QPointF at, QPointF from, QPointF to, qreal rotation)
{
    return at + tmxRotated(to - from, rotation);
}

// For a 64 x 64 cell and art of 64 x 96 this gives (0, -16) plus the tile offset.
QPointF tmxTileArtOffset(QSizeF cell, QSizeF art, QPointF tileOffset)
{
    // Bottom left on bottom left: the centres differ by half the
    // difference of the sizes, up for a taller picture.
    return QPointF((art.width() - cell.width()) / 2, (cell.height() - art.height()) / 2) + tileOffset;
}

// The inverse of tmxTileArtOffset(): the tile offset that puts the art's centre at offset from the
// cell's.
QPointF tmxTileOffsetFor(QSizeF cell, QSizeF art, QPointF offset)
{
    return offset - tmxTileArtOffset(cell, art, QPointF());
}

// On false, margin and spacing are left untouched. Two 32 x 32 parts at (1, 1) and (34, 1) fail
// with a gap of 0, as 33 is no multiple of 32, and fit with margin 1 and spacing 1.
bool tmxFitSheetGrid(const QVector<QRect> &parts, int *margin, int *spacing)
{
    if (parts.isEmpty())
        return false;
    const QSize size = parts.first().size();
    if (size.width() <= 0 || size.height() <= 0)
        return false;
    int left = parts.first().x();
    int top = parts.first().y();
    for (const QRect &part : parts) {
        // A sheet has one tile size, so a single part of another size rules out a grid.
        if (part.size() != size || part.x() < 0 || part.y() < 0)
            return false;
        left = qMin(left, part.x());
        top = qMin(top, part.y());
    }
    const QPoint first = parts.first().topLeft();
    // The smallest spacing that fits, then the smallest margin: one for both
    // directions, no further in than the nearest part.
    for (int gap = 0; gap <= (1 << 16); ++gap) {
        const int stepX = size.width() + gap;
        const int stepY = size.height() + gap;
        // Only margins that put the first part on a column are tried, which is why the search goes
        // in whole steps.
        for (int edge = first.x() % stepX; edge <= left && edge <= top; edge += stepX) {
            if ((first.y() - edge) % stepY != 0)
                continue;
            bool fits = true;
            for (const QRect &part : parts)
                if ((part.x() - edge) % stepX != 0 || (part.y() - edge) % stepY != 0) {
                    fits = false;
                    break;
                }
            if (fits) {
                *margin = edge;
                *spacing = gap;
                return true;
            }
        }
    }
    return false;
}

// Unknown or empty names fall back to left and top, the TMX defaults.
Qt::Alignment tmxAlignment(const QString &horizontal, const QString &vertical)
{
    Qt::Alignment alignment;
    if (horizontal == QLatin1String("center"))
        alignment |= Qt::AlignHCenter;
    else if (horizontal == QLatin1String("right"))
        alignment |= Qt::AlignRight;
    else if (horizontal == QLatin1String("justify"))
        alignment |= Qt::AlignJustify;
    else
        alignment |= Qt::AlignLeft;
    if (vertical == QLatin1String("center"))
        alignment |= Qt::AlignVCenter;
    else if (vertical == QLatin1String("bottom"))
        alignment |= Qt::AlignBottom;
    else
        alignment |= Qt::AlignTop;
    return alignment;
}

// Centre is tested first and wins if several horizontal flags are set; no flag at all gives
// "left".
QString tmxHorizontalAlignmentName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (alignment & Qt::AlignRight)
        return QStringLiteral("right");
    if (alignment & Qt::AlignJustify)
        return QStringLiteral("justify");
    return QStringLiteral("left");
}

QString tmxVerticalAlignmentName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignVCenter)
        return QStringLiteral("center");
    if (alignment & Qt::AlignBottom)
        return QStringLiteral("bottom");
    return QStringLiteral("top");
}

// Justified text has no case of its own and is anchored at the left edge.
QPointF tmxAlignmentAnchor(Qt::Alignment alignment, QSizeF size)
{
    qreal x = 0;
    if (alignment & Qt::AlignHCenter)
        x = size.width() / 2;
    else if (alignment & Qt::AlignRight)
        x = size.width();
    qreal y = 0;
    if (alignment & Qt::AlignVCenter)
        y = size.height() / 2;
    else if (alignment & Qt::AlignBottom)
        y = size.height();
    return QPointF(x, y);
}

} // namespace HexMap
