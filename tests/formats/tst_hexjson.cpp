// SPDX-License-Identifier: MIT
// HexJSON: the offset rules of the four layouts, written out by hand,
// against the hexes our reader makes (neighbours by the file's rules are
// neighbours on our screen, whichever way rows run and wherever the
// coordinates start); a small file read by hand; maps of every layout and
// shape written and read back equal; a cartogram with gaps and negative
// coordinates through a write and a read; hostile files.

#include <QJsonDocument>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <hexmap/documentformat.h>
#include <hexmap/hexjsonformat.h>
#include <hexmap/map.h>

#include "hexjsonlayout.h"
#include "mapdifference.h"

using namespace HexMap;
using HexMapTest::mapDifference;

class TestHexJson : public QObject
{
    Q_OBJECT

private slots:
    void neighboursAgree_data();
    void neighboursAgree();
    void knownFile();
    void roundTrip_data();
    void roundTrip();
    void cartogramKeepsItsShape();
    void emptyIdStays();
    void dispatch();
    void hostile_data();
    void hostile();
    void peerQuirksAreWarned_data();
    void largeMapsWriteAndReadBack();
    void rowsRunUpByDefault();
    void tooLargeForReadersIsRefused();
    void idsHeldTwiceStayTwoHexes();
    void peerQuirksAreWarned();
    void layersItCannotHoldAreWarned();

private:
    QTemporaryDir m_dir;
};

namespace {

// The six neighbours of (q, r) by the layouts' own rules: which lines are
// pushed, and so which diagonal pair a hex touches.
QVector<QPoint> ruleNeighbours(const QString &layout, int q, int r)
{
    auto odd = [](int n) { return (n % 2 + 2) % 2 == 1; };
    if (layout == QLatin1String("odd-r") || layout == QLatin1String("even-r")) {
        // A pushed row touches the row above and below at q and q + 1, a
        // row that is not pushed at q - 1 and q.
        const bool pushed = odd(r) == (layout == QLatin1String("odd-r"));
        const int left = pushed ? q : q - 1;
        return {{q - 1, r}, {q + 1, r}, {left, r - 1}, {left + 1, r - 1}, {left, r + 1}, {left + 1, r + 1}};
    }
    // A pushed column (towards larger r) touches the columns beside it at
    // r and r + 1, a column that is not pushed at r - 1 and r.
    const bool pushed = odd(q) == (layout == QLatin1String("odd-q"));
    const int top = pushed ? r : r - 1;
    return {{q, r - 1}, {q, r + 1}, {q - 1, top}, {q - 1, top + 1}, {q + 1, top}, {q + 1, top + 1}};
}

QByteArray gridFile(const QString &layout, int q0, int r0, int columns, int rows)
{
    QJsonObject hexes;
    for (int q = q0; q < q0 + columns; ++q)
        for (int r = r0; r < r0 + rows; ++r)
            hexes.insert(QStringLiteral("%1 %2").arg(q).arg(r),
                         QJsonObject{{QStringLiteral("q"), q}, {QStringLiteral("r"), r}});
    return QJsonDocument(QJsonObject{{QStringLiteral("layout"), layout}, {QStringLiteral("hexes"), hexes}}).toJson();
}

// Where each id stands on our map.
QHash<QString, QPoint> placesOf(const Map &map)
{
    QHash<QString, QPoint> places;
    map.forEachHexProperties([&](QPoint columnRow, const QVariantMap &properties) {
        places.insert(properties.value(QStringLiteral("id")).toString(), columnRow);
    });
    return places;
}

} // namespace

void TestHexJson::neighboursAgree_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("q0");
    QTest::addColumn<int>("r0");
    QTest::addColumn<bool>("up");
    for (const char *layout : {"odd-r", "even-r", "odd-q", "even-q"})
        for (int start : {0, -3})
            for (bool up : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1 from %2,%3 rows %4")
                                             .arg(QLatin1String(layout))
                                             .arg(start).arg(start + 1)
                                             .arg(up ? QStringLiteral("up") : QStringLiteral("down"))))
                    << QString::fromLatin1(layout) << start << start + 1 << up;
}

// Every pair of hexes: neighbours by the file's rules exactly when their
// centres on our map are one hex apart (measured with toPixel, not with our
// neighbour table).
void TestHexJson::neighboursAgree()
{
    QFETCH(QString, layout);
    QFETCH(int, q0);
    QFETCH(int, r0);
    QFETCH(bool, up);
    HexJsonOptions options;
    options.rows = up ? HexJsonOptions::Rows::Up : HexJsonOptions::Rows::Down;
    options.hexSize = QSizeF(20, 20 * std::sqrt(3.0) / 2); // regular: all six at one distance
    const MapReadResult result = readHexJson(gridFile(layout, q0, r0, 5, 4), options);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    const Map &map = result.map;
    QCOMPARE(map.columns(), 5);
    QCOMPARE(map.rows(), 4);
    const QHash<QString, QPoint> places = placesOf(map);
    QCOMPARE(places.size(), 20);
    const qreal step = 20 * std::sqrt(3.0); // centre to centre of neighbours
    for (int q = q0; q < q0 + 5; ++q)
        for (int r = r0; r < r0 + 4; ++r) {
            const QPoint here = places.value(QStringLiteral("%1 %2").arg(q).arg(r));
            // Column follows q; row follows r down, or against it up.
            QCOMPARE(here.x(), q - q0 + 1);
            QCOMPARE(here.y(), up ? r0 + 3 - r + 1 : r - r0 + 1);
            const QVector<QPoint> neighbours = ruleNeighbours(layout, q, r);
            for (int q2 = q0; q2 < q0 + 5; ++q2)
                for (int r2 = r0; r2 < r0 + 4; ++r2) {
                    const QPoint there = places.value(QStringLiteral("%1 %2").arg(q2).arg(r2));
                    const QPointF d = map.layout().toPixel(there) - map.layout().toPixel(here);
                    const bool apart = qAbs(std::hypot(d.x(), d.y()) - step) < 1e-6;
                    if (apart != neighbours.contains(QPoint(q2, r2)))
                        QFAIL(qPrintable(QStringLiteral("%1,%2 and %3,%4: neighbours by the rules %5, on our map %6")
                                             .arg(q).arg(r).arg(q2).arg(r2)
                                             .arg(neighbours.contains(QPoint(q2, r2)))
                                             .arg(apart)));
                }
        }
}

// A small file, read by hand with rows running down: odd-r starting on row
// 3, which is odd and so pushed right: our row 1 is pushed, StaggerEven.
void TestHexJson::knownFile()
{
    const QByteArray json = R"({
  "layout": "odd-r",
  "source": "made by hand",
  "hexes": {
    "A": {"q": -1, "r": 3, "colour": "#ff0000", "n": "Alpha"},
    "B": {"q": 0, "r": 3, "pop": 12345, "share": 0.5, "tags": ["x", 1], "safe": false},
    "C": {"q": -1, "r": 4, "colour": "00ff00"},
    "D": {"q": "1", "r": "4", "colour": "nope", "id": "D"}
  }
})";
    HexJsonOptions down;
    down.rows = HexJsonOptions::Rows::Down;
    const MapReadResult result = readHexJson(json, down);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    const Map &map = result.map;
    QCOMPARE(map.columns(), 3); // q -1 .. 1
    QCOMPARE(map.rows(), 2);    // r 3 .. 4
    QCOMPARE(map.layout().orientation(), Orientation::PointyTop);
    QCOMPARE(map.layout().stagger(), Stagger::StaggerEven);
    QCOMPARE(map.layout().size(), QSizeF(26, 30));
    QCOMPARE(map.cell(QPoint(1, 1)).fill, QColor(255, 0, 0));
    QCOMPARE(map.hexProperties(QPoint(1, 1)),
             (QVariantMap{{QStringLiteral("id"), QStringLiteral("A")}, {QStringLiteral("n"), QStringLiteral("Alpha")}}));
    const QVariantMap b = map.hexProperties(QPoint(2, 1));
    QCOMPARE(b.value(QStringLiteral("id")).toString(), QStringLiteral("B"));
    QCOMPARE(b.value(QStringLiteral("pop")).toInt(), 12345);
    QCOMPARE(b.value(QStringLiteral("share")).toDouble(), 0.5);
    QCOMPARE(b.value(QStringLiteral("tags")).toList().size(), 2);
    QCOMPARE(b.value(QStringLiteral("safe")), QVariant(false));
    QCOMPARE(map.cell(QPoint(2, 1)), Cell());
    // "00ff00" without '#' is no colour to QColor: kept as a field.
    QCOMPARE(map.cell(QPoint(1, 2)), Cell());
    QCOMPARE(map.hexProperties(QPoint(1, 2)).value(QStringLiteral("colour")).toString(), QStringLiteral("00ff00"));
    QCOMPARE(map.hexProperties(QPoint(3, 2)).value(QStringLiteral("colour")).toString(), QStringLiteral("nope"));
    QCOMPARE(map.hexProperties(QPoint(3, 1)), QVariantMap()); // a gap
    // Row 1 is pushed right: hex (1, 1) stands half a hex right of (1, 2).
    QCOMPARE(map.layout().toPixel(QPoint(1, 1)).x() - map.layout().toPixel(QPoint(1, 2)).x(), 26.0);
    QCOMPARE(result.warnings,
             (QStringList{QStringLiteral("1 hexes give q or r as text, read as a number: D"),
                          QStringLiteral("2 hexes have a colour that is no colour, kept as a field: C, D"),
                          QStringLiteral("top-level fields dropped: source")}));
}

void TestHexJson::roundTrip_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("stagger");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("up");
    struct Shape { int columns, rows; };
    const Shape shapes[] = {{3, 3}, {4, 5}, {5, 4}, {1, 6}, {7, 1}};
    int n = 0;
    for (Orientation orientation : {Orientation::FlatTop, Orientation::PointyTop})
        for (Stagger stagger : {Stagger::StaggerOdd, Stagger::StaggerEven})
            for (const Shape &shape : shapes) {
                const bool up = n++ % 2 == 1;
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3x%4 %5")
                                             .arg(orientation == Orientation::FlatTop ? QStringLiteral("flat") : QStringLiteral("pointy"),
                                                  stagger == Stagger::StaggerOdd ? QStringLiteral("odd") : QStringLiteral("even"))
                                             .arg(shape.columns).arg(shape.rows)
                                             .arg(up ? QStringLiteral("up") : QStringLiteral("down"))))
                    << int(orientation) << int(stagger) << shape.columns << shape.rows << up;
            }
}

void TestHexJson::roundTrip()
{
    QFETCH(int, orientation);
    QFETCH(int, stagger);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(bool, up);
    HexJsonOptions options;
    options.rows = up ? HexJsonOptions::Rows::Up : HexJsonOptions::Rows::Down;
    const Orientation o = Orientation(orientation);
    const QSizeF size = o == Orientation::FlatTop ? options.hexSize : options.hexSize.transposed();
    Map map(columns, rows, HexLayout(o, Stagger(stagger), size));
    // What HexJSON keeps: every hex with its id and fields, fills.
    int n = 0;
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column, ++n) {
            QVariantMap properties{{QStringLiteral("id"), QStringLiteral("hex-%1").arg(n)}};
            if (n % 2 == 0)
                properties.insert(QStringLiteral("name"), QStringLiteral("Name %1").arg(n));
            if (n % 3 == 0)
                properties.insert(QStringLiteral("votes"), n * 1000);
            map.setHexProperties(QPoint(column, row), properties);
            if (n % 4 != 3)
                map.setCell(QPoint(column, row), Cell{QColor::fromHsv(n * 40 % 360, 200, 200), -1, 0, 0, 0, 0, QString()});
        }
    const QString path = m_dir.filePath(QStringLiteral("round.hexjson"));
    QString error;
    QStringList warnings;
    QVERIFY2(writeHexJsonFile(map, path, options, &error, &warnings), qPrintable(error));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    const MapReadResult back = readHexJsonFile(path, options);
    QVERIFY2(back.ok(), qPrintable(back.errorString));
    QVERIFY2(back.warnings.isEmpty(), qPrintable(back.warnings.join(QLatin1Char('\n'))));
    const QString difference = mapDifference(back.map, map);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// A cartogram with gaps, negative coordinates and an odd first column goes
// out and back (rows running down, so that r and our rows agree): its hexes
// keep their ids, fields and neighbours, its gaps stay gaps, and the hexes
// painted since are written with ids of their own.
void TestHexJson::cartogramKeepsItsShape()
{
    const QByteArray json = R"({"layout": "even-q", "hexes": {
      "N": {"q": -3, "r": -2, "colour": "#102030"},
      "E": {"q": -2, "r": -2, "seats": 3},
      "S": {"q": -3, "r": -1},
      "W": {"q": 0, "r": 1, "colour": "#abcdef", "note": "far away"}}})";
    HexJsonOptions down;
    down.rows = HexJsonOptions::Rows::Down;
    const MapReadResult first = readHexJson(json, down);
    QVERIFY2(first.ok(), qPrintable(first.errorString));
    QCOMPARE(first.map.columns(), 4);
    QCOMPARE(first.map.rows(), 4);
    Map edited = first.map;
    edited.setCell(QPoint(2, 4), Cell{QColor(1, 2, 3), -1, 0, 0, 0, 0, QString()});

    QString error;
    const QByteArray written = writeHexJson(edited, down, &error);
    QVERIFY2(!written.isEmpty(), qPrintable(error));
    const QJsonObject hexes = QJsonDocument::fromJson(written).object().value(QStringLiteral("hexes")).toObject();
    QCOMPARE(hexes.keys(), (QStringList{QStringLiteral("1,3"), QStringLiteral("E"), QStringLiteral("N"),
                                        QStringLiteral("S"), QStringLiteral("W")}));
    QCOMPARE(hexes.value(QStringLiteral("E")).toObject().value(QStringLiteral("seats")).toInt(), 3);
    QCOMPARE(hexes.value(QStringLiteral("W")).toObject().value(QStringLiteral("colour")).toString(), QStringLiteral("#abcdef"));
    // Renumbered from q = 0, r = 0: the first column is now even, so the
    // layout name changes with it to keep every hex where it was.
    const QString layout = QJsonDocument::fromJson(written).object().value(QStringLiteral("layout")).toString();
    QCOMPARE(layout, QStringLiteral("odd-q"));
    auto qr = [&](const QString &id) {
        const QJsonObject hex = hexes.value(id).toObject();
        return QPoint(hex.value(QStringLiteral("q")).toInt(), hex.value(QStringLiteral("r")).toInt());
    };
    QCOMPARE(qr(QStringLiteral("N")), QPoint(0, 0));
    QCOMPARE(qr(QStringLiteral("W")), QPoint(3, 3));
    // N touches E and S by the old file's rules and by the new one's.
    QVERIFY(ruleNeighbours(QStringLiteral("even-q"), -3, -2).contains(QPoint(-2, -2)));
    QVERIFY(ruleNeighbours(layout, 0, 0).contains(qr(QStringLiteral("E"))));
    QVERIFY(ruleNeighbours(layout, 0, 0).contains(qr(QStringLiteral("S"))));

    const MapReadResult second = readHexJson(written, down);
    QVERIFY2(second.ok(), qPrintable(second.errorString));
    Map expected = edited;
    expected.setHexProperties(QPoint(2, 4), {{QStringLiteral("id"), QStringLiteral("1,3")}});
    const QString difference = mapDifference(second.map, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// An empty key is an id like any other (found by the fuzzer).
void TestHexJson::emptyIdStays()
{
    const MapReadResult first = readHexJson(R"({"layout":"even-r","hexes":{"":{"q":2,"r":2,"n":3}}})");
    QVERIFY2(first.ok(), qPrintable(first.errorString));
    QCOMPARE(first.map.hexProperties(QPoint(1, 1)).value(QStringLiteral("id")), QVariant(QString()));
    const MapReadResult back = readHexJson(writeHexJson(first.map));
    QVERIFY(back.map == first.map);
}

// Through readMapFile and writeMapFile by extension, into TMX and back.
void TestHexJson::dispatch()
{
    QVERIFY(readableMapFormats().contains(QStringLiteral("hexjson")));
    QVERIFY(writableMapFormats().contains(QStringLiteral("hexjson")));
    QVERIFY(readableMapFormats().contains(QStringLiteral("tmx")));
    QVERIFY(writableMapFormats().contains(QStringLiteral("tmx")));
    const QString source = m_dir.filePath(QStringLiteral("in.hexjson"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"layout":"odd-q","hexes":{"a":{"q":0,"r":0,"colour":"#804020","n":"A"},"b":{"q":1,"r":0}}})");
    file.close();
    const MapReadResult read = readMapFile(source);
    QVERIFY2(read.ok(), qPrintable(read.errorString));
    QString error;
    QStringList warnings;
    const QString tmx = m_dir.filePath(QStringLiteral("out.tmx"));
    QVERIFY2(writeMapFile(read.map, tmx, &error, &warnings), qPrintable(error));
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("out-tiles.png"))));
    const MapReadResult back = readMapFile(tmx);
    QVERIFY2(back.ok(), qPrintable(back.errorString));
    const QString difference = mapDifference(back.map, read.map);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    const QString again = m_dir.filePath(QStringLiteral("again.hexjson"));
    QVERIFY2(writeMapFile(back.map, again, &error), qPrintable(error));
    QVERIFY(readMapFile(again).map == read.map);
    // The document format keeps the ids and fields too.
    const QString document = m_dir.filePath(QStringLiteral("kept.hexmap"));
    QVERIFY2(writeMapFile(read.map, document, &error), qPrintable(error));
    const MapReadResult kept = readMapFile(document);
    QVERIFY2(kept.ok(), qPrintable(kept.errorString));
    QVERIFY2(kept.warnings.isEmpty(), qPrintable(kept.warnings.join(QLatin1Char('\n'))));
    QCOMPARE(kept.map.hexProperties(QPoint(1, 1)),
             (QVariantMap{{QStringLiteral("id"), QStringLiteral("a")}, {QStringLiteral("n"), QStringLiteral("A")}}));
    const QString keptDifference = mapDifference(kept.map, read.map);
    QVERIFY2(keptDifference.isEmpty(), qPrintable(keptDifference));
}

void TestHexJson::hostile_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    QTest::newRow("not json") << QByteArray("{\"layout\": \"odd-r\",\n \"hexes\": {\"a\": {\"q\": 1,, }}}")
                              << QStringLiteral("line 2, column 26 (byte 45): unterminated object");
    QTest::newRow("truncated") << QByteArray("{\"layout\": \"odd-r\", \"hexes\": {\"a\": {\"q\": 1")
                               << QStringLiteral("line 1, column 43 (byte 42): invalid termination by number");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("line 1, column 1 (byte 0): illegal value");
    QTest::newRow("array") << QByteArray("[1, 2]") << QStringLiteral("the top level is not a JSON object");
    QTest::newRow("no layout") << QByteArray("{\"hexes\": {}}") << QStringLiteral("\"layout\" is missing or not a string");
    QTest::newRow("bad layout") << QByteArray("{\"layout\": \"odd-x\", \"hexes\": {}}")
                                << QStringLiteral("layout \"odd-x\" is none of odd-r, even-r, odd-q, even-q");
    QTest::newRow("hexes a list") << QByteArray("{\"layout\": \"odd-r\", \"hexes\": []}")
                                  << QStringLiteral("\"hexes\" is missing or not an object");
    QTest::newRow("hex a number") << QByteArray("{\"layout\": \"odd-r\", \"hexes\": {\"a\": 3}}")
                                  << QStringLiteral("hex \"a\" is not an object");
    QTest::newRow("no q") << QByteArray("{\"layout\": \"odd-r\", \"hexes\": {\"a\": {\"r\": 3}}}")
                          << QStringLiteral("hex \"a\" has no whole q within +-1048576");
    QTest::newRow("fractional r") << QByteArray("{\"layout\": \"odd-r\", \"hexes\": {\"a\": {\"q\": 0, \"r\": 0.5}}}")
                                  << QStringLiteral("hex \"a\" has no whole r within +-1048576");
    QTest::newRow("q 10^9") << QByteArray("{\"layout\": \"odd-r\", \"hexes\": {\"a\": {\"q\": 1e9, \"r\": 0}}}")
                            << QStringLiteral("hex \"a\" has no whole q within +-1048576");
    QTest::newRow("span too wide")
        << QByteArray("{\"layout\": \"odd-q\", \"hexes\": {\"a\": {\"q\": -1000000, \"r\": 0}, \"b\": {\"q\": 1000000, \"r\": 0}}}")
        << QStringLiteral("the hexes span 2000001 x 1, more than a map may have");
    QTest::newRow("area too large")
        << QByteArray("{\"layout\": \"odd-q\", \"hexes\": {\"a\": {\"q\": 0, \"r\": 0}, \"b\": {\"q\": 1000000, \"r\": 1000000}}}")
        << QStringLiteral("the hexes span 1000001 x 1000001, more than a map may have");
}

void TestHexJson::hostile()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    const MapReadResult result = readHexJson(json);
    QCOMPARE(result.errorString, error);
    QCOMPARE(result.map.columns(), 0);
}

void TestHexJson::peerQuirksAreWarned_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("ids"); // the hexes read, in any order
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("q as text")
        << QByteArray(R"({"layout":"odd-r","hexes":{"a":{"q":"0","r":0},"b":{"q":1,"r":0}}})")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")}
        << QStringList{QStringLiteral("1 hexes give q or r as text, read as a number: a")};
    QTest::newRow("r as text in two hexes")
        << QByteArray(R"({"layout":"odd-r","hexes":{"a":{"q":0,"r":" 1"},"b":{"q":1,"r":"0"}}})")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")}
        << QStringList{QStringLiteral("2 hexes give q or r as text, read as a number: a, b")};
    QTest::newRow("an id twice")
        << QByteArray(R"({"layout":"odd-r","hexes":{"a":{"q":0,"r":0},"a":{"q":1,"r":0},"b":{"q":2,"r":0}}})")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")}
        << QStringList{QStringLiteral("1 ids of \"hexes\" are given more than once, only the last hex of each "
                                      "kept: a")};
    // Escapes, three times, and braces and quotes inside values and keys
    // the scan must step over.
    QTest::newRow("ids spelt differently, thrice, among nested values")
        << QByteArray(R"({"title":{"hexes":{"x":1,"x":2}},"layout":"odd-r","hexes":{)"
                      R"("a\u0062":{"q":0,"r":0,"n":"}{\"],"},"ab":{"q":1,"r":0,"m":[{"a":[1,{}]}]},)"
                      R"("k\"}":{"q":2,"r":0},"ab":{"q":3,"r":0}, "k\"}" : {"q":4,"r":0}}})")
        << QStringList{QStringLiteral("ab"), QStringLiteral("k\"}")}
        << QStringList{QStringLiteral("2 ids of \"hexes\" are given more than once, only the last hex of each "
                                      "kept: ab, k\"}"),
                       QStringLiteral("top-level fields dropped: title")};
    QTest::newRow("nothing odd")
        << QByteArray(R"({"layout":"odd-r","hexes":{"a":{"q":0,"r":0,"s":"\"a\":"},"b":{"q":1,"r":0}}})")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringList{};
}

// What peers write is read, and what the reader took otherwise than given
// is said: text coordinates, and ids given twice (a JSON parser keeps the
// last, so a hex would go without a word).
void TestHexJson::peerQuirksAreWarned()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, warnings);
    const MapReadResult result = readHexJson(json);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    QCOMPARE(result.warnings, warnings);
    QStringList read = placesOf(result.map).keys();
    read.sort();
    ids.sort();
    QCOMPARE(read, ids);
}

// A 400 x 400 map (6.5 s to write when the writer built one JSON object of
// all its hexes; its speed is Formats/WriteHexJson400x400 in hexmap-bench):
// the text read back is the map.
void TestHexJson::largeMapsWriteAndReadBack()
{
    Map map(400, 400, HexLayout::classic(30));
    for (int i = 1; i <= 400; ++i)
        map.setCell(QPoint(i, 401 - i), Cell{QColor(i % 256, 0, 0), -1, 0, 0, 0, 0, QString()});
    QString error;
    const QByteArray json = writeHexJson(map, HexJsonOptions(), &error);
    QVERIFY2(!json.isEmpty(), qPrintable(error));
    const MapReadResult back = readHexJson(json);
    QVERIFY2(back.ok(), qPrintable(back.errorString));
    QCOMPARE(back.map.columns(), 400);
    QCOMPARE(back.map.rows(), 400);
    for (int i = 1; i <= 400; ++i)
        QCOMPARE(back.map.cell(QPoint(i, 401 - i)).fill, QColor(i % 256, 0, 0));
    QCOMPARE(back.map.hexProperties(QPoint(7, 9)).value(QStringLiteral("id")).isValid(), true);
}

// A map whose file no HexJSON reader (ours included) would take back is
// refused before anything is written, pointing to the document format.
void TestHexJson::tooLargeForReadersIsRefused()
{
    Map map(50, 40, HexLayout::classic(30));
    const QString note(70 * 1024, QLatin1Char('x')); // shared by every hex: 2000 x 70 KB
    for (int row = 1; row <= 40; ++row)
        for (int column = 1; column <= 50; ++column)
            map.setHexProperties(QPoint(column, row), {{QStringLiteral("id"), QStringLiteral("%1.%2").arg(column).arg(row)},
                                                       {QStringLiteral("note"), note}});
    const QString path = m_dir.filePath(QStringLiteral("huge.hexjson"));
    QString error;
    QVERIFY(!writeMapFile(map, path, &error));
    QVERIFY2(error.contains(QLatin1String("more than HexJSON readers take; save it as a .hexmap document")),
             qPrintable(error));
    QVERIFY(!QFile::exists(path));
    // A fifth of the hexes with a shorter note fit, and read back.
    const QString fits(60 * 1024, QLatin1Char('y'));
    Map smaller(10, 40, HexLayout::classic(30));
    for (int row = 1; row <= 40; ++row)
        for (int column = 1; column <= 10; ++column)
            smaller.setHexProperties(QPoint(column, row), {{QStringLiteral("id"), QStringLiteral("%1.%2").arg(column).arg(row)},
                                                           {QStringLiteral("note"), fits}});
    QVERIFY2(writeMapFile(smaller, path, &error), qPrintable(error));
    const MapReadResult back = readMapFile(path);
    QVERIFY2(back.ok(), qPrintable(back.errorString));
    QCOMPARE(back.map.hexProperties(QPoint(10, 40)).value(QStringLiteral("note")).toString(), fits);
}

// Two hexes holding one id (properties pasted on both) are both written:
// the second under a fresh id, as a file cannot give an id twice.
void TestHexJson::idsHeldTwiceStayTwoHexes()
{
    Map map(3, 1, HexLayout::classic(30));
    map.setHexProperties(QPoint(1, 1), {{QStringLiteral("id"), QStringLiteral("A")}});
    map.setHexProperties(QPoint(2, 1), {{QStringLiteral("id"), QStringLiteral("A")}});
    map.setHexProperties(QPoint(3, 1), {{QStringLiteral("id"), QStringLiteral("A (2)")}});
    const MapReadResult back = readHexJson(writeHexJson(map));
    QVERIFY2(back.ok(), qPrintable(back.errorString));
    QVERIFY2(back.warnings.isEmpty(), qPrintable(back.warnings.join(QLatin1Char('\n'))));
    QStringList ids = placesOf(back.map).keys();
    ids.sort();
    QCOMPARE(ids, (QStringList{QStringLiteral("A"), QStringLiteral("A (2)"), QStringLiteral("A (3)")}));
}

// HexJSON draws r growing upwards (its authors' files put the north at the
// largest r): read and written so by default, the other way on request. A
// file an earlier build wrote (rows down) reads mirrored unless asked.
void TestHexJson::rowsRunUpByDefault()
{
    const QString sample = QStringLiteral(HEXJSON_SAMPLE);
    const MapReadResult up = readMapFile(sample);
    QVERIFY2(up.ok(), qPrintable(up.errorString));
    QCOMPARE(up.map.rows(), 7); // r -4 .. 2
    QHash<QString, QPoint> places = placesOf(up.map);
    QCOMPARE(places.value(QStringLiteral("CAP")).y(), 1);
    QCOMPARE(places.value(QStringLiteral("HAR")).y(), 7);
    QCOMPARE(up.map.cell(places.value(QStringLiteral("CAP"))).fill, QColor(0x20, 0x50, 0xc0));

    MapFileOptions rowsDown;
    rowsDown.hexJsonRowsDown = true;
    const MapReadResult down = readMapFile(sample, rowsDown);
    QVERIFY2(down.ok(), qPrintable(down.errorString));
    places = placesOf(down.map);
    QCOMPARE(places.value(QStringLiteral("CAP")).y(), 7);
    QCOMPARE(places.value(QStringLiteral("HAR")).y(), 1);
    HexJsonOptions hexJsonDown;
    hexJsonDown.rows = HexJsonOptions::Rows::Down;
    QFile file(sample);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    QVERIFY(readHexJson(json, hexJsonDown).map == down.map);
    QVERIFY(readHexJson(json).map == up.map);

    // Written by default, the north keeps the largest r.
    const QJsonObject hexes =
        QJsonDocument::fromJson(writeHexJson(up.map)).object().value(QStringLiteral("hexes")).toObject();
    const auto r = [&](const char *id) {
        return hexes.value(QLatin1String(id)).toObject().value(QStringLiteral("r")).toInt();
    };
    QCOMPARE(r("CAP"), 6);
    QCOMPARE(r("HAR"), 0);

    // What an earlier build wrote of this map (rows down) reads mirrored by
    // default, and as it was with rows down.
    const QString earlier = m_dir.filePath(QStringLiteral("earlier.hexjson"));
    QString error;
    QVERIFY2(writeMapFile(up.map, earlier, rowsDown, &error), qPrintable(error));
    QCOMPARE(placesOf(readMapFile(earlier).map).value(QStringLiteral("CAP")).y(), 7);
    QVERIFY(readMapFile(earlier, rowsDown).map == up.map);
}

// HexJSON holds the hexes of one layer: the others are named in a warning,
// with the items they held, and the first cell layer is written as ever.
void TestHexJson::layersItCannotHoldAreWarned()
{
    Map map(4, 3, HexLayout::classic(30));
    map.setCell(QPoint(2, 2), Cell{QColor(200, 0, 0), -1, 0, 0, 0, 0, QString()});
    map.setHexProperties(QPoint(2, 2), {{QStringLiteral("name"), QStringLiteral("a")}});
    MapPicture picture;
    picture.fileName = QStringLiteral("scan.png");
    picture.visible = true;
    map.setPicture(picture);
    map.insertLayer(map.layerCount(), CellLayer(QStringLiteral("Snow")));
    map.setCell(2, QPoint(1, 1), Cell{QColor(255, 255, 255), -1, 0, 0, 0, 0, QString()});
    map.insertLayer(map.layerCount(), SymbolLayer(QStringLiteral("Trees")));
    for (int column = 1; column <= 2; ++column) {
        SymbolItem tree;
        tree.position = MapPosition::atHex(QPoint(column, 1));
        tree.symbol = QStringLiteral("hexmap:trees");
        QVERIFY(map.addItem(3, tree));
    }
    QString error;
    QStringList warnings;
    const QByteArray json = writeHexJson(map, HexJsonOptions(), &error, &warnings);
    QVERIFY2(!json.isEmpty(), qPrintable(error));
    QCOMPARE(warnings, QStringList{QStringLiteral("HexJSON keeps one layer of hexes: 3 other layers dropped: "
                                                  "\"Picture\" (picture), \"Snow\" (cells), \"Trees\" (symbols, 2 items)")});
    const MapReadResult back = readHexJson(json);
    QVERIFY2(back.ok(), qPrintable(back.errorString));
    QCOMPARE(back.map.layerCount(), 1);
    // The red hex and its properties come back, where HexJSON's rows put
    // them; nothing of the snow layer does.
    QVector<QPoint> red;
    back.map.forEachCell([&](QPoint columnRow, const Cell &cell) {
        QVERIFY(cell.fill == QColor(200, 0, 0));
        red.append(columnRow);
    });
    QCOMPARE(red.size(), 1);
    QCOMPARE(back.map.hexProperties(red.first()).value(QStringLiteral("name")), QVariant(QStringLiteral("a")));
}

QTEST_MAIN(TestHexJson)
#include "tst_hexjson.moc"
