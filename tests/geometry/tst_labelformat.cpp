// SPDX-License-Identifier: MIT
// Hex labels from format strings: the fields, padding, letters, escapes, and
// the control's own "CCRR" labels, in ASCII digits whatever the locale.

#include <QtTest>

#include <clocale>

#include "hexmap/hexgeometry.h"
#include "hexmap/labelformat.h"

using namespace HexMap;

// Checks the text formatHexLabel builds from a format string, a column and a row. A table covers
// the fields, padding, letters, escapes and malformed formats one by one. A second test sets the
// two-digit format beside the control's HexLabelText over a range that includes negative and long
// numbers. The last one switches both Qt's default locale and the C library's, collects its
// labels, puts the locales back and only then compares, so that a failure there does not leak a
// foreign locale.
class TestLabelFormat : public QObject
{
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void matchesTheControlsLabels();
    void asciiUnderAnyLocale_data();
    void asciiUnderAnyLocale();
};

void TestLabelFormat::fields_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("CCRR") << "{col:02}{row:02}" << 3 << 12 << "0312";
    // The width is a minimum: 123 keeps its three digits and is not cut to two.
    QTest::newRow("CCRR beyond two digits") << "{col:02}{row:02}" << 123 << 4 << "12304";
    QTest::newRow("dotted") << "{col}.{row}" << 3 << 12 << "3.12";
    QTest::newRow("letters") << "{COL}{row:02}" << 3 << 12 << "C12";
    QTest::newRow("Z") << "{COL}" << 26 << 1 << "Z";
    QTest::newRow("AA") << "{COL}" << 26 + 1 << 1 << "AA";
    // Letters count without a zero: 26 is Z, 27 is AA, and 52 = 1 * 26 + 26 is AZ. Two letters end
    // at 26 * 26 + 26 = 702, so 703 needs a third.
    QTest::newRow("AZ") << "{COL}" << 2 * 26 << 1 << "AZ";
    QTest::newRow("ZZ") << "{COL}" << 26 * 26 + 26 << 1 << "ZZ";
    QTest::newRow("AAA") << "{COL}" << 26 * 26 + 26 + 1 << 1 << "AAA";
    QTest::newRow("row letters") << "{ROW}-{col}" << 5 << 28 << "AB-5";
    QTest::newRow("no letters below 1") << "{COL}" << 0 << 1 << "0";
    QTest::newRow("width 9") << "{row:09}" << 1 << 42 << "000000042";
    // The width counts digits and not the sign, so -7 takes three digits after its minus.
    QTest::newRow("negative padded") << "{col:03}" << -7 << 1 << "-007";
    // Read from the left: two braces give one, {col} gives 3, and the last two give one again.
    QTest::newRow("escaped braces") << "{{{col}}}" << 3 << 4 << "{3}";
    QTest::newRow("plain text") << "hex" << 3 << 4 << "hex";
    QTest::newRow("empty") << "" << 3 << 4 << "";
    QTest::newRow("unknown field kept") << "{name}/{col}" << 3 << 4 << "{name}/3";
    // Only widths 1 to 9 are known. Any other field stays in the label as typed, so a mistake in
    // the format remains visible.
    QTest::newRow("width 0 is unknown") << "{col:00}" << 3 << 4 << "{col:00}";
    QTest::newRow("width 10 is unknown") << "{col:010}" << 3 << 4 << "{col:010}";
    QTest::newRow("unclosed brace") << "{col" << 3 << 4 << "{col";
    QTest::newRow("lone closing brace") << "a}b{row}" << 3 << 4 << "a}b4";
}

void TestLabelFormat::fields()
{
    QFETCH(QString, format);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, expected);
    QCOMPARE(formatHexLabel(format, column, row), expected);
}

void TestLabelFormat::matchesTheControlsLabels()
{
    for (int column = -3; column <= 120; column += 1)
        for (int row : {-11, -1, 0, 1, 9, 10, 99, 100, 1000})
            QCOMPARE(formatHexLabel(QStringLiteral("{col:02}{row:02}"), column, row),
                     HexLabelText(column, row));
}

void TestLabelFormat::asciiUnderAnyLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("cLocale");
    // Arabic and Persian write other digits; German groups thousands with a
    // dot and writes a decimal comma.
    QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << QByteArray("ar_EG.UTF-8");
    QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran) << QByteArray("fa_IR.UTF-8");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QByteArray("de_DE.UTF-8");
}

void TestLabelFormat::asciiUnderAnyLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, cLocale);
    const QLocale before;
    QLocale::setDefault(locale);
    // The C library's locale too, where the system has it (printf's digits).
    const QByteArray cBefore = std::setlocale(LC_ALL, nullptr);
    // A locale the system lacks makes this call return null and change nothing, and the test goes
    // on with Qt's locale alone.
    std::setlocale(LC_ALL, cLocale.constData());
    // The locale does write 1234 its own way, so the labels below are a test.
    QVERIFY(QLocale().toString(1234) != QLatin1String("1234"));

    const QString padded = formatHexLabel(QStringLiteral("{col:02}{row:02}"), 1, 2);
    // Both numbers have more than three digits, so a group separator would show.
    const QString plain = formatHexLabel(QStringLiteral("{col}.{row}"), 1234, 56789);
    const QString negative = formatHexLabel(QStringLiteral("{col:03}/{row}"), -7, -1234);
    const QString control = HexLabelText(1, 2);
    const QString wide = HexLabelText(1234, 5);

    std::setlocale(LC_ALL, cBefore.constData());
    QLocale::setDefault(before);
    QCOMPARE(padded, QStringLiteral("0102"));
    QCOMPARE(plain, QStringLiteral("1234.56789"));
    QCOMPARE(negative, QStringLiteral("-007/-1234"));
    QCOMPARE(control, QStringLiteral("0102"));
    QCOMPARE(wide, QStringLiteral("123405"));
}

QTEST_APPLESS_MAIN(TestLabelFormat)
#include "tst_labelformat.moc"
