// SPDX-License-Identifier: MIT
// Property writes through the meta-object system report the control's errors
// instead of throwing them into Qt; the Set... functions still raise them.

#include <QtTest>

#include <optional>

#include "hexmap/errors.h"
#include "hexmap/thexmap.h"

using namespace HexMap;

class TestPropertyWrites : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SetErrorHandler({}); }
    void reportedNotThrown_data();
    void reportedNotThrown();
    void settersStillRaise();
    void everySettingIsWritable();
};

void TestPropertyWrites::reportedNotThrown_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QVariant>("stored"); // what the property reads afterwards

    // A picture that cannot be read keeps the value; a map too large does not.
    QTest::newRow("picture mode, missing picture")
        << QByteArray("NoMapImage") << QVariant(false) << QStringLiteral("Cannot open file /nonexistent/Rome.bmp")
        << QVariant(false);
    // 100000 columns are 45 * 99999 + 60 pixels wide.
    QTest::newRow("too many columns")
        << QByteArray("HexColumns") << QVariant(100000) << QStringLiteral("Map of 4500015 x 442 pixels is too large")
        << QVariant(8);
    QTest::newRow("too many rows")
        << QByteArray("HexRows") << QVariant(100000) << QStringLiteral("Map of 375 x 5200026 pixels is too large")
        << QVariant(8);
}

void TestPropertyWrites::reportedNotThrown()
{
    QFETCH(QByteArray, setting);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    QFETCH(QVariant, stored);

    std::optional<QString> reported;
    SetErrorHandler([&](const std::exception &error) { reported = QString::fromUtf8(error.what()); });
    THexMap map;
    map.SetMapImageName(QStringLiteral("/nonexistent/Rome.bmp"));
    QVERIFY(map.setProperty(setting.constData(), value));
    QCOMPARE(reported, std::optional<QString>(message));
    // The last rendered map stays.
    QCOMPARE(map.property(setting.constData()), stored);
    QCOMPARE(map.MapImage().size(), QSize(375, 442));
}

void TestPropertyWrites::settersStillRaise()
{
    THexMap map;
    map.SetMapImageName(QStringLiteral("/nonexistent/Rome.bmp"));
    QVERIFY_THROWS_EXCEPTION(EFOpenError, map.SetNoMapImage(false));
    THexMap plain;
    QVERIFY_THROWS_EXCEPTION(EMapTooLarge, plain.SetHexColumns(100000));
}

void TestPropertyWrites::everySettingIsWritable()
{
    // Each write goes through to its setter: the value reads back and the
    // map follows (odd radii go up by one).
    THexMap map;
    const QList<QPair<const char *, QVariant>> writes = {
        {"MapGridOn", false},  {"HexColumns", 3},     {"HexRows", 2},         {"HexRadius", 19},
        {"HexShowLabels", true}, {"Hex3d", false},   {"HexColor", 0x0000FF}, {"BackColor", 0xFFFFFF},
        {"LineColor", 0x00FF00}, {"FontColor", 0xFF0000}, {"MapImageName", QStringLiteral("x.bmp")},
        {"UseSavedMap", true}, {"NoMapImage", true}};
    for (const auto &[name, value] : writes) {
        QVERIFY2(map.setProperty(name, value), name);
        const QVariant expected = qstrcmp(name, "HexRadius") == 0 ? QVariant(20) : value;
        QCOMPARE(map.property(name), expected);
    }
    // 3 x 2 hexes of radius 20 (h = 17): 30 * 2 + 40 by 34 * 2 + 17.
    QCOMPARE(map.MapImage().size(), QSize(100, 85));
}

QTEST_MAIN(TestPropertyWrites)
#include "tst_propertywrites.moc"
