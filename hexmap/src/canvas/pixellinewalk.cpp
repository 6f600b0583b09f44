// SPDX-License-Identifier: MIT
#include "pixellinewalk.h"

#include <cmath>
#include <utility>

namespace HexMap {

namespace {

// Liang-Barsky: the part of the segment, as fractions t0 to t1 of its
// length, that lies inside the bounds widened by a pixel; false where none
// does.
bool cutToBounds(QPoint from, QPoint to, const QRect &bounds, double &t0, double &t1)
{
    const double x0 = from.x(), y0 = from.y();
    const double ex = double(to.x()) - x0, ey = double(to.y()) - y0;
    t0 = 0.0;
    t1 = 1.0;
    const auto cut = [&](double p, double q) {
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        if (p < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    const double left = bounds.left() - 1.0, right = bounds.right() + 1.0;
    const double top = bounds.top() - 1.0, bottom = bounds.bottom() + 1.0;
    return cut(-ex, x0 - left) && cut(ex, right - x0) && cut(-ey, y0 - top)
        && cut(ey, bottom - y0);
}

} // namespace

PixelLineSpan pixelLineSpan(QPoint from, QPoint to, const PixelLineOptions &options)
{
    if (options.sameEitherWay && (to.y() < from.y() || (to.y() == from.y() && to.x() < from.x())))
        std::swap(from, to);
    const long long dx = std::llabs((long long)to.x() - from.x());
    const long long dy = std::llabs((long long)to.y() - from.y());
    const long long steps = std::max(dx, dy);
    if (steps <= options.longestWalk)
        return {from, to, 0, true};
    double t0 = 0, t1 = 1;
    if (options.cutTo.isEmpty() || !cutToBounds(from, to, options.cutTo, t0, t1))
        return {};
    // The cut ends are points of the whole line, rounded; the dashes go on
    // from where the cut starts.
    const long long first = (long long)std::floor(t0 * steps);
    const long long last = std::min(steps, (long long)std::ceil(t1 * steps) + 1);
    const auto at = [&](long long step) {
        const double t = double(step) / double(steps);
        return QPoint(int(std::llround(from.x() + t * (double(to.x()) - from.x()))),
                      int(std::llround(from.y() + t * (double(to.y()) - from.y()))));
    };
    return {at(first), at(last), first, true};
}

} // namespace HexMap
