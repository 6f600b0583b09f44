// SPDX-License-Identifier: MIT
// The editor's icon in every size it is installed in: the pictures come from
// the embedded SVG files, fill their square, keep their corners clear, and
// show the town in the middle.

#include <QColor>
#include <QIcon>
#include <QTest>

#include <algorithm>

#include "applicationicon.h"

using namespace HexMap::Editor;

class TestApplicationIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everySize_data()
    {
        QTest::addColumn<int>("size");
        for (int size : applicationIconSizes())
            QTest::addRow("%d px", size) << size;
    }

    void everySize()
    {
        QFETCH(int, size);
        const QImage image = applicationIconImage(size);
        QCOMPARE(image.size(), QSize(size, size));
        // The corners lie outside the hexes.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(size - 1, size - 1)), 0);
        // The red town in the middle hex.
        const QColor centre = image.pixelColor(size / 2, size / 2);
        QCOMPARE(centre.alpha(), 255);
        QVERIFY2(centre.red() > 150 && centre.green() < 110 && centre.blue() < 110,
                 qPrintable(centre.name()));
        // And the hexes around it, not one colour all over.
        const QColor left = image.pixelColor(size / 6, size / 2 - size / 7);
        QCOMPARE(left.alpha(), 255);
        QVERIFY(left.green() > left.red());
    }

    void theIconHoldsEverySize()
    {
        const QIcon icon = applicationIcon();
        QList<int> sizes;
        for (const QSize &size : icon.availableSizes())
            sizes.append(size.width());
        std::sort(sizes.begin(), sizes.end());
        QCOMPARE(sizes, applicationIconSizes());
    }
};

QTEST_MAIN(TestApplicationIcon)
#include "tst_applicationicon.moc"
