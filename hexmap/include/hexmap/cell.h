// SPDX-License-Identifier: MIT
#pragma once

// What a map holds for one hex. A default-constructed Cell is an empty one:
// a map stores nothing for it.

#include <QColor>
#include <QString>
#include <QtGlobal>

#include "hexmap/hexmap_export.h"

namespace HexMap {

/// Features along a hex's sides and from its centre, one bit per direction
/// (bit i for side or direction i, see hexDirection()).
using HexSides = quint8;
constexpr HexSides allHexSides = 0x3F;
constexpr HexSides hexSide(int direction) { return HexSides(1u << direction); }

struct HEXMAP_EXPORT Cell
{
    /// The hex's fill; an invalid colour leaves the map's hex colour (or the
    /// terrain's colour) showing.
    QColor fill;
    /// Index into the map's terrain palette, or -1 for none.
    int terrain = -1;
    /// Free for the program's own use.
    qint32 value = 0;
    /// A river along each set side.
    HexSides rivers = 0;
    /// A border along each set side.
    HexSides borders = 0;
    /// A road from the centre to the centre of the neighbour in each set
    /// direction.
    HexSides roads = 0;
    /// Shown instead of the label the map's format gives; empty for none.
    QString label;

    bool isEmpty() const;

    friend bool operator==(const Cell &a, const Cell &b)
    {
        return a.fill == b.fill && a.terrain == b.terrain && a.value == b.value
            && a.rivers == b.rivers && a.borders == b.borders && a.roads == b.roads
            && a.label == b.label;
    }
    friend bool operator!=(const Cell &a, const Cell &b) { return !(a == b); }
};

/// Which hex-side feature a call means.
enum class SideFeature {
    River,
    Border,
    Road,
};

} // namespace HexMap
