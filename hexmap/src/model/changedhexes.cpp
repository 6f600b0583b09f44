#include "changedhexes.h"

#include <QRect>

#include <algorithm>

namespace HexMap {

QRegion regionOfHexes(QVector<QPoint> hexes)
{
    if (hexes.size() == 1)
        return QRegion(hexes.first().x(), hexes.first().y(), 1, 1);
    // Rows of runs, sorted by row and then column: the banded form that
    // QRegion::setRects takes as it is (uniting rectangles one by one costs
    // far more for big fills).
    std::sort(hexes.begin(), hexes.end(), [](QPoint a, QPoint b) {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
    QVector<QRect> runs;
    for (const QPoint hex : qAsConst(hexes)) {
        if (!runs.isEmpty()) {
            QRect &last = runs.last();
            if (last.top() == hex.y() && last.right() >= hex.x() - 1) {
                last.setRight(qMax(last.right(), hex.x()));
                continue;
            }
        }
        runs.append(QRect(hex.x(), hex.y(), 1, 1));
    }
    QRegion region;
    region.setRects(runs.constData(), int(runs.size()));
    return region;
}

} // namespace HexMap
