// SPDX-License-Identifier: MIT
#pragma once

// Arithmetic that places flat-topped hexes on the pixel plane and takes
// pixels back to hexes. Nothing here needs a widget or a painter.
//
// Layout: hex (1, 1) touches the top left of the map; columns are
// Round(1.5 R) apart and odd columns sit half a row pitch higher than even
// ones. Every Round halves to even; wide intermediate results are computed in
// 64 bits and saturated, so no input leads to overflow or division by zero.

#include <QSize>
#include <QString>

#include <array>

#include "hexmap/hexmap_export.h"
#include "hexmap/types.h"

namespace HexMap {

/// Centre to top or bottom edge: Round(sqrt(R*R - (R/2)^2)).
HEXMAP_EXPORT Integer HalfHeightForRadius(Integer radius);

/// The stored radius is always even: odd values go up by one.
HEXMAP_EXPORT Integer EvenRadius(Integer radius);

/// Centre to either end of the top and bottom edges: Round(R / 2).
HEXMAP_EXPORT Integer EdgeOffset(Integer radius);

/// Horizontal distance between neighbouring column centres: Round(1.5 R).
HEXMAP_EXPORT Integer ColumnPitch(Integer radius);

/// A column counts as odd when its lowest bit is set (negatives included).
constexpr bool IsOddColumn(Integer column) { return (column & 1) != 0; }

/// The pixel centre of a hex. Any column and row give a point.
HEXMAP_EXPORT TPoint HexToPixel(TPoint hex, Integer radius, Integer halfHeight);

/// The hex whose band holds the pixel, or (0, 0) off the grid. The plane is
/// cut into vertical bands 1.5 R wide around the column centres and each band
/// into bands 2h high around that column's rows, so a pixel near a corner may
/// go to a neighbour of the hexagon that covers it. A radius or half height of
/// 0 or less gives (0, 0).
HEXMAP_EXPORT TPoint PixelToHex(TPoint pixel, Integer radius, Integer halfHeight,
                                Integer columns, Integer rows);

/// The hex whose hexagon covers the pixel's centre (X + 0.5, Y + 0.5), or
/// (0, 0) off the grid. Hexagons are closed: a pixel centre that lies exactly
/// on an edge between two hexes goes to the one with the lower column (then
/// the lower row), and one on the grid's outer rim to the hex on the grid.
/// Pixel centres never fall on a top or bottom edge or on a corner, so only
/// the slanted edges between neighbouring columns need the rule. A radius or
/// half height of 0 or less gives (0, 0).
HEXMAP_EXPORT TPoint PixelToHexExact(TPoint pixel, Integer radius, Integer halfHeight,
                                     Integer columns, Integer rows);

/// The six corners of the hex centred on (x, y), clockwise on the screen from
/// the top left: top left, top right, right, bottom right, bottom left, left.
using HexCorners = std::array<TPoint, 6>;
HEXMAP_EXPORT HexCorners HexCornersAt(Integer x, Integer y, Integer radius, Integer halfHeight);

/// The label of a hex: column then row, each at least two digits ("0312").
HEXMAP_EXPORT QString HexLabelText(Integer column, Integer row);

/// Size of a plain-background map. When either side comes out at 0 or less
/// the map is empty (0 x 0); sides beyond the Integer range saturate.
HEXMAP_EXPORT QSize PlainMapSize(Integer columns, Integer rows, Integer radius, Integer halfHeight);

/// The grid that fits a picture: as many whole columns and rows as the
/// picture's width and height hold. A radius of 0 or less fits no hexes.
struct GridSize
{
    Integer Columns = 0;
    Integer Rows = 0;
};
HEXMAP_EXPORT GridSize GridForPicture(Integer width, Integer height, Integer radius,
                                      Integer halfHeight);

} // namespace HexMap
