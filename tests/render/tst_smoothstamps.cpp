// SPDX-License-Identifier: MIT
// The smooth look's hexes on a screen's pixels, laid from stamps, against
// the same hexes drawn by Qt one at a time: in every layout, at scales
// whose corners land on whole pixels without rounding error, and with the
// stamps kept from a render in other colours.

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

#include "hexmap/map.h"
#include "render/hexcolours.h"
#include "render/smoothhexstamps.h"
#include "render/smoothrenderer.h"
#include "testmaps.h"

using namespace HexMap;

Q_DECLARE_METATYPE(HexMap::HexLayout)

namespace {

// The whole map at scale on an image, its hexes laid from stamps, or
// without them each drawn by Qt.
QImage drawn(const Map &map, qreal scale, SmoothHexStamps *stamps = nullptr)
{
    const QRectF area = map.boundingRect();
    QImage image((area.size() * scale).toSize() + QSize(2, 2),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(map.style().backgroundColor);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    SmoothRenderer::render(painter, map, HexColours(map), area, true, nullptr, stamps);
    return image;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            for (const int shift : {0, 8, 16, 24})
                largest = std::max(largest, std::abs(int((lineA[x] >> shift) & 0xff)
                                                     - int((lineB[x] >> shift) & 0xff)));
    }
    return largest;
}

} // namespace

class SmoothStampsTest : public QObject
{
    Q_OBJECT

private slots:
    void stampsLayWhatQtDraws_data();
    void stampsLayWhatQtDraws();
};

void SmoothStampsTest::stampsLayWhatQtDraws_data()
{
    QTest::addColumn<HexLayout>("layout");
    QTest::addColumn<qreal>("scale");
    const struct
    {
        const char *name;
        HexLayout layout;
    } layouts[] = {
        {"classic 30", HexLayout::classic(30)},
        {"flat, even, irregular",
         HexLayout(Orientation::FlatTop, Stagger::StaggerEven, QSizeF(24.5, 19.25), QPointF(3.5, 6))},
        {"pointy, odd", HexLayout::regular(Orientation::PointyTop, Stagger::StaggerOdd, 28)},
    };
    for (const auto &row : layouts)
        for (const qreal scale : {0.25, 1.0, 2.0})
            QTest::addRow("%s at %g", row.name, scale) << row.layout << scale;
}

void SmoothStampsTest::stampsLayWhatQtDraws()
{
    QFETCH(HexLayout, layout);
    QFETCH(qreal, scale);
    Map map = TestMaps::busyMap(layout);
    SmoothHexStamps stamps;
    // A pixel that both a hex's fill and its outline cover takes one blend
    // of the stamp where Qt blends it twice: within two levels of rounding.
    QCOMPARE_LE(largestDifference(drawn(map, scale, &stamps), drawn(map, scale)), 2);
    // Other colours with the stamps of the first kept: nothing of those
    // shows.
    MapStyle style = map.style();
    style.hexColor = QColor(0x30, 0xa0, 0x90);
    style.lineColor = QColor(0x90, 0x20, 0x20);
    map.setStyle(style);
    QCOMPARE_LE(largestDifference(drawn(map, scale, &stamps), drawn(map, scale)), 2);
}

QTEST_MAIN(SmoothStampsTest)
#include "tst_smoothstamps.moc"
