// SPDX-License-Identifier: MIT
#pragma once

// How the side features (rivers, borders, roads) of each style are drawn,
// from a map's style: shared by the classic and the smooth look.

#include <QColor>

#include "hexmap/cell.h"
#include "hexmap/mapstyle.h"

namespace HexMap {

/// Side features: a river along a side, a border along a side, a road from
/// the centre towards a neighbour's centre.
struct FeatureLook
{
    QColor colour;
    /// Width as a share of the distance from a hex's centre to its sides.
    qreal width = 0.1;
    /// Dashes, on and off, in widths; both 0 for a solid line.
    qreal dashOn = 0;
    qreal dashOff = 0;
    /// A railway's ties: dashes of this colour along the line's middle, half
    /// its width; invalid for none.
    QColor ties;
    bool dashed() const { return dashOn > 0; }
};

/// How the map's style draws feature in style (a side's style index, 0 to
/// 3; a style beyond the three known is drawn as the first).
FeatureLook featureLook(const MapStyle &style, SideFeature feature, int styleIndex);
/// The widest of all the side features' looks, as a share as above.
qreal widestFeature(const MapStyle &style);

/// The feature each pass draws, in the order they go on: roads under
/// rivers under borders.
inline SideFeature featureOfPass(int pass)
{
    return pass == 0 ? SideFeature::Road : pass == 1 ? SideFeature::River : SideFeature::Border;
}

/// The style word of the sides pass draws.
inline quint16 featureStyles(const Cell &cell, int pass)
{
    return pass == 0 ? cell.roadStyles : pass == 1 ? cell.riverStyles : cell.borderStyles;
}

/// The sides of a hex that pass draws: side features are drawn in three
/// passes over every hex, roads under rivers under borders.
inline HexSides featureSides(const Cell &cell, int pass)
{
    return pass == 0 ? cell.roads : pass == 1 ? cell.rivers : cell.borders;
}

} // namespace HexMap
