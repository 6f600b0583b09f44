// SPDX-License-Identifier: MIT
// The pixel-line walk shared by the canvas and the classic look: the exact
// pixels of small lines under each option, and what becomes of lines far
// longer than any image.
#include <QTest>

#include "canvas/pixellinewalk.h"

using namespace HexMap;

namespace {

// Keeps the pixels in the order the walk gives them, so comparing the results also checks
// direction and repeats.
QVector<QPoint> pixelsOf(QPoint from, QPoint to, const PixelLineOptions &options)
{
    QVector<QPoint> pixels;
    walkPixelLine(from, to, options, [&](long long x, long long y) {
        pixels.append(QPoint(int(x), int(y)));
    });
    return pixels;
}

QVector<QPoint> inside(const QVector<QPoint> &pixels, const QRect &bounds)
{
    QVector<QPoint> kept;
    for (const QPoint &pixel : pixels)
        if (bounds.contains(pixel))
            kept.append(pixel);
    return kept;
}

// The lengths alternate on and off, starting with on, and dashCount tells how many entries of
// dashes are in use. A list must fit in that array, since std::copy does not check.
PixelLineOptions dashed(std::initializer_list<int> lengths, bool lastPixel = true)
{
    PixelLineOptions options;
    options.lastPixel = lastPixel;
    std::copy(lengths.begin(), lengths.end(), options.dashes.begin());
    options.dashCount = int(lengths.size());
    return options;
}

} // namespace

// The test data columns keep the options in a QVariant, which needs to know the type. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(PixelLineOptions)

class TestPixelLineWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pixelsOfShortLines_data();
    void pixelsOfShortLines();
    void longLinesWithoutBoundsDrawNothing();
    void longLinesCutToBoundsKeepTheirPixels_data();
    void longLinesCutToBoundsKeepTheirPixels();
    void longSlantedLinesCutStayWithinAPixel();
};

void TestPixelLineWalk::pixelsOfShortLines_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<PixelLineOptions>("options");
    QTest::addColumn<QVector<QPoint>>("pixels");
    const PixelLineOptions plain;
    PixelLineOptions noEnd;
    noEnd.lastPixel = false;
    PixelLineOptions eitherWay;
    eitherWay.sameEitherWay = true;
    PixelLineOptions twoWide;
    twoWide.width = 2;
    PixelLineOptions threeWide;
    threeWide.width = 3;

    // Each column takes the nearest row: 2/5 of a row per column gives 0, 0.4, 0.8, 1.2, 1.6, 2,
    // which round to 0, 0, 1, 1, 2, 2.
    QTest::newRow("shallow") << QPoint(0, 0) << QPoint(5, 2) << plain
                             << QVector<QPoint>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};
    // At x = 2 the line lies exactly between rows 0 and 1, and the tie stays on the row it started
    // from. That is why the reversed line below has (2, 1) where this one has (2, 0).
    QTest::newRow("shallow, short of the end")
        << QPoint(0, 0) << QPoint(4, 1) << noEnd << QVector<QPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 1}};
    // Walked from its other end a line may step across at another pixel...
    QTest::newRow("reversed") << QPoint(4, 1) << QPoint(0, 0) << plain
                              << QVector<QPoint>{{4, 1}, {3, 1}, {2, 1}, {1, 0}, {0, 0}};
    // ... unless it is put in one order first.
    QTest::newRow("reversed, same either way")
        << QPoint(4, 1) << QPoint(0, 0) << eitherWay
        << QVector<QPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}};
    QTest::newRow("steep") << QPoint(0, 0) << QPoint(1, 3) << plain
                           << QVector<QPoint>{{0, 0}, {0, 1}, {1, 2}, {1, 3}};
    QTest::newRow("steep, up and left") << QPoint(1, 3) << QPoint(0, 0) << plain
                                        << QVector<QPoint>{{1, 3}, {1, 2}, {0, 1}, {0, 0}};
    QTest::newRow("single pixel") << QPoint(3, 3) << QPoint(3, 3) << plain
                                  << QVector<QPoint>{{3, 3}};
    // Start and end are the same pixel here, so leaving out the end leaves nothing.
    QTest::newRow("single pixel, short of the end")
        << QPoint(3, 3) << QPoint(3, 3) << noEnd << QVector<QPoint>{};
    // An even width adds its extra pixel on the side nearer the origin.
    QTest::newRow("two wide, shallow")
        << QPoint(0, 5) << QPoint(2, 5) << twoWide
        << QVector<QPoint>{{0, 4}, {0, 5}, {1, 4}, {1, 5}, {2, 4}, {2, 5}};
    QTest::newRow("three wide, steep")
        << QPoint(5, 0) << QPoint(5, 1) << threeWide
        << QVector<QPoint>{{4, 0}, {5, 0}, {6, 0}, {4, 1}, {5, 1}, {6, 1}};
    // The pattern repeats every 3 steps, so steps 2 and 5 are off and step 6 starts a third dash.
    QTest::newRow("dashed two on, one off")
        << QPoint(0, 0) << QPoint(6, 0) << dashed({2, 1})
        << QVector<QPoint>{{0, 0}, {1, 0}, {3, 0}, {4, 0}, {6, 0}};
    QTest::newRow("dash and dot, short of the end")
        << QPoint(0, 0) << QPoint(9, 0) << dashed({3, 1, 1, 1}, false)
        << QVector<QPoint>{{0, 0}, {1, 0}, {2, 0}, {4, 0}, {6, 0}, {7, 0}, {8, 0}};
    // A gap of length zero must take up no step: the next dash follows at once and the line stays
    // solid.
    QTest::newRow("nothing off") << QPoint(0, 0) << QPoint(0, 3) << dashed({2, 0})
                                 << QVector<QPoint>{{0, 0}, {0, 1}, {0, 2}, {0, 3}};
}

void TestPixelLineWalk::pixelsOfShortLines()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(PixelLineOptions, options);
    QFETCH(QVector<QPoint>, pixels);
    QCOMPARE(pixelsOf(from, to, options), pixels);
}

void TestPixelLineWalk::longLinesWithoutBoundsDrawNothing()
{
    PixelLineOptions options;
    options.longestWalk = 100;
    // The limit counts steps along the longer axis, not pixels: 100 steps give 101 pixels with
    // both ends. One step more and the whole line is dropped, not shortened.
    QCOMPARE(pixelsOf(QPoint(0, 0), QPoint(100, 7), options).size(), 101);
    QVERIFY(pixelsOf(QPoint(0, 0), QPoint(101, 7), options).isEmpty());
    QVERIFY(pixelsOf(QPoint(0, 0), QPoint(7, -101), options).isEmpty());
    // The default takes no coordinates the renderer meets in earnest.
    QVERIFY(pixelsOf(QPoint(-700000, 20), QPoint(700000, 90), PixelLineOptions()).isEmpty());
}

void TestPixelLineWalk::longLinesCutToBoundsKeepTheirPixels_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<PixelLineOptions>("options");
    // Lines whose rounded points are exact: cut, they keep every pixel and
    // every dash they have inside the bounds.
    QTest::newRow("horizontal") << QPoint(-100000, 7) << QPoint(90000, 7) << PixelLineOptions();
    // The dash pattern has to be counted from the real start, not from the cut. Pixel x = 0 is
    // step 100003, which is 19 into the 24-step pattern, so x = 0 to 4 are off and a new dash
    // starts at x = 5.
    QTest::newRow("horizontal, dashed, short of the end")
        << QPoint(-100003, 7) << QPoint(90000, 7) << dashed({18, 6}, false);
    QTest::newRow("vertical, reversed, dashed")
        << QPoint(30, 150001) << QPoint(30, -70000) << dashed({9, 6, 3, 6});
    QTest::newRow("diagonal, dashed") << QPoint(-70001, -70001) << QPoint(70010, 70010)
                                      << dashed({9, 3, 3, 3, 3, 3});
    QTest::newRow("missing the bounds") << QPoint(-100000, -500) << QPoint(100000, -400)
                                        << PixelLineOptions();
}

void TestPixelLineWalk::longLinesCutToBoundsKeepTheirPixels()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(PixelLineOptions, options);
    const QRect bounds(0, 0, 200, 120);
    PixelLineOptions whole = options;
    // The rows are 140011 to 220001 steps long. They fit under 1 << 20 (1048576), so the reference
    // walks the full line, but exceed 1 << 16 (65536), so the tested walk can only give pixels if
    // cutTo shortens it first.
    whole.longestWalk = 1 << 20;
    options.longestWalk = 1 << 16;
    options.cutTo = bounds;
    const QVector<QPoint> expected = inside(pixelsOf(from, to, whole), bounds);
    const QVector<QPoint> cut = pixelsOf(from, to, options);
    QCOMPARE(inside(cut, bounds), expected);
    // Only the part near the bounds is walked.
    QVERIFY(cut.size() <= expected.size() + 8);
}

void TestPixelLineWalk::longSlantedLinesCutStayWithinAPixel()
{
    // The cut ends are rounded points of the line, so a slanted line's
    // pixels may shift by one, never more, and no column is lost.
    const QRect bounds(0, 0, 200, 120);
    // The line rises 86 rows over 270000 columns, so across the 200 columns of the bounds it stays
    // close to y = 39.
    const QPoint from(-100000, 7), to(170000, 93);
    PixelLineOptions whole;
    whole.longestWalk = 1 << 20;
    PixelLineOptions options;
    options.longestWalk = 1 << 16;
    options.cutTo = bounds;
    const QVector<QPoint> expected = inside(pixelsOf(from, to, whole), bounds);
    const QVector<QPoint> cut = inside(pixelsOf(from, to, options), bounds);
    // Without this, two empty lists would pass.
    QVERIFY(!expected.isEmpty());
    // Checked before the loop, which indexes both lists with one counter; QCOMPARE leaves the test
    // when it fails.
    QCOMPARE(cut.size(), expected.size());
    for (qsizetype i = 0; i < cut.size(); ++i) {
        QCOMPARE(cut[i].x(), expected[i].x());
        QVERIFY2(std::abs(cut[i].y() - expected[i].y()) <= 1,
                 qPrintable(QStringLiteral("column %1").arg(cut[i].x())));
    }
}

// The walk only computes points, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestPixelLineWalk)
#include "tst_pixellinewalk.moc"
