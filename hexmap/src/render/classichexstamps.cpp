// SPDX-License-Identifier: MIT
#include "classichexstamps.h"

#include <QRect>

#include <algorithm>

#include "hexmap/types.h"

namespace HexMap {

namespace {

// Room around a hex on the easel, so the stamp holds all the drawing sets.
constexpr int kMargin = 2;

// Drops the alpha, so the canvas gets the plain red, green and blue.
TColor toTColor(QRgb colour)
{
    return RGBColor(qRed(colour), qGreen(colour), qBlue(colour));
}

} // namespace

// Leaves the canvas with its pen, brush and position changed; a caller that draws on must set its
// own.
void drawClassicHex(TCanvas &canvas, TPoint anchor, const std::array<QPoint, 6> &corners,
                    const HexShape &shape, bool filled, QRgb fill, QRgb line, bool bevel)
{
    std::array<TPoint, 6> points;
    for (int k = 0; k < 6; ++k)
        points[size_t(k)] = {anchor.X + corners[size_t(k)].x(), anchor.Y + corners[size_t(k)].y()};
    canvas.Pen.Color = toTColor(line);
    canvas.Pen.Style = psSolid;
    canvas.Pen.Mode = pmCopy;
    if (filled) {
        canvas.Brush.Color = toTColor(fill);
        canvas.Brush.Style = bsSolid;
        canvas.Polygon(points);
    } else {
        // A polyline does not close itself, so the first corner is repeated as the seventh point.
        const std::array<TPoint, 7> closed = {points[0], points[1], points[2], points[3],
                                              points[4], points[5], points[0]};
        canvas.Polyline(closed);
    }
    if (!bevel)
        return;
    // One pixel inside every corner: light edges first, then dark ones back
    // to the start, each line leaving out its end pixel.
    const auto towardsCentre = [](int offset) { return offset > 0 ? -1 : (offset < 0 ? 1 : 0); };
    // Moves a corner one pixel towards the anchor on each axis: (-10, 6) becomes (-9, 5), and an
    // offset of 0 stays. The remainder lets k run past 5.
    const auto inside = [&](int k) {
        const QPoint corner = corners[size_t(k % 6)];
        return TPoint{anchor.X + corner.x() + towardsCentre(corner.x()),
                      anchor.Y + corner.y() + towardsCentre(corner.y())};
    };
    const TPoint start = inside(shape.bevelStart);
    canvas.Pen.Color = clWhite;
    canvas.MoveTo(start.X, start.Y);
    // With bevelLight 3, edges 1 to 3 are white and 4 to 6 black. The sixth ends at the start
    // corner, as bevelStart + 6 wraps round to it.
    for (int j = 1; j <= 6; ++j) {
        if (j == shape.bevelLight + 1)
            canvas.Pen.Color = clBlack;
        const TPoint to = inside(shape.bevelStart + j);
        canvas.LineTo(to.X, to.Y);
    }
}

std::size_t ClassicHexKeyHash::operator()(const ClassicHexKey &key) const noexcept
{
    std::size_t hash = std::size_t(key.fill) * 0x9E3779B97F4A7C15ull;
    const auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    };
    mix(key.line);
    // Packs the small fields into separate bits: filled in bit 0, bevel in bit 1, bevelStart from
    // bit 2 and bevelLight from bit 5.
    mix(std::size_t(key.filled) | std::size_t(key.bevel) << 1 | std::size_t(key.bevelStart) << 2
        | std::size_t(key.bevelLight) << 5);
    for (const QPoint &corner : key.corners)
        mix(std::size_t(std::uint32_t(corner.x())) << 32 | std::uint32_t(corner.y()));
    return hash;
}

// A hex that cannot be stamped is kept as an unusable entry, so it is not tried again at each
// call. Entries sit behind pointers, so a stamp stays where it is when the map grows, until the
// whole cache is cleared.
const TPixelStamp *ClassicHexStamps::stamp(const ClassicHexKey &key, const HexShape &shape)
{
    const auto found = m_stamps.find(key);
    if (found != m_stamps.end())
        return found->second->usable ? &found->second->stamp : nullptr;
    // Every pointer handed out so far dangles after this; callers that hold some compare
    // generation() before and after.
    if (m_stamps.size() >= maximumStamps) {
        m_stamps.clear();
        ++m_generation;
    }
    auto entry = std::make_unique<Entry>();

    int left = 0, right = 0, top = 0, bottom = 0;
    for (const QPoint &corner : key.corners) {
        left = std::min(left, corner.x());
        right = std::max(right, corner.x());
        top = std::min(top, corner.y());
        bottom = std::max(bottom, corner.y());
    }
    // Corners from -10 to 10 give 21 columns plus two margins of 2, so 25, with the anchor at
    // column 12. The sums are long long so that huge corners cannot overflow before the size test.
    const long long width = (long long)right - left + 1 + 2 * kMargin;
    const long long height = (long long)bottom - top + 1 + 2 * kMargin;
    if (width <= TBitmap::MaxSide && height <= TBitmap::MaxSide
        && width * height <= TBitmap::MaxPixels
        && m_easel.Clear(Integer(width), Integer(height))) {
        const TPoint anchor{kMargin - left, kMargin - top};
        m_easel.DrawOnBoth([&](TCanvas &canvas) {
            drawClassicHex(canvas, anchor, key.corners, shape, key.filled, key.fill, key.line,
                           key.bevel);
        });
        entry->usable =
            entry->stamp.Take(m_easel, QRect(0, 0, int(width), int(height)), anchor);
    }
    const Entry &kept = *m_stamps.emplace(key, std::move(entry)).first->second;
    return kept.usable ? &kept.stamp : nullptr;
}

} // namespace HexMap
