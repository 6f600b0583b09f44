// SPDX-License-Identifier: MIT
// Step distance between hexes: the worked cases, a breadth-first count over
// neighbouring hexes for every pair on grids of several shapes, and the
// pass limit that bounds walks between positions off the grid.

#include <QTest>

#include <hexmap/hexdistance.h>
#include <hexmap/hexgeometry.h>
#include <hexmap/thexmap.h>

#include <deque>
#include <vector>

using HexMap::Integer;
using HexMap::TPoint;

Q_DECLARE_METATYPE(HexMap::TPoint)

namespace {

// The hexes that share an edge with (c, r). Odd columns stand half a row
// higher than even ones, so a sideways neighbour of an odd column is in the
// same row or the one above, of an even column in the same row or the one
// below.
std::vector<TPoint> Neighbours(TPoint hex)
{
    const Integer sideRow = HexMap::IsOddColumn(hex.X) ? hex.Y - 1 : hex.Y + 1;
    return {{hex.X, hex.Y - 1},     {hex.X, hex.Y + 1},     {hex.X - 1, hex.Y},
            {hex.X + 1, hex.Y},     {hex.X - 1, sideRow},   {hex.X + 1, sideRow}};
}

// Shortest path lengths from one hex to every hex of a columns x rows grid,
// indexed (row - 1) * columns + (column - 1).
std::vector<int> BreadthFirstSteps(TPoint from, Integer columns, Integer rows)
{
    std::vector<int> steps(std::size_t(columns * rows), -1);
    const auto at = [columns](TPoint hex) { return std::size_t((hex.Y - 1) * columns + hex.X - 1); };
    std::deque<TPoint> queue{from};
    steps[at(from)] = 0;
    while (!queue.empty()) {
        const TPoint hex = queue.front();
        queue.pop_front();
        for (const TPoint next : Neighbours(hex)) {
            if (next.X < 1 || next.X > columns || next.Y < 1 || next.Y > rows || steps[at(next)] >= 0)
                continue;
            steps[at(next)] = steps[at(hex)] + 1;
            queue.push_back(next);
        }
    }
    return steps;
}

} // namespace

class TestHexDistance : public QObject
{
    Q_OBJECT

private slots:
    void workedCases_data();
    void workedCases();
    void matchesShortestPath_data();
    void matchesShortestPath();
    void passLimit_data();
    void passLimit();
    void controlUsesItsGrid();
};

void TestHexDistance::workedCases_data()
{
    QTest::addColumn<TPoint>("a");
    QTest::addColumn<TPoint>("b");
    QTest::addColumn<int>("expected");

    QTest::newRow("same hex") << TPoint{1, 1} << TPoint{1, 1} << 0;
    QTest::newRow("along row 1") << TPoint{5, 1} << TPoint{1, 1} << 4;
    QTest::newRow("along column 1") << TPoint{1, 5} << TPoint{1, 1} << 4;
    QTest::newRow("(2,1) next door") << TPoint{2, 1} << TPoint{1, 1} << 1;
    QTest::newRow("(2,2)") << TPoint{2, 2} << TPoint{1, 1} << 2;
    QTest::newRow("(3,2)") << TPoint{3, 2} << TPoint{1, 1} << 2;
    QTest::newRow("(2,3)") << TPoint{2, 3} << TPoint{1, 1} << 3;
    QTest::newRow("(4,4)") << TPoint{4, 4} << TPoint{1, 1} << 5;
    QTest::newRow("far corner (8,8)") << TPoint{8, 8} << TPoint{1, 1} << 11;
    QTest::newRow("(1,2) to (2,1)") << TPoint{1, 2} << TPoint{2, 1} << 1;
    QTest::newRow("(5,1) to (1,2)") << TPoint{5, 1} << TPoint{1, 2} << 4;
    QTest::newRow("(3,1) to (2,3)") << TPoint{3, 1} << TPoint{2, 3} << 3;
    QTest::newRow("no hex to (1,1)") << TPoint{0, 0} << TPoint{1, 1} << 1;
}

void TestHexDistance::workedCases()
{
    QFETCH(TPoint, a);
    QFETCH(TPoint, b);
    QFETCH(int, expected);
    QCOMPARE(HexMap::HexStepDistance(a, b, 8, 8), expected);
    QCOMPARE(HexMap::HexStepDistance(b, a, 8, 8), expected);
}

void TestHexDistance::matchesShortestPath_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");

    QTest::newRow("8 x 8") << 8 << 8;
    QTest::newRow("1 column") << 1 << 9;
    QTest::newRow("1 row") << 9 << 1;
    QTest::newRow("2 x 2") << 2 << 2;
    QTest::newRow("wide 13 x 4") << 13 << 4;
    QTest::newRow("tall 3 x 17") << 3 << 17;
    QTest::newRow("largest editor grid 40 x 40") << 40 << 40;
}

void TestHexDistance::matchesShortestPath()
{
    QFETCH(int, columns);
    QFETCH(int, rows);

    int mismatches = 0;
    for (Integer fromRow = 1; fromRow <= rows; ++fromRow) {
        for (Integer fromColumn = 1; fromColumn <= columns; ++fromColumn) {
            const TPoint from{fromColumn, fromRow};
            const std::vector<int> steps = BreadthFirstSteps(from, columns, rows);
            for (Integer row = 1; row <= rows; ++row) {
                for (Integer column = 1; column <= columns; ++column) {
                    const TPoint to{column, row};
                    const int expected = steps[std::size_t((row - 1) * columns + column - 1)];
                    const Integer there = HexMap::HexStepDistance(from, to, columns, rows);
                    const Integer back = HexMap::HexStepDistance(to, from, columns, rows);
                    if ((there != expected || back != expected) && ++mismatches <= 5)
                        qWarning("(%d,%d)-(%d,%d): walked %d and %d, shortest %d", from.X, from.Y,
                                 to.X, to.Y, there, back, expected);
                }
            }
        }
    }
    QCOMPARE(mismatches, 0);
}

void TestHexDistance::passLimit_data()
{
    QTest::addColumn<TPoint>("a");
    QTest::addColumn<TPoint>("b");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("expected");

    // (1,9) lies below a 2 x 2 grid: the walk gives up after 2 * 2 passes.
    QTest::newRow("off a 2 x 2 grid") << TPoint{1, 9} << TPoint{2, 1} << 2 << 2 << 4;
    QTest::newRow("same pair on 8 x 8") << TPoint{1, 9} << TPoint{2, 1} << 8 << 8 << 8;
    // With no hexes at all the walk still makes its one pass.
    QTest::newRow("empty grid") << TPoint{3, 5} << TPoint{1, 1} << 0 << 8 << 1;
    QTest::newRow("negative grid") << TPoint{3, 5} << TPoint{1, 1} << -4 << 8 << 1;
    // Along a row or a column no walk is made, so no limit applies.
    QTest::newRow("straight, off grid") << TPoint{1, 30} << TPoint{1, 1} << 2 << 2 << 29;
}

void TestHexDistance::passLimit()
{
    QFETCH(TPoint, a);
    QFETCH(TPoint, b);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, expected);
    QCOMPARE(HexMap::HexStepDistance(a, b, columns, rows), expected);
    QCOMPARE(HexMap::HexStepDistance(b, a, columns, rows), expected);
}

void TestHexDistance::controlUsesItsGrid()
{
    HexMap::THexMap map;
    QCOMPARE(map.HexDistance({8, 8}, {1, 1}), 11);
    QCOMPARE(map.HexDistance({1, 9}, {2, 1}), 8);
    map.SetHexColumns(2);
    map.SetHexRows(2);
    QCOMPARE(map.HexDistance({1, 9}, {2, 1}), 4);
}

QTEST_MAIN(TestHexDistance)
#include "tst_hexdistance.moc"
