// SPDX-License-Identifier: MIT
#pragma once

// What colour each part of a hex takes, from a map's style, its terrain
// palette and whether it shows a picture: read once per render so that the
// passes do not copy the style for every hex.

#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>

#include "hexmap/cell.h"
#include "hexmap/mapstyle.h"

namespace HexMap {

class Map;

struct HexColours
{
    explicit HexColours(const Map &map);

    /// A hex's own colour: its fill, else its terrain's colour; invalid
    /// when it has neither.
    QColor own(const Cell *cell) const;
    /// The colour a hex is filled with: its own, else (on a plain
    /// background) the map's hex colour. Over a picture a hex without its
    /// own colour stays unfilled: invalid.
    QColor fill(const Cell *cell) const;
    /// What lies under a hex's label: its fill, or the background where the
    /// hex is unfilled or the grid is off.
    QColor labelBox(const Cell *cell) const;

    MapStyle style;
    QVector<Terrain> terrains;
    bool overPicture = false;
};

/// Side features: a river along a side, a border along a side, a road from
/// the centre towards a neighbour's centre.
struct FeatureLook
{
    QColor colour;
    /// Width as a share of the distance from a hex's centre to its sides.
    qreal width;
    /// Dashes (on, off, in widths), or none for a solid line.
    bool dashed;
};

inline FeatureLook riverLook() { return {QColor(0x2b, 0x6c, 0xd8), 0.13, false}; }
inline FeatureLook roadLook() { return {QColor(0x8c, 0x5a, 0x2b), 0.10, false}; }
inline FeatureLook borderLook() { return {QColor(0xb4, 0x12, 0x2c), 0.08, true}; }

/// The sides of a hex that pass draws: side features are drawn in three
/// passes over every hex, roads under rivers under borders.
inline HexSides featureSides(const Cell &cell, int pass)
{
    return pass == 0 ? cell.roads : pass == 1 ? cell.rivers : cell.borders;
}

} // namespace HexMap
