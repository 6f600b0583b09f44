// SPDX-License-Identifier: MIT
#include "sheetlayout.h"

#include <QVector>

#include <algorithm>

namespace HexMap {

namespace {

bool isTop(SheetCorner corner)
{
    return corner == SheetCorner::TopLeft || corner == SheetCorner::TopRight;
}

bool isLeft(SheetCorner corner)
{
    return corner == SheetCorner::TopLeft || corner == SheetCorner::BottomLeft;
}

// The parts of one corner, side by side from the corner inwards.
struct CornerRow
{
    QVector<int> parts;
    qreal width = 0;
    qreal height = 0;

    void add(int part, const QSizeF &size)
    {
        width += (parts.isEmpty() ? 0 : sheetGapMm) + size.width();
        height = std::max(height, size.height());
        parts << part;
    }
};

struct Band
{
    CornerRow left;
    CornerRow right;

    qreal height() const { return std::max(left.height, right.height); }
    qreal width() const
    {
        const bool both = !left.parts.isEmpty() && !right.parts.isEmpty();
        return left.width + right.width + (both ? 2 * sheetGapMm : 0);
    }
    // The band's own height and the gap that parts it from the map.
    qreal depth() const { return height() > 0 ? height() + sheetGapMm : 0; }
};

// Each part of the band at its place: the left row from left, the right
// row from left + width, each centred on the band's height.
void placeBand(const Band &band, qreal top, qreal left, qreal width,
               const std::array<QSizeF, sheetPartCount> &sizes, SheetLayout &layout)
{
    const qreal height = band.height();
    qreal x = left;
    for (const int part : band.left.parts) {
        const QSizeF size = sizes[part];
        layout.partsMm[part] = QRectF(QPointF(x, top + (height - size.height()) / 2), size);
        x += size.width() + sheetGapMm;
    }
    x = left + width;
    for (const int part : band.right.parts) {
        const QSizeF size = sizes[part];
        x -= size.width();
        layout.partsMm[part] = QRectF(QPointF(x, top + (height - size.height()) / 2), size);
        x -= sheetGapMm;
    }
}

} // namespace

SheetLayout layOutSheet(const QSizeF &mapMm, const std::array<SheetCorner, sheetPartCount> &corners,
                        const std::array<QSizeF, sheetPartCount> &sizesMm)
{
    Band top;
    Band bottom;
    for (int part = 0; part < sheetPartCount; ++part) {
        const SheetCorner corner = corners[part];
        if (corner == SheetCorner::None || sizesMm[part].isEmpty())
            continue;
        Band &band = isTop(corner) ? top : bottom;
        (isLeft(corner) ? band.left : band.right).add(part, sizesMm[part]);
    }
    SheetLayout layout;
    // A sheet with parts keeps a blank edge round them all, as a page's
    // margin would (a single-page PDF has none).
    const bool any = top.height() > 0 || bottom.height() > 0;
    const qreal edge = any ? sheetGapMm : 0;
    const qreal inner = std::max({mapMm.width(), top.width(), bottom.width()});
    layout.mapMm = QRectF(QPointF(edge + (inner - mapMm.width()) / 2, edge + top.depth()), mapMm);
    layout.sizeMm = QSizeF(inner + 2 * edge, top.depth() + mapMm.height() + bottom.depth() + 2 * edge);
    placeBand(top, edge, edge, inner, sizesMm, layout);
    placeBand(bottom, layout.mapMm.bottom() + sheetGapMm, edge, inner, sizesMm, layout);
    return layout;
}

} // namespace HexMap
