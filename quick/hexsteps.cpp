/*
 * Turns a key press into the column/row it leads to, without touching any view state. Keys with a
 * screen direction are looked up first and passed to neighbourToward; the remaining ones are
 * computed on columns and rows directly. The result has three cases that callers must keep apart:
 * a hex to move to, QPoint() for a move that leads nowhere, and nullopt for a key not handled
 * here.
 */
#include "hexsteps.h"

#include <Qt>

#include <algorithm>

#include "hexnavigation.h"

namespace HexMap {

namespace {

// Leaves out unset when it returns false, so the caller may read it only after true.
bool screenDirection(int key, int modifiers, ScreenDirection *out)
{
    switch (key) {
    case Qt::Key_Up: *out = ScreenDirection::Up; return true;
    case Qt::Key_Down: *out = ScreenDirection::Down; return true;
    case Qt::Key_Left: *out = ScreenDirection::Left; return true;
    case Qt::Key_Right: *out = ScreenDirection::Right; return true;
    default: break;
    }
    // Digits above the letters lack the keypad flag and must not move the hex.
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
    // This has to come before the paging below: std::clamp is undefined when its upper bound,
    // rows, is less than 1.
    if (columns <= 0 || rows <= 0)
        return QPoint();
    const QPoint from = current.isNull() ? (start.isNull() ? QPoint(1, 1) : start) : current;
    const bool ctrl = modifiers & Qt::ControlModifier;
    QPoint to;
    ScreenDirection way;
    if (screenDirection(key, modifiers, &way)) {
        // With no current hex an arrow lands on the starting hex itself instead of stepping past
        // it.
        to = current.isNull() ? from : neighbourToward(layout, from, way);
    } else {
        switch (key) {
        case Qt::Key_Home: to = ctrl ? QPoint(1, 1) : QPoint(1, from.y()); break;
        case Qt::Key_End: to = ctrl ? QPoint(columns, rows) : QPoint(columns, from.y()); break;
        // Paging stops at the edge rows: from row 3 with pageRows 10, up gives row 1.
        case Qt::Key_PageUp: to = QPoint(from.x(), std::clamp(from.y() - pageRows, 1, rows)); break;
        case Qt::Key_PageDown: to = QPoint(from.x(), std::clamp(from.y() + pageRows, 1, rows)); break;
        default: return std::nullopt;
        }
    }
    return grid.contains(to) ? to : QPoint();
}

} // namespace HexMap
