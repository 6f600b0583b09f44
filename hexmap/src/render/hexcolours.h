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

} // namespace HexMap
