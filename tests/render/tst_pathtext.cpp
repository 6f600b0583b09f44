// SPDX-License-Identifier: MIT
// Text along a path: shaped as one line (joined scripts joined, right-to-left
// text read from the right), then set on the path cluster by cluster.

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QtTest>

#include "hexmap/layer.h"
#include "hexmap/map.h"

#include "render/itempainting.h"
#include "render/pathtext.h"

#include <algorithm>

using namespace HexMap;

namespace {

// Arabic joins its letters and, like Hebrew, reads from the right, while the Japanese name does
// neither. The bounds test also repeats the Arabic and Japanese strings three times to get text
// longer than its path.
const QString kArabic = QStringLiteral("نهر النيل");
const QString kHebrew = QStringLiteral("הירדן");
const QString kJapanese = QStringLiteral("信濃川");

bool fontsForScripts()
{
    const QStringList families = QFontDatabase::families();
    return families.contains(QStringLiteral("DejaVu Sans"))
        && families.contains(QStringLiteral("Droid Sans Fallback"));
}

// The size is cut to whole pixels, so 24.9 gives 24, and anything below 1 would give 0, which
// setPixelSize does not accept.
QFont dejaVu(qreal pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(pixels));
    return font;
}

// The glyphs of the line from left to right as they show.
QList<quint32> glyphsLeftToRight(const QList<QGlyphRun> &runs)
{
    // Each glyph is paired with its x, because the order of runs and of the glyphs within them
    // need not be the order seen on the line.
    QList<std::pair<qreal, quint32>> placed;
    for (const QGlyphRun &run : runs)
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i)
            placed.append({run.positions()[i].x(), run.glyphIndexes()[i]});
    // Stable, so that glyphs at the same x, as a mark and its letter may be, keep the order their
    // run gave them.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<quint32> glyphs;
    for (const auto &glyph : placed)
        glyphs.append(glyph.second);
    return glyphs;
}

bool inked(QRgb pixel)
{
    // Dark means a channel sum below 480: black gives 0 and counts, white gives 765 and does not,
    // and the faint edges of smoothed glyphs are left out.
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 3 * 160;
}

QImage whiteImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    return image;
}

TextItem riverItem(const QString &text, const QPolygonF &path)
{
    TextItem river;
    river.position = MapPosition::atPoint({0, 0});
    river.text = text;
    river.font = QFont(QStringLiteral("DejaVu Sans"));
    river.size = 24;
    // The path is relative to the item's position, so moving the item moves the path with it.
    river.path = path;
    return river;
}

} // namespace

class PathTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A skip here skips every test of the class. With other fonts standing in, the glyphs
        // compared would not be the intended ones.
        if (!fontsForScripts())
            QSKIP("needs DejaVu Sans and Droid Sans Fallback (scripts/install-deps.sh installs them)");
    }

    void clustersHoldTheLineShaped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("Latin") << QStringLiteral("Afon Taf") << false;
        // The accent is a character of its own after the e, so the string has six characters for
        // five visible letters, and a cluster may hold more than one.
        QTest::newRow("Latin, combining mark") << QStringLiteral("Re\u0301mur") << false;
        QTest::newRow("Arabic") << kArabic << true;
        QTest::newRow("Arabic, lam-alef and marks") << QStringLiteral("السَّلام") << true;
        QTest::newRow("Hebrew") << kHebrew << true;
        QTest::newRow("Japanese") << kJapanese << false;
    }

    void clustersHoldTheLineShaped()
    {
        QFETCH(QString, text);
        QFETCH(bool, rightToLeft);
        QImage device = whiteImage(QSize(10, 10));
        const QFont font = dejaVu(24);
        const QList<TextCluster> clusters = textClusters(text, font, &device);
        QVERIFY(!clusters.isEmpty());

        // Together the clusters hold the glyphs of the line shaped whole, in
        // the same order, each once, and none the missing-glyph one.
        QTextLayout whole(text, font, &device);
        // Glyph runs can be read only after endLayout. No width is set on the line, so it takes
        // the whole text without breaking.
        whole.beginLayout();
        whole.createLine();
        whole.endLayout();
        const QList<quint32> expected = glyphsLeftToRight(whole.lineAt(0).glyphRuns());
        QList<quint32> glyphs;
        QString characters;
        // The clusters are joined in list order and not sorted against each other, so the
        // comparison below also checks that they come from left to right.
        for (const TextCluster &cluster : clusters) {
            glyphs += glyphsLeftToRight(cluster.runs);
            characters += cluster.text;
        }
        QCOMPARE(glyphs, expected);
        QVERIFY(!glyphs.contains(0u));
        // Only the lengths can be compared: for right-to-left text the clusters come in the
        // reverse of reading order, so the joined string differs from the original.
        QCOMPARE(characters.size(), text.size());

        // The first letter read at the left, or for right-to-left text at
        // the right.
        const TextCluster &first = rightToLeft ? clusters.last() : clusters.first();
        QVERIFY2(first.text.startsWith(text.left(1)), qPrintable(first.text));
    }

    void straightPathDrawsAsDrawText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Latin") << QStringLiteral("Afon Taf");
        QTest::newRow("Arabic") << kArabic;
        QTest::newRow("Hebrew") << kHebrew;
        QTest::newRow("Japanese") << kJapanese;
        QTest::newRow("Latin and Hebrew") << QStringLiteral("Nahal ") + kHebrew;
    }

    void straightPathDrawsAsDrawText()
    {
        // Along a level path the name gives the pixels QPainter::drawText
        // gives the same string centred on the path: joined where the
        // script joins, and in its own order.
        QFETCH(QString, text);
        const Map map(4, 4, HexLayout::classic(30));
        // Level at y 40 and 280 long, with its middle at x 160. The extra point at 140 makes
        // centred text wider than 40 pixels run across a joint between segments.
        const QPolygonF path({{20, 40}, {140, 40}, {300, 40}});
        const TextItem river = riverItem(text, path);
        QImage drawn = whiteImage(QSize(320, 80));
        {
            QPainter painter(&drawn);
            // Cancels the item's position, so the path's coordinates are the image's pixels.
            painter.translate(-map.layoutPoint(river.position));
            drawTextItem(painter, map, river);
        }
        QImage expected = whiteImage(drawn.size());
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            QFont font = river.font;
            // Turns a pixel size into points for this image: at 96 dots per inch, 24 * 72 / 96 =
            // 18 points, which is 24 pixels again.
            font.setPointSizeF(river.size * 72 / expected.logicalDpiY());
            painter.setFont(font);
            const QFontMetricsF metrics(font, &expected);
            const qreal width = metrics.horizontalAdvance(text);
            // Centres the text both ways. A width of 100 starts at 20 + 90 = 110; an ascent of 22
            // and descent of 6 put the baseline at 48, so the text's box runs from 26 to 54 around
            // the path.
            painter.drawText(QPointF(20 + (280 - width) / 2, 40 + (metrics.ascent() - metrics.descent()) / 2),
                             text);
        }
        int differing = 0, ink = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
                ink += inked(a);
                // The sum is compared with 96 before it is added, so a pixel counts once or not at
                // all: 32 off in each channel passes, 33 does not.
                differing += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                        + std::abs(qBlue(a) - qBlue(b))
                    > 96;
            }
        // Without this floor two blank images would agree and pass.
        QVERIFY2(ink > 60, qPrintable(QString::number(ink)));
        QVERIFY2(differing <= ink / 8,
                 qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(ink)));
    }

    void boundsHoldTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<double>("rotation");
        QTest::newRow("centred, fits") << QStringLiteral("Afon Taf") << int(Qt::AlignCenter) << 0.0;
        QTest::newRow("centred, longer than the path")
            << QStringLiteral("Afon Taf a'i Lednentydd") << int(Qt::AlignCenter) << 0.0;
        QTest::newRow("from the start, longer") << kArabic + kArabic + kArabic << int(Qt::AlignLeft) << 0.0;
        QTest::newRow("to the end, longer") << kJapanese + kJapanese + kJapanese << int(Qt::AlignRight) << 0.0;
        QTest::newRow("turned a quarter") << QStringLiteral("Afon Taf") << int(Qt::AlignCenter) << 90.0;
        QTest::newRow("turned back, longer")
            << QStringLiteral("Afon Taf a'i Lednentydd") << int(Qt::AlignLeft) << -135.0;
    }

    void boundsHoldTheText()
    {
        // The halo and every glyph inside the item's bounds (tiles and the
        // picture kept for it cut there), the path's ends bent so that text
        // running on past them turns away.
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(double, rotation);
        Map map(4, 4, HexLayout::classic(30));
        const int layer = map.layerCount();
        map.insertLayer(layer, TextLayer(QStringLiteral("Names")));
        TextItem river = riverItem(text, QPolygonF({{0, 0}, {40, -30}, {90, -30}, {120, 10}}));
        // The middle of the 600 pixel image, leaving room for text to run on in every direction.
        // No translation is set, so bounds and pixels share coordinates.
        river.position = MapPosition::atPoint({300, 300});
        river.haloColor = Qt::yellow;
        river.alignment = Qt::Alignment(alignment);
        river.rotation = rotation;
        const QRectF bounds = map.itemBounds(map.addItem(layer, river));
        QImage drawn = whiteImage(QSize(600, 600));
        {
            QPainter painter(&drawn);
            drawTextItem(painter, map, river);
        }
        // Grows over every pixel that is not pure white. The inked() test would miss the yellow
        // halo, whose channels sum to 510.
        QRect ink;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != qRgb(255, 255, 255))
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(bounds.contains(QRectF(ink)),
                 qPrintable(QStringLiteral("ink %1,%2 %3x%4 outside %5,%6 %7x%8")
                                .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                                .arg(bounds.x()).arg(bounds.y()).arg(bounds.width()).arg(bounds.height())));
    }
};

QTEST_MAIN(PathTextTest)
#include "tst_pathtext.moc"
