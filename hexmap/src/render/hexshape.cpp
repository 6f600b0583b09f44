// SPDX-License-Identifier: MIT
#include "hexshape.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace HexMap {

namespace {

QPointF linear(const QTransform &transform, const QPointF &vector)
{
    return transform.map(vector) - transform.map(QPointF());
}

} // namespace

HexShape hexShapeOnDevice(const HexLayout &layout, const QTransform &toDevice)
{
    HexShape shape;
    const std::array<QPointF, 6> offsets = layout.cornerOffsets();
    for (int k = 0; k < 6; ++k)
        shape.corners[size_t(k)] = linear(toDevice, offsets[size_t(k)]);
    const QPointF origin = layout.toPixel(Hex());
    for (int i = 0; i < 6; ++i)
        shape.neighbours[size_t(i)] = linear(toDevice, layout.toPixel(hexDirection(i)) - origin);

    // The side facing a neighbour holds the two corners nearest the point
    // halfway to its centre.
    for (int i = 0; i < 6; ++i) {
        const QPointF middle = shape.neighbours[size_t(i)] / 2;
        std::array<int, 6> order = {0, 1, 2, 3, 4, 5};
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return QLineF(shape.corners[size_t(a)], middle).length()
                < QLineF(shape.corners[size_t(b)], middle).length();
        });
        shape.sideCorners[size_t(i)] = {std::min(order[0], order[1]), std::max(order[0], order[1])};
        if (shape.sideCorners[size_t(i)][0] == 0 && shape.sideCorners[size_t(i)][1] == 5)
            shape.sideCorners[size_t(i)] = {5, 0};
    }

    // Light falls from the upper left: an edge whose outward normal points
    // up or left (x + y < 0) is lit. The corners go round one way or the
    // other on the device (a mirroring transform turns them), and the
    // signed area says which way the outward normal lies.
    qreal area = 0;
    for (int k = 0; k < 6; ++k) {
        const QPointF a = shape.corners[size_t(k)];
        const QPointF b = shape.corners[size_t((k + 1) % 6)];
        area += a.x() * b.y() - b.x() * a.y();
    }
    std::array<bool, 6> lit{};
    for (int k = 0; k < 6; ++k) {
        const QPointF edge = shape.corners[size_t((k + 1) % 6)] - shape.corners[size_t(k)];
        // Clockwise on a y-down screen (positive area): outward is (dy, -dx).
        const QPointF normal = area > 0 ? QPointF(edge.y(), -edge.x()) : QPointF(-edge.y(), edge.x());
        lit[size_t(k)] = normal.x() + normal.y() < 0;
    }
    shape.bevelStart = 0;
    shape.bevelLight = 0;
    for (int k = 0; k < 6; ++k) {
        if (lit[size_t(k)] && !lit[size_t((k + 5) % 6)]) {
            shape.bevelStart = k;
            break;
        }
    }
    while (shape.bevelLight < 6 && lit[size_t((shape.bevelStart + shape.bevelLight) % 6)])
        ++shape.bevelLight;

    qreal longest = 0;
    for (const QPointF &corner : shape.corners)
        longest = std::max(longest, std::hypot(corner.x(), corner.y()));
    shape.innerRadius = longest;
    for (int k = 0; k < 6; ++k) {
        const QLineF edge(shape.corners[size_t(k)], shape.corners[size_t((k + 1) % 6)]);
        const qreal length = edge.length();
        if (length > 0) {
            const qreal cross = edge.p1().x() * edge.p2().y() - edge.p2().x() * edge.p1().y();
            shape.innerRadius = std::min(shape.innerRadius, std::abs(cross) / length);
        }
    }
    qreal left = 0, right = 0, top = 0, bottom = 0;
    for (const QPointF &corner : shape.corners) {
        left = std::min(left, corner.x());
        right = std::max(right, corner.x());
        top = std::min(top, corner.y());
        bottom = std::max(bottom, corner.y());
    }
    shape.across = std::min(right - left, bottom - top);
    return shape;
}

std::array<QPoint, 6> wholePixelCorners(const HexShape &shape, const QPointF &centre, QPoint &anchor)
{
    // wholePixel without a call into the maths library for each of the
    // seven points: every hex of a render asks.
    const auto nearest = [](double coordinate) {
        const double shifted = coordinate + 0.5;
        const int truncated = int(shifted);
        return truncated - int(shifted < truncated);
    };
    anchor = QPoint(nearest(centre.x()), nearest(centre.y()));
    std::array<QPoint, 6> corners;
    for (int k = 0; k < 6; ++k)
        corners[size_t(k)] = QPoint(nearest(centre.x() + shape.corners[size_t(k)].x()),
                                    nearest(centre.y() + shape.corners[size_t(k)].y()))
            - anchor;
    return corners;
}

} // namespace HexMap
