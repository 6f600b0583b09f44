// SPDX-License-Identifier: MIT
#include "textplacement.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

#include "hexmap/map.h"

namespace HexMap::Editor {

namespace {

// Answers the text tool's questions about layers, hits and strokes without changing the map. Both
// the preferred layer and the fallback search must pass this test of kind and lock; visibility is
// asked for only in the search, so a hidden preferred layer still qualifies. Strokes are thinned
// by a recursive split at the farthest point.
bool takesText(const Layer &layer)
{
    return layer.kind() == LayerKind::Text && !layer.isLocked();
}

qreal distanceToSegment(QPointF point, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const qreal lengthSquared = QPointF::dotProduct(ab, ab);
    if (lengthSquared <= 0)
        return QLineF(point, a).length();
    // Clamping holds the nearest point on the segment: from (0, 0) to (10, 0), the point (13, 4)
    // gives 1.3, cut to 1, and so a distance of 5 to the end.
    const qreal t = std::clamp(QPointF::dotProduct(point - a, ab) / lengthSquared, 0.0, 1.0);
    return QLineF(point, a + t * ab).length();
}

void keepCorners(const QPolygonF &stroke, int first, int last, qreal tolerance, QVector<bool> &kept)
{
    qreal farthest = -1;
    int corner = -1;
    for (int i = first + 1; i < last; ++i) {
        const qreal distance = distanceToSegment(stroke[i], stroke[first], stroke[last]);
        if (distance > farthest) {
            farthest = distance;
            corner = i;
        }
    }
    // No corner means no points lie between the ends. Otherwise a span within tolerance drops all
    // its inner points, and a wider one is split at its farthest.
    if (corner < 0 || farthest <= tolerance)
        return;
    kept[corner] = true;
    keepCorners(stroke, first, corner, tolerance, kept);
    keepCorners(stroke, corner, last, tolerance, kept);
}

} // namespace

int textLayerFor(const Map &map, int preferred)
{
    if (preferred >= 0 && preferred < map.layerCount() && takesText(map.layer(preferred)))
        return preferred;
    // Higher indexes lie on top, so the first match is the topmost.
    for (int index = map.layerCount() - 1; index >= 0; --index) {
        const Layer layer = map.layer(index);
        if (takesText(layer) && layer.isVisible())
            return index;
    }
    return -1;
}

ItemId textAt(const Map &map, QPointF point)
{
    for (const ItemReference &hit : map.itemsAt(point)) {
        if (map.itemType(hit.id) == ItemType::Text && !map.layer(hit.layer).isLocked())
            return hit.id;
    }
    return 0;
}

QPolygonF simplifiedStroke(const QPolygonF &stroke, qreal tolerance)
{
    if (stroke.size() < 3)
        return stroke;
    QVector<bool> kept(stroke.size(), false);
    // The ends stay whatever the tolerance: (0, 0), (5, 1), (10, 0) at tolerance 3 leaves just the
    // two ends.
    kept.first() = kept.last() = true;
    keepCorners(stroke, 0, int(stroke.size()) - 1, tolerance, kept);
    QPolygonF simple;
    for (int i = 0; i < stroke.size(); ++i)
        if (kept[i])
            simple << stroke[i];
    return simple;
}

qreal strokeLength(const QPolygonF &stroke)
{
    qreal length = 0;
    for (int i = 1; i < stroke.size(); ++i)
        length += QLineF(stroke[i - 1], stroke[i]).length();
    return length;
}

} // namespace HexMap::Editor
