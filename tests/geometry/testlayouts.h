// SPDX-License-Identifier: MIT
#pragma once

// Layouts the geometry tests run on, and brute-force answers computed from
// pixels only (centres and corners from HexLayout), never from the code's
// own neighbour steps or hit-test arithmetic.

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <cmath>
#include <deque>
#include <vector>

#include "hexmap/hexlayout.h"

namespace GeometryTest {

struct NamedLayout
{
    const char *name;
    HexMap::HexLayout layout;
};

// Both orientations and staggers, regular and stretched hexes, offset origins.
// Sizes and origins are multiples of 1/4, so that the lattices of test points
// below are exact in doubles and land on edges and corners.
inline QVector<NamedLayout> layouts()
{
    using namespace HexMap;
    return {
        {"classic30", HexLayout::classic(30)},
        {"classic10", HexLayout::classic(10)},
        {"flatOdd", HexLayout(Orientation::FlatTop, Stagger::StaggerOdd, QSizeF(16, 14))},
        {"flatEven", HexLayout(Orientation::FlatTop, Stagger::StaggerEven, QSizeF(16, 14))},
        {"flatOddStretched",
         HexLayout(Orientation::FlatTop, Stagger::StaggerOdd, QSizeF(20.5, 9.25), QPointF(7.5, -3.25))},
        {"flatEvenStretched",
         HexLayout(Orientation::FlatTop, Stagger::StaggerEven, QSizeF(12, 19.5), QPointF(-40, 11.75))},
        {"pointyOdd", HexLayout(Orientation::PointyTop, Stagger::StaggerOdd, QSizeF(14, 16))},
        {"pointyEven", HexLayout(Orientation::PointyTop, Stagger::StaggerEven, QSizeF(14, 16))},
        {"pointyOddStretched",
         HexLayout(Orientation::PointyTop, Stagger::StaggerOdd, QSizeF(9.25, 20.5), QPointF(3.5, 8.25))},
        {"pointyEvenStretched",
         HexLayout(Orientation::PointyTop, Stagger::StaggerEven, QSizeF(19.5, 12), QPointF(-5.75, -60))},
    };
}

struct GridShape
{
    int columns;
    int rows;
};

// Square-ish grids and the degenerate single lines.
inline QVector<GridShape> gridShapes()
{
    return {{7, 6}, {6, 7}, {1, 5}, {5, 1}, {1, 1}, {2, 2}};
}

// Whether the closed convex polygon, its corners clockwise on the screen
// (y down), holds the point: it is never on the left of an edge.
inline bool polygonHolds(const QPolygonF &polygon, const QPointF &point)
{
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF from = polygon.at(i);
        const QPointF to = polygon.at((i + 1) % polygon.size());
        const qreal cross = (to.x() - from.x()) * (point.y() - from.y())
                          - (to.y() - from.y()) * (point.x() - from.x());
        if (cross < 0)
            return false;
    }
    return true;
}

inline int orientationSign(const QPointF &a, const QPointF &b, const QPointF &c)
{
    const qreal cross = (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

inline bool onSegment(const QPointF &a, const QPointF &b, const QPointF &p)
{
    return std::min(a.x(), b.x()) <= p.x() && p.x() <= std::max(a.x(), b.x())
        && std::min(a.y(), b.y()) <= p.y() && p.y() <= std::max(a.y(), b.y());
}

// Closed segments meet (touching ends and collinear overlaps included).
inline bool segmentsMeet(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d)
{
    const int o1 = orientationSign(a, b, c), o2 = orientationSign(a, b, d);
    const int o3 = orientationSign(c, d, a), o4 = orientationSign(c, d, b);
    if (o1 != o2 && o3 != o4)
        return true;
    return (o1 == 0 && onSegment(a, b, c)) || (o2 == 0 && onSegment(a, b, d))
        || (o3 == 0 && onSegment(c, d, a)) || (o4 == 0 && onSegment(c, d, b));
}

// A closed hexagon and a closed axis-aligned rectangle (possibly a segment or
// a point) meet when a corner of one lies in the other or two edges meet.
inline bool polygonMeetsRect(const QPolygonF &polygon, const QRectF &rect)
{
    const QPointF r[4] = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
    for (const QPointF &corner : polygon)
        if (rect.left() <= corner.x() && corner.x() <= rect.right() && rect.top() <= corner.y()
            && corner.y() <= rect.bottom())
            return true;
    for (const QPointF &corner : r)
        if (polygonHolds(polygon, corner))
            return true;
    for (int i = 0; i < polygon.size(); ++i)
        for (int j = 0; j < 4; ++j)
            if (segmentsMeet(polygon.at(i), polygon.at((i + 1) % polygon.size()), r[j], r[(j + 1) % 4]))
                return true;
    return false;
}

// Hexes are neighbours when their centres are one hex across (twice the
// centre-to-side distance) apart, within 2%: the next nearest centres are
// about 1.7 times as far. Meant for regular or nearly regular hexes (the
// classic layout rounds its half-height), whose six neighbours all stand at
// that distance; stretched hexes have the same neighbours, so the tests of
// the algorithms need only these.
class PixelAdjacency
{
public:
    PixelAdjacency(const HexMap::HexLayout &layout, int columns, int rows)
        : m_layout(layout), m_columns(columns), m_rows(rows),
          m_across(2 * (layout.orientation() == HexMap::Orientation::FlatTop ? layout.size().height()
                                                                             : layout.size().width()))
    {
    }

    bool adjacent(QPoint a, QPoint b) const
    {
        const QPointF d = m_layout.toPixel(a) - m_layout.toPixel(b);
        return std::abs(std::hypot(d.x(), d.y()) - m_across) <= 0.02 * m_across;
    }

    QVector<QPoint> neighbours(QPoint columnRow) const
    {
        QVector<QPoint> found;
        for (int dc = -2; dc <= 2; ++dc)
            for (int dr = -2; dr <= 2; ++dr) {
                const QPoint other(columnRow.x() + dc, columnRow.y() + dr);
                if (other.x() >= 1 && other.x() <= m_columns && other.y() >= 1 && other.y() <= m_rows
                    && adjacent(columnRow, other))
                    found.append(other);
            }
        return found;
    }

    int index(QPoint columnRow) const { return (columnRow.y() - 1) * m_columns + columnRow.x() - 1; }
    QPoint at(int index) const { return QPoint(index % m_columns + 1, index / m_columns + 1); }
    int count() const { return m_columns * m_rows; }

    // Breadth-first steps from one hex to every hex of the grid (-1 where
    // unreachable), through hexes for which passable holds.
    template <typename Passable>
    std::vector<int> steps(QPoint from, Passable passable) const
    {
        std::vector<int> result(std::size_t(count()), -1);
        if (!passable(from))
            return result;
        std::deque<QPoint> queue{from};
        result[std::size_t(index(from))] = 0;
        while (!queue.empty()) {
            const QPoint hex = queue.front();
            queue.pop_front();
            for (const QPoint &next : neighbours(hex)) {
                int &slot = result[std::size_t(index(next))];
                if (slot < 0 && passable(next)) {
                    slot = result[std::size_t(index(hex))] + 1;
                    queue.push_back(next);
                }
            }
        }
        return result;
    }
    std::vector<int> steps(QPoint from) const
    {
        return steps(from, [](QPoint) { return true; });
    }

private:
    HexMap::HexLayout m_layout;
    int m_columns;
    int m_rows;
    qreal m_across;
};

} // namespace GeometryTest
