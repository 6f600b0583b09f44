/*
 * Walks a line one pixel at a time along its longer axis with integer error steps, writing a short
 * bar of pixels across it at each step. The walk covers the whole line and tests the clip for each
 * pixel, so neither the pixels nor the dashes shift with the clip.
 */
#include "pixellines.h"

#include <algorithm>
#include <cstdlib>

namespace HexMap {

void drawPixelLine(const PixelRows &rows, QPoint from, QPoint to, const LineLook &look,
                   bool sameEitherWay)
{
    if (sameEitherWay && (to.y() < from.y() || (to.y() == from.y() && to.x() < from.x())))
        std::swap(from, to);
    const QRect &clip = rows.clip;
    const long long dx = std::llabs((long long)to.x() - from.x());
    const long long dy = std::llabs((long long)to.y() - from.y());
    const long long steps = std::max(dx, dy);
    const bool alongX = dx >= dy;
    const int sx = to.x() > from.x() ? 1 : -1;
    const int sy = to.y() > from.y() ? 1 : -1;
    // An even width adds its extra pixel on the side nearer the origin.
    const int first = -(look.width / 2);
    // Width 4 runs from -2 to 1, width 3 from -1 to 1.
    const int last = (look.width - 1) / 2;
    const int period = look.dashOn > 0 ? look.dashOn + look.dashOff : 0;
    // A line far longer than any clip comes from absurd coordinates; it
    // cannot be walked pixel by pixel.
    if (steps > (1 << 20))
        return;
    long long x = from.x();
    long long y = from.y();
    long long error = dx - dy;
    for (long long i = 0; i <= steps; ++i) {
        // Steps count from the line's start, after any swap: 3 on and 2 off draws steps 0 to 2 and
        // skips 3 and 4.
        if (period == 0 || i % period < look.dashOn) {
            for (int across = first; across <= last; ++across) {
                const long long px = alongX ? x : x + across;
                const long long py = alongX ? y + across : y;
                if (px >= clip.left() && px <= clip.right() && py >= clip.top()
                    && py <= clip.bottom())
                    rows.line(int(py))[px] = look.colour;
            }
        }
        // Both tests use the error from before either update. From (0,0) to (3,1) the walk gives
        // (0,0), (1,0), (2,1), (3,1).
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
