// SPDX-License-Identifier: MIT
// HexLayout: the control's own numbers, conversions both ways for every
// layout, the exact hit test and the rectangle walk against brute force.

#include <QtTest>

#include <QRandomGenerator>

#include <algorithm>
#include <limits>

#include "hexmap/hexgeometry.h"
#include "hexmap/hexlayout.h"
#include "testlayouts.h"

using namespace HexMap;
using GeometryTest::layouts;
using GeometryTest::gridShapes;

// Tests HexLayout, which places hexes on screen, against answers found by other routes: the
// control's pixel functions, formulas written out by hand, and slow searches over every hexagon of
// a small grid. Most tests come in pairs: the _data method fills a table, and the method of the
// same name fetches one row by column name and checks it. Two helpers build the tables shared by
// several pairs, one row per layout or per layout and grid shape. Points for the searches come
// from a lattice that falls on sides and corners, where a tie rule has to decide. The metatype
// declaration lets a HexLayout travel through those tables.
Q_DECLARE_METATYPE(HexMap::HexLayout)

namespace {

// The column name has to match the variable name in QFETCH(HexLayout, layout), because Qt Test
// looks the value up by that text and by its type.
void addLayoutColumn()
{
    QTest::addColumn<HexLayout>("layout");
    for (const auto &named : layouts())
        QTest::newRow(named.name) << named.layout;
}

// Crosses each layout with each grid shape. The row name carries both, so a failing combination
// can be run again by its name.
void addLayoutAndShapeColumns()
{
    QTest::addColumn<HexLayout>("layout");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    for (const auto &named : layouts())
        for (const auto &shape : gridShapes())
            QTest::addRow("%s %dx%d", named.name, shape.columns, shape.rows)
                << named.layout << shape.columns << shape.rows;
}

// The closed hexagons of the grid that hold a point, the first by the tie
// rule: lowest column, then lowest row.
QPoint bruteHexAt(const HexLayout &layout, const QPointF &point, int columns, int rows, int *holders)
{
    // A null QPoint is (0, 0). Columns and rows count from 1, so no hex of the grid can be
    // mistaken for "nothing found yet" or for a miss.
    QPoint first;
    *holders = 0;
    // The column loop has to be the outer one: the first holder met is then the one with the
    // lowest column, and the lowest row within that column.
    for (int column = 1; column <= columns; ++column)
        for (int row = 1; row <= rows; ++row)
            if (GeometryTest::polygonHolds(layout.corners(QPoint(column, row)), point)) {
                if (first.isNull())
                    first = QPoint(column, row);
                // Counts the later holders too, though only the first is returned. The caller
                // reads 0 as a miss and more than 1 as a tie.
                ++*holders;
            }
    return first;
}

// A lattice of a quarter hex size from the origin: it holds every corner and
// the middle of every side (and so the tie cases) exactly.
qreal latticeX(const HexLayout &layout, int i) { return layout.origin().x() + i * layout.size().width() / 4; }
// A quarter is fine enough because a flat-top corner lies (w / 2, h) from the centre and the
// middle of a slanted side (3w / 4, h / 2). With size 30 x 26 that middle is (22.5, 13) away,
// three steps across and two down.
qreal latticeY(const HexLayout &layout, int j) { return layout.origin().y() + j * layout.size().height() / 4; }

} // namespace

// Qt Test runs the private slots in the order declared, and calls a slot ending in _data just
// before its partner instead of as a test.
class TestHexLayout : public QObject
{
    Q_OBJECT

private slots:
    void controlDefaultGrid();
    void classicMatchesControl_data();
    void classicMatchesControl();
    void conversionsBothWays_data() { addLayoutColumn(); }
    void conversionsBothWays();
    void farHexesStayOffTheGrid();
    void centresFollowTheStagger_data() { addLayoutColumn(); }
    void centresFollowTheStagger();
    void directionsOnScreen_data();
    void directionsOnScreen();
    void hexAtTies_data();
    void hexAtTies();
    void hexAtMatchesBruteForce_data() { addLayoutAndShapeColumns(); }
    void hexAtMatchesBruteForce();
    void hexAtMatchesControlOnPixelCentres_data();
    void hexAtMatchesControlOnPixelCentres();
    void hexesInMatchesBruteForce_data() { addLayoutAndShapeColumns(); }
    void hexesInMatchesBruteForce();
    void hexesInCornerPoint();
    void boundingRectHoldsEveryHexagon_data() { addLayoutAndShapeColumns(); }
    void boundingRectHoldsEveryHexagon();
    void invalidLayoutsPlaceNoHex_data();
    void invalidLayoutsPlaceNoHex();
};

// The control's default grid, by its arithmetic: hex (1, 1) centred on
// (R, h), column 2 one pitch (1.5 R) right and half a hex (h) lower.
void TestHexLayout::controlDefaultGrid()
{
    const HexLayout classic30 = HexLayout::classic(30);
    // The size is measured from the centre: 30 to the corner at the side, 26 to the flat top. A
    // whole hex is therefore 60 wide and 52 high.
    QCOMPARE(classic30.size(), QSizeF(30, 26));
    QCOMPARE(classic30.toPixel(QPoint(1, 1)), QPointF(30, 26));
    QCOMPARE(classic30.toPixel(QPoint(2, 1)), QPointF(30 + 45, 26 + 26));
    QCOMPARE(classic30.toPixel(QPoint(1, 2)), QPointF(30, 26 + 52));
}

void TestHexLayout::classicMatchesControl_data()
{
    QTest::addColumn<int>("radius");
    // Odd radii are in the list because the control works with an even radius, so classic() has to
    // make the same adjustment.
    for (int radius : {1, 2, 3, 7, 10, 16, 29, 30, 31, 64, 100})
        QTest::addRow("R=%d", radius) << radius;
}

// The control keeps its radius even and rounds the half-height; classic(R)
// must land every centre and corner of a whole grid on its very numbers.
void TestHexLayout::classicMatchesControl()
{
    QFETCH(int, radius);
    const HexLayout layout = HexLayout::classic(radius);
    const Integer even = EvenRadius(radius);
    // The half-height is taken from the adjusted radius, not from the one in the table. An odd
    // radius would otherwise be compared with the wrong hexagon.
    const Integer half = HalfHeightForRadius(even);
    QCOMPARE(layout.size(), QSizeF(even, half));
    QCOMPARE(layout.origin(), QPointF(0, 0));
    QCOMPARE(layout.orientation(), Orientation::FlatTop);
    QCOMPARE(layout.stagger(), Stagger::StaggerOdd);
    for (int column = 1; column <= 40; ++column) {
        for (int row = 1; row <= 30; ++row) {
            const TPoint centre = HexToPixel({column, row}, even, half);
            const QPoint columnRow(column, row);
            QCOMPARE(layout.toPixel(columnRow), QPointF(centre.X, centre.Y));
            // Goes through the axial hex as well, so the two toPixel overloads are both held to
            // the control's centre.
            QCOMPARE(layout.toPixel(layout.toHex(columnRow)), QPointF(centre.X, centre.Y));
            const HexCorners expected = HexCornersAt(centre.X, centre.Y, even, half);
            const QPolygonF corners = layout.corners(columnRow);
            // Six points mean that the polygon does not repeat its first corner at the end. The
            // check also stops the test before at(i) could run past a shorter polygon. The loop
            // then compares by index, so the starting corner and the direction round the hexagon
            // have to agree too.
            QCOMPARE(corners.size(), 6);
            for (int i = 0; i < 6; ++i)
                QCOMPARE(corners.at(i), QPointF(expected[i].X, expected[i].Y));
        }
    }
}

void TestHexLayout::conversionsBothWays()
{
    QFETCH(HexLayout, layout);
    // Ties the two coordinate systems together: axial (0, 0) is column 1, row 1. Without this
    // anchor a conversion shifted by a constant could still pass the round trips below.
    QCOMPARE(layout.toHex(QPoint(1, 1)), Hex(0, 0));
    QSet<Hex> seen;
    // Off the grid too: columns and rows of 0 and below keep the pattern.
    for (int column = -5; column <= 12; ++column) {
        for (int row = -5; row <= 12; ++row) {
            const QPoint columnRow(column, row);
            const Hex hex = layout.toHex(columnRow);
            QCOMPARE(layout.toColumnRow(hex), columnRow);
            // The free function takes just the orientation and stagger, so the answer cannot
            // depend on the layout's size or origin.
            QCOMPARE(hexFromColumnRow(columnRow, layout.orientation(), layout.stagger()), hex);
            // Two cells sharing one hex would be a broken mapping, and the message names the
            // second of them.
            QVERIFY2(!seen.contains(hex), qPrintable(QStringLiteral("%1,%2").arg(column).arg(row)));
            seen.insert(hex);
            // The same centre reached either way.
            QCOMPARE(layout.toPixel(hex), layout.toPixel(columnRow));
        }
    }
    // The round trip from the other side. Starting from axial coordinates shows that each hex in
    // this range has a column and row that lead back to it.
    for (int q = -8; q <= 8; ++q)
        for (int r = -8; r <= 8; ++r)
            QCOMPARE(layout.toHex(layout.toColumnRow(Hex(q, r))), Hex(q, r));
}

// Coordinates near the int limits saturate instead of overflowing, and land
// off every grid.
void TestHexLayout::farHexesStayOffTheGrid()
{
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    for (Orientation orientation : {Orientation::FlatTop, Orientation::PointyTop})
        for (Stagger stagger : {Stagger::StaggerOdd, Stagger::StaggerEven}) {
            const HexGrid grid{5, 5, orientation, stagger};
            // Equal signs push sums past the int range and mixed signs push differences past it.
            // The last two rows put one coordinate at a limit and leave the other at 0.
            for (const Hex &hex : {Hex(most, most), Hex(least, least), Hex(most, least), Hex(least, most),
                                   Hex(most, 0), Hex(0, least)})
                QVERIFY(!grid.contains(hex));
            for (const QPoint &columnRow : {QPoint(least, least), QPoint(most, most), QPoint(least, 1)})
                QVERIFY(!grid.contains(grid.toHex(columnRow)));
            const HexLayout layout(orientation, stagger, QSizeF(10, 9));
            // Hex (1, 1) is centred on (10, 9) in all four layouts, so (12, 10) lies well inside
            // it. The grid counts are the largest int, which means a step such as count + 1 would
            // overflow.
            QCOMPARE(layout.hexAt(QPointF(12, 10), most, most), QPoint(1, 1));
            // The walk has to be narrowed to the rectangle first. Visiting a grid of about 2.1e9
            // by 2.1e9 hexes would never finish.
            QCOMPARE(layout.hexesIn(QRectF(12, 10, 0, 0), most, most), QVector<QPoint>{QPoint(1, 1)});
            // Far hexes lie far away on their side, however large the sums.
            const bool flat = orientation == Orientation::FlatTop;
            // Moves along the direction in which neighbours are a full hex apart: down a column of
            // flat tops, along a row of pointy tops. A step there is 2 * 9 or 2 * 10 pixels, so
            // about 2.1e9 steps go far beyond the 1e9 asked for below. A sum that wrapped round
            // would come out on the wrong side.
            const Hex far = flat ? Hex(0, most) : Hex(most, 0);
            const Hex farBack = flat ? Hex(0, least) : Hex(least, 0);
            const auto across = [&](QPointF p) { return flat ? p.y() : p.x(); };
            QVERIFY(across(layout.toPixel(far)) > 1e9);
            QVERIFY(across(layout.toPixel(farBack)) < -1e9);
        }
}

// Centres written from the words of the layout, not from axial coordinates:
// lines (columns of flat tops, rows of pointy tops) a pitch apart, hexes
// along a line a row pitch apart, every second line half a hex lower (or
// right) when odd lines are the high ones, higher when even lines are.
void TestHexLayout::centresFollowTheStagger()
{
    QFETCH(HexLayout, layout);
    const bool flat = layout.orientation() == Orientation::FlatTop;
    const qreal w = layout.size().width();
    const qreal h = layout.size().height();
    for (int column = -2; column <= 9; ++column) {
        for (int row = -2; row <= 9; ++row) {
            const int line = flat ? column : row;
            // Comparing with 0 also works for negative lines. In C++ -1 % 2 is -1, so a test for 1
            // would take line -1 for an even one.
            const bool even = line % 2 == 0;
            // The shift counts in whole hexes along the line, and odd lines keep 0. With size 30 x
            // 26 and StaggerOdd, column 2 row 1 gets y = 26 + 52 * 0.5 = 52, the value in
            // controlDefaultGrid.
            const qreal shift = !even ? 0 : (layout.stagger() == Stagger::StaggerOdd ? 0.5 : -0.5);
            QPointF expected;
            if (flat)
                expected = QPointF(w + 1.5 * w * (column - 1), h + 2 * h * (row - 1 + shift));
            else
                expected = QPointF(w + 2 * w * (column - 1 + shift), h + 1.5 * h * (row - 1));
            // The formulas above assume an origin of (0, 0), so the layout's own origin is added
            // here.
            QCOMPARE(layout.toPixel(QPoint(column, row)), expected + layout.origin());
        }
    }
    // The pitches swap roles with the orientation: 1.5 sizes between lines, which interlock, and 2
    // sizes along a line, where hexes meet at full sides.
    QCOMPARE(layout.columnPitch(), flat ? 1.5 * w : 2 * w);
    QCOMPARE(layout.rowPitch(), flat ? 2 * h : 1.5 * h);
}

void TestHexLayout::directionsOnScreen_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("degrees"); // clockwise from straight up, y down
    // Flat tops: the neighbours face the sides at 0, 60, ... degrees.
    const int flat[6] = {0, 60, 120, 180, 240, 300};
    // Pointy tops: the sides face 30, 90, ... and direction 0 is upper left.
    const int pointy[6] = {330, 30, 90, 150, 210, 270};
    for (int d = 0; d < 6; ++d) {
        QTest::addRow("flat %d", d) << int(Orientation::FlatTop) << d << flat[d];
        QTest::addRow("pointy %d", d) << int(Orientation::PointyTop) << d << pointy[d];
    }
}

void TestHexLayout::directionsOnScreen()
{
    QFETCH(int, orientation);
    QFETCH(int, direction);
    QFETCH(int, degrees);
    for (Stagger stagger : {Stagger::StaggerOdd, Stagger::StaggerEven}) {
        // Regular hexagons are needed here. In a stretched layout the neighbours would not lie at
        // multiples of 60 degrees, or 30 plus those.
        const HexLayout layout = HexLayout::regular(Orientation(orientation), stagger, 10);
        // Starts away from (0, 0) with one negative coordinate, since a direction has to look the
        // same from any hex and under both staggers.
        const Hex from(3, -2);
        const QPointF step = layout.toPixel(from + hexDirection(direction)) - layout.toPixel(from);
        // The arguments are turned round so that 0 is straight up and angles grow clockwise, with
        // y negated because it grows downwards on screen. A step straight right gives atan2(x, 0),
        // which is 90 degrees.
        const qreal angle = std::atan2(step.x(), -step.y()) * 180 / M_PI;
        // atan2 answers between -180 and 180, so -60 becomes 300. The limit is -0.5 and not 0 so
        // that a rounding error just below zero still counts as 0 instead of becoming 360.
        QCOMPARE(qRound((angle < -0.5 ? angle + 360 : angle)), degrees);
        // Direction numbers wrap round in both directions. Subtracting 6 makes each of the six
        // negative, where a bare % 6 would not give an index from 0 to 5.
        QCOMPARE(hexDirection(direction + 6), hexDirection(direction));
        QCOMPARE(hexDirection(direction - 6), hexDirection(direction));
        QCOMPARE(hexDirection(oppositeDirection(direction)), Hex() - hexDirection(direction));
    }
}

void TestHexLayout::hexAtTies_data()
{
    QTest::addColumn<HexLayout>("layout");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPoint>("expected");
    const HexLayout classic = HexLayout::classic(30); // (1, 1) centred on (30, 26)
    QTest::newRow("flat centre") << classic << QPointF(30, 26) << QPoint(1, 1);
    QTest::newRow("flat side between rows") << classic << QPointF(30, 2 * 26) << QPoint(1, 1);
    // The point (52.5, 39) is the middle of the side between (1, 1) and (2, 1), centred on (75,
    // 52). The lower column wins.
    QTest::newRow("flat slanted side") << classic << QPointF(60 - 15.0 / 2, 26 + 13) << QPoint(1, 1);
    // Column 2 stands half a hex lower, so the corner also belongs to (2, 1) and to (2, 0). Row 0
    // is off the grid, which leaves (1, 1) and (2, 1) to tie.
    QTest::newRow("flat corner of three") << classic << QPointF(60, 26) << QPoint(1, 1);
    QTest::newRow("flat corner of (2, 1), (2, 2) and (3, 2)")
        << classic << QPointF(75 + 15, 2 * 26 + 26) << QPoint(2, 1);
    // Inside the bounding box of (1, 1) but beyond its slanted side: a test of the box alone would
    // wrongly report a hit.
    QTest::newRow("flat top left corner cut off") << classic << QPointF(1, 1) << QPoint();
    // The leftmost corner of (1, 1) counts as part of it, since hexagons are closed. A quarter
    // pixel further left, in the next row, nothing is hit.
    QTest::newRow("flat on the outer rim") << classic << QPointF(0, 26) << QPoint(1, 1);
    QTest::newRow("flat left of the grid") << classic << QPointF(-0.25, 26) << QPoint();
    const HexLayout pointy(Orientation::PointyTop, Stagger::StaggerOdd, QSizeF(14, 16));
    // (1, 1) centred on (14, 16), (2, 1) on (42, 16), (1, 2) on (28, 40).
    QTest::newRow("pointy side between columns") << pointy << QPointF(28, 16) << QPoint(1, 1);
    // Shared with (1, 2), whose centre (28, 40) lies as far away on the other side. Both are in
    // column 1, so the lower row decides.
    QTest::newRow("pointy lower side of (1, 1)") << pointy << QPointF(21, 28) << QPoint(1, 1);
    // Halfway between (2, 1) and (1, 2). Column is compared before row, so (1, 2) wins although
    // its row is the higher number.
    QTest::newRow("pointy lower column before lower row")
        << pointy << QPointF(35, 28) << QPoint(1, 2);
    QTest::newRow("pointy corner of three") << pointy << QPointF(28, 24) << QPoint(1, 1);
}

void TestHexLayout::hexAtTies()
{
    QFETCH(HexLayout, layout);
    QFETCH(QPointF, point);
    QFETCH(QPoint, expected);
    QCOMPARE(layout.hexAt(point, 10, 10), expected);
}

void TestHexLayout::hexAtMatchesBruteForce()
{
    QFETCH(HexLayout, layout);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const QRectF bounds = layout.boundingRect(columns, rows);
    const qreal w = layout.size().width(), h = layout.size().height();
    // Turns the bounds, widened by one hex size, into lattice steps. With w = 30, origin 0 and a
    // left bound of 0 this is (0 - 30) * 4 / 30 = -4, so the search starts four quarter steps
    // outside the grid.
    const int firstI = int(std::floor((bounds.left() - w - layout.origin().x()) * 4 / w));
    const int lastI = int(std::ceil((bounds.right() + w - layout.origin().x()) * 4 / w));
    const int firstJ = int(std::floor((bounds.top() - h - layout.origin().y()) * 4 / h));
    const int lastJ = int(std::ceil((bounds.bottom() + h - layout.origin().y()) * 4 / h));
    int shared = 0, outside = 0;
    for (int i = firstI; i <= lastI; ++i) {
        for (int j = firstJ; j <= lastJ; ++j) {
            const QPointF point(latticeX(layout, i), latticeY(layout, j));
            int holders = 0;
            const QPoint expected = bruteHexAt(layout, point, columns, rows, &holders);
            // Compares by hand instead of with QCOMPARE so that the message can name the point as
            // well as the two hexes.
            if (layout.hexAt(point, columns, rows) != expected)
                QFAIL(qPrintable(QStringLiteral("(%1, %2): got %3,%4, expected %5,%6")
                                     .arg(point.x()).arg(point.y())
                                     .arg(layout.hexAt(point, columns, rows).x())
                                     .arg(layout.hexAt(point, columns, rows).y())
                                     .arg(expected.x()).arg(expected.y())));
            shared += holders > 1;
            outside += holders == 0;
        }
    }
    // The lattice must have met ties and misses, or it proved little.
    QVERIFY(outside > 0);
    // A grid of one hex has no neighbours to share a side with, so ties are asked for only from
    // two hexes up.
    if (columns * rows > 1)
        QVERIFY(shared > 0);
}

void TestHexLayout::hexAtMatchesControlOnPixelCentres_data()
{
    QTest::addColumn<int>("radius");
    for (int radius : {4, 10, 30, 31})
        QTest::addRow("R=%d", radius) << radius;
}

// On pixel centres the control's exact hit test and hexAt must agree
// everywhere, the rim and the space around the grid included.
void TestHexLayout::hexAtMatchesControlOnPixelCentres()
{
    QFETCH(int, radius);
    const HexLayout layout = HexLayout::classic(radius);
    const Integer even = EvenRadius(radius);
    const Integer half = HalfHeightForRadius(even);
    const int columns = 8, rows = 6;
    // Rounds outwards to whole pixels and adds three more on each side, so that misses all round
    // the grid are compared too. QRect::right() is the last column inside the rectangle, hence the
    // <= in the loops.
    const QRect bounds = layout.boundingRect(columns, rows).toAlignedRect().adjusted(-3, -3, 3, 3);
    for (int x = bounds.left(); x <= bounds.right(); ++x) {
        for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
            const TPoint control = PixelToHexExact({x, y}, even, half, columns, rows);
            // Pixel (x, y) covers the square from x to x + 1, so its centre is half a pixel
            // further on. The control takes the pixel's number, hexAt the point itself.
            const QPoint got = layout.hexAt(QPointF(x + 0.5, y + 0.5), columns, rows);
            if (got != QPoint(control.X, control.Y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3,%4 against the control's %5,%6")
                                     .arg(x).arg(y).arg(got.x()).arg(got.y())
                                     .arg(control.X).arg(control.Y)));
        }
    }
}

void TestHexLayout::hexesInMatchesBruteForce()
{
    QFETCH(HexLayout, layout);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const QRectF bounds = layout.boundingRect(columns, rows).adjusted(-40, -40, 40, 40);
    const qreal w = layout.size().width(), h = layout.size().height();
    // Seeded from the shape alone, so each run draws the same rectangles and a failure can be
    // repeated. A grid of 4 columns and 3 rows gets seed 403.
    QRandomGenerator random(columns * 100 + rows);
    // Picks a lattice index between two bounds, both included: bounded(n) stops at n - 1, hence
    // the + 1.
    const auto latticeIndex = [&](qreal from, qreal to, qreal origin, qreal step) {
        const int low = int(std::floor((from - origin) / step));
        const int high = int(std::ceil((to - origin) / step));
        return low + int(random.bounded(high - low + 1));
    };
    int touching = 0;
    for (int trial = 0; trial < 300; ++trial) {
        // Corners on the quarter lattice: rectangles that touch sides and
        // corners exactly, points and segments included.
        const qreal x0 = latticeX(layout, latticeIndex(bounds.left(), bounds.right(), layout.origin().x(), w / 4));
        const qreal y0 = latticeY(layout, latticeIndex(bounds.top(), bounds.bottom(), layout.origin().y(), h / 4));
        // Each tenth trial has no width and each seventh no height, which makes segments; trials
        // 0, 70, 140, 210 and 280 have neither and are points. The others reach up to 11 quarter
        // steps, or 2.75 sizes.
        const qreal width = trial % 10 == 0 ? 0 : random.bounded(12) * w / 4;
        const qreal height = trial % 7 == 0 ? 0 : random.bounded(12) * h / 4;
        const QRectF rect(x0, y0, width, height);
        QVector<QPoint> expected;
        // Rows are the outer loop here, unlike in bruteHexAt. hexesIn answers in drawing order,
        // and the lists are compared in order.
        for (int row = 1; row <= rows; ++row)
            for (int column = 1; column <= columns; ++column) {
                const QPolygonF hexagon = layout.corners(QPoint(column, row));
                if (GeometryTest::polygonMeetsRect(hexagon, rect)) {
                    expected.append(QPoint(column, row));
                    // Met only on the outline: the rectangle's inside
                    // misses the hexagon's.
                    if (!GeometryTest::polygonMeetsRect(hexagon, rect.adjusted(0.01, 0.01, -0.01, -0.01)))
                        ++touching;
                }
            }
        const QVector<QPoint> got = layout.hexesIn(rect, columns, rows);
        if (got != expected) {
            QString message;
            QDebug(&message) << rect << "got" << got << "expected" << expected;
            QFAIL(qPrintable(message));
        }
        QVector<QPoint> visited;
        // The callback form has to visit the same hexes in the same order as the list.
        layout.forEachHexIn(rect, columns, rows, [&](QPoint columnRow) { visited.append(columnRow); });
        QCOMPARE(visited, expected);
        // An upside-down rectangle means the same.
        QCOMPARE(layout.hexesIn(QRectF(rect.bottomRight(), rect.topLeft()), columns, rows), expected);
    }
    // Guards the test itself: without a rectangle that meets a hexagon just on its outline, the
    // closed-edge rule would go unchecked.
    QVERIFY(touching > 0);
}

void TestHexLayout::hexesInCornerPoint()
{
    // The corner at (60, 26) belongs to (1, 1) and (2, 1); (2, 0) is off the
    // grid. Drawing order: row 1, column 1 before column 2.
    const HexLayout classic = HexLayout::classic(30);
    // A rectangle without size still meets each closed hexagon that holds its point. hexAt would
    // pick one of the two, hexesIn gives both.
    QCOMPARE(classic.hexesIn(QRectF(60, 26, 0, 0), 5, 5), (QVector<QPoint>{{1, 1}, {2, 1}}));
    // The corner (45, 52) of (1, 1), (1, 2) and (2, 1): row 1 first.
    QCOMPARE(classic.hexesIn(QRectF(45, 52, 0, 0), 5, 5), (QVector<QPoint>{{1, 1}, {2, 1}, {1, 2}}));
    // The whole map, in drawing order.
    QVector<QPoint> all;
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 4; ++column)
            all.append(QPoint(column, row));
    QCOMPARE(classic.hexesIn(classic.boundingRect(4, 3), 4, 3), all);
    // Reaches far beyond the grid on every side, so the range of columns and rows has to be cut
    // back to the grid.
    QCOMPARE(classic.hexesIn(QRectF(-1e9, -1e9, 2e9, 2e9), 4, 3), all);
    QVERIFY(classic.hexesIn(QRectF(1000, 1000, 50, 50), 4, 3).isEmpty());
    // Comparisons with NaN are false and it has no int value, so such a rectangle has to give no
    // hexes.
    QVERIFY(classic.hexesIn(QRectF(qQNaN(), 0, 10, 10), 4, 3).isEmpty());
}

void TestHexLayout::boundingRectHoldsEveryHexagon()
{
    QFETCH(HexLayout, layout);
    QFETCH(int, columns);
    QFETCH(int, rows);
    // A null rectangle adds nothing to a union, so the first hexagon's box becomes the starting
    // value.
    QRectF expected;
    for (int column = 1; column <= columns; ++column)
        for (int row = 1; row <= rows; ++row)
            expected |= layout.corners(QPoint(column, row)).boundingRect();
    QCOMPARE(layout.boundingRect(columns, rows), expected);
    QVERIFY(layout.boundingRect(0, rows).isEmpty());
    QVERIFY(layout.boundingRect(columns, -1).isEmpty());
}

void TestHexLayout::invalidLayoutsPlaceNoHex_data()
{
    QTest::addColumn<HexLayout>("layout");
    // Each row here spoils one thing and keeps the rest usable, so a missing check in isValid()
    // shows up under its own name.
    QTest::newRow("zero width") << HexLayout(Orientation::FlatTop, Stagger::StaggerOdd, QSizeF(0, 10));
    QTest::newRow("negative height") << HexLayout(Orientation::PointyTop, Stagger::StaggerOdd, QSizeF(10, -1));
    QTest::newRow("infinite") << HexLayout(Orientation::FlatTop, Stagger::StaggerEven, QSizeF(qInf(), 10));
    QTest::newRow("NaN origin")
        << HexLayout(Orientation::FlatTop, Stagger::StaggerOdd, QSizeF(10, 9), QPointF(qQNaN(), 0));
    QTest::newRow("classic(0)") << HexLayout::classic(0);
}

void TestHexLayout::invalidLayoutsPlaceNoHex()
{
    QFETCH(HexLayout, layout);
    QVERIFY(!layout.isValid());
    QCOMPARE(layout.hexAt(QPointF(0, 0), 5, 5), QPoint());
    QCOMPARE(layout.hexAt(QPointF(5, 5), 5, 5), QPoint());
    // The rectangle surrounds the origin, where a valid layout has its first hexes, so an empty
    // answer comes from the layout being invalid.
    QVERIFY(layout.hexesIn(QRectF(-100, -100, 200, 200), 5, 5).isEmpty());
    QVERIFY(layout.boundingRect(5, 5).isEmpty());
    // Counter-examples: an isValid() that always answered false would pass everything above.
    QVERIFY(HexLayout::classic(30).isValid());
    QVERIFY(HexLayout().isValid());
}

QTEST_APPLESS_MAIN(TestHexLayout)
#include "tst_hexlayout.moc"
