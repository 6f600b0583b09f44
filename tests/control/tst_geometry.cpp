// SPDX-License-Identifier: MIT
// The arithmetic that places hexes, checked against worked numbers.
#include <QTest>

#include <hexmap/hexgeometry.h>
#include "geometry/rounding.h"

#include <limits>

using namespace HexMap;

// Runs the integer conversions between hex positions and pixels, and the map sizes built on them,
// over tables of inputs and expected results. A _data slot fills a table and the slot of the same
// name runs once per row, fetching the inputs by column name and comparing the result with the
// expected column. Column names are strings matched at run time, so a renamed column must change
// in both slots. The tests share no state. Most position cases use radius 30 and half height 26,
// which give a column pitch of 45 and a row pitch of 52.
Q_DECLARE_METATYPE(HexMap::TPoint)

namespace HexMap {
// Lets a failed comparison print the two points. It has to stay in the namespace of TPoint,
// because Qt Test finds it there by argument-dependent lookup. The returned buffer is
// heap-allocated, and Qt Test frees it.
char *toString(const TPoint &point)
{
    return QTest::toString(QStringLiteral("(%1, %2)").arg(point.X).arg(point.Y));
}
} // namespace HexMap

class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void saturatesInsteadOfOverflowing();

    void derivedLengths_data();
    void derivedLengths();

    void hexToPixel_data();
    void hexToPixel();
    void pixelToHex_data();
    void pixelToHex();
    void pixelToHexWithoutRadius_data();
    void pixelToHexWithoutRadius();

    void cornersOfFirstHex();
    void labels_data();
    void labels();

    void plainMapSize_data();
    void plainMapSize();
    void gridForPicture_data();
    void gridForPicture();
};

// Exact halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The rows 2.4999 and
// 2.5001 show that only the exact tie is special. Truncation goes toward zero, so -0.7 gives 0
// where rounding gives -1.
void TestGeometry::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::addColumn<int>("truncated");
    QTest::newRow("2.5") << 2.5 << 2 << 2;
    QTest::newRow("3.5") << 3.5 << 4 << 3;
    QTest::newRow("0.5") << 0.5 << 0 << 0;
    QTest::newRow("1.5") << 1.5 << 2 << 1;
    QTest::newRow("-2.5") << -2.5 << -2 << -2;
    QTest::newRow("-3.5") << -3.5 << -4 << -3;
    QTest::newRow("2.4999") << 2.4999 << 2 << 2;
    QTest::newRow("2.5001") << 2.5001 << 3 << 2;
    QTest::newRow("-0.7") << -0.7 << -1 << 0;
    QTest::newRow("67/45") << 67.0 / 45.0 << 1 << 1;
    QTest::newRow("68/45") << 68.0 / 45.0 << 2 << 1;
}

void TestGeometry::roundsHalvesToEven()
{
    QFETCH(double, value);
    QTEST(Round(value), "rounded");
    QTEST(Trunc(value), "truncated");
}

// Results outside the int range clamp to the nearest limit, and NaN becomes 0.
void TestGeometry::saturatesInsteadOfOverflowing()
{
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    QCOMPARE(Round(1e300), max);
    QCOMPARE(Round(-1e300), min);
    QCOMPARE(Trunc(std::numeric_limits<double>::infinity()), max);
    QCOMPARE(Round(std::numeric_limits<double>::quiet_NaN()), 0);
    QCOMPARE(Trunc(std::numeric_limits<double>::quiet_NaN()), 0);
    QCOMPARE(Saturate(1LL << 40), max);
    QCOMPARE(Saturate(-(1LL << 40)), min);
    // Far columns land on the far edge instead of wrapping round.
    QCOMPARE(HexToPixel({max, 1}, 30, 26).X, max);
    QCOMPARE(HexToPixel({min, 1}, 30, 26).X, min);
    // The largest int is odd, so the even radius has to step down; stepping up would overflow.
    QCOMPARE(EvenRadius(max), max - 1);
}

// Half height is the radius times half the square root of 3, rounded: 30 gives 25.98, hence 26.
// The edge offset is half the radius, and the column pitch is the sum of the two, 30 + 15 = 45.
void TestGeometry::derivedLengths_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("halfHeight");
    QTest::addColumn<int>("edgeOffset");
    QTest::addColumn<int>("columnPitch");
    QTest::newRow("R=30") << 30 << 26 << 15 << 45;
    QTest::newRow("R=32") << 32 << 28 << 16 << 48;
    QTest::newRow("R=8") << 8 << 7 << 4 << 12;
    QTest::newRow("R=2") << 2 << 2 << 1 << 3;
    QTest::newRow("R=0") << 0 << 0 << 0 << 0;
    // R*R no longer fits 16 bits; the true value is computed.
    QTest::newRow("R=200") << 200 << 173 << 100 << 300;
}

void TestGeometry::derivedLengths()
{
    QFETCH(int, radius);
    QTEST(HalfHeightForRadius(radius), "halfHeight");
    QTEST(EdgeOffset(radius), "edgeOffset");
    QTEST(ColumnPitch(radius), "columnPitch");
}

void TestGeometry::hexToPixel_data()
{
    QTest::addColumn<TPoint>("hex");
    QTest::addColumn<TPoint>("pixel");
    // X = 45 (c - 1) + 30; odd columns Y = 52 (r - 1) + 26, even Y = 52 r.
    QTest::newRow("(1,1)") << TPoint{1, 1} << TPoint{30, 26};
    QTest::newRow("(2,1)") << TPoint{2, 1} << TPoint{45 + 30, 52};
    QTest::newRow("(3,2)") << TPoint{3, 2} << TPoint{2 * 45 + 30, 52 + 26};
    QTest::newRow("(8,8)") << TPoint{8, 8} << TPoint{7 * 45 + 30, 8 * 52};
    QTest::newRow("(0,0)") << TPoint{0, 0} << TPoint{-45 + 30, 0};
    // In C++ -1 % 2 is -1, so a parity test against 1 would call this column even and give Y = 52
    // instead of 26.
    QTest::newRow("(-1,1): odd") << TPoint{-1, 1} << TPoint{-2 * 45 + 30, 26};
}

void TestGeometry::hexToPixel()
{
    QFETCH(TPoint, hex);
    QTEST(HexToPixel(hex, 30, 26), "pixel");
}

// The column is Round((x + 15) / 45). The row is Round((y + 26) / 52) in odd columns and Round(y /
// 52) in even ones, so the column must be known first. If either lands outside 1 to 8, the whole
// answer is (0,0).
void TestGeometry::pixelToHex_data()
{
    QTest::addColumn<TPoint>("pixel");
    QTest::addColumn<TPoint>("hex");
    QTest::newRow("centre of (1,1)") << TPoint{30, 26} << TPoint{1, 1};
    QTest::newRow("origin: 15/45 rounds to 0") << TPoint{0, 0} << TPoint{0, 0};
    QTest::newRow("67/45 -> column 1") << TPoint{52, 60} << TPoint{1, 2};
    QTest::newRow("68/45 -> column 2") << TPoint{53, 60} << TPoint{2, 1};
    QTest::newRow("column 1, 78/52 = 1.5 -> row 2") << TPoint{30, 52} << TPoint{1, 2};
    QTest::newRow("column 1, 130/52 = 2.5 -> row 2") << TPoint{30, 104} << TPoint{1, 2};
    // Column 2 is valid here, but the tie rounds to row 0, so the column is dropped as well.
    QTest::newRow("column 2, 26/52 = 0.5 -> row 0") << TPoint{75, 26} << TPoint{0, 0};
    QTest::newRow("column 2, 78/52 = 1.5 -> row 2") << TPoint{75, 78} << TPoint{2, 2};
    QTest::newRow("column 2, 130/52 = 2.5 -> row 2") << TPoint{75, 130} << TPoint{2, 2};
    QTest::newRow("415/45 -> column 9, off the grid") << TPoint{400, 30} << TPoint{0, 0};
    QTest::newRow("below the last row") << TPoint{30, 8 * 52 + 26} << TPoint{0, 0};
    QTest::newRow("centre of (8,8)") << TPoint{345, 416} << TPoint{8, 8};
    QTest::newRow("negative pixel") << TPoint{-100, -100} << TPoint{0, 0};
}

void TestGeometry::pixelToHex()
{
    QFETCH(TPoint, pixel);
    QTEST(PixelToHex(pixel, 30, 26, 8, 8), "hex");
}

void TestGeometry::pixelToHexWithoutRadius_data()
{
    QTest::addColumn<int>("radius");
    QTest::newRow("0") << 0;
    QTest::newRow("-2") << -2;
    QTest::newRow("-30") << -30;
}

// A radius of zero or less leaves no positive pitch to divide by, so every pixel must answer (0,0)
// and both size functions must come out empty.
void TestGeometry::pixelToHexWithoutRadius()
{
    QFETCH(int, radius);
    const int halfHeight = HalfHeightForRadius(radius);
    // The extra parentheses around the expected point keep the preprocessor from splitting the
    // macro argument at the comma inside the braces.
    for (const TPoint pixel : {TPoint{0, 0}, TPoint{30, 26}, TPoint{-40, -40}})
        QCOMPARE(PixelToHex(pixel, radius, halfHeight, 8, 8), (TPoint{0, 0}));
    QCOMPARE(PlainMapSize(8, 8, radius, halfHeight), QSize(0, 0));
    QCOMPARE(GridForPicture(640, 480, radius, halfHeight).Columns, 0);
}

void TestGeometry::cornersOfFirstHex()
{
    // Clockwise on the screen from the top-left corner. The order is part of the check, since the
    // corners are compared one by one.
    const HexCorners expected = {TPoint{15, 0}, TPoint{45, 0}, TPoint{60, 26},
                                 TPoint{45, 52}, TPoint{15, 52}, TPoint{0, 26}};
    QCOMPARE(HexCornersAt(30, 26, 30, 26), expected);
}

// Each number is padded to two digits, but a longer one is kept whole, so column 100 yields five
// characters.
void TestGeometry::labels_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("1,1") << 1 << 1 << QStringLiteral("0101");
    QTest::newRow("3,12") << 3 << 12 << QStringLiteral("0312");
    QTest::newRow("10,5") << 10 << 5 << QStringLiteral("1005");
    QTest::newRow("100,5") << 100 << 5 << QStringLiteral("10005");
}

void TestGeometry::labels()
{
    QFETCH(int, column);
    QFETCH(int, row);
    QTEST(HexLabelText(column, row), "text");
}

void TestGeometry::plainMapSize_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("radius");
    QTest::addColumn<QSize>("size");
    // width = 45 (columns - 1) + 60, height = 52 rows + 26
    QTest::newRow("8 x 8") << 8 << 8 << 30 << QSize(45 * 7 + 60, 52 * 8 + 26);
    QTest::newRow("40 x 40") << 40 << 40 << 30 << QSize(45 * 39 + 60, 52 * 40 + 26);
    QTest::newRow("R=32") << 8 << 8 << 32 << QSize(48 * 7 + 64, 56 * 8 + 28);
    // Zero is not treated as empty: the formula still runs and leaves a strip 15 pixels wide. Only
    // negative counts collapse to 0 x 0.
    QTest::newRow("no columns: a strip") << 0 << 8 << 30 << QSize(60 - 45, 52 * 8 + 26);
    QTest::newRow("no rows: a strip") << 8 << 0 << 30 << QSize(45 * 7 + 60, 26);
    QTest::newRow("negative rows: empty") << 8 << -1 << 30 << QSize(0, 0);
    QTest::newRow("negative columns: empty") << -3 << 8 << 30 << QSize(0, 0);
}

void TestGeometry::plainMapSize()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, radius);
    QTEST(PlainMapSize(columns, rows, radius, HalfHeightForRadius(radius)), "size");
}

// Counts whole pitches and drops the rest: 640 / 45 = 14.2 gives 14 and 480 / 52 = 9.2 gives 9. A
// width of 44 gives 0, where rounding would give 1. The two counts are independent, so no columns
// can still come with 9 rows.
void TestGeometry::gridForPicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("640 x 480") << QSize(640, 480) << 14 << 9;
    QTest::newRow("narrower than a column") << QSize(44, 480) << 0 << 9;
    QTest::newRow("60 wide") << QSize(60, 52) << 1 << 1;
    QTest::newRow("empty") << QSize(0, 0) << 0 << 0;
}

void TestGeometry::gridForPicture()
{
    QFETCH(QSize, picture);
    const GridSize grid = GridForPicture(picture.width(), picture.height(), 30, 26);
    QTEST(grid.Columns, "columns");
    QTEST(grid.Rows, "rows");
}

// Creates no application object, so tests added here can't rely on one.
QTEST_APPLESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
