// SPDX-License-Identifier: MIT
#include "nearesthex.h"

#include <QtMath>

#include <limits>

namespace HexMap {

QPoint nearestColumnRow(const HexLayout &layout, QPointF point)
{
    if (!layout.isValid() || !qIsFinite(point.x()) || !qIsFinite(point.y()))
        return QPoint(1, 1);
    // A first guess from the distances between neighbouring centres, then
    // the closest centre around it (the stagger shifts every other line by
    // half a step).
    const QPointF first = layout.toPixel(QPoint(1, 1));
    const double columnStep = layout.toPixel(QPoint(2, 1)).x() - first.x();
    const double rowStep = layout.toPixel(QPoint(1, 2)).y() - first.y();
    const int column = 1 + int(qRound64((point.x() - first.x()) / columnStep));
    const int row = 1 + int(qRound64((point.y() - first.y()) / rowStep));
    QPoint nearest(column, row);
    double best = std::numeric_limits<double>::infinity();
    for (int y = row - 2; y <= row + 2; ++y)
        for (int x = column - 2; x <= column + 2; ++x) {
            const QPointF centre = layout.toPixel(QPoint(x, y));
            const double distance = (centre.x() - point.x()) * (centre.x() - point.x())
                + (centre.y() - point.y()) * (centre.y() - point.y());
            if (distance < best) {
                best = distance;
                nearest = QPoint(x, y);
            }
        }
    return nearest;
}

} // namespace HexMap
