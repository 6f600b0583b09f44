// SPDX-License-Identifier: MIT
#include "labelfit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace HexMap {

namespace {

// Halving steps of a search: far below a device pixel for any hex.
constexpr int kSearchSteps = 30;

// How far the polygon reaches left and right of x = 0 along the line y;
// false where the line misses it.
bool spanAt(const HexCorners &corners, qreal y, qreal &left, qreal &right)
{
    // The bounds start the wrong way round, so a line that meets no side leaves left above right
    // and the result is false.
    left = std::numeric_limits<qreal>::max();
    right = std::numeric_limits<qreal>::lowest();
    for (size_t k = 0; k < corners.size(); ++k) {
        const QPointF a = corners[k];
        const QPointF b = corners[(k + 1) % corners.size()];
        if ((y < std::min(a.y(), b.y())) || (y > std::max(a.y(), b.y())))
            continue;
        // A level side would divide by zero below, so both its ends count instead.
        if (a.y() == b.y()) {
            left = std::min({left, a.x(), b.x()});
            right = std::max({right, a.x(), b.x()});
            continue;
        }
        // From (10, 0) to (20, 10), the line y = 4 is met at x = 14.
        const qreal x = a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y());
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return left <= right;
}

// The shorter reach counts twice, since the span must be centred: from -30 to 20 gives 40. Where x
// = 0 itself lies outside, there is no such span.
qreal centredWidthAt(const HexCorners &corners, qreal y)
{
    qreal left = 0, right = 0;
    if (!spanAt(corners, y, left, right) || left > 0 || right < 0)
        return 0;
    return 2 * std::min(-left, right);
}

bool fitsAt(const HexCorners &corners, TextBlock block, qreal scale, qreal top)
{
    return scale * block.width <= centredWidthInside(corners, top, top + scale * block.height);
}

} // namespace

HexCorners insetCorners(const HexCorners &corners, qreal innerRadius, qreal inset)
{
    // An inner radius of 50 and an inset of 5 keep 0.9 of each corner, so the nearest side moves
    // from 50 to 45. An inset past the radius puts all corners on the centre.
    const qreal keep = innerRadius > 0 ? std::max<qreal>(0, 1 - inset / innerRadius) : 0;
    HexCorners inside;
    for (size_t k = 0; k < corners.size(); ++k)
        inside[k] = corners[k] * keep;
    return inside;
}

qreal centredWidthInside(const HexCorners &corners, qreal top, qreal bottom)
{
    // Inside a convex polygon the span narrows towards a band's ends.
    return std::min(centredWidthAt(corners, top), centredWidthAt(corners, bottom));
}

qreal blockTop(qreal height, qreal centre, qreal top, qreal bottom)
{
    // Height 20 about 0 starts at -10; a bottom of 5 moves it up to -15, and a top of -12 then
    // holds it at -12. A block higher than the band thus runs out below.
    return std::max(top, std::min(centre - height / 2, bottom - height));
}

BlockPlace largestFit(const HexCorners &corners, TextBlock block, qreal centre, qreal top,
                      qreal bottom)
{
    const auto placeAt = [&](qreal scale) {
        return blockTop(scale * block.height, centre, top, bottom);
    };
    const auto fits = [&](qreal scale) {
        return scale * block.height <= bottom - top
            && fitsAt(corners, block, scale, placeAt(scale));
    };
    // Full size is tried by itself because the halving only comes near 1.
    if (fits(1))
        return {1, placeAt(1)};
    // low holds a scale that fits and high one that does not, so the result is a scale that passed
    // the test, or 0 if none did.
    qreal low = 0, high = 1;
    for (int step = 0; step < kSearchSteps; ++step) {
        const qreal middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low > 0 ? BlockPlace{low, placeAt(low)} : BlockPlace{};
}

// Two searches in turn: the scale is settled with the number's bottom on the centre line, then the
// number moves up at that scale.
BlockPlace placeNumber(const HexCorners &corners, TextBlock number)
{
    // y runs downwards, so the smallest y is the highest corner.
    qreal highest = 0;
    for (const QPointF &corner : corners)
        highest = std::min(highest, corner.y());
    // The lowest top allowed: the number's bottom on the centre line.
    const auto lowest = [&](qreal scale) { return -scale * number.height; };
    const auto fits = [&](qreal scale) {
        return lowest(scale) >= highest && fitsAt(corners, number, scale, lowest(scale));
    };
    qreal scale = 1;
    if (!fits(1)) {
        qreal low = 0, high = 1;
        for (int step = 0; step < kSearchSteps; ++step) {
            const qreal middle = (low + high) / 2;
            (fits(middle) ? low : high) = middle;
        }
        if (low <= 0)
            return {};
        scale = low;
    }
    // Up from the centre line as far as the hexagon leaves room.
    qreal fitting = lowest(scale), missing = highest;
    // A flat top may be wide enough for the number at once. At a pointed top the width is 0 and
    // the search below is needed.
    if (fitsAt(corners, number, scale, highest))
        return {scale, highest};
    // fitting starts at a place that has passed and moves only to others that pass.
    for (int step = 0; step < kSearchSteps; ++step) {
        const qreal middle = (fitting + missing) / 2;
        (fitsAt(corners, number, scale, middle) ? fitting : missing) = middle;
    }
    return {scale, fitting};
}

NameFit fitName(const HexCorners &corners, qreal top, qreal bottom, const NameMeasures &name,
                qreal minimumScale)
{
    NameFit fit;
    const BlockPlace one =
        largestFit(corners, {name.width, name.lineHeight}, 0, top, bottom);
    // The test against 0 keeps a failed fit from passing when minimumScale is 0.
    if (one.scale > 0 && one.scale >= minimumScale) {
        fit.scale = one.scale;
        fit.top = one.top;
        fit.width = centredWidthInside(corners, one.top, one.top + one.scale * name.lineHeight);
        return fit;
    }
    if (!name.splitWidths.empty()) {
        // The break with the narrowest wider line allows the largest scale: of widths 80, 55 and
        // 70 the second is taken, split 1. The first of equals wins.
        const auto balanced = std::min_element(name.splitWidths.begin(), name.splitWidths.end());
        const BlockPlace two =
            largestFit(corners, {*balanced, 2 * name.lineHeight}, 0, top, bottom);
        if (two.scale > 0 && two.scale >= minimumScale) {
            fit.lines = 2;
            fit.split = int(balanced - name.splitWidths.begin());
            fit.scale = two.scale;
            fit.top = two.top;
            fit.width =
                centredWidthInside(corners, two.top, two.top + two.scale * 2 * name.lineHeight);
            return fit;
        }
    }
    // Cut short at the smallest size: on two lines where they are not too
    // high, else on one as large as it stands.
    fit.elided = true;
    fit.lines = 2 * minimumScale * name.lineHeight <= bottom - top ? 2 : 1;
    // A single line may go below minimumScale so that it stays within the band: height 20 in a
    // band of 8 gives 0.4 even where the minimum is 0.5. The 1e-9 guards against a line height of
    // 0.
    fit.scale = fit.lines == 2 ? minimumScale
                               : std::min(minimumScale, (bottom - top) / std::max<qreal>(name.lineHeight, 1e-9));
    const qreal height = fit.lines * fit.scale * name.lineHeight;
    fit.top = blockTop(height, 0, top, bottom);
    fit.width = centredWidthInside(corners, fit.top, fit.top + height);
    return fit;
}

} // namespace HexMap
