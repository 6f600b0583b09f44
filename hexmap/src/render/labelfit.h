// SPDX-License-Identifier: MIT
#pragma once

// Where a hex's number and name go and how large they are drawn: plain
// arithmetic on the hexagon's corners and the texts' sizes at full scale,
// with no fonts or painters. Coordinates are relative to the hex's centre,
// y downwards, in whatever unit the corners and sizes share.

#include <QPointF>

#include <array>
#include <vector>

namespace HexMap {

using HexCorners = std::array<QPointF, 6>;

/// corners drawn in towards the centre by inset (of a hex whose nearest side
/// lies innerRadius from its centre).
HexCorners insetCorners(const HexCorners &corners, qreal innerRadius, qreal inset);

/// The width of the widest span centred on x = 0 that lies inside the
/// convex polygon corners on every line from y = top to y = bottom; 0 where
/// the band leaves it.
qreal centredWidthInside(const HexCorners &corners, qreal top, qreal bottom);

/// The top of a block height high centred on y = centre, moved (down first)
/// to lie between top and bottom where it can.
qreal blockTop(qreal height, qreal centre, qreal top, qreal bottom);

/// Text's size at full scale.
struct TextBlock
{
    qreal width = 0;
    qreal height = 0;
};

/// Where a block goes and at what scale.
struct BlockPlace
{
    /// 0 when it does not fit at any scale.
    qreal scale = 0;
    qreal top = 0;
};

/// The largest scale up to 1 at which block, centred on y = centre and kept
/// between top and bottom, fits inside corners.
BlockPlace largestFit(const HexCorners &corners, TextBlock block, qreal centre, qreal top,
                      qreal bottom);

/// The number: the largest scale up to 1, then as high up as it fits, its
/// bottom no lower than the centre.
BlockPlace placeNumber(const HexCorners &corners, TextBlock number);

/// A name measured at full scale: on one line, and split in two at each of
/// the places where its text may break.
struct NameMeasures
{
    qreal lineHeight = 0;
    qreal width = 0;
    /// The wider of the two lines, for each place it may break.
    std::vector<qreal> splitWidths;
};

struct NameFit
{
    /// 1 or 2.
    int lines = 1;
    /// Which of NameMeasures::splitWidths the two lines break at; -1 on
    /// one line, or where the text is cut to fit.
    int split = -1;
    qreal scale = 1;
    /// The top of the first line.
    qreal top = 0;
    /// Whether the text is cut short to width.
    bool elided = false;
    /// The width the lines may take at this scale and place.
    qreal width = 0;
};

/// How a name fits inside corners between top and bottom, centred on
/// y = 0: on one line shrunk as far as minimumScale, else on two lines
/// (balanced, as large as they fit up to full scale), else on two lines at
/// minimumScale cut to the width there (one line where two are too high).
NameFit fitName(const HexCorners &corners, qreal top, qreal bottom, const NameMeasures &name,
                qreal minimumScale);

} // namespace HexMap
