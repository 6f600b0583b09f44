/*
 * Finds the hex a direction leads to by comparing where the neighbours' centres lie on the screen
 * with the wanted direction. neighbourToward scores the six neighbours against a unit vector and
 * lets keepsLine settle ties. The result depends on the arguments alone.
 */
#include "hexnavigation.h"

#include <cmath>

namespace HexMap {

namespace {

QPointF unitVector(ScreenDirection direction)
{
    const qreal diagonal = std::sqrt(0.5);
    switch (direction) {
    case ScreenDirection::Up: return {0, -1};
    case ScreenDirection::Down: return {0, 1};
    case ScreenDirection::Left: return {-1, 0};
    case ScreenDirection::Right: return {1, 0};
    case ScreenDirection::UpLeft: return {-diagonal, -diagonal};
    case ScreenDirection::UpRight: return {diagonal, -diagonal};
    case ScreenDirection::DownLeft: return {-diagonal, diagonal};
    case ScreenDirection::DownRight: return {diagonal, diagonal};
    }
    return {};
}

bool keepsLine(ScreenDirection direction, QPoint from, QPoint to)
{
    switch (direction) {
    case ScreenDirection::Left:
    case ScreenDirection::Right: return from.y() == to.y();
    case ScreenDirection::Up:
    case ScreenDirection::Down: return from.x() == to.x();
    default: return false;
    }
}

} // namespace

QPoint neighbourToward(const HexLayout &layout, QPoint columnRow, ScreenDirection direction)
{
    const Hex hex = layout.toHex(columnRow);
    const QPointF centre = layout.toPixel(hex);
    const QPointF want = unitVector(direction);
    QPoint best;
    // The scores are cosines, at least -1, so the first neighbour at a real distance beats this.
    qreal bestScore = -2;
    bool bestKeepsLine = false;
    for (int i = 0; i < 6; ++i) {
        const Hex next = hex + hexDirection(i);
        const QPointF step = layout.toPixel(next) - centre;
        const qreal length = std::hypot(step.x(), step.y());
        if (length <= 0)
            continue;
        // The cosine of the angle between step and want: 1 is straight along, 0 is across. Going
        // left among regular flat-top hexes, the upper left and lower left neighbours both score
        // about 0.87.
        const qreal score = (step.x() * want.x() + step.y() * want.y()) / length;
        const QPoint nextColumnRow = layout.toColumnRow(next);
        const bool keeps = keepsLine(direction, columnRow, nextColumnRow);
        const qreal tolerance = 1e-6;
        // Rounding can part two equal scores by a hair; without the tolerance the tie rule would
        // then be passed over.
        if (score > bestScore + tolerance
            || (std::abs(score - bestScore) <= tolerance && keeps && !bestKeepsLine)) {
            best = nextColumnRow;
            bestScore = score;
            bestKeepsLine = keeps;
        }
    }
    return best;
}

} // namespace HexMap
