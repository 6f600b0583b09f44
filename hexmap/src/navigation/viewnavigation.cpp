// SPDX-License-Identifier: MIT
#include "hexmap/viewnavigation.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <Qt>

#include <algorithm>
#include <cmath>

namespace HexMap {

namespace {

// Turns keys into steps between hexes and into zoom commands. keyStep() tries the key as a screen
// direction first and lets neighbourToward() choose the neighbour, then tries Home, End and the
// page keys. It returns nullopt for a key it does not use, and a null point for a key it knows
// when there is no hex to go to. rowsPerPage() works out a page's length in rows from the view's
// height and the zoom.
QPointF unitVector(ScreenDirection direction)
{
    // Both parts of a diagonal are sqrt(0.5), which gives it length 1 like the straight
    // directions. Screen y grows downwards, so up is negative.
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

// Used only to settle ties: a step left or right should stay in its row, a step up or down in its
// column. Diagonals have no line to keep.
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
    // Scores are cosines from -1 to 1, so -2 lets the first neighbour in.
    qreal bestScore = -2;
    bool bestKeepsLine = false;
    for (int i = 0; i < 6; ++i) {
        const Hex next = hex + hexDirection(i);
        const QPointF step = layout.toPixel(next) - centre;
        const qreal length = std::hypot(step.x(), step.y());
        if (length <= 0)
            continue;
        // The cosine of the angle between the step and the wanted direction: for Right, a step of
        // (3, 4) scores 3 / 5 = 0.6.
        const qreal score = (step.x() * want.x() + step.y() * want.y()) / length;
        const QPoint nextColumnRow = layout.toColumnRow(next);
        const bool keeps = keepsLine(direction, columnRow, nextColumnRow);
        const qreal tolerance = 1e-6;
        // With regular hexes in straight rows, two neighbours lie 30 degrees either side of Up and
        // both score about 0.866. Rounding may set them slightly apart, so scores within the
        // tolerance count as equal and the neighbour in the same column wins.
        if (score > bestScore + tolerance
            || (std::abs(score - bestScore) <= tolerance && keeps && !bestKeepsLine)) {
            best = nextColumnRow;
            bestScore = score;
            bestKeepsLine = keeps;
        }
    }
    return best;
}

namespace {

bool screenDirection(int key, int modifiers, ScreenDirection *out)
{
    switch (key) {
    case Qt::Key_Up: *out = ScreenDirection::Up; return true;
    case Qt::Key_Down: *out = ScreenDirection::Down; return true;
    case Qt::Key_Left: *out = ScreenDirection::Left; return true;
    case Qt::Key_Right: *out = ScreenDirection::Right; return true;
    default: break;
    }
    // Digits count as directions only from the keypad; those of the number row have the same key
    // codes but lack this modifier.
    if (!(modifiers & Qt::KeypadModifier))
        return false;
    switch (key) {
    case Qt::Key_8: *out = ScreenDirection::Up; return true;
    case Qt::Key_2: *out = ScreenDirection::Down; return true;
    case Qt::Key_4: *out = ScreenDirection::Left; return true;
    case Qt::Key_6: *out = ScreenDirection::Right; return true;
    case Qt::Key_7: *out = ScreenDirection::UpLeft; return true;
    case Qt::Key_9: *out = ScreenDirection::UpRight; return true;
    case Qt::Key_1: *out = ScreenDirection::DownLeft; return true;
    case Qt::Key_3: *out = ScreenDirection::DownRight; return true;
    default: return false;
    }
}

} // namespace

std::optional<QPoint> keyStep(const HexLayout &layout, int columns, int rows, int key, int modifiers,
               QPoint current, QPoint start, int pageRows)
{
    const HexGrid grid{columns, rows, layout.orientation(), layout.stagger()};
    // This comes before the key is looked at, so on a map without hexes every key gives a null
    // point.
    if (columns <= 0 || rows <= 0)
        return QPoint();
    // (0, 0) is QPoint's null and no hex, as columns and rows count from 1. Without a current hex
    // the start is used, and without a start (1, 1).
    const QPoint from = current.isNull() ? (start.isNull() ? QPoint(1, 1) : start) : current;
    const bool ctrl = modifiers & Qt::ControlModifier;
    QPoint to;
    ScreenDirection way;
    if (screenDirection(key, modifiers, &way)) {
        // With no current hex, the first direction key selects the starting hex instead of
        // stepping away from it.
        to = current.isNull() ? from : neighbourToward(layout, from, way);
    } else {
        switch (key) {
        case Qt::Key_Home: to = ctrl ? QPoint(1, 1) : QPoint(1, from.y()); break;
        case Qt::Key_End: to = ctrl ? QPoint(columns, rows) : QPoint(columns, from.y()); break;
        // The row is clamped to the map: from row 3 of 8 with 10 rows a page, Page Up gives row 1
        // and Page Down row 8.
        case Qt::Key_PageUp: to = QPoint(from.x(), std::clamp(from.y() - pageRows, 1, rows)); break;
        case Qt::Key_PageDown: to = QPoint(from.x(), std::clamp(from.y() + pageRows, 1, rows)); break;
        default: return std::nullopt;
        }
    }
    // neighbourToward() does not know the map's size, so a step over the edge is caught here.
    return grid.contains(to) ? to : QPoint();
}

ZoomKey zoomKeyOf(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::ZoomIn))
        return ZoomKey::In;
    if (event->matches(QKeySequence::ZoomOut))
        return ZoomKey::Out;
    if (event->key() == Qt::Key_0 && (event->modifiers() & Qt::ControlModifier))
        return ZoomKey::Fit;
    return ZoomKey::None;
}

int rowsPerPage(const HexLayout &layout, qreal viewHeight, qreal zoom)
{
    const qreal rowPitch =
        std::abs(layout.toPixel(QPoint(1, 3)).y() - layout.toPixel(QPoint(1, 1)).y()) / 2;
    // One row less than fits, so that pages overlap, but at least 1. A view 600 high with a row
    // pitch of 30 at zoom 2 fits 600 / 60 = 10 rows and gives 9. The lower bound of 1e-9 prevents
    // a division by zero.
    return std::max(1, int(viewHeight / qMax<qreal>(1e-9, rowPitch * zoom)) - 1);
}

} // namespace HexMap
