#include "hexsteps.h"

#include <Qt>

#include <algorithm>

namespace HexMap {

QPoint keyStep(int key, QPoint current, const HexGrid &grid, int pageRows)
{
    if (grid.columns <= 0 || grid.rows <= 0)
        return {};
    QPoint step;
    switch (key) {
    case Qt::Key_Left: step = {-1, 0}; break;
    case Qt::Key_Right: step = {1, 0}; break;
    case Qt::Key_Up: step = {0, -1}; break;
    case Qt::Key_Down: step = {0, 1}; break;
    case Qt::Key_PageUp: step = {0, -pageRows}; break;
    case Qt::Key_PageDown: step = {0, pageRows}; break;
    case Qt::Key_Home:
    case Qt::Key_End: break;
    default: return {};
    }
    if (!grid.contains(current))
        return {1, 1};
    QPoint next = current + step;
    if (key == Qt::Key_Home)
        next.setX(1);
    else if (key == Qt::Key_End)
        next.setX(grid.columns);
    return {std::clamp(next.x(), 1, grid.columns), std::clamp(next.y(), 1, grid.rows)};
}

} // namespace HexMap
