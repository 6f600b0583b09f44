// SPDX-License-Identifier: MIT
// The hex algorithms against brute force that knows only pixels: hexes are
// neighbours when HexLayout puts their centres one hex across apart, and
// every expected answer is a breadth-first search, a Dijkstra or a direct
// definition over that adjacency, on grids of both orientations and both
// staggers, single lines of hexes included.

#include <QtTest>

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "geometry/hexrounding.h"
#include "hexmap/hexalgorithms.h"
#include "testlayouts.h"

using namespace HexMap;
using GeometryTest::PixelAdjacency;

// Checks neighbours, distance, range, ring, spiral, line, rotation, reflection, flood fill, path
// finding, reachability and field of view against slower reference answers. A _data slot supplies
// a HexLayout, often with a grid size; the test builds a HexGrid for the code under test and,
// where adjacency matters, a PixelAdjacency for the reference. The references work on 1-based
// column/row points and the algorithms on axial Hex values, so results pass through toHex and
// toColumnRow before they are compared. Field of view is judged through line(), and some checks
// use distance(), so a fault in either of those shows up in several tests. Random trials use fixed
// seeds.
Q_DECLARE_METATYPE(HexMap::HexLayout)

namespace {

// Takes orientation and stagger from the layout, so that the grid and the layout agree on which
// axial hex lies at a given column and row.
HexGrid gridOf(const HexLayout &layout, int columns, int rows)
{
    return {columns, rows, layout.orientation(), layout.stagger()};
}

// Every orientation and stagger, each on a block and on single lines.
void addGridColumns()
{
    // Tests fetch these columns by name, so a rename here has to be made in each test that uses
    // this table.
    QTest::addColumn<HexLayout>("layout");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    const struct { const char *name; Orientation orientation; Stagger stagger; } kinds[] = {
        {"flatOdd", Orientation::FlatTop, Stagger::StaggerOdd},
        {"flatEven", Orientation::FlatTop, Stagger::StaggerEven},
        {"pointyOdd", Orientation::PointyTop, Stagger::StaggerOdd},
        {"pointyEven", Orientation::PointyTop, Stagger::StaggerEven},
    };
    // The 1x6 and 6x1 shapes are lines one hex wide, where most neighbours fall off the grid. Four
    // kinds times four shapes give 16 rows, and the classic layout adds one more.
    const GeometryTest::GridShape shapes[] = {{7, 6}, {6, 7}, {1, 6}, {6, 1}};
    for (const auto &kind : kinds)
        for (const auto &shape : shapes)
            QTest::addRow("%s %dx%d", kind.name, shape.columns, shape.rows)
                << HexLayout::regular(kind.orientation, kind.stagger, 10) << shape.columns << shape.rows;
    QTest::newRow("classic30 7x6") << HexLayout::classic(30) << 7 << 6;
}

// Four rows, for tests on the open plane that choose their own extent or need no grid at all.
void addOrientationColumns()
{
    QTest::addColumn<HexLayout>("layout");
    for (Orientation orientation : {Orientation::FlatTop, Orientation::PointyTop})
        for (Stagger stagger : {Stagger::StaggerOdd, Stagger::StaggerEven})
            QTest::addRow("%s %s", orientation == Orientation::FlatTop ? "flat" : "pointy",
                          stagger == Stagger::StaggerOdd ? "odd" : "even")
                << HexLayout::regular(orientation, stagger, 10);
}

// Lists the points row by row from (1, 1), the same order as PixelAdjacency::index. Sorting by q
// and r generally gives a different order, so expected lists built from this one go through
// sortedByQR.
QVector<QPoint> allColumnRows(int columns, int rows)
{
    QVector<QPoint> all;
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column)
            all.append(QPoint(column, row));
    return all;
}

// Orders by q first and by r among equal q. The range and fieldOfView tests compare whole lists in
// this order, so the order of those results is tested too.
bool qrLess(Hex a, Hex b)
{
    return a.q != b.q ? a.q < b.q : a.r < b.r;
}

// Takes its argument by value and sorts that copy; the caller's list keeps its order.
QVector<Hex> sortedByQR(QVector<Hex> hexes)
{
    std::sort(hexes.begin(), hexes.end(), qrLess);
    return hexes;
}

QString describe(const QVector<Hex> &hexes)
{
    QStringList parts;
    for (const Hex &hex : hexes)
        parts << QStringLiteral("(%1,%2)").arg(hex.q).arg(hex.r);
    return parts.join(u' ');
}

// Cheapest costs from one hex to every hex of the grid over pixel
// adjacency, by a plain quadratic Dijkstra.
std::vector<double> dijkstra(const PixelAdjacency &adjacency, const HexLayout &layout, QPoint from,
                             const StepCost &stepCost)
{
    // Infinity means not reached. A hex that no passable route leads to still has it at the end.
    const double infinity = std::numeric_limits<double>::infinity();
    std::vector<double> cost(std::size_t(adjacency.count()), infinity);
    std::vector<bool> done(std::size_t(adjacency.count()), false);
    cost[std::size_t(adjacency.index(from))] = 0;
    // Each pass settles the cheapest reached hex that is not yet done, then relaxes the steps out
    // of it. The scan over the whole grid replaces a priority queue.
    for (;;) {
        int best = -1;
        for (int i = 0; i < adjacency.count(); ++i)
            if (!done[std::size_t(i)] && cost[std::size_t(i)] < infinity
                && (best < 0 || cost[std::size_t(i)] < cost[std::size_t(best)]))
                best = i;
        // No reached hex is left to settle, so the remaining costs are final.
        if (best < 0)
            return cost;
        done[std::size_t(best)] = true;
        const QPoint hex = adjacency.at(best);
        for (const QPoint &next : adjacency.neighbours(hex)) {
            const double step = stepCost(layout.toHex(hex), layout.toHex(next));
            // Written as !(step >= 0) so that NaN is skipped along with negative costs; step < 0
            // would let NaN through.
            if (!(step >= 0) || step == infinity)
                continue;
            // Neighbours already done need no check: steps are not negative, so a route through
            // the hex settled now cannot undercut them.
            double &slot = cost[std::size_t(adjacency.index(next))];
            slot = std::min(slot, cost[std::size_t(best)] + step);
        }
    }
}

// Cheapest costs from one hex to every hex of the grid over pixel
// adjacency by Bellman-Ford: every step relaxed until none lowers a cost.
std::vector<double> bellmanFord(const PixelAdjacency &adjacency, const HexLayout &layout,
                                QPoint from, const StepCost &stepCost)
{
    const double infinity = std::numeric_limits<double>::infinity();
    std::vector<double> cost(std::size_t(adjacency.count()), infinity);
    cost[std::size_t(adjacency.index(from))] = 0;
    // Passes over the whole grid repeat until one changes nothing. That ends because no accepted
    // step is negative, so going round a loop cannot lower a cost.
    for (bool lowered = true; lowered;) {
        lowered = false;
        for (int i = 0; i < adjacency.count(); ++i) {
            const QPoint hex = adjacency.at(i);
            // Nothing is known yet about reaching this hex; a later pass takes it up if its cost
            // becomes finite.
            if (cost[std::size_t(i)] == infinity)
                continue;
            for (const QPoint &next : adjacency.neighbours(hex)) {
                const double step = stepCost(layout.toHex(hex), layout.toHex(next));
                if (!(step >= 0) || step == infinity)
                    continue;
                double &slot = cost[std::size_t(adjacency.index(next))];
                // The comparison has to be strict. With <=, two hexes joined by free steps would
                // count as lowered in each pass and the loop would not end.
                if (cost[std::size_t(i)] + step < slot) {
                    slot = cost[std::size_t(i)] + step;
                    lowered = true;
                }
            }
        }
    }
    return cost;
}

// With y pointing down, a positive angle turns clockwise on the screen. One sixth takes a point 1
// to the right of the centre to (0.5, 0.866), which is to the right and below.
QPointF rotatedClockwise(const QPointF &point, const QPointF &centre, int sixths)
{
    const qreal angle = sixths * M_PI / 3;
    const QPointF d = point - centre;
    return centre + QPointF(d.x() * std::cos(angle) - d.y() * std::sin(angle),
                            d.x() * std::sin(angle) + d.y() * std::cos(angle));
}

// polygonHolds with room for rounding: the regular layouts' half-heights
// are irrational, so a point on a side may come out a hair outside.
bool holdsNearly(const QPolygonF &polygon, const QPointF &point)
{
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF from = polygon.at(i);
        const QPointF to = polygon.at((i + 1) % polygon.size());
        const qreal cross = (to.x() - from.x()) * (point.y() - from.y())
                          - (to.y() - from.y()) * (point.x() - from.x());
        // The cross product is the distance from the side times the side's length, so the
        // tolerance is not a plain distance. Corners must run clockwise on the screen, or inner
        // points would come out negative.
        if (cross < -1e-7)
            return false;
    }
    return true;
}

// The allowance covers rounding only; it is tiny beside the spacing of centres in these layouts,
// so two different hexes cannot pass as the same.
bool near(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y()) < 1e-6;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot it is named after. Most of those just call one of the two shared tables above.
class TestHexAlgorithms : public QObject
{
    Q_OBJECT

private slots:
    void neighboursMatchPixelAdjacency_data() { addGridColumns(); }
    void neighboursMatchPixelAdjacency();
    void distanceMatchesBreadthFirst_data() { addGridColumns(); }
    void distanceMatchesBreadthFirst();
    void rangeMatchesBreadthFirst_data() { addGridColumns(); }
    void rangeMatchesBreadthFirst();
    void unboundedRangeRingAndSpiral_data() { addOrientationColumns(); }
    void unboundedRangeRingAndSpiral();
    void linesFollowTheSegment_data() { addOrientationColumns(); }
    void linesFollowTheSegment();
    void linesAlongSidesKeepToOneSide();
    void halvesRoundUp_data();
    void halvesRoundUp();
    void pointsOnASideTakeOneHex_data();
    void pointsOnASideTakeOneHex();
    void rotationTurnsThePicture_data() { addOrientationColumns(); }
    void rotationTurnsThePicture();
    void reflectionMirrorsThePicture_data() { addOrientationColumns(); }
    void reflectionMirrorsThePicture();
    void floodFillMatchesBreadthFirst_data() { addGridColumns(); }
    void floodFillMatchesBreadthFirst();
    void findPathMatchesDijkstra_data() { addGridColumns(); }
    void findPathMatchesDijkstra();
    void findPathEdgeCases();
    void reachableMatchesBellmanFord_data() { addGridColumns(); }
    void reachableMatchesBellmanFord();
    void reachableEdgeCases();
    void fieldOfViewMatchesDefinition_data() { addGridColumns(); }
    void fieldOfViewMatchesDefinition();
    void fieldOfViewBehindAWall();
    void fieldOfViewMatchesLinesFarOut_data();
    void fieldOfViewMatchesLinesFarOut();
};

void TestHexAlgorithms::neighboursMatchPixelAdjacency()
{
    QFETCH(HexLayout, layout);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const HexGrid grid = gridOf(layout, columns, rows);
    const PixelAdjacency adjacency(layout, columns, rows);
    for (const QPoint &columnRow : allColumnRows(columns, rows)) {
        const Hex hex = layout.toHex(columnRow);
        // Compared as sets, because the order in which neighbours() lists the hexes is not under
        // test here.
        QSet<QPoint> expected;
        for (const QPoint &other : adjacency.neighbours(columnRow))
            expected.insert(other);
        QSet<QPoint> got;
        for (const Hex &next : neighbours(hex, grid))
            got.insert(layout.toColumnRow(next));
        QCOMPARE(got, expected);
        // Unbounded: all six one hex across away, all different.
        QSet<Hex> six;
        // Some of these hexes lie off the grid, at column 0 for example. adjacent() measures
        // centres without a bounds check, so it can still judge them.
        for (const Hex &next : neighbours(hex)) {
            QVERIFY(adjacency.adjacent(layout.toColumnRow(next), columnRow));
            six.insert(next);
        }
        // A repeated neighbour would pass the adjacency check but leave the set with fewer than
        // six.
        QCOMPARE(six.size(), 6);
    }
}

void TestHexAlgorithms::distanceMatchesBreadthFirst()
{
    QFETCH(HexLayout, layout);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const PixelAdjacency adjacency(layout, columns, rows);
    const QVector<QPoint> all = allColumnRows(columns, rows);
    for (const QPoint &from : all) {
        // The search stays on the grid while distance() knows no grid. The two can be compared
        // because, on these full rectangles and single lines, some shortest route stays inside.
        const std::vector<int> steps = adjacency.steps(from);
        for (const QPoint &to : all)
            QCOMPARE(distance(layout.toHex(from), layout.toHex(to)),
                     steps[std::size_t(adjacency.index(to))]);
    }
    // Far apart near the int limits: saturated, not overflowed.
    const int most = std::numeric_limits<int>::max();
    // The q values differ by twice the int maximum, which an int cannot hold.
    QCOMPARE(distance(Hex(most, 0), Hex(-most, 0)), most);
    // The true distance is exactly the int maximum, but the absolute differences in q, r and s add
    // up to twice that. Halving their sum in int arithmetic would overflow.
    QCOMPARE(distance(Hex(0, most), Hex(0, 0)), most);
}

void TestHexAlgorithms::rangeMatchesBreadthFirst()
{
    QFETCH(HexLayout, layout);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const HexGrid grid = gridOf(layout, columns, rows);
    const PixelAdjacency adjacency(layout, columns, rows);
    const QVector<QPoint> all = allColumnRows(columns, rows);
    for (const QPoint &from : all) {
        const std::vector<int> steps = adjacency.steps(from);
        // 0 gives the centre alone, and 100 is far beyond these grids, so the result must be
        // clipped to the whole grid.
        for (int n : {0, 1, 2, 4, 100}) {
            QVector<Hex> expected;
            for (const QPoint &to : all)
                if (steps[std::size_t(adjacency.index(to))] <= n)
                    expected.append(layout.toHex(to));
            // The expected list is sorted and the result is not, so range() itself has to return
            // its hexes by q, then r.
            QCOMPARE(range(layout.toHex(from), n, grid), sortedByQR(expected));
        }
    }
    // A centre off the grid reaches in as far as n allows.
    const Hex outside = layout.toHex(QPoint(-2, -1));
    QVector<Hex> expected;
    // The breadth-first search cannot start off the grid, since index() would give no valid slot.
    // distance() supplies the expected hexes instead.
    for (const QPoint &to : all)
        if (distance(outside, layout.toHex(to)) <= 5)
            expected.append(layout.toHex(to));
    QCOMPARE(range(outside, 5, grid), sortedByQR(expected));
    // A negative radius yields nothing, not even the centre.
    QVERIFY(range(layout.toHex(QPoint(1, 1)), -1, grid).isEmpty());
}

// On the open plane: around a centre the hexes k pixel steps away form the
// ring, nearer ones the spiral and range. A grid large enough to hold them
// stands in for the plane.
void TestHexAlgorithms::unboundedRangeRingAndSpiral()
{
    QFETCH(HexLayout, layout);
    // The middle (9, 9) has eight columns and rows on each side, which is room enough for the
    // largest radius, 6.
    const int side = 17;
    const PixelAdjacency adjacency(layout, side, side);
    const QPoint middle(9, 9);
    const Hex centre = layout.toHex(middle);
    const std::vector<int> steps = adjacency.steps(middle);
    QVector<Hex> spiralSoFar;
    for (int k = 0; k <= 6; ++k) {
        QVector<Hex> expectedRing, expectedRange;
        for (const QPoint &to : allColumnRows(side, side)) {
            const int s = steps[std::size_t(adjacency.index(to))];
            if (s == k)
                expectedRing.append(layout.toHex(to));
            // The hexes of step k also belong to the range, so this is a second test and not an
            // else.
            if (s <= k)
                expectedRange.append(layout.toHex(to));
        }
        const QVector<Hex> got = ring(centre, k);
        QCOMPARE(sortedByQR(got), sortedByQR(expectedRing));
        // Checks the count as well as the content: ring 3 must have 18 hexes, and ring 0 is the
        // centre alone.
        QCOMPARE(got.size(), k == 0 ? 1 : 6 * k);
        QCOMPARE(range(centre, k), sortedByQR(expectedRange));
        // A spiral has to equal the rings 0 to k joined in order. For k = 2 that is 1 + 6 + 12 =
        // 19 hexes.
        spiralSoFar += got;
        QCOMPARE(spiral(centre, k), spiralSoFar);
        // Ring 0 is a single hex, which has no direction to walk in and is not its own neighbour.
        if (k == 0)
            continue;
        // Starts k steps in direction 4, walks round clockwise on the screen
        // (y down), each hex a neighbour of the one before, the last of the
        // first.
        QCOMPARE(got.first(), centre + hexDirection(4) * k);
        const QPointF c = layout.toPixel(centre);
        // The modulo pairs the last hex with the first, so the check also covers the step that
        // closes the ring.
        for (int i = 0; i < got.size(); ++i) {
            const Hex a = got.at(i), b = got.at((i + 1) % got.size());
            QVERIFY(adjacency.adjacent(layout.toColumnRow(a), layout.toColumnRow(b)));
            // Positions are taken relative to the centre. With y down, a positive cross product
            // means that b lies clockwise from a.
            const QPointF pa = layout.toPixel(a) - c, pb = layout.toPixel(b) - c;
            QVERIFY2(pa.x() * pb.y() - pa.y() * pb.x() > 0, "ring runs anticlockwise");
        }
    }
    // Negative radii give empty lists, unlike radius 0, which gives the centre.
    QVERIFY(ring(centre, -1).isEmpty());
    QVERIFY(spiral(centre, -1).isEmpty());
    QVERIFY(range(centre, -1).isEmpty());
}

// Sample i of line(a, b) is a hex whose hexagon holds the point of the
// segment between the centres at i / distance (inside one hexagon only that
// one can hold it; on a side or corner it is one of those there). Every hex neighbours the one before, and the
// line back is the same hexes backwards.
void TestHexAlgorithms::linesFollowTheSegment()
{
    QFETCH(HexLayout, layout);
    const int side = 21;
    const PixelAdjacency adjacency(layout, side, side);
    // The fixed seed repeats the same trials from run to run, so a failure can be reproduced.
    QRandomGenerator random(7);
    int onOutline = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const QPoint from(1 + int(random.bounded(side)), 1 + int(random.bounded(side)));
        const QPoint to(1 + int(random.bounded(side)), 1 + int(random.bounded(side)));
        const Hex a = layout.toHex(from), b = layout.toHex(to);
        const QVector<Hex> got = line(a, b);
        const int n = distance(a, b);
        // Both ends are included: a distance of n makes n + 1 hexes, and a line from a hex to
        // itself has one.
        QCOMPARE(got.size(), n + 1);
        QCOMPARE(got.first(), a);
        QCOMPARE(got.last(), b);
        for (int i = 1; i <= n; ++i)
            QVERIFY(adjacency.adjacent(layout.toColumnRow(got.at(i - 1)), layout.toColumnRow(got.at(i))));
        for (int i = 0; i <= n; ++i) {
            // Equal ends give n = 0, and i / n would be 0 / 0; the centre is used directly
            // instead.
            const QPointF point = n == 0 ? layout.toPixel(a)
                                         : layout.toPixel(a) + (layout.toPixel(b) - layout.toPixel(a)) * (qreal(i) / n);
            QVERIFY2(holdsNearly(layout.corners(got.at(i)), point),
                     qPrintable(QStringLiteral("sample %1 of %2").arg(i).arg(describe(got))));
            int holders = 0;
            // Counts how many of the seven hexagons, the chosen one and those around it, hold the
            // sample: one when it is well inside, two on a side, three at a corner.
            for (const Hex &around : spiral(got.at(i), 1))
                holders += holdsNearly(layout.corners(around), point);
            onOutline += holders > 1;
        }
        // Ties on a side must be settled the same way from both ends, or the reversed line would
        // differ there.
        QVector<Hex> back = line(b, a);
        std::reverse(back.begin(), back.end());
        QCOMPARE(back, got);
        QCOMPARE(line(a, b), got);
    }
    // The trials met lines through sides and corners.
    QVERIFY(onOutline > 0);
}

// A line along sides (two directions summed) passes between two hexes at
// every second sample; the nudge sends all of them to the same side, and
// which one is fixed.
void TestHexAlgorithms::linesAlongSidesKeepToOneSide()
{
    // The middle sample falls at q = 0.5, r = 0.5, halfway between (0, 1) and (1, 0). The expected
    // list pins the choice to (0, 1).
    QCOMPARE(line(Hex(0, 0), Hex(1, 1)), (QVector<Hex>{{0, 0}, {0, 1}, {1, 1}}));
    for (int i = 0; i < 6; ++i) {
        // For i = 5 this asks for hexDirection(6), so the function has to wrap round to direction
        // 0.
        const Hex left = hexDirection(i), right = hexDirection(i + 1);
        const Hex step = left + right;
        for (int k = 1; k <= 5; ++k) {
            const Hex a(3, -4);
            const QVector<Hex> got = line(a, a + step * k);
            // Each combined step covers a distance of 2, so k steps give 2k + 1 hexes: 7 for k =
            // 3.
            QCOMPARE(got.size(), 2 * k + 1);
            bool wentLeft = false, wentRight = false;
            for (int j = 0; j < k; ++j) {
                // Even samples fall exactly on hex centres, so there is nothing to choose there.
                QCOMPARE(got.at(2 * j), a + step * j);
                const Hex between = got.at(2 * j + 1);
                // The conditional below picks which flag to set, so after the loop the two flags
                // tell which sides were used.
                QVERIFY(between == a + step * j + left || between == a + step * j + right);
                (between == a + step * j + left ? wentLeft : wentRight) = true;
            }
            // Exactly one flag may be set. Both set would mean a line that zigzags between the two
            // sides.
            QVERIFY(wentLeft != wentRight);
        }
    }
}

void TestHexAlgorithms::halvesRoundUp_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    // Negative halves tell this rule from std::round, which goes away from zero and would give -2
    // here.
    QTest::newRow("-1.5") << -1.5 << -1.0;
    QTest::newRow("-0.5") << -0.5 << 0.0;
    QTest::newRow("0.5") << 0.5 << 1.0;
    QTest::newRow("2.5") << 2.5 << 3.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    // nextafter gives the closest double on either side of the tie, so the switch from -1 to 0 is
    // checked as tightly as doubles allow.
    QTest::newRow("below -0.5") << std::nextafter(-0.5, -1.0) << -1.0;
    QTest::newRow("above -0.5") << std::nextafter(-0.5, 0.0) << 0.0;
    QTest::newRow("below 1.5") << std::nextafter(1.5, 0.0) << 1.0;
    // The sum with a half rounds to 1 before the floor is taken.
    QTest::newRow("largest below 0.5") << std::nextafter(0.5, 0.0) << 1.0;
    // A large value that still holds its half exactly, so the tie must go up here as well.
    QTest::newRow("-1e9 - 0.5") << -1e9 - 0.5 << -1e9;
}

void TestHexAlgorithms::halvesRoundUp()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    // QCOMPARE on doubles allows a relative difference of about one in 10^12. Even at -1e9 that is
    // 0.001, so a result off by one still fails.
    QCOMPARE(roundHalfUp(value), rounded);
}

void TestHexAlgorithms::pointsOnASideTakeOneHex_data()
{
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("r");
    QTest::addColumn<Hex>("hex");
    // The middle of each side of hex (0, 0): halves go up in q, r and s alike,
    // so the side goes to the neighbour towards larger q, or larger r, and
    // otherwise stays with (0, 0). (Rounding halves away from zero would give
    // (-1, 0), (0, -1) and (-1, 1) their sides instead.)
    QTest::newRow("towards (1, 0)") << 0.5 << 0.0 << Hex(1, 0);
    // Here q, r and s are -0.5, 0 and 0.5 and round to 0, 0 and 1. They no longer add up to 0, and
    // the expected hex keeps q and r and lets s give way.
    QTest::newRow("towards (-1, 0)") << -0.5 << 0.0 << Hex(0, 0);
    QTest::newRow("towards (0, 1)") << 0.0 << 0.5 << Hex(0, 1);
    QTest::newRow("towards (0, -1)") << 0.0 << -0.5 << Hex(0, 0);
    // The parts 0.5, -0.5 and 0 round to 1, 0 and 0. s was exact, so r gives way and becomes -1.
    QTest::newRow("towards (1, -1)") << 0.5 << -0.5 << Hex(1, -1);
    QTest::newRow("towards (-1, 1)") << -0.5 << 0.5 << Hex(0, 0);
    // The same far from the origin, where the sum is large.
    QTest::newRow("(-7, 4) towards (-8, 4)") << -7.5 << 4.0 << Hex(-7, 4);
    // s is 2.5 and rounds to 3, so -7, 5 and 3 add up to 1; keeping q and r gives (-7, 5).
    QTest::newRow("(-7, 4) towards (-7, 5)") << -7.0 << 4.5 << Hex(-7, 5);
    // Off the sides the nearest hex wins whatever the rule.
    QTest::newRow("just short of (-1, 0)") << -0.49 << 0.0 << Hex(0, 0);
    // -0.51, 0 and 0.51 round to -1, 0 and 1, which already add up to 0.
    QTest::newRow("just into (-1, 0)") << -0.51 << 0.0 << Hex(-1, 0);
    QTest::newRow("inside (2, -3)") << 2.2 << -2.9 << Hex(2, -3);
}

void TestHexAlgorithms::pointsOnASideTakeOneHex()
{
    QFETCH(double, q);
    QFETCH(double, r);
    QFETCH(Hex, hex);
    // The third cube coordinate is derived from the other two, since q + r + s must be 0.
    QCOMPARE(roundCube(q, r, -q - r), hex);
}

void TestHexAlgorithms::rotationTurnsThePicture()
{
    QFETCH(HexLayout, layout);
    QRandomGenerator random(11);
    for (int trial = 0; trial < 300; ++trial) {
        // Coordinates run from -10 to 10, and those of the centre below from -5 to 5, so most
        // turns are about a hex other than the origin.
        const Hex hex(int(random.bounded(21)) - 10, int(random.bounded(21)) - 10);
        const Hex other(int(random.bounded(21)) - 10, int(random.bounded(21)) - 10);
        const Hex centre(int(random.bounded(11)) - 5, int(random.bounded(11)) - 5);
        // Goes past a full turn both ways, so counts outside 0 to 5 must wrap: -7 has to act like
        // -1.
        for (int sixths = -7; sixths <= 7; ++sixths) {
            const Hex turned = rotate(hex, centre, sixths);
            QVERIFY(near(layout.toPixel(turned),
                         rotatedClockwise(layout.toPixel(hex), layout.toPixel(centre), sixths)));
            // A turn keeps the distance to the centre, and the next check extends that to any pair
            // of hexes turned together.
            QCOMPARE(distance(turned, centre), distance(hex, centre));
            QCOMPARE(distance(turned, rotate(other, centre, sixths)), distance(hex, other));
            // Turning back by the same count must restore the hex exactly, since axial coordinates
            // are integers.
            QCOMPARE(rotate(turned, centre, -sixths), hex);
        }
        QCOMPARE(rotate(hex, centre, 6), hex);
        QCOMPARE(rotate(hex, centre, 0), hex);
    }
    // One sixth turns direction i into i + 1.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(rotate(hexDirection(i), Hex(), 1), hexDirection(i + 1));
}

void TestHexAlgorithms::reflectionMirrorsThePicture()
{
    QFETCH(HexLayout, layout);
    // The mirror through the corners named for each axis: a corner offset
    // of HexLayout (clockwise from the top left for flat tops, from the top
    // for pointy tops) gives its direction.
    const std::array<QPointF, 6> corner = layout.cornerOffsets();
    const bool flat = layout.orientation() == Orientation::FlatTop;
    // A mirror is a line through the centre, so the opposite corner would serve as well. The
    // indexes differ between the orientations because corner 0 is the top left for flat tops and
    // the top for pointy ones.
    const std::map<HexAxis, QPointF> mirror = {
        {HexAxis::Q, flat ? corner[2] : corner[1]},
        {HexAxis::R, flat ? corner[1] : corner[0]},
        {HexAxis::S, flat ? corner[0] : corner[5]},
    };
    QRandomGenerator random(13);
    for (int trial = 0; trial < 300; ++trial) {
        const Hex hex(int(random.bounded(21)) - 10, int(random.bounded(21)) - 10);
        const Hex other(int(random.bounded(21)) - 10, int(random.bounded(21)) - 10);
        const Hex centre(int(random.bounded(11)) - 5, int(random.bounded(11)) - 5);
        for (const auto &[axis, direction] : mirror) {
            const Hex mirrored = reflect(hex, centre, axis);
            const QPointF c = layout.toPixel(centre);
            const QPointF d = layout.toPixel(hex) - c;
            // Corner offsets are not unit vectors; without this division the projection below
            // would be scaled wrongly.
            const qreal length = std::hypot(direction.x(), direction.y());
            const QPointF u = direction / length;
            const qreal along = d.x() * u.x() + d.y() * u.y();
            // Keeps the part of d along the mirror and negates the part across it. With u = (1, 0)
            // and d = (3, 2), along is 3 and the image is (6 - 3, 0 - 2) = (3, -2).
            QVERIFY(near(layout.toPixel(mirrored), c + 2 * along * u - d));
            // Reflecting twice about the same axis must restore the hex.
            QCOMPARE(reflect(mirrored, centre, axis), hex);
            QCOMPARE(distance(mirrored, reflect(other, centre, axis)), distance(hex, other));
        }
    }
}

void TestHexAlgorithms::floodFillMatchesBreadthFirst()
{
    QFETCH(HexLayout, layout);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const HexGrid grid = gridOf(layout, columns, rows);
    const PixelAdjacency adjacency(layout, columns, rows);
    // The seed depends on the shape, so grids of different sizes get different walls.
    QRandomGenerator random(columns * 31 + rows);
    for (int trial = 0; trial < 20; ++trial) {
        QSet<Hex> walls;
        for (const QPoint &columnRow : allColumnRows(columns, rows))
            if (random.bounded(100) < 30)
                walls.insert(layout.toHex(columnRow));
        // The start may itself be a wall. The reference then reaches nothing, and floodFill has to
        // return an empty list.
        const QPoint start(1 + int(random.bounded(columns)), 1 + int(random.bounded(rows)));
        QHash<Hex, int> asked;
        const auto passable = [&](Hex hex) {
            // Counts the questions per hex, so that repeated or off-grid questions can be caught
            // below.
            ++asked[hex];
            return !walls.contains(hex);
        };
        const QVector<Hex> got = floodFill(grid, layout.toHex(start), passable);
        const std::vector<int> steps =
            adjacency.steps(start, [&](QPoint p) { return !walls.contains(layout.toHex(p)); });
        QSet<Hex> expected;
        for (const QPoint &columnRow : allColumnRows(columns, rows))
            if (steps[std::size_t(adjacency.index(columnRow))] >= 0)
                expected.insert(layout.toHex(columnRow));
        QCOMPARE(QSet<Hex>(got.begin(), got.end()), expected);
        // The set above hides duplicates; comparing the sizes exposes them.
        QCOMPARE(got.size(), expected.size());
        // Breadth-first: never nearer than a hex before it.
        for (int i = 1; i < got.size(); ++i)
            QVERIFY(steps[std::size_t(adjacency.index(layout.toColumnRow(got.at(i - 1))))]
                    <= steps[std::size_t(adjacency.index(layout.toColumnRow(got.at(i))))]);
        for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
            // The predicate is asked at most once for a hex and only about hexes on the grid, so a
            // caller may pass one that is costly or undefined elsewhere.
            QCOMPARE(it.value(), 1);
            QVERIFY(grid.contains(it.key()));
        }
    }
    // A start at column 0 lies off the grid and fills nothing, however permissive the predicate.
    QVERIFY(floodFill(grid, layout.toHex(QPoint(0, 1)), [](Hex) { return true; }).isEmpty());
    // The start has to satisfy the predicate too.
    QVERIFY(floodFill(grid, layout.toHex(QPoint(1, 1)), [](Hex) { return false; }).isEmpty());
    QCOMPARE(floodFill(grid, layout.toHex(QPoint(1, 1)), [](Hex) { return true; }).size(),
             columns * rows);
}

void TestHexAlgorithms::findPathMatchesDijkstra()
{
    QFETCH(HexLayout, layout);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const HexGrid grid = gridOf(layout, columns, rows);
    const PixelAdjacency adjacency(layout, columns, rows);
    const QVector<QPoint> all = allColumnRows(columns, rows);
    QRandomGenerator random(columns * 17 + rows);
    int found = 0, missing = 0;
    for (int trial = 0; trial < 12; ++trial) {
        // Whole-number costs keep every sum exact. Entering a hex costs its
        // weight plus its climb from the hex left; some hexes cannot be
        // entered (a negative or an infinite cost).
        QHash<Hex, double> weight, height;
        for (const QPoint &columnRow : all) {
            const Hex hex = layout.toHex(columnRow);
            const int roll = int(random.bounded(100));
            // Of 100 rolls, 12 give a negative weight and 6 an infinite one; the rest give whole
            // numbers from 1 to 9.
            weight[hex] = roll < 12 ? -1.0
                        : roll < 18 ? std::numeric_limits<double>::infinity()
                                    : double(1 + random.bounded(9));
            height[hex] = double(random.bounded(4));
        }
        const StepCost cost = [&](Hex from, Hex to) {
            const double w = weight.value(to);
            // Impassable weights are returned before the climb is added; otherwise -1 plus a climb
            // of 2 would become a passable cost of 1. Only climbing costs extra: from height 1 to
            // 3 adds 2 and the way back adds 0, so direction matters.
            return w < 0 || std::isinf(w) ? w : w + std::max(0.0, height.value(to) - height.value(from));
        };
        const QPoint from = all.at(int(random.bounded(all.size())));
        const std::vector<double> cheapest = dijkstra(adjacency, layout, from, cost);
        // Includes the start itself, with an expected cost of 0 even where its own weight forbids
        // entry.
        for (const QPoint &to : all) {
            const double expected = cheapest[std::size_t(adjacency.index(to))];
            // No passable step costs less than 1, so 1.0 and 0.0 are both true lower bounds for a
            // step. The cost found must not depend on which one is passed.
            for (double minimum : {1.0, 0.0}) {
                const PathResult path = findPath(grid, layout.toHex(from), layout.toHex(to), cost, minimum);
                if (std::isinf(expected)) {
                    QVERIFY(!path.found());
                    ++missing;
                    continue;
                }
                QVERIFY(path.found());
                ++found;
                QCOMPARE(path.cost, expected);
                QCOMPARE(path.hexes.first(), layout.toHex(from));
                QCOMPARE(path.hexes.last(), layout.toHex(to));
                // Adds up the steps again, so a path that is connected but does not match its
                // reported cost fails. Ties may leave several cheapest paths, and the reference
                // fixes the cost, not the route.
                double sum = 0;
                for (int i = 1; i < path.hexes.size(); ++i) {
                    QVERIFY(adjacency.adjacent(layout.toColumnRow(path.hexes.at(i - 1)),
                                               layout.toColumnRow(path.hexes.at(i))));
                    sum += cost(path.hexes.at(i - 1), path.hexes.at(i));
                }
                QCOMPARE(sum, path.cost);
                // The same path every time.
                QCOMPARE(findPath(grid, layout.toHex(from), layout.toHex(to), cost, minimum).hexes,
                         path.hexes);
            }
        }
    }
    // Guards against trials that compare nothing: some targets must have been reached and, on the
    // block grids, some must have been cut off.
    QVERIFY(found > 0);
    if (columns > 1 && rows > 1)
        QVERIFY(missing > 0);
}

void TestHexAlgorithms::findPathEdgeCases()
{
    const HexLayout layout = HexLayout::classic(30);
    const HexGrid grid = gridOf(layout, 5, 4);
    int asked = 0, offGrid = 0;
    const StepCost one = [&](Hex from, Hex to) {
        ++asked;
        // Adds 1 when either end of a step lies off the grid; the total must still be 0 at the
        // end.
        offGrid += !grid.contains(from) || !grid.contains(to);
        return 1.0;
    };
    const Hex corner = layout.toHex(QPoint(1, 1));
    // Start and goal coincide: the path is that one hex at no cost, not an empty result.
    const PathResult same = findPath(grid, corner, corner, one);
    QCOMPARE(same.hexes, QVector<Hex>{corner});
    QCOMPARE(same.cost, 0.0);
    // Column 6 is outside the 5 columns, so the goal cannot be reached. The next check does the
    // same with the start off the grid.
    QVERIFY(!findPath(grid, corner, layout.toHex(QPoint(6, 1)), one).found());
    QVERIFY(!findPath(grid, layout.toHex(QPoint(0, 1)), corner, one).found());
    // Straight down a column: four rows, three steps.
    const PathResult down = findPath(grid, corner, layout.toHex(QPoint(1, 4)), one);
    QCOMPARE(down.cost, 3.0);
    QCOMPARE(down.hexes.size(), 4);
    // Without this, a count of zero off-grid questions could just mean that the cost function was
    // not called.
    QVERIFY(asked > 0);
    QCOMPARE(offGrid, 0);
    // A wall across the grid but for one gap: the path goes through it.
    const Hex gap = layout.toHex(QPoint(3, 4));
    const StepCost walled = [&](Hex, Hex to) {
        const QPoint at = layout.toColumnRow(to);
        // Column 3 is closed except in row 4. A step changes the column by at most one, so a path
        // from column 1 to column 5 has to enter the gap.
        return at.x() == 3 && to != gap ? -1.0 : 1.0;
    };
    const PathResult around = findPath(grid, corner, layout.toHex(QPoint(5, 1)), walled);
    QVERIFY(around.found());
    QVERIFY(around.hexes.contains(gap));
    // NaN costs count as impassable.
    QVERIFY(!findPath(grid, corner, layout.toHex(QPoint(2, 1)), [](Hex, Hex) { return qQNaN(); }).found());
}

void TestHexAlgorithms::reachableMatchesBellmanFord()
{
    QFETCH(HexLayout, layout);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const HexGrid grid = gridOf(layout, columns, rows);
    const PixelAdjacency adjacency(layout, columns, rows);
    const QVector<QPoint> all = allColumnRows(columns, rows);
    QRandomGenerator random(columns * 31 + rows);
    for (int trial = 0; trial < 8; ++trial) {
        // Halves keep every sum exact; some hexes cost nothing to enter,
        // some cannot be entered (negative, infinite, NaN).
        QHash<Hex, double> weight;
        for (const QPoint &columnRow : all) {
            const int roll = int(random.bounded(100));
            // Of 100 rolls, 10 give -1, 4 infinity, 2 NaN and 8 zero; the rest give halves from
            // 0.5 to 3.
            weight[layout.toHex(columnRow)] = roll < 10 ? -1.0
                : roll < 14 ? std::numeric_limits<double>::infinity()
                : roll < 16 ? qQNaN()
                : roll < 24 ? 0.0
                            : 0.5 * double(1 + random.bounded(6));
        }
        // The cost depends on the hex entered alone, so the start's own weight matters only to
        // routes that come back to it.
        const StepCost cost = [&](Hex, Hex to) { return weight.value(to); };
        const QPoint start = all.at(int(random.bounded(all.size())));
        const std::vector<double> cheapest = bellmanFord(adjacency, layout, start, cost);
        // 0 still takes in hexes joined to the start by free steps. 1e9 exceeds any sum possible
        // on these grids, so only impassable hexes limit that search.
        for (const double budget : {0.0, 1.5, 4.0, 1e9}) {
            const QVector<ReachedHex> reached = reachable(grid, layout.toHex(start), budget, cost);
            QHash<Hex, ReachedHex> byHex;
            for (const ReachedHex &entry : reached) {
                QVERIFY2(!byHex.contains(entry.hex), "each hex once");
                byHex.insert(entry.hex, entry);
            }
            for (const QPoint &columnRow : all) {
                const double expected = cheapest[std::size_t(adjacency.index(columnRow))];
                const Hex hex = layout.toHex(columnRow);
                // The budget is inclusive, so a hex costing exactly 1.5 is reached with 1.5.
                // Unreachable hexes have infinite expected cost and stay out under each of these
                // budgets.
                QCOMPARE(byHex.contains(hex), expected <= budget);
                if (!byHex.contains(hex))
                    continue;
                const ReachedHex entry = byHex.value(hex);
                QCOMPARE(entry.cost, expected);
                QCOMPARE(entry.columnRow, columnRow);
                // The step before it is a neighbour whose cost plus the step
                // gives this one, and following them leads to the start.
                const QVector<Hex> path = pathTo(reached, hex);
                QCOMPARE(path.first(), layout.toHex(start));
                QCOMPARE(path.last(), hex);
                double sum = 0;
                for (int i = 1; i < path.size(); ++i) {
                    QVERIFY(adjacency.adjacent(layout.toColumnRow(path.at(i - 1)),
                                               layout.toColumnRow(path.at(i))));
                    sum += cost(path.at(i - 1), path.at(i));
                }
                QCOMPARE(sum, entry.cost);
                // The start is left out because its previous hex is itself, as checked below, and
                // no step was paid to get there.
                if (hex != layout.toHex(start))
                    QCOMPARE(byHex.value(entry.previous).cost + cost(entry.previous, hex), entry.cost);
            }
            QCOMPARE(reached.first().hex, layout.toHex(start));
            QCOMPARE(reached.first().previous, layout.toHex(start));
            for (int i = 1; i < reached.size(); ++i)
                QVERIFY2(reached.at(i - 1).cost <= reached.at(i).cost, "settled cheapest first");
            // Repeats the search with a column/row start. It must agree with the axial one in
            // order and in previous hexes, not just in the set reached, so ties must be settled
            // the same way.
            const QVector<ReachedHex> again = reachable(grid, start, budget, cost);
            QCOMPARE(again.size(), reached.size());
            for (int i = 0; i < reached.size(); ++i) {
                QCOMPARE(again.at(i).hex, reached.at(i).hex);
                QCOMPARE(again.at(i).previous, reached.at(i).previous);
            }
        }
    }
}

void TestHexAlgorithms::reachableEdgeCases()
{
    const HexLayout layout = HexLayout::classic(30);
    const HexGrid grid = gridOf(layout, 5, 4);
    int offGrid = 0;
    const StepCost one = [&](Hex from, Hex to) {
        offGrid += !grid.contains(from) || !grid.contains(to);
        return 1.0;
    };
    const Hex corner = layout.toHex(QPoint(1, 1));
    QVERIFY(reachable(grid, QPoint(0, 1), 10, one).isEmpty());
    // A negative budget does not cover even the start's cost of 0, and neither does NaN below,
    // because comparisons with NaN are false.
    QVERIFY(reachable(grid, corner, -1, one).isEmpty());
    QVERIFY(reachable(grid, corner, qQNaN(), one).isEmpty());
    // With unit costs, a budget of 0 leaves the start alone; this list is used again at the end
    // for a hex that was not reached.
    const QVector<ReachedHex> still = reachable(grid, corner, 0, one);
    QCOMPARE(still.size(), 1);
    QCOMPARE(still.first().cost, 0.0);
    QCOMPARE(still.first().columnRow, QPoint(1, 1));
    // The start is reached even where nothing may enter it.
    QCOMPARE(reachable(grid, corner, 5, [](Hex, Hex) { return -1.0; }).size(), 1);
    // An infinite budget reaches the whole grid, at unit costs each hex at
    // its distance, asking only about steps on the grid.
    const QVector<ReachedHex> all = reachable(grid, corner, qInf(), one);
    // All 20 hexes are expected, so an infinite budget must not upset the comparison with the
    // costs.
    QCOMPARE(all.size(), 5 * 4);
    for (const ReachedHex &entry : all)
        QCOMPARE(entry.cost, double(distance(corner, entry.hex)));
    QCOMPARE(offGrid, 0);
    // A column/row start and a braced axial one name different hexes.
    QCOMPARE(reachable(grid, QPoint(2, 1), 0, one).first().hex, layout.toHex(QPoint(2, 1)));
    // The braces must mean axial q = 1, r = 0. Read as column 1, row 0, the start would be off the
    // grid and the result empty.
    QCOMPARE(reachable(grid, {1, 0}, 0, one).first().hex, Hex(1, 0));
    QCOMPARE(findPath(grid, QPoint(1, 1), QPoint(1, 4), one).cost, 3.0);
    // A straight run in one direction is the only shortest path between its ends, so the hexes can
    // be listed in full.
    QCOMPARE(findPath(grid, {0, 0}, {0, 3}, one).hexes, (QVector<Hex>{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    QCOMPARE(grid.toColumnRows({corner, layout.toHex(QPoint(5, 4))}),
             (QVector<QPoint>{{1, 1}, {5, 4}}));
    // The list holds just the corner, so there is no path to report to any other hex.
    QVERIFY(pathTo(still, layout.toHex(QPoint(2, 2))).isEmpty());
}

void TestHexAlgorithms::fieldOfViewMatchesDefinition()
{
    QFETCH(HexLayout, layout);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const HexGrid grid = gridOf(layout, columns, rows);
    const PixelAdjacency adjacency(layout, columns, rows);
    const QVector<QPoint> all = allColumnRows(columns, rows);
    QRandomGenerator random(columns * 5 + rows);
    int hidden = 0;
    for (int trial = 0; trial < 25; ++trial) {
        QSet<Hex> blockers;
        for (const QPoint &columnRow : all)
            if (random.bounded(100) < 25)
                blockers.insert(layout.toHex(columnRow));
        const QPoint from = all.at(int(random.bounded(all.size())));
        // The reach varies from 0 to 7; at 0 only the eye's own hex may be seen.
        const int reach = int(random.bounded(8));
        const std::vector<int> steps = adjacency.steps(from);
        QVector<Hex> expected;
        for (const QPoint &to : all) {
            if (steps[std::size_t(adjacency.index(to))] > reach)
                continue;
            // The definition under test: a hex is seen when no hex strictly between the two ends
            // of line() blocks.
            const QVector<Hex> sight = line(layout.toHex(from), layout.toHex(to));
            bool clear = true;
            // Both ends are left out, so a blocker can itself be seen and the eye's own hex does
            // not blind. A line may leave the grid between two border hexes, and hexes out there
            // do not block.
            for (int i = 1; i + 1 < sight.size(); ++i)
                clear = clear && !(grid.contains(sight.at(i)) && blockers.contains(sight.at(i)));
            if (clear)
                expected.append(layout.toHex(to));
            else
                ++hidden;
        }
        QHash<Hex, int> asked;
        const QVector<Hex> got = fieldOfView(grid, layout.toHex(from), reach, [&](Hex hex) {
            ++asked[hex];
            return blockers.contains(hex);
        });
        // Compared without sorting the result, so fieldOfView has to return its hexes by q, then
        // r.
        QCOMPARE(got, sortedByQR(expected));
        QVERIFY(got.contains(layout.toHex(from)));
        for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
            // The blocking predicate is asked at most once for a hex, and the next check keeps the
            // questions on the grid.
            QCOMPARE(it.value(), 1);
            QVERIFY(grid.contains(it.key()));
        }
    }
    // Ensures that the blockers of the block grids really hid something; otherwise a version that
    // ignored them would pass.
    if (columns > 1 && rows > 1)
        QVERIFY(hidden > 0);
    QVERIFY(fieldOfView(grid, layout.toHex(QPoint(1, 1)), -1, [](Hex) { return false; }).isEmpty());
    // An eye off the grid sees nothing, even with a reach that would extend onto it.
    QVERIFY(fieldOfView(grid, layout.toHex(QPoint(0, 0)), 3, [](Hex) { return false; }).isEmpty());
}

void TestHexAlgorithms::fieldOfViewBehindAWall()
{
    // Flat tops: looking up column 4 from row 5, a wall in row 3 hides rows
    // 1 and 2 of the column but is seen itself.
    const HexLayout layout = HexLayout::classic(30);
    const HexGrid grid = gridOf(layout, 7, 7);
    const Hex wall = layout.toHex(QPoint(4, 3));
    const QVector<Hex> seen =
        fieldOfView(grid, layout.toHex(QPoint(4, 5)), 4, [&](Hex hex) { return hex == wall; });
    QVERIFY(seen.contains(wall));
    QVERIFY(seen.contains(layout.toHex(QPoint(4, 4))));
    QVERIFY(!seen.contains(layout.toHex(QPoint(4, 2))));
    // Row 1 is exactly 4 steps from the eye, within reach, so it is the wall that hides it.
    QVERIFY(!seen.contains(layout.toHex(QPoint(4, 1))));
    // The neighbouring column stays visible past the wall, so the shadow must not spread sideways
    // this far.
    QVERIFY(seen.contains(layout.toHex(QPoint(3, 2))));
    // Standing on a blocking hex does not blind.
    QCOMPARE(fieldOfView(grid, wall, 1, [&](Hex hex) { return hex == wall; }).size(), 7);
}

void TestHexAlgorithms::fieldOfViewMatchesLinesFarOut_data()
{
    QTest::addColumn<HexLayout>("layout");
    QTest::addColumn<int>("density");
    for (Orientation orientation : {Orientation::FlatTop, Orientation::PointyTop})
        for (Stagger stagger : {Stagger::StaggerOdd, Stagger::StaggerEven})
            for (int density : {0, 1, 5, 20, 60})
                QTest::addRow("%s %s, %d%% blocking", orientation == Orientation::FlatTop ? "flat" : "pointy",
                              stagger == Stagger::StaggerOdd ? "odd" : "even", density)
                    << HexLayout::regular(orientation, stagger, 10) << density;
}

void TestHexAlgorithms::fieldOfViewMatchesLinesFarOut()
{
    // Long lines on a larger grid, with walls as well as scattered blockers:
    // shadows far from the eye are thin and cross each other, where a
    // shortcut that is not the definition shows.
    QFETCH(HexLayout, layout);
    QFETCH(int, density);
    constexpr int side = 41;
    const HexGrid grid = gridOf(layout, side, side);
    const QVector<QPoint> all = allColumnRows(side, side);
    QRandomGenerator random(quint32(density * 7 + int(layout.orientation()) * 3 + int(layout.stagger())));
    int hidden = 0;
    for (int trial = 0; trial < 4; ++trial) {
        QSet<Hex> blockers;
        for (const QPoint &columnRow : all)
            if (int(random.bounded(100)) < density)
                blockers.insert(layout.toHex(columnRow));
        // Drawn in each trial, also in those that build no wall.
        const int wallColumn = 1 + int(random.bounded(side));
        // In trials 1 and 3 the wall fills rows 5 to 35 except 7, 14, 21, 28 and 35, which leaves
        // 26 hexes with narrow gaps to look through.
        for (int row = 5; row < side - 5; ++row)
            if (trial % 2 == 1 && row % 7 != 0)
                blockers.insert(layout.toHex(QPoint(wallColumn, row)));
        const Hex from = layout.toHex(all.at(int(random.bounded(all.size()))));
        // The last trial reaches far beyond the 41 by 41 grid, so the grid alone limits the view;
        // the others reach 10 to 59.
        const int reach = trial == 3 ? 1000 : 10 + int(random.bounded(50));
        QVector<Hex> expected;
        for (const QPoint &columnRow : all) {
            const Hex to = layout.toHex(columnRow);
            // Uses distance() where the smaller test runs a breadth-first search over pixel
            // adjacency; distanceMatchesBreadthFirst checks the one against the other.
            if (distance(from, to) > reach)
                continue;
            const QVector<Hex> sight = line(from, to);
            bool clear = true;
            // Stops at the first blocker, which is enough because one blocker hides the target.
            for (int i = 1; i + 1 < sight.size() && clear; ++i)
                clear = !(grid.contains(sight.at(i)) && blockers.contains(sight.at(i)));
            if (clear)
                expected.append(to);
            else
                ++hidden;
        }
        const QVector<Hex> got =
            fieldOfView(grid, from, reach, [&](Hex hex) { return blockers.contains(hex); });
        QCOMPARE(got, sortedByQR(expected));
    }
    // Must hold at density 0 as well, where the hidden hexes come from the walls of trials 1 and
    // 3.
    QVERIFY(hidden > 0);
}

// None of these tests needs an application object, so the main function made here creates none.
QTEST_APPLESS_MAIN(TestHexAlgorithms)
#include "tst_hexalgorithms.moc"
