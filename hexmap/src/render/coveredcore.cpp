// SPDX-License-Identifier: MIT
#include "coveredcore.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "hexmap/map.h"

namespace HexMap {

namespace {

// Tests whether a hex stamp and its copies at six neighbouring offsets leave any pixel of the
// hexagon bare, and finds the rectangle strictly inside the map's outermost hex centres. Neither
// test calls the other, and no state is kept between calls. Both answer cautiously: false or a
// null rectangle also covers cases that are not worked out, such as an oversized hexagon, a
// scaling transform or centres off whole pixels.
bool isWhole(const QPointF &point)
{
    return point.x() == std::floor(point.x()) && point.y() == std::floor(point.y());
}

// Whether point lies in the closed convex polygon corners (either way round).
bool holds(const std::array<QPoint, 6> &corners, QPoint point)
{
    // The cross product's sign tells on which side of each edge the point lies. Mixed signs mean
    // outside; zero sets neither flag, so points on an edge count as inside.
    bool anyPositive = false, anyNegative = false;
    for (int k = 0; k < 6; ++k) {
        const QPoint a = corners[size_t(k)];
        const QPoint b = corners[size_t((k + 1) % 6)];
        // Widened before multiplying, so that the products do not overflow int.
        const long long cross = (long long)(b.x() - a.x()) * (point.y() - a.y())
            - (long long)(b.y() - a.y()) * (point.x() - a.x());
        anyPositive = anyPositive || cross > 0;
        anyNegative = anyNegative || cross < 0;
    }
    return !(anyPositive && anyNegative);
}

} // namespace

bool stampsTile(const TPixelStamp &stamp, const std::array<QPoint, 6> &corners,
                const std::array<QPoint, 6> &neighbours)
{
    if (stamp.Empty())
        return false;
    // Starting from zero keeps the origin in the box even if the corners do not surround it.
    int left = 0, right = 0, top = 0, bottom = 0;
    for (const QPoint &corner : corners) {
        left = std::min(left, corner.x());
        right = std::max(right, corner.x());
        top = std::min(top, corner.y());
        bottom = std::max(bottom, corner.y());
    }
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    // Bounds the coverage buffer to 4096 by 4096 bytes; anything larger counts as not tiling.
    if (width > 4096 || height > 4096)
        return false;
    std::vector<char> covered(size_t(width) * size_t(height), 0);
    const auto mark = [&](QPoint at) {
        stamp.ForEachRun([&](Integer dy, Integer dx, Integer length) {
            const int y = at.y() + dy - top;
            if (y < 0 || y >= height)
                return;
            // Runs are clipped to the box, since neighbours' stamps mostly fall outside it. The
            // end is exclusive.
            const int from = std::max(at.x() + dx - left, 0);
            const int to = std::min(at.x() + dx + length - left, width);
            for (int x = from; x < to; ++x)
                covered[size_t(y) * size_t(width) + size_t(x)] = 1;
        });
    };
    mark(QPoint());
    for (const QPoint &neighbour : neighbours)
        mark(neighbour);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (holds(corners, QPoint(x, y))
                && !covered[size_t(y - top) * size_t(width) + size_t(x - left)])
                return false;
    return true;
}

QRect innerRectangle(const Map &map, const QTransform &toDevice)
{
    const int columns = map.columns();
    const int rows = map.rows();
    // Anything beyond a translation is refused, even a plain scaling.
    if (columns < 3 || rows < 3 || toDevice.type() > QTransform::TxTranslate)
        return QRect();
    const HexLayout layout = map.layout();
    const auto centre = [&](int column, int row) { return toDevice.map(layout.toPixel(QPoint(column, row))); };
    const QPointF first[3] = {centre(1, 1), centre(1, 2), centre(2, 1)};
    const QPointF last[3] = {centre(columns, rows), centre(columns, rows - 1),
                             centre(columns - 1, rows)};
    for (const QPointF &point : first)
        if (!isWhole(point))
            return QRect();
    for (const QPointF &point : last)
        if (!isWhole(point))
            return QRect();
    // The outer centres bound the rectangle: whichever of the first two
    // columns (or rows) stands further in, for either stagger.
    const qreal left = std::max(first[0].x(), first[1].x());
    const qreal top = std::max(first[0].y(), first[2].y());
    const qreal right = std::min(last[0].x(), last[1].x());
    const qreal bottom = std::min(last[0].y(), last[2].y());
    // Written negated so that NaN fails too.
    if (!(left + 2 <= right - 2) || !(top + 2 <= bottom - 2))
        return QRect();
    // Both corners are inclusive: with left 10 and right 50, the columns are 11 to 49.
    return QRect(QPoint(int(left) + 1, int(top) + 1), QPoint(int(right) - 1, int(bottom) - 1));
}

} // namespace HexMap
