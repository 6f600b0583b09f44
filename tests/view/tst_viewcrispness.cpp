// SPDX-License-Identifier: MIT
// A horizontal outline of one logical pixel drawn by MapView is one device
// pixel high, not smeared over two, at the device pixel ratio this run was
// started with (CTest runs it at 1, 1.5 and 2 through QT_SCALE_FACTOR).
#include <QTest>

#include <hexmap/mapdocument.h>
#include <hexmap/mapview.h>

using namespace HexMap;

class TestViewCrispness : public QObject
{
    Q_OBJECT

private slots:
    void horizontalOutlineIsOneDevicePixel_data();
    void horizontalOutlineIsOneDevicePixel();
};

void TestViewCrispness::horizontalOutlineIsOneDevicePixel_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 1.5") << 1.5;
    QTest::newRow("zoom 0.75") << 0.75;
}

void TestViewCrispness::horizontalOutlineIsOneDevicePixel()
{
    QFETCH(qreal, zoom);
    Map map(30, 20);
    MapStyle style = map.style();
    style.bevel = false; // the outline alone between two grey hexes
    map.setStyle(style);
    MapDocument document(map);
    MapView view(&document);
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setZoom(zoom);
    QCOMPARE(view.zoom(), zoom);
    view.centerOn(QPoint(3, 2));
    const qreal ratio = view.devicePixelRatioF();
    QCOMPARE(ratio, qgetenv("QT_SCALE_FACTOR").isEmpty() ? 1.0 : qgetenv("QT_SCALE_FACTOR").toDouble());

    const QImage shot = view.viewport()->grab().toImage();
    QCOMPARE(shot.width(), qCeil(view.viewport()->width() * ratio));
    // Down the middle of hex (3, 2) and across its top edge into (3, 1).
    const HexLayout layout = map.layout();
    const QPointF centre = view.mapFromLayout(layout.toPixel(QPoint(3, 2))) * ratio;
    const qreal halfHeight = layout.size().height() * zoom * ratio;
    const int x = qRound(centre.x());
    int dark = 0;
    int between = 0;
    QStringList column;
    for (int y = qRound(centre.y() - halfHeight) - 6; y <= qRound(centre.y() - halfHeight) + 6; ++y) {
        const QColor c = shot.pixelColor(x, y);
        column << c.name();
        if (c.lightness() < 40)
            ++dark;
        else if (c.lightness() < 110) // neither line nor the grey of the hexes
            ++between;
    }
    QVERIFY2(dark == 1 && between == 0, qPrintable(column.join(QLatin1Char(' '))));
}

QTEST_MAIN(TestViewCrispness)
#include "tst_viewcrispness.moc"
