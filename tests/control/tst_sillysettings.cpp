// SPDX-License-Identifier: MIT
// Settings no user would choose, set by a program: no crash, no hang, a
// clear error of our own for a map too large to hold, and a control that
// goes on working afterwards. Also: long sessions leave the heap flat.

#include <QtTest>

#include <climits>
#include <functional>

#include <hexmap/canvas.h>
#include <hexmap/errors.h>
#include <hexmap/hexdistance.h>
#include <hexmap/thexmap.h>

#include "bitmapbuilder.h"
#include "errormessage.h"
#include "liveheap.h"

using namespace HexMap;
using HexMapTest::MessageOf;

namespace {

using Setter = void (THexMap::*)(Integer);

// The walk as it is described: one pass at a time.
long long LiteralWalk(TPoint A, TPoint B, Integer columns, Integer rows)
{
    long long limit = (long long)columns * rows;
    TPoint at = A.Y > B.Y ? A : B;
    const TPoint target = A.Y > B.Y ? B : A;
    const int step = at.X < target.X ? 1 : -1;
    long long count = 0;
    do {
        --limit;
        ++count;
        const bool odd = (at.X & 1) != 0;
        if (!odd) {
            if (at.X != target.X)
                at.X += step;
            else if (at.Y != target.Y)
                --at.Y;
        } else {
            if (at.X != target.X)
                at.X += step;
            if (at.Y != target.Y)
                --at.Y;
        }
    } while (at != target && limit > 0);
    return count;
}

} // namespace

class SillySettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void walkDistanceMatchesTheLiteralWalk_data();
    void walkDistanceMatchesTheLiteralWalk();
    void walkDistanceOfFarApartHexes();
    void sillyValues_data();
    void sillyValues();
    void emptyMapWithHugeGridIsQuick();
    void hugeRadiusLeavesPaintHexQuick();
    void largestPictureRenders();
    void longSessionKeepsTheHeapFlat();
};

void SillySettingsTest::walkDistanceMatchesTheLiteralWalk_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("8 x 8") << 8 << 8;
    QTest::newRow("2 x 2: the limit bites") << 2 << 2;
    QTest::newRow("1 x 1") << 1 << 1;
    QTest::newRow("0 x 5") << 0 << 5;
    QTest::newRow("-3 x 4") << -3 << 4;
    QTest::newRow("-3 x -4") << -3 << -4;
    QTest::newRow("40 x 40") << 40 << 40;
}

void SillySettingsTest::walkDistanceMatchesTheLiteralWalk()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    for (int ax = -6; ax <= 12; ++ax)
        for (int ay = -6; ay <= 12; ++ay)
            for (int bx = -6; bx <= 12; ++bx)
                for (int by = -6; by <= 12; ++by) {
                    const TPoint a{ax, ay};
                    const TPoint b{bx, by};
                    const long long expected = LiteralWalk(a, b, columns, rows);
                    if (WalkDistance(a, b, columns, rows) != expected)
                        QFAIL(qPrintable(QStringLiteral("(%1,%2)-(%3,%4): %5, the walk gives %6")
                                             .arg(ax).arg(ay).arg(bx).arg(by)
                                             .arg(WalkDistance(a, b, columns, rows)).arg(expected)));
                }
}

void SillySettingsTest::walkDistanceOfFarApartHexes()
{
    // Two million columns apart: a million of the sideways steps start in an
    // odd column and climb a row; the other two million rows take a step each.
    QCOMPARE(HexStepDistance({1, 1}, {2000001, 3000001}, 100000, 100000),
             2000000 + (3000000 - 1000000));
    // A walk longer than an Integer holds saturates instead of overflowing.
    QCOMPARE(HexStepDistance({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, 100000, 100000), INT_MAX);
    // The limit still stops it, however far the target.
    QCOMPARE(HexStepDistance({1, INT_MAX}, {INT_MAX, 1}, 2, 2), 4);
    QCOMPARE(HexStepDistance({INT_MIN, 5}, {INT_MAX, 1}, INT_MAX, INT_MAX), INT_MAX);
}

void SillySettingsTest::sillyValues_data()
{
    QTest::addColumn<Setter>("setter");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("defaultValue");
    QTest::addColumn<QSize>("size");     // of the map when it renders
    QTest::addColumn<QString>("message"); // empty: renders

    const Setter columns = &THexMap::SetHexColumns;
    const Setter rows = &THexMap::SetHexRows;
    const Setter radius = &THexMap::SetHexRadius;
    const QString tooLarge = QStringLiteral("Map of %1 x %2 pixels is too large");
    // Default map: R = 30, h = 26, columns 45 pixels apart.
    QTest::newRow("columns 0") << columns << 0 << 8 << QSize(45 * -1 + 60, 442) << QString();
    QTest::newRow("columns 1") << columns << 1 << 8 << QSize(60, 442) << QString();
    QTest::newRow("columns -5") << columns << -5 << 8 << QSize(0, 0) << QString();
    QTest::newRow("columns INT_MIN") << columns << INT_MIN << 8 << QSize(0, 0) << QString();
    QTest::newRow("columns 100000") << columns << 100000 << 8 << QSize()
                                    << tooLarge.arg(45 * 99999 + 60).arg(442);
    QTest::newRow("columns INT_MAX") << columns << INT_MAX << 8 << QSize()
                                     << tooLarge.arg(INT_MAX).arg(442);
    QTest::newRow("rows 0") << rows << 0 << 8 << QSize(375, 26) << QString();
    QTest::newRow("rows -5") << rows << -5 << 8 << QSize(0, 0) << QString();
    QTest::newRow("rows 100000") << rows << 100000 << 8 << QSize()
                                 << tooLarge.arg(375).arg(52 * 100000 + 26);
    QTest::newRow("radius 0") << radius << 0 << 30 << QSize(0, 0) << QString();
    QTest::newRow("radius 1") << radius << 1 << 30 << QSize(3 * 7 + 4, 4 * 8 + 2) << QString();
    QTest::newRow("radius -7") << radius << -7 << 30 << QSize(0, 0) << QString();
    QTest::newRow("radius INT_MIN") << radius << INT_MIN << 30 << QSize(0, 0) << QString();
    // R = 100000: h = 86603, columns 150000 apart.
    QTest::newRow("radius 100000") << radius << 100000 << 30 << QSize()
                                   << tooLarge.arg(150000 * 7 + 200000).arg(2 * 86603 * 8 + 86603);
    QTest::newRow("radius INT_MAX") << radius << INT_MAX << 30 << QSize()
                                    << tooLarge.arg(INT_MAX).arg(INT_MAX);
}

void SillySettingsTest::sillyValues()
{
    QFETCH(Setter, setter);
    QFETCH(int, value);
    QFETCH(int, defaultValue);
    QFETCH(QSize, size);
    QFETCH(QString, message);

    THexMap map;
    map.SetHexShowLabels(true);
    const QImage before = map.MapImage();
    QCOMPARE(MessageOf([&] { (map.*setter)(value); }), message);
    if (message.isEmpty()) {
        QCOMPARE(map.MapImage().size(), size);
        QCOMPARE(map.size(), size);
    } else {
        // Too large: nothing changes, the value included, and the same call
        // tries again.
        QCOMPARE(map.MapImage(), before);
        QCOMPARE(map.size(), before.size());
        const THexMap fresh;
        QCOMPARE(map.HexColumns(), fresh.HexColumns());
        QCOMPARE(map.HexRows(), fresh.HexRows());
        QCOMPARE(map.HexRadius(), fresh.HexRadius());
        QCOMPARE(MessageOf([&] { (map.*setter)(value); }), message);
    }

    // Everything else goes on working with the value in place.
    map.PaintHex(clRed, bsSolid, {2, 3});
    map.PaintHex(clRed, bsCross, {INT_MAX, INT_MIN});
    map.ConvertPoint({INT_MAX, INT_MAX}, hcHexToPixel);
    map.ConvertPoint({100, 100}, hcPixelToHex);
    QVERIFY(map.HexDistance({1, 1}, {INT_MAX, INT_MAX}) >= 0);
    map.grab();

    // Back to the default, the map is the default one again (a refused
    // value was never stored, so the render here comes from another change).
    (map.*setter)(defaultValue);
    map.SetHexShowLabels(false);
    map.SetHexShowLabels(true);
    THexMap fresh;
    fresh.SetHexShowLabels(true);
    QCOMPARE(map.MapImage(), fresh.MapImage());
    QCOMPARE(map.size(), QSize(375, 442));
}

void SillySettingsTest::emptyMapWithHugeGridIsQuick()
{
    // Without a radius the map is empty, whatever the grid: billions of
    // hexes that cannot show must not be visited.
    THexMap map;
    map.SetHexShowLabels(true);
    map.SetHexRadius(0);
    map.SetHexColumns(INT_MAX);
    map.SetHexRows(INT_MAX);
    QCOMPARE(map.size(), QSize(0, 0));
    QCOMPARE(map.MapImage().size(), QSize(0, 0));
    QCOMPARE(map.ConvertPoint({0, 0}, hcPixelToHex), TPoint());
    map.PaintHex(clRed, bsSolid, {1, 1});
    // With a radius again, that grid is far too large to render: the radius
    // is refused, so the grid can come back first.
    QCOMPARE(MessageOf([&] { map.SetHexRadius(30); }),
             QStringLiteral("Map of %1 x %1 pixels is too large").arg(INT_MAX));
    QCOMPARE(map.HexRadius(), 0);
    map.SetHexColumns(8);
    map.SetHexRows(8);
    map.SetHexRadius(30);
    QCOMPARE(map.size(), QSize(375, 442));
}

void SillySettingsTest::hugeRadiusLeavesPaintHexQuick()
{
    // A radius no map can have: the render is refused, and a hex painted on
    // the last rendering has edges billions of pixels long, which must cost
    // no more than the part of them on the bitmap.
    THexMap map;
    QVERIFY(!MessageOf([&] { map.SetHexRadius(1 << 30); }).isEmpty());
    // Refused, so it is stored the one way a radius renders nothing: while
    // frozen, which ends without a render.
    map.SetUseSavedMap(true);
    map.SetHexRadius(1 << 30);
    map.SetUseSavedMap(false);
    QCOMPARE(map.HexRadius(), 1 << 30);
    const QImage before = map.MapImage();
    map.PaintHex(clBlue, bsSolid, {1, 1});
    map.PaintHex(clBlue, bsSolid, {-3, 2});
    QCOMPARE(map.MapImage(), before); // both lie wholly off the map
    // Hex (0, 0) is centred 2^29 pixels left of the map, on its top edge, and
    // reaches 2^29 pixels to its right: it covers the whole map, its edges
    // pass far outside.
    map.PaintHex(clRed, bsSolid, {0, 0});
    QCOMPARE(map.MapImage().size(), before.size());
    QCOMPARE(map.MapImage().pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(map.MapImage().pixel(374, 441), qRgb(255, 0, 0));
}

void SillySettingsTest::largestPictureRenders()
{
    const int side = 16384;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.bmp"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(HexMapTest::BuildSkippingRle8(side, side, qRgb(10, 20, 30)));
    }
    THexMap map;
    map.SetHexRadius(400); // fewer hexes to draw, the same bitmap
    map.SetMapImageName(path);
    map.SetNoMapImage(false);
    QCOMPARE(map.size(), QSize(side, side));
    QCOMPARE(map.MapImage().size(), QSize(side, side));
    QCOMPARE(map.HexColumns(), side / 600);
    QCOMPARE(map.MapImage().pixel(side - 2, side - 2), qRgb(10, 20, 30));
    // Back on a plain background, with the grid the picture gave
    // (16384 / 600 = 27 columns, 16384 / 692 = 23 rows).
    QCOMPARE(map.HexRows(), 23);
    map.SetNoMapImage(true);
    QCOMPARE(map.size(), QSize(600 * (27 - 1) + 800, 2 * 346 * 23 + 346));
}

void SillySettingsTest::longSessionKeepsTheHeapFlat()
{
    THexMap map;
    map.SetHexShowLabels(true);
    int step = 0;
    const auto thousandChanges = [&] {
        for (int i = 0; i < 1000; ++i, ++step) {
            switch (step % 6) {
            case 0: map.SetHexColumns(4 + step % 9); break;
            case 1: map.SetHexRows(3 + step % 7); break;
            case 2: map.SetHexColor(TColor(step * 2654435761u) & 0xFFFFFF); break;
            case 3: map.SetHex3d(!map.Hex3d()); break;
            case 4: map.SetHexRadius(10 + 2 * (step % 12)); break;
            case 5: map.PaintHex(clRed, TBrushStyle(step % 8), {1 + step % 5, 1 + step % 4}); break;
            }
            if (i % 100 == 0)
                map.PaintHex(clBlue, bsSolid, {2, 2});
        }
    };
    thousandChanges(); // caches (glyphs, fonts) fill up here
    const qint64 afterFirst = HexMapTest::liveHeapBytes();
    thousandChanges();
    thousandChanges();
    const qint64 afterLast = HexMapTest::liveHeapBytes();
    // One map bitmap of this session is up to 400 KB: keeping one per
    // thousand changes would show far above this bound.
    QVERIFY2(afterLast - afterFirst < 1024 * 1024,
             qPrintable(QStringLiteral("heap grew by %1 bytes").arg(afterLast - afterFirst)));
}

QTEST_MAIN(SillySettingsTest)
#include "tst_sillysettings.moc"
