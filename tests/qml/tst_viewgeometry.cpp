// SPDX-License-Identifier: MIT
// The arithmetic under MapItem: item points to map points and back, the
// content kept on the map, and tiles placed on whole device pixels at every
// device pixel ratio.
#include <QtTest>

#include <cmath>

#include "viewgeometry.h"

using HexMap::ViewGeometry;

namespace {

// A 465 x 442 map (10 x 8 hexes of radius 30) in a 400 x 300 item.
ViewGeometry geometry(qreal zoom, qreal ratio, QPointF offset)
{
    // The view is smaller than the map at zoom 1 both ways, which leaves 65 units of scrolling
    // across and 142 down for the clamping rows.
    ViewGeometry g;
    g.mapBounds = QRectF(0, 0, 465, 442);
    g.zoom = zoom;
    g.devicePixelRatio = ratio;
    g.contentOffset = offset;
    g.viewSize = QSizeF(400, 300);
    return g;
}

// Compares with the nearest integer, from either side, because a device edge divided by a ratio
// such as 1.5 and multiplied back can miss its integer by a rounding error.
bool whole(qreal value)
{
    return std::abs(value - std::round(value)) < 1e-9;
}

} // namespace

// Qt Test runs each slot that has a _data partner once per row of that partner. The class has no
// members, so rows share nothing.
class TestViewGeometry : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void clampedOffset_data();
    void clampedOffset();
    void tilesOnWholeDevicePixels_data();
    void tilesOnWholeDevicePixels();
};

void TestViewGeometry::roundTrip_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QPointF>("layoutPoint");
    QTest::addColumn<QPointF>("itemPoint");
    QTest::newRow("zoom 1") << 1.0 << QPointF(0, 0) << QPointF(75, 52) << QPointF(75, 52);
    // An item point is the layout point times the zoom, less the offset. The offset is in zoomed
    // units: at zoom 2 below, x is 75 * 2 - 20 = 130, not (75 - 20) * 2.
    QTest::newRow("scrolled") << 1.0 << QPointF(20, 10) << QPointF(75, 52) << QPointF(75 - 20, 52 - 10);
    QTest::newRow("zoom 2, scrolled") << 2.0 << QPointF(20, 10) << QPointF(75, 52)
                                      << QPointF(75 * 2 - 20, 52 * 2 - 10);
    QTest::newRow("zoom 0.5") << 0.5 << QPointF(0, 0) << QPointF(300, 200) << QPointF(150, 100);
}

void TestViewGeometry::roundTrip()
{
    QFETCH(qreal, zoom);
    QFETCH(QPointF, offset);
    QFETCH(QPointF, layoutPoint);
    QFETCH(QPointF, itemPoint);
    const ViewGeometry g = geometry(zoom, 1, offset);
    QCOMPARE(g.toItem(layoutPoint), itemPoint);
    QCOMPARE(g.toLayout(itemPoint), layoutPoint);
    // The offset that keeps a point where it is after a zoom.
    ViewGeometry zoomed = g;
    // The new zoom goes in before offsetKeeping is asked, as the offset depends on it. For the row
    // "zoom 2, scrolled" the zoom becomes 6 and x needs the offset 75 * 6 - 130 = 320.
    zoomed.zoom = zoom * 3;
    zoomed.contentOffset = zoomed.offsetKeeping(layoutPoint, itemPoint);
    QCOMPARE(zoomed.toItem(layoutPoint), itemPoint);
}

void TestViewGeometry::clampedOffset_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QPointF>("clamped");
    QTest::newRow("inside") << 1.0 << QPointF(30, 40) << QPointF(30, 40);
    QTest::newRow("before the map") << 1.0 << QPointF(-5, -1) << QPointF(0, 0);
    QTest::newRow("past the map") << 1.0 << QPointF(500, 500) << QPointF(465 - 400, 442 - 300);
    QTest::newRow("zoom 2, past") << 2.0 << QPointF(2000, 2000) << QPointF(930 - 400, 884 - 300);
    // At zoom 0.5 the map is 232.5 x 221, less than the view both ways, so there is nothing to
    // scroll and the offset falls back to zero.
    QTest::newRow("map smaller than the view") << 0.5 << QPointF(10, 10) << QPointF(0, 0);
}

void TestViewGeometry::clampedOffset()
{
    QFETCH(qreal, zoom);
    QFETCH(QPointF, offset);
    QFETCH(QPointF, clamped);
    // The offset under test is the argument; the geometry's own contentOffset stays at zero.
    QCOMPARE(geometry(zoom, 1, QPointF()).clampedOffset(offset), clamped);
}

void TestViewGeometry::tilesOnWholeDevicePixels_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPointF>("offset");
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const QByteArray r = QByteArray::number(ratio);
        QTest::newRow("ratio " + r) << 1.0 << ratio << QPointF(0, 0);
        // A third of a unit lands between device pixels at ratios 1 and 2 (33.33 and 66.67), but x
        // comes to 50 at ratio 1.5, where only y, 10.875, needs rounding.
        QTest::newRow("ratio " + r + ", offset in thirds") << 1.0 << ratio << QPointF(100.0 / 3, 7.25);
        QTest::newRow("ratio " + r + ", zoom 1.7") << 1.7 << ratio << QPointF(211.1, 95.3);
    }
}

void TestViewGeometry::tilesOnWholeDevicePixels()
{
    QFETCH(qreal, zoom);
    QFETCH(qreal, ratio);
    QFETCH(QPointF, offset);
    const ViewGeometry g = geometry(zoom, ratio, offset);
    const QRect device = g.visibleDeviceRect();
    // Taking 1e-9 off first keeps ceil from adding a pixel when a product comes out a hair above
    // an integer. Ratio 1.5 gives 600 x 450.
    QCOMPARE(device.size(), QSize(std::ceil(400 * ratio - 1e-9), std::ceil(300 * ratio - 1e-9)));
    // The view's top left is within half a device pixel of the offset.
    QVERIFY(std::abs(device.left() - offset.x() * ratio) <= 0.5);
    // Half a pixel is the most that rounding to the nearest can move an edge: 95.3 * 1.5 = 142.95
    // may become 143.
    QVERIFY(std::abs(device.top() - offset.y() * ratio) <= 0.5);
    for (const QRect &tile : {QRect(0, 0, 256, 256), QRect(256, 512, 256, 256)}) {
        const QRectF shown = g.itemRectOfDevice(tile);
        QVERIFY2(whole(shown.left() * ratio) && whole(shown.top() * ratio)
                     && whole(shown.right() * ratio) && whole(shown.bottom() * ratio),
                 qPrintable(QStringLiteral("%1 %2").arg(shown.left()).arg(shown.top())));
        // A tile keeps its 256 device pixels at every ratio, so in item units it shrinks as the
        // ratio grows, to about 170.67 at 1.5.
        QCOMPARE(shown.size() * ratio, QSizeF(256, 256));
    }
    // Neighbouring tiles meet without a gap or an overlap.
    QCOMPARE(g.itemRectOfDevice(QRect(0, 0, 256, 256)).right(),
             g.itemRectOfDevice(QRect(256, 0, 256, 256)).left());
}

// The tests use only value types such as QRectF and QPointF, so no application object is created.
QTEST_APPLESS_MAIN(TestViewGeometry)

#include "tst_viewgeometry.moc"
