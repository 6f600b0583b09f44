// SPDX-License-Identifier: MIT
// Where a hexagonal TMX map puts its tile centres, written out by hand from
// the format's rules, against tmxTileCentre and against the HexLayout that
// the reader makes of the same numbers; the way back from a layout to
// whole-pixel tiles; and where objects and tile pictures go: boxes turned
// about their corner, pictures on a cell's bottom left, a tileset's grid
// found again from the parts it shows.

#include <QtTest>

#include <hexmap/hexlayout.h>

#include "tmxgeometry.h"
#include "tmxobjectgeometry.h"

using namespace HexMap;

Q_DECLARE_METATYPE(HexMap::TmxHexMetrics)

class TestTmxGeometry : public QObject
{
    Q_OBJECT

private slots:
    void centres_data();
    void centres();
    void layoutBack_data();
    void layoutBack();
    void names();
    void boxes_data();
    void boxes();
    void tilePictures();
    void sheetGrid_data();
    void sheetGrid();
    void alignment();
};

namespace {

using Centres = QVector<QPointF>; // tiles (0,0) (1,0) (2,0) (0,1) ... of a 3 x 3 map

TmxHexMetrics flat(int width, int height, int side, Stagger stagger)
{
    return {width, height, side, Orientation::FlatTop, stagger};
}

TmxHexMetrics pointy(int width, int height, int side, Stagger stagger)
{
    return {width, height, side, Orientation::PointyTop, stagger};
}

} // namespace

void TestTmxGeometry::centres_data()
{
    QTest::addColumn<TmxHexMetrics>("metrics");
    QTest::addColumn<Centres>("expected");

    // staggeraxis x: tiles 32 x 28, flat top 16 long. Columns step
    // (32 + 16) / 2 = 24, rows 28; a pushed column goes down 28 / 2 = 14.
    // The centre is the tile box's top left + (16, 14).
    // staggerindex odd pushes column 1.
    QTest::newRow("x odd") << flat(32, 28, 16, Stagger::StaggerOdd)
                           << Centres{{16, 14}, {16 + 24, 14 + 14}, {16 + 48, 14},
                                      {16, 42}, {16 + 24, 42 + 14}, {16 + 48, 42},
                                      {16, 70}, {16 + 24, 70 + 14}, {16 + 48, 70}};
    // staggerindex even pushes columns 0 and 2.
    QTest::newRow("x even") << flat(32, 28, 16, Stagger::StaggerEven)
                            << Centres{{16, 14 + 14}, {16 + 24, 14}, {16 + 48, 14 + 14},
                                       {16, 42 + 14}, {16 + 24, 42}, {16 + 48, 42 + 14},
                                       {16, 70 + 14}, {16 + 24, 70}, {16 + 48, 70 + 14}};
    // staggeraxis y: tiles 28 x 32, vertical sides 16 long. Rows step
    // (32 + 16) / 2 = 24, columns 28; a pushed row goes right 14. The
    // centre is the top left + (14, 16). staggerindex odd pushes row 1.
    QTest::newRow("y odd") << pointy(28, 32, 16, Stagger::StaggerOdd)
                           << Centres{{14, 16}, {14 + 28, 16}, {14 + 56, 16},
                                      {14 + 14, 40}, {14 + 28 + 14, 40}, {14 + 56 + 14, 40},
                                      {14, 64}, {14 + 28, 64}, {14 + 56, 64}};
    // staggerindex even pushes rows 0 and 2.
    QTest::newRow("y even") << pointy(28, 32, 16, Stagger::StaggerEven)
                            << Centres{{14 + 14, 16}, {14 + 28 + 14, 16}, {14 + 56 + 14, 16},
                                       {14, 40}, {14 + 28, 40}, {14 + 56, 40},
                                       {14 + 14, 64}, {14 + 28 + 14, 64}, {14 + 56 + 14, 64}};
    // A side that is not half the tile: columns step (30 + 10) / 2 = 20.
    QTest::newRow("x odd, short side") << flat(30, 26, 10, Stagger::StaggerOdd)
                                       << Centres{{15, 13}, {15 + 20, 13 + 13}, {15 + 40, 13},
                                                  {15, 39}, {15 + 20, 39 + 13}, {15 + 40, 39},
                                                  {15, 65}, {15 + 20, 65 + 13}, {15 + 40, 65}};
    // Side 0: the staggered-diamond shape; rows step (20 + 0) / 2 = 10.
    QTest::newRow("y even, no side") << pointy(40, 20, 0, Stagger::StaggerEven)
                                     << Centres{{20 + 20, 10}, {60 + 20, 10}, {100 + 20, 10},
                                                {20, 20}, {60, 20}, {100, 20},
                                                {20 + 20, 30}, {60 + 20, 30}, {100 + 20, 30}};
}

void TestTmxGeometry::centres()
{
    QFETCH(TmxHexMetrics, metrics);
    QFETCH(Centres, expected);
    const HexLayout layout = layoutFromTmx(metrics);
    QCOMPARE(layout.orientation(), metrics.orientation);
    // odd <-> StaggerOdd and even <-> StaggerEven, on both axes.
    QCOMPARE(layout.stagger(), metrics.stagger);
    for (int i = 0; i < 9; ++i) {
        const QPoint tile(i % 3, i / 3);
        const QPoint columnRow = tile + QPoint(1, 1);
        QCOMPARE(tmxTileCentre(metrics, tile), expected[i]);
        const QPointF ours = layout.toPixel(columnRow);
        if (qAbs(ours.x() - expected[i].x()) > 1e-9 || qAbs(ours.y() - expected[i].y()) > 1e-9)
            QFAIL(qPrintable(QStringLiteral("hex %1,%2 at %3,%4; TMX has %5,%6")
                                 .arg(columnRow.x())
                                 .arg(columnRow.y())
                                 .arg(ours.x())
                                 .arg(ours.y())
                                 .arg(expected[i].x())
                                 .arg(expected[i].y())));
    }
    // The tiles' hexagon has our shape only when the side is half the tile.
    const bool regularSide = (metrics.orientation == Orientation::FlatTop ? metrics.tileWidth
                                                                          : metrics.tileHeight)
        == 2 * metrics.hexSideLength;
    QCOMPARE(tmxShapeMatches(metrics), regularSide);
    if (regularSide) {
        // Then the hex fills the tile box exactly.
        QCOMPARE(layout.size(), QSizeF(metrics.tileWidth / 2.0, metrics.tileHeight / 2.0));
        QCOMPARE(layout.corners(QPoint(1, 1)).boundingRect(),
                 QRectF(expected[0] - QPointF(metrics.tileWidth / 2.0, metrics.tileHeight / 2.0),
                        QSizeF(metrics.tileWidth, metrics.tileHeight)));
    }
}

void TestTmxGeometry::layoutBack_data()
{
    QTest::addColumn<HexLayout>("layout");
    QTest::addColumn<TmxHexMetrics>("metrics");
    QTest::addColumn<bool>("exact");

    // THexMap's radius 30: 30 by 26, whole already.
    QTest::newRow("classic 30") << HexLayout::classic(30) << flat(60, 52, 30, Stagger::StaggerOdd)
                                << true;
    QTest::newRow("pointy even 26 x 30")
        << HexLayout(Orientation::PointyTop, Stagger::StaggerEven, QSizeF(26, 30))
        << pointy(52, 60, 30, Stagger::StaggerEven) << true;
    // A half-pixel short side would make an odd tile, which the other
    // editor halves to whole pixels: rounded to an even one instead.
    QTest::newRow("flat even 10 x 8.5")
        << HexLayout(Orientation::FlatTop, Stagger::StaggerEven, QSizeF(10, 8.5))
        << flat(20, 18, 10, Stagger::StaggerEven) << false;
    // An odd radius would give an odd side, whose half the other editor
    // cannot place: the next even one.
    QTest::newRow("flat 13 x 10") << HexLayout(Orientation::FlatTop, Stagger::StaggerOdd, QSizeF(13, 10))
                                  << flat(28, 20, 14, Stagger::StaggerOdd) << false;
    // Regular radius 30: the half-height 25.98 is rounded.
    QTest::newRow("regular pointy 30")
        << HexLayout::regular(Orientation::PointyTop, Stagger::StaggerOdd, 30)
        << pointy(52, 60, 30, Stagger::StaggerOdd) << false;
    QTest::newRow("flat 10.4 x 9") << HexLayout(Orientation::FlatTop, Stagger::StaggerOdd, QSizeF(10.4, 9))
                                   << flat(20, 18, 10, Stagger::StaggerOdd) << false;
}

void TestTmxGeometry::layoutBack()
{
    QFETCH(HexLayout, layout);
    QFETCH(TmxHexMetrics, metrics);
    QFETCH(bool, exact);
    bool isExact = !exact;
    QVERIFY(tmxFromLayout(layout, &isExact) == metrics);
    QCOMPARE(isExact, exact);
    if (exact)
        QCOMPARE(layoutFromTmx(metrics).size(), layout.size());
}

void TestTmxGeometry::names()
{
    Orientation orientation;
    Stagger stagger;
    QVERIFY(tmxStaggerAxisFromName(QStringLiteral("x"), &orientation));
    QCOMPARE(orientation, Orientation::FlatTop);
    QVERIFY(tmxStaggerAxisFromName(QStringLiteral("y"), &orientation));
    QCOMPARE(orientation, Orientation::PointyTop);
    QVERIFY(!tmxStaggerAxisFromName(QStringLiteral("X"), &orientation));
    QVERIFY(tmxStaggerIndexFromName(QStringLiteral("odd"), &stagger));
    QCOMPARE(stagger, Stagger::StaggerOdd);
    QVERIFY(tmxStaggerIndexFromName(QStringLiteral("even"), &stagger));
    QCOMPARE(stagger, Stagger::StaggerEven);
    QVERIFY(!tmxStaggerIndexFromName(QStringLiteral("1"), &stagger));
    QCOMPARE(tmxStaggerAxisName(Orientation::PointyTop), QStringLiteral("y"));
    QCOMPARE(tmxStaggerIndexName(Stagger::StaggerEven), QStringLiteral("even"));
}

void TestTmxGeometry::boxes_data()
{
    QTest::addColumn<QPointF>("corner"); // x, y as the file gives them
    QTest::addColumn<QPointF>("from");   // that corner in the box
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<qreal>("rotation");
    QTest::addColumn<QPointF>("centre"); // worked out by hand

    // A rectangle's top left; a tile object's bottom left.
    QTest::newRow("rectangle") << QPointF(10, 20) << QPointF() << QSizeF(40, 20) << 0.0 << QPointF(30, 30);
    QTest::newRow("rectangle 90") << QPointF(10, 20) << QPointF() << QSizeF(40, 20) << 90.0 << QPointF(0, 40);
    QTest::newRow("rectangle 180") << QPointF(10, 20) << QPointF() << QSizeF(40, 20) << 180.0 << QPointF(-10, 10);
    QTest::newRow("tile") << QPointF(10, 20) << QPointF(0, 20) << QSizeF(40, 20) << 0.0 << QPointF(30, 10);
    QTest::newRow("tile -90") << QPointF(10, 20) << QPointF(0, 20) << QSizeF(40, 20) << -90.0 << QPointF(0, 0);
    // sin 30 = 1/2, cos 30 = sqrt(3)/2.
    QTest::newRow("rectangle 30") << QPointF(0, 0) << QPointF() << QSizeF(4, 2) << 30.0
                                  << QPointF(std::sqrt(3.0) - 0.5, 1 + std::sqrt(3.0) / 2);
}

void TestTmxGeometry::boxes()
{
    QFETCH(QPointF, corner);
    QFETCH(QPointF, from);
    QFETCH(QSizeF, size);
    QFETCH(qreal, rotation);
    QFETCH(QPointF, centre);
    const QPointF half(size.width() / 2, size.height() / 2);
    const QPointF found = tmxPointInBox(corner, from, half, rotation);
    QVERIFY2(qAbs(found.x() - centre.x()) < 1e-9 && qAbs(found.y() - centre.y()) < 1e-9,
             qPrintable(QStringLiteral("%1,%2").arg(found.x()).arg(found.y())));
    const QPointF back = tmxPointInBox(centre, half, from, rotation);
    QVERIFY(qAbs(back.x() - corner.x()) < 1e-9 && qAbs(back.y() - corner.y()) < 1e-9);
}

void TestTmxGeometry::tilePictures()
{
    // A picture the size of the cell sits on it; a taller one stands up
    // from the cell's bottom, a wider one reaches out to the right; the
    // tileset's offset moves it further.
    const QSizeF cell(28, 32);
    QCOMPARE(tmxTileArtOffset(cell, cell, QPointF()), QPointF(0, 0));
    QCOMPARE(tmxTileArtOffset(cell, QSizeF(28, 48), QPointF()), QPointF(0, -8));
    QCOMPARE(tmxTileArtOffset(cell, QSizeF(40, 32), QPointF()), QPointF(6, 0));
    QCOMPARE(tmxTileArtOffset(cell, QSizeF(20, 40), QPointF(2, -3)), QPointF(-2, -7));
    QCOMPARE(tmxTileOffsetFor(cell, QSizeF(20, 40), QPointF(-2, -7)), QPointF(2, -3));
}

void TestTmxGeometry::sheetGrid_data()
{
    QTest::addColumn<QVector<QRect>>("parts");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("spacing");

    QTest::newRow("plain") << QVector<QRect>{{0, 0, 16, 16}, {32, 16, 16, 16}} << true << 0 << 0;
    QTest::newRow("margin and spacing")
        << QVector<QRect>{{1, 1, 28, 32}, {31, 1, 28, 32}, {1, 35, 28, 32}} << true << 1 << 2;
    // One margin serves both directions: a part alone at (5, 17) needs a
    // step of 12 down, and at (5, 9) lies on no grid at all.
    QTest::newRow("one part") << QVector<QRect>{{5, 17, 10, 10}} << true << 5 << 2;
    QTest::newRow("one part off") << QVector<QRect>{{5, 9, 10, 10}} << false << 0 << 0;
    // Far from the picture's corner: the smallest margin that cuts them.
    QTest::newRow("far in") << QVector<QRect>{{40, 40, 16, 16}, {56, 40, 16, 16}} << true << 8 << 0;
    // Across the margin is 0, 10, 20 or 30 for tiles 10 wide; down 14, 30
    // or 46 for tiles 16 high: only 30 is both.
    QTest::newRow("margin past a tile") << QVector<QRect>{{30, 46, 10, 16}} << true << 30 << 0;
    QTest::newRow("sizes differ") << QVector<QRect>{{0, 0, 16, 16}, {16, 0, 16, 8}} << false << 0 << 0;
    QTest::newRow("off the grid") << QVector<QRect>{{0, 0, 16, 16}, {20, 0, 16, 16}, {0, 17, 16, 16}} << false << 0 << 0;
    QTest::newRow("none") << QVector<QRect>{} << false << 0 << 0;
}

void TestTmxGeometry::sheetGrid()
{
    QFETCH(QVector<QRect>, parts);
    QFETCH(bool, fits);
    QFETCH(int, margin);
    QFETCH(int, spacing);
    int foundMargin = -1, foundSpacing = -1;
    QCOMPARE(tmxFitSheetGrid(parts, &foundMargin, &foundSpacing), fits);
    if (!fits)
        return;
    QCOMPARE(foundMargin, margin);
    QCOMPARE(foundSpacing, spacing);
    // Every part is where the grid cuts one.
    for (const QRect &part : parts) {
        QCOMPARE((part.x() - foundMargin) % (part.width() + foundSpacing), 0);
        QCOMPARE((part.y() - foundMargin) % (part.height() + foundSpacing), 0);
    }
}

void TestTmxGeometry::alignment()
{
    const Qt::Alignment centreBottom = tmxAlignment(QStringLiteral("center"), QStringLiteral("bottom"));
    QCOMPARE(centreBottom, Qt::AlignHCenter | Qt::AlignBottom);
    QCOMPARE(tmxAlignment(QString(), QString()), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(tmxAlignment(QStringLiteral("justify"), QStringLiteral("center")), Qt::AlignJustify | Qt::AlignVCenter);
    QCOMPARE(tmxHorizontalAlignmentName(centreBottom), QStringLiteral("center"));
    QCOMPARE(tmxVerticalAlignmentName(centreBottom), QStringLiteral("bottom"));
    QCOMPARE(tmxHorizontalAlignmentName(Qt::AlignCenter), QStringLiteral("center"));
    QCOMPARE(tmxVerticalAlignmentName(Qt::AlignCenter), QStringLiteral("center"));
    const QSizeF box(60, 20);
    QCOMPARE(tmxAlignmentAnchor(centreBottom, box), QPointF(30, 20));
    QCOMPARE(tmxAlignmentAnchor(Qt::AlignRight | Qt::AlignVCenter, box), QPointF(60, 10));
    QCOMPARE(tmxAlignmentAnchor(Qt::AlignLeft | Qt::AlignTop, box), QPointF(0, 0));
}

QTEST_APPLESS_MAIN(TestTmxGeometry)
#include "tst_tmxgeometry.moc"
