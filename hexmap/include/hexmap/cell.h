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
    /// The style of each river side, border side and road direction: two
    /// bits a side, side i in bits 2i and 2i + 1 (see sideStyle()). 0 is the
    /// first style: a stream, a national border, a road. Kept only for set
    /// sides.
    quint16 riverStyles = 0;
    quint16 borderStyles = 0;
    quint16 roadStyles = 0;

    bool isEmpty() const;

    friend bool operator==(const Cell &a, const Cell &b)
    {
        return a.fill == b.fill && a.terrain == b.terrain && a.value == b.value
            && a.rivers == b.rivers && a.borders == b.borders && a.roads == b.roads
            && a.riverStyles == b.riverStyles && a.borderStyles == b.borderStyles
            && a.roadStyles == b.roadStyles && a.label == b.label;
    }
    friend bool operator!=(const Cell &a, const Cell &b) { return !(a == b); }
};

/// Which hex-side feature a call means.
enum class SideFeature {
    River,
    Border,
    Road,
};

/// The styles a side feature may have (two bits a side in a Cell).
enum class RiverStyle : quint8 { Stream, River, WideRiver };
enum class BorderStyle : quint8 { National, Regional, Dashed };
enum class RoadStyle : quint8 { Road, Track, Railway };

/// The bits of a style word that belong to the set sides: a style means
/// nothing on a side without its feature.
constexpr quint16 sideStyleMask(HexSides sides)
{
    quint16 mask = 0;
    for (int direction = 0; direction < 6; ++direction)
        if (sides & hexSide(direction))
            mask |= quint16(3u << (2 * direction));
    return mask;
}

/// The style index (0 to 3) of side direction in a Cell's style word.
constexpr int sideStyle(quint16 styles, int direction) { return (styles >> (2 * direction)) & 3; }
constexpr quint16 withSideStyle(quint16 styles, int direction, int style)
{
    return quint16((styles & ~(3u << (2 * direction))) | ((unsigned(style) & 3u) << (2 * direction)));
}

} // namespace HexMap
