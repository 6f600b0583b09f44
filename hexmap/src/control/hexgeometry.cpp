// SPDX-License-Identifier: MIT
#include "hexmap/hexgeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/classichex.h"
#include "geometry/rounding.h"

namespace HexMap {

Integer HalfHeightForRadius(Integer radius)
{
    return classicHalfHeight(radius);
}

Integer EvenRadius(Integer radius)
{
    return classicEvenRadius(radius);
}

Integer EdgeOffset(Integer radius)
{
    return Round(radius / 2.0);
}

Integer ColumnPitch(Integer radius)
{
    return Round(1.5 * radius);
}

TPoint HexToPixel(TPoint hex, Integer radius, Integer halfHeight)
{
    const long long pitch = ColumnPitch(radius);
    const long long rowPitch = 2LL * halfHeight;
    const long long x = pitch * (hex.X - 1LL) + radius;
    const long long y = IsOddColumn(hex.X) ? rowPitch * (hex.Y - 1LL) + halfHeight
                                           : rowPitch * hex.Y;
    return {Saturate(x), Saturate(y)};
}

TPoint PixelToHex(TPoint pixel, Integer radius, Integer halfHeight, Integer columns, Integer rows)
{
    if (radius <= 0 || halfHeight <= 0)
        return {};
    const double r = radius;
    const double h = halfHeight;
    const Integer column = Round((pixel.X + r / 2.0) / (1.5 * r));
    const Integer row = IsOddColumn(column) ? Round((pixel.Y + h) / (2.0 * h))
                                            : Round(pixel.Y / (2.0 * h));
    if (column < 1 || row < 1)
        return {};
    if (row > rows || column > columns)
        return {};
    return {column, row};
}

HexCorners HexCornersAt(Integer x, Integer y, Integer radius, Integer halfHeight)
{
    const Integer a = EdgeOffset(radius);
    const auto at = [](long long px, long long py) { return TPoint{Saturate(px), Saturate(py)}; };
    const long long X = x;
    const long long Y = y;
    return {at(X - a, Y - halfHeight), at(X + a, Y - halfHeight), at(X + radius, Y),
            at(X + a, Y + halfHeight), at(X - a, Y + halfHeight), at(X - radius, Y)};
}

QString HexLabelText(Integer column, Integer row)
{
    return QString::asprintf("%.2d%.2d", column, row);
}

QSize PlainMapSize(Integer columns, Integer rows, Integer radius, Integer halfHeight)
{
    const long long width = ColumnPitch(radius) * (columns - 1LL) + 2LL * radius;
    const long long height = 2LL * halfHeight * rows + halfHeight;
    if (width <= 0 || height <= 0)
        return {0, 0};
    return {Saturate(width), Saturate(height)};
}

GridSize GridForPicture(Integer width, Integer height, Integer radius, Integer halfHeight)
{
    if (radius <= 0 || halfHeight <= 0)
        return {};
    return {Trunc(width / (1.5 * radius)), Trunc(height / (2.0 * halfHeight))};
}

namespace {

// Whether the closed hexagon centred on (cx, cy) holds the point (px2 / 2,
// py2 / 2). Doubled coordinates keep pixel centres on whole numbers, so the
// test is exact.
bool HexagonHolds(long long cx, long long cy, long long px2, long long py2, long long radius,
                  long long halfHeight)
{
    const long long dx = std::llabs(px2 - 2 * cx);
    const long long dy = std::llabs(py2 - 2 * cy);
    const long long a = EdgeOffset(Integer(radius));
    // Above and below the flat edges; beyond the slanted edges through
    // (a, h) and (R, 0).
    return dy <= 2 * halfHeight && halfHeight * dx + (radius - a) * dy <= 2 * halfHeight * radius;
}

} // namespace

TPoint PixelToHexExact(TPoint pixel, Integer radius, Integer halfHeight, Integer columns,
                       Integer rows)
{
    if (radius <= 0 || halfHeight <= 0)
        return {};
    const long long px2 = 2LL * pixel.X + 1;
    const long long py2 = 2LL * pixel.Y + 1;
    const double rowPitch = 2.0 * halfHeight;
    // A covering hexagon lies at most one column and one row from the nearest
    // centres, so nine candidates suffice. They are tried column by column,
    // row by row, which settles a pixel on a shared edge.
    const Integer firstColumnX = HexToPixel({1, 1}, radius, halfHeight).X;
    // Candidate ranges in 64 bits: near the Integer limits one more would overflow.
    const long long nearColumn = std::llround((px2 / 2.0 - firstColumnX) / ColumnPitch(radius)) + 1;
    const long long lastColumn = std::min<long long>(columns, nearColumn + 1);
    for (long long column = std::max(1LL, nearColumn - 1); column <= lastColumn; ++column) {
        const Integer firstRowY = HexToPixel({Integer(column), 1}, radius, halfHeight).Y;
        const long long nearRow = std::llround((py2 / 2.0 - firstRowY) / rowPitch) + 1;
        const long long lastRow = std::min<long long>(rows, nearRow + 1);
        for (long long row = std::max(1LL, nearRow - 1); row <= lastRow; ++row) {
            const TPoint hex{Integer(column), Integer(row)};
            const TPoint centre = HexToPixel(hex, radius, halfHeight);
            if (HexagonHolds(centre.X, centre.Y, px2, py2, radius, halfHeight))
                return hex;
        }
    }
    return {};
}

} // namespace HexMap
