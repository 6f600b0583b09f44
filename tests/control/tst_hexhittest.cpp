// SPDX-License-Identifier: MIT
// The exact hit test against an independent point-in-hexagon count, against
// the band rule, and against what the control actually paints.

#include <QtTest>

#include <vector>

#include "hexmap/hexgeometry.h"
#include "hexmap/thexmap.h"

using namespace HexMap;

namespace {

// Independent of PixelToHexExact: a generic convex-polygon test on the corners
// the drawing code uses, in doubled coordinates so that the pixel centre
// (x + 0.5, y + 0.5) is exact. The corners run clockwise on the screen, so a
// point inside or on the outline is never to the left of an edge.
bool PolygonHolds(const HexCorners &corners, long long px2, long long py2)
{
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const TPoint from = corners[i];
        const TPoint to = corners[(i + 1) % corners.size()];
        const long long ex = 2LL * (to.X - from.X);
        const long long ey = 2LL * (to.Y - from.Y);
        const long long qx = px2 - 2LL * from.X;
        const long long qy = py2 - 2LL * from.Y;
        if (ex * qy - ey * qx < 0)
            return false;
    }
    return true;
}

struct Hexagon
{
    TPoint Hex;
    HexCorners Corners;
};

} // namespace

class TestHexHitTest : public QObject
{
    Q_OBJECT

private slots:
    void convertPoint_data();
    void convertPoint();
    void everyPixel_data();
    void everyPixel();
    void paintedHexAnswersItself();
};

void TestHexHitTest::convertPoint_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QPoint>("exact");
    QTest::addColumn<QPoint>("band");

    // R = 30, h = 26: hex (1, 1) is centred on (30, 26), (2, 1) on (75, 52).
    QTest::newRow("centre of (1, 1)") << 30 << QPoint(30, 26) << QPoint(1, 1) << QPoint(1, 1);
    // Next to the left corner (0, 26): inside (1, 1), but Round(15 / 45) = 0.
    QTest::newRow("left corner of (1, 1)") << 30 << QPoint(0, 26) << QPoint(1, 1) << QPoint(0, 0);
    // Next to (2, 1)'s left corner (45, 52): Round((50 + 15) / 45) = 1 puts it
    // in column 1's band, but 26 * 24.5 + 15 * 1.5 <= 26 * 30 from (75, 52).
    QTest::newRow("left corner of (2, 1)") << 30 << QPoint(50, 50) << QPoint(2, 1) << QPoint(1, 1);
    QTest::newRow("band (2, 1), hexagon (2, 1)") << 30 << QPoint(53, 60) << QPoint(2, 1) << QPoint(2, 1);
    // Top-left corner area of the map: no hexagon covers it.
    QTest::newRow("above (1, 1)'s top-left slant") << 30 << QPoint(2, 2) << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("left of the map") << 30 << QPoint(-1, 26) << QPoint(0, 0) << QPoint(0, 0);
    // (8, 8) is centred on (45 * 7 + 30, 52 * 8) = (345, 416); its right corner is at x = 375.
    QTest::newRow("last hex") << 30 << QPoint(374, 416) << QPoint(8, 8) << QPoint(0, 0);
    QTest::newRow("beyond the last column") << 30 << QPoint(375, 416) << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("largest pixel") << 30 << QPoint(INT_MAX, INT_MAX) << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("smallest pixel") << 30 << QPoint(INT_MIN, INT_MIN) << QPoint(0, 0) << QPoint(0, 0);
    // R = 12, h = 10, a = 6: (1, 1) at (12, 10), (2, 1) at (12 + 18, 20). The
    // centre (19.5, 17.5) of pixel (19, 17) lies on their shared edge:
    // 10 * 7.5 + 6 * 7.5 = 10 * 12 from (1, 1) and 10 * 10.5 + 6 * 2.5 = 120
    // from (2, 1). The lower column wins.
    QTest::newRow("on the edge (1, 1) | (2, 1)") << 12 << QPoint(19, 17) << QPoint(1, 1) << QPoint(1, 1);
    // Mirrored about (2, 1)'s centre row: on the edge of (1, 2) and (2, 1).
    // (1, 2) sits at (12, 30): 10 * 7.5 + 6 * 7.5 = 120 again.
    QTest::newRow("on the edge (1, 2) | (2, 1)") << 12 << QPoint(19, 22) << QPoint(1, 2) << QPoint(1, 2);
}

void TestHexHitTest::convertPoint()
{
    QFETCH(int, radius);
    QFETCH(QPoint, pixel);
    QFETCH(QPoint, exact);
    QFETCH(QPoint, band);

    THexMap map;
    map.SetHexRadius(radius);
    const TPoint at{pixel.x(), pixel.y()};
    const TPoint gotExact = map.ConvertPoint(at, hcPixelToHexExact);
    const TPoint gotBand = map.ConvertPoint(at, hcPixelToHex);
    QCOMPARE(QPoint(gotExact.X, gotExact.Y), exact);
    QCOMPARE(QPoint(gotBand.X, gotBand.Y), band);
}

void TestHexHitTest::everyPixel_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("hasTies");

    // Pixel centres fall on a slanted edge only for some radii (12 is one).
    QTest::newRow("R 30, 8 x 8") << 30 << 8 << 8 << false;
    QTest::newRow("R 32, 8 x 8") << 32 << 8 << 8 << false;
    QTest::newRow("R 8, 8 x 8") << 8 << 8 << 8 << false;
    QTest::newRow("R 8, 30 x 20") << 8 << 30 << 20 << false;
    QTest::newRow("R 12, 10 x 7") << 12 << 10 << 7 << true;
}

void TestHexHitTest::everyPixel()
{
    QFETCH(int, radius);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(bool, hasTies);

    const Integer h = HalfHeightForRadius(radius);
    std::vector<Hexagon> hexagons;
    for (Integer column = 1; column <= columns; ++column) {
        for (Integer row = 1; row <= rows; ++row) {
            const TPoint centre = HexToPixel({column, row}, radius, h);
            hexagons.push_back({{column, row}, HexCornersAt(centre.X, centre.Y, radius, h)});
        }
    }

    // Every pixel of the map and a margin of one radius around it.
    const QSize size = PlainMapSize(columns, rows, radius, h);
    long long covered = 0;
    long long bandWrong = 0;
    long long ties = 0;
    for (Integer y = -radius; y < size.height() + radius; ++y) {
        for (Integer x = -radius; x < size.width() + radius; ++x) {
            const long long px2 = 2LL * x + 1;
            const long long py2 = 2LL * y + 1;
            TPoint expected;
            int holders = 0;
            // Column by column, so the first holder has the lowest column.
            for (const Hexagon &hexagon : hexagons) {
                if (PolygonHolds(hexagon.Corners, px2, py2)) {
                    if (holders++ == 0)
                        expected = hexagon.Hex;
                }
            }
            const TPoint exact = PixelToHexExact({x, y}, radius, h, columns, rows);
            if (exact != expected) {
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): exact (%3, %4), hexagon (%5, %6)")
                                     .arg(x).arg(y).arg(exact.X).arg(exact.Y)
                                     .arg(expected.X).arg(expected.Y)));
            }
            if (holders > 1)
                ++ties;
            if (holders == 0)
                continue;
            ++covered;
            if (PixelToHex({x, y}, radius, h, columns, rows) != expected)
                ++bandWrong;
        }
    }
    QCOMPARE(ties > 0, hasTies);
    qInfo("R %d, %d x %d: the band rule misassigns %lld of %lld covered pixels (%.2f%%)", radius,
          columns, rows, bandWrong, covered, 100.0 * double(bandWrong) / double(covered));
}

void TestHexHitTest::paintedHexAnswersItself()
{
    // What the control fills for a hex is what the exact test calls that hex.
    THexMap map;
    map.SetHex3d(false);
    map.SetLineColor(clBlue);
    const TPoint painted{3, 4};
    map.PaintHex(clRed, bsSolid, painted);

    const QImage &image = map.MapImage();
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    int redPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
            const bool inPainted = map.ConvertPoint({x, y}, hcPixelToHexExact) == painted;
            if (pixel == red) {
                ++redPixels;
                QVERIFY2(inPainted, qPrintable(QStringLiteral("red pixel (%1, %2)").arg(x).arg(y)));
            } else if (inPainted) {
                // The painted hex's own pixels are red or its blue outline.
                QVERIFY2(pixel == blue, qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
            }
        }
    }
    QVERIFY(redPixels > 2000);
}

QTEST_MAIN(TestHexHitTest)
#include "tst_hexhittest.moc"
