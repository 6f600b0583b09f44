// SPDX-License-Identifier: MIT
#include "changedhexes.h"

#include <QRect>

#include <algorithm>

namespace HexMap {

namespace {

struct Span
{
    int left;
    int right;
    friend bool operator==(Span a, Span b) { return a.left == b.left && a.right == b.right; }
};

} // namespace

QRegion regionOfHexes(QVector<QPoint> hexes)
{
    if (hexes.isEmpty())
        return QRegion();
    if (hexes.size() == 1)
        return QRegion(hexes.first().x(), hexes.first().y(), 1, 1);
    // Runs of each row, and rows with the same runs stacked into one band:
    // the canonical banded form QRegion keeps, handed to setRects as it is
    // (uniting rectangles one by one costs far more for big fills, and
    // leaves regions that compare unequal to the same area built otherwise).
    std::sort(hexes.begin(), hexes.end(), [](QPoint a, QPoint b) {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
    QVector<QRect> rects;
    QVector<Span> band;
    int bandTop = 0;
    int bandBottom = -1;
    const auto flushBand = [&] {
        for (const Span span : qAsConst(band))
            rects.append(QRect(QPoint(span.left, bandTop), QPoint(span.right, bandBottom)));
    };
    QVector<Span> row;
    for (qsizetype i = 0; i < hexes.size();) {
        const int y = hexes.at(i).y();
        row.clear();
        for (; i < hexes.size() && hexes.at(i).y() == y; ++i) {
            const int x = hexes.at(i).x();
            if (!row.isEmpty() && row.last().right >= x - 1)
                row.last().right = qMax(row.last().right, x);
            else
                row.append(Span{x, x});
        }
        if (y == bandBottom + 1 && row == band) {
            bandBottom = y;
            continue;
        }
        flushBand();
        band = row;
        bandTop = bandBottom = y;
    }
    flushBand();
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

} // namespace HexMap
