// SPDX-License-Identifier: MIT
#pragma once

// The one walk over the pixels of a straight line, for the control's canvas
// and the classic look alike: Bresenham's, one pixel per step along the
// major axis, so a line's pixels depend on its ends alone. Options give each
// user its own rules: whether the end pixel is drawn, a width across the
// major axis, dashes, the same pixels from either end, and what becomes of
// lines far longer than any image. Pure arithmetic: the caller puts the
// pixels where it wants them.

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace HexMap {

struct PixelLineOptions
{
    /// The end pixel drawn too; off, the walk stops a pixel short of it, so
    /// that a closed run of lines meets itself exactly.
    bool lastPixel = true;
    /// Pixels across the major axis; an even width adds its extra pixel on
    /// the side nearer the origin.
    int width = 1;
    /// Pixels on, off, on, off ... along the line, dashCount of them; none
    /// for a solid line.
    std::array<int, 6> dashes{};
    int dashCount = 0;
    /// The ends put in one order first, so that a line drawn from either end
    /// gives the same pixels.
    bool sameEitherWay = false;
    /// A line of more steps than this comes from absurd coordinates and
    /// cannot be walked pixel by pixel: it draws nothing, or, where cutTo is
    /// given, only its part within cutTo (one pixel wider all round), whose
    /// pixels may lie a pixel off the whole line's.
    long long longestWalk = 1 << 20;
    QRect cutTo;
};

/// The ends and the dash phase the walk takes a line's pixels from, after
/// the options' ordering and cutting; walk false where it draws nothing.
struct PixelLineSpan
{
    QPoint from;
    QPoint to;
    long long firstStep = 0;
    bool walk = false;
};

PixelLineSpan pixelLineSpan(QPoint from, QPoint to, const PixelLineOptions &options);

/// The length of the options' dash pattern, 0 for a solid line.
inline long long dashPeriod(const PixelLineOptions &options)
{
    long long period = 0;
    for (int k = 0; k < options.dashCount; ++k)
        period += options.dashes[size_t(k)];
    return std::max(period, 0LL);
}

/// Whether the pixels of the given step along the line are drawn, for a
/// pattern of dashPeriod(options) pixels.
inline bool dashIsOn(const PixelLineOptions &options, long long period, long long step)
{
    if (period <= 0)
        return true;
    long long phase = step % period;
    for (int k = 0; k < options.dashCount; ++k) {
        if (phase < options.dashes[size_t(k)])
            return k % 2 == 0;
        phase -= options.dashes[size_t(k)];
    }
    return true;
}

/// Calls visit(x, y) (long long) for each pixel of the line from from to to,
/// in order along it and across it.
template <typename Visit>
void walkPixelLine(QPoint from, QPoint to, const PixelLineOptions &options, Visit &&visit)
{
    const PixelLineSpan span = pixelLineSpan(from, to, options);
    if (!span.walk)
        return;
    const long long dx = std::llabs((long long)span.to.x() - span.from.x());
    const long long dy = std::llabs((long long)span.to.y() - span.from.y());
    const long long steps = std::max(dx, dy);
    const long long count = options.lastPixel ? steps + 1 : steps;
    const bool alongX = dx >= dy;
    const int sx = span.to.x() > span.from.x() ? 1 : -1;
    const int sy = span.to.y() > span.from.y() ? 1 : -1;
    const int first = -(options.width / 2);
    const int last = (options.width - 1) / 2;
    long long x = span.from.x();
    long long y = span.from.y();
    long long error = dx - dy;
    // The pattern's length once a line, not once a pixel.
    const long long period = dashPeriod(options);
    for (long long i = 0; i < count; ++i) {
        if (dashIsOn(options, period, span.firstStep + i)) {
            for (int across = first; across <= last; ++across)
                visit(alongX ? x : x + across, alongX ? y + across : y);
        }
        const long long twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            x += sx;
        }
        if (twice < dx) {
            error += dx;
            y += sy;
        }
    }
}

} // namespace HexMap
