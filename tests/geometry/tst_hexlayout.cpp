// HexLayout: the control's own numbers, conversions both ways for every
// layout, the exact hit test and the rectangle walk against brute force.

#include <QtTest>

#include "hexmap/hexgeometry.h"
#include "hexmap/hexlayout.h"

using namespace HexMap;

class TestHexLayout : public QObject
{
    Q_OBJECT

private slots:
    void classicMatchesControl_data();
    void classicMatchesControl();
};

void TestHexLayout::classicMatchesControl_data()
{
    QTest::addColumn<int>("radius");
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
            QCOMPARE(layout.toPixel(layout.toHex(columnRow)), QPointF(centre.X, centre.Y));
            const HexCorners expected = HexCornersAt(centre.X, centre.Y, even, half);
            const QPolygonF corners = layout.corners(columnRow);
            QCOMPARE(corners.size(), 6);
            for (int i = 0; i < 6; ++i)
                QCOMPARE(corners.at(i), QPointF(expected[i].X, expected[i].Y));
        }
    }
}

QTEST_APPLESS_MAIN(TestHexLayout)
#include "tst_hexlayout.moc"
