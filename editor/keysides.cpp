// SPDX-License-Identifier: MIT
#include "keysides.h"

#include <QPolygonF>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>

#include "hexmap/hexalgorithms.h"

namespace HexMap::Editor {

namespace {

// Degrees clockwise on the screen from straight up to the neighbour
// across the side (y grows downwards), in [0, 360).
double screenAngleOfSide(const HexLayout &layout, QPoint columnRow, int direction)
{
    const HexGrid grid{1, 1, layout.orientation(), layout.stagger()};
    const Hex centre = grid.toHex(columnRow);
    const QPointF d = layout.toPixel(centre + hexDirection(direction)) - layout.toPixel(centre);
    double degrees = qRadiansToDegrees(std::atan2(d.x(), -d.y()));
    if (degrees < 0)
        degrees += 360.0;
    // A side straight up may come out a hair below 360: it is the first.
    if (degrees > 359.9)
        degrees -= 360.0;
    return degrees;
}

} // namespace

int directionOfSideNumber(const HexLayout &layout, QPoint columnRow, int number)
{
    std::array<int, 6> directions{0, 1, 2, 3, 4, 5};
    std::sort(directions.begin(), directions.end(), [&](int a, int b) {
        return screenAngleOfSide(layout, columnRow, a) < screenAngleOfSide(layout, columnRow, b);
    });
    return directions[std::clamp(number, 1, 6) - 1];
}

ScreenDirection screenDirectionOfSide(const HexLayout &layout, QPoint columnRow, int direction)
{
    static constexpr ScreenDirection clockwise[] = {
        ScreenDirection::Up,   ScreenDirection::UpRight,  ScreenDirection::Right,
        ScreenDirection::DownRight, ScreenDirection::Down, ScreenDirection::DownLeft,
        ScreenDirection::Left, ScreenDirection::UpLeft};
    const double degrees = screenAngleOfSide(layout, columnRow, direction);
    return clockwise[int(std::lround(degrees / 45.0)) % 8];
}

QLineF sideLine(const HexLayout &layout, QPoint columnRow, int direction)
{
    // The side's two corners are the two nearest the point half-way to
    // the neighbour's centre.
    const HexGrid grid{1, 1, layout.orientation(), layout.stagger()};
    const Hex centre = grid.toHex(columnRow);
    const QPointF middle =
        (layout.toPixel(centre) + layout.toPixel(centre + hexDirection(direction))) / 2;
    QPolygonF corners = layout.corners(centre);
    std::sort(corners.begin(), corners.end(), [&](QPointF a, QPointF b) {
        return QLineF(a, middle).length() < QLineF(b, middle).length();
    });
    return QLineF(corners[0], corners[1]);
}

} // namespace HexMap::Editor
