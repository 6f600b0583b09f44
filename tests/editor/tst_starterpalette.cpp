// SPDX-License-Identifier: MIT
// The editor's starter palette for people with the common colour-vision
// deficiencies: under a simulation of protanopia, deuteranopia and
// tritanopia (Machado et al. 2009 at full severity) every two colours a new
// map shows (the terrains and the empty hex) stay at least
// minimumDifference apart in CIEDE2000, and the map's black hex numbers
// keep WCAG's 4.5:1 on each. First the helper against published values.

#include <QTest>

#include "colourvision.h"
#include "newmapdialog.h"
#include "newmapstyle.h"

using namespace ColourVision;
using namespace HexMap;
using namespace HexMap::Editor;

namespace {

// On the usual reading of CIEDE2000, up to 10 two colours are "the same
// colour, a little off" at a glance; from 11 on they read as different
// colours, which is what two terrains side by side must be.
constexpr double minimumDifference = 11.0;
// WCAG 2 (AA) for text of normal size: hex numbers are small.
constexpr double minimumContrast = 4.5;

struct Swatch
{
    QString name;
    QColor color;
};

QVector<Swatch> swatches()
{
    QVector<Swatch> all;
    for (const Terrain &terrain : starterTerrains())
        all.append({terrain.name, terrain.color});
    all.append({QStringLiteral("empty hex"), newMapStyle(30, 20, 30).hexColor});
    return all;
}

} // namespace

Q_DECLARE_METATYPE(ColourVision::Vision)

class TestStarterPalette : public QObject
{
    Q_OBJECT

private slots:
    void deltaE2000MatchesPublishedPairs_data();
    void deltaE2000MatchesPublishedPairs();
    void simulationKeepsGreysAndMergesConfusedColours();
    void contrastRatioOfKnownPairs();
    void everyPairStaysApart_data();
    void everyPairStaysApart();
    void hexNumbersReadOnEveryTerrain();
    void terrainsLookLikeWhatTheyAre();
};

void TestStarterPalette::deltaE2000MatchesPublishedPairs_data()
{
    // From Sharma, Wu and Dalal's (2005) table of test data for CIEDE2000.
    QTest::addColumn<double>("l1");
    QTest::addColumn<double>("a1");
    QTest::addColumn<double>("b1");
    QTest::addColumn<double>("l2");
    QTest::addColumn<double>("a2");
    QTest::addColumn<double>("b2");
    QTest::addColumn<double>("expected");
    QTest::newRow("1") << 50.0 << 2.6772 << -79.7751 << 50.0 << 0.0 << -82.7485 << 2.0425;
    QTest::newRow("2") << 50.0 << 3.1571 << -77.2803 << 50.0 << 0.0 << -82.7485 << 2.8615;
    QTest::newRow("3") << 50.0 << 2.8361 << -74.0200 << 50.0 << 0.0 << -82.7485 << 3.4412;
    QTest::newRow("7") << 50.0 << 0.0 << 0.0 << 50.0 << -1.0 << 2.0 << 2.3669;
    QTest::newRow("17") << 50.0 << 2.5 << 0.0 << 73.0 << 25.0 << -18.0 << 27.1492;
    QTest::newRow("25") << 60.2574 << -34.0099 << 36.2677 << 60.4626 << -34.1751 << 39.4387
                        << 1.2644;
}

void TestStarterPalette::deltaE2000MatchesPublishedPairs()
{
    QFETCH(double, l1);
    QFETCH(double, a1);
    QFETCH(double, b1);
    QFETCH(double, l2);
    QFETCH(double, a2);
    QFETCH(double, b2);
    QFETCH(double, expected);
    QVERIFY(qAbs(deltaE2000({l1, a1, b1}, {l2, a2, b2}) - expected) < 1e-4);
    QVERIFY(qAbs(deltaE2000({l2, a2, b2}, {l1, a1, b1}) - expected) < 1e-4);
}

void TestStarterPalette::simulationKeepsGreysAndMergesConfusedColours()
{
    for (const Vision vision : {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
        for (const int grey : {0, 60, 128, 200, 255}) {
            const Lab seen = labOf(QColor(grey, grey, grey), vision);
            const Lab real = labOf(QColor(grey, grey, grey));
            QVERIFY(deltaE2000(seen, real) < 0.6);
        }
    }
    // A red and a green of one lightness that the red-blind and green-blind
    // confuse, and a blue and a green that the blue-blind do.
    const QColor red(0xc0, 0x50, 0x40), olive(0x80, 0x70, 0x30);
    QVERIFY(deltaE2000(labOf(red), labOf(olive)) > 25);
    QVERIFY(deltaE2000(labOf(red, Vision::Deuteranopia), labOf(olive, Vision::Deuteranopia)) < 10);
    QVERIFY(deltaE2000(labOf(red, Vision::Protanopia), labOf(olive, Vision::Protanopia)) < 12);
    const QColor blue(0x40, 0x90, 0xc0), green(0x50, 0xa0, 0x90);
    QVERIFY(deltaE2000(labOf(blue), labOf(green)) > 12);
    QVERIFY(deltaE2000(labOf(blue, Vision::Tritanopia), labOf(green, Vision::Tritanopia)) < 6);
}

void TestStarterPalette::contrastRatioOfKnownPairs()
{
    QVERIFY(qAbs(contrastRatio(Qt::black, Qt::white) - 21.0) < 1e-9);
    QVERIFY(qAbs(contrastRatio(Qt::white, Qt::white) - 1.0) < 1e-9);
    // #767676 is the lightest grey that keeps 4.5:1 on white.
    QVERIFY(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) >= 4.5);
    QVERIFY(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) < 4.5);
}

void TestStarterPalette::everyPairStaysApart_data()
{
    QTest::addColumn<ColourVision::Vision>("vision");
    QTest::newRow("normal") << Vision::Normal;
    QTest::newRow("protanopia") << Vision::Protanopia;
    QTest::newRow("deuteranopia") << Vision::Deuteranopia;
    QTest::newRow("tritanopia") << Vision::Tritanopia;
}

void TestStarterPalette::everyPairStaysApart()
{
    QFETCH(ColourVision::Vision, vision);
    const QVector<Swatch> all = swatches();
    QCOMPARE(all.size(), 6);
    double worst = 1000;
    QString worstPair;
    for (int i = 0; i < all.size(); ++i) {
        for (int j = i + 1; j < all.size(); ++j) {
            const double difference =
                deltaE2000(labOf(all[i].color, vision), labOf(all[j].color, vision));
            if (difference < worst) {
                worst = difference;
                worstPair = all[i].name + QStringLiteral(" / ") + all[j].name;
            }
        }
    }
    qInfo("closest pair %s: %.1f", qPrintable(worstPair), worst);
    QVERIFY2(worst >= minimumDifference, qPrintable(worstPair));
}

void TestStarterPalette::hexNumbersReadOnEveryTerrain()
{
    const MapStyle style = newMapStyle(30, 20, 30);
    for (const Swatch &swatch : swatches()) {
        const double ratio = contrastRatio(style.labelColor, swatch.color);
        QVERIFY2(ratio >= minimumContrast,
                 qPrintable(QStringLiteral("%1: %2").arg(swatch.name).arg(ratio)));
    }
}

void TestStarterPalette::terrainsLookLikeWhatTheyAre()
{
    // Hue in CIELAB (degrees from +a towards +b) and chroma, as people with
    // normal colour vision see them.
    const QVector<Terrain> terrains = starterTerrains();
    QCOMPARE(terrains.size(), 5);
    const auto hueOf = [](const Lab &lab) {
        const double h = std::atan2(lab.b, lab.a) * 180 / M_PI;
        return h < 0 ? h + 360 : h;
    };
    struct Expect
    {
        int index;
        double hueFrom, hueTo, chromaFrom, chromaTo;
    };
    // Plains a light yellow green, forest green, hills sandy brown,
    // mountains grey, water blue.
    for (const Expect &e : {Expect{0, 95, 125, 25, 80}, Expect{1, 125, 150, 30, 90},
                            Expect{2, 60, 90, 15, 60}, Expect{3, 0, 360, 0, 12},
                            Expect{4, 240, 290, 25, 80}}) {
        const Lab lab = labOf(terrains[e.index].color);
        const double hue = hueOf(lab), chroma = std::hypot(lab.a, lab.b);
        QVERIFY2(hue >= e.hueFrom && hue <= e.hueTo && chroma >= e.chromaFrom
                     && chroma <= e.chromaTo,
                 qPrintable(QStringLiteral("%1: hue %2, chroma %3")
                                .arg(terrains[e.index].name).arg(hue).arg(chroma)));
    }
}

QTEST_MAIN(TestStarterPalette)
#include "tst_starterpalette.moc"
