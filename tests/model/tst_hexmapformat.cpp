// SPDX-License-Identifier: MIT
// The ".hexmap" document format: every part of a map read back equal, in
// both orientations and odd sizes; unknown keys of this version ignored with
// a warning; hostile files refused with the problem and its place named,
// and never a map half read.

#include <QtTest>

#include <QBuffer>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>
#include <limits>

#include "hexmap/documentformat.h"
#include "hexmap/exportmap.h"
#include "hexmap/hexjsonformat.h"

#include "documentbytes.h"

using namespace HexMap;

namespace {

using namespace DocumentBytes;

// Builds a map whose style, terrains, picture and cells hold unusual values, for the writer and
// reader to carry. The generator is seeded by the caller, so the same arguments give the same map
// on every run and a failing row can be repeated.
Map richMap(int columns, int rows, const HexLayout &layout, quint32 seed)
{
    Map map(columns, rows, layout);
    MapStyle style;
    style.hexColor = QColor(10, 20, 30);
    style.backgroundColor = QColor(40, 50, 60, 70);
    // A default QColor is invalid, which is a value of its own: it must come back as invalid and
    // not as black.
    style.lineColor = QColor();
    style.labelColor = QColor(255, 254, 253);
    style.bevel = false;
    style.showLabels = true;
    style.gridOn = false;
    style.labelFont = QFont(QStringLiteral("DejaVu Sans"), 13, QFont::Bold, true);
    style.labelFormat = QStringLiteral("{COL}{row:03}");
    map.setStyle(style);
    // The three entries cover the edges of a terrain: a name outside Latin-1, a colour that is not
    // set, an infinite cost, an empty name and a negative cost. None of them may be normalised on
    // the way through the file.
    map.setTerrains({{QStringLiteral("Sea"), QColor(0, 0, 200), 1.5},
                     {QStringLiteral("Mountains \u26F0"), QColor(), std::numeric_limits<double>::infinity()},
                     {QString(), QColor(1, 2, 3, 4), -1}});
    MapPicture picture;
    picture.fileName = QStringLiteral("pictures/r\u00F6me.png");
    picture.visible = true;
    picture.topLeft = QPointF(-12.5, 7.25);
    picture.scale = QSizeF(0.5, 2);
    map.setPicture(picture);
    QRandomGenerator random(seed);
    // A third of the hexes, multiplied in 64 bits and capped at 3000 so that large grids stay
    // quick. 7 x 5 gives 35 / 3 = 11 draws, 1 x 1 gives 0 and leaves the corners alone, and 3001 x
    // 2999 would give 2999999 and is cut to 3000.
    const int cells = int(qMin<qint64>(qint64(columns) * rows / 3, 3000));
    for (int i = 0; i < cells; ++i) {
        Cell cell;
        // Seven low bits of one random number each switch one field on, so the cells come in many
        // mixes of fields, and a few of them have no field at all.
        const quint32 bits = random.generate();
        if (bits & 1)
            cell.fill = QColor::fromRgba(random.generate());
        // The upper bound of bounded() is exclusive, hence the + 1 to reach the highest index.
        // Most indexes drawn lie far past the three terrains of the list; the cell must still be
        // read back with the index it had.
        if (bits & 2)
            cell.terrain = random.bounded(Map::maximumTerrainIndex + 1);
        if (bits & 4)
            cell.value = qint32(random.generate());
        // bounded(64) gives 0 to 63, which is six bits, one for a side of the hex. Bit 0x40 would
        // be a seventh side, and the "river bits" row below shows it refused.
        if (bits & 8)
            cell.rivers = HexSides(random.bounded(64));
        if (bits & 16)
            cell.borders = HexSides(random.bounded(64));
        if (bits & 32)
            cell.roads = HexSides(random.bounded(64));
        if (bits & 64)
            cell.label = QStringLiteral("\u00C9 %1").arg(i);
        // Columns and rows count from 1, so 1 is added to a number that starts at 0. Two draws may
        // land on the same hex, so the map can end up with fewer cells than draws.
        map.setCell(QPoint(1 + random.bounded(columns), 1 + random.bounded(rows)), cell);
    }
    // The corners, so the edge chunks are in the file.
    Cell corner;
    // The lowest 32-bit value and the highest terrain index show a wrong sign or a field that is
    // too narrow at once.
    corner.value = std::numeric_limits<qint32>::min();
    corner.terrain = Map::maximumTerrainIndex;
    map.setCell(QPoint(columns, rows), corner);
    map.setCell(QPoint(1, 1), corner);
    return map;
}

// The packed record of one hex of a chunk: place, fields, then the fields.
QByteArray record(int place, quint8 fields, const QByteArray &payload)
{
    // The place goes low byte first: 640 is 0x0280 and is stored as 0x80, 0x02. Places run along
    // the rows of a chunk 32 hexes wide, so 640 = 20 * 32 is the first hex of the 21st row.
    // Nothing is checked here, so that the tests can build records that break the rules.
    QByteArray bytes;
    bytes.append(char(place & 0xFF));
    bytes.append(char(place >> 8));
    bytes.append(char(fields));
    bytes.append(payload);
    return bytes;
}

// Column and row are the chunk's own numbers and count from 0, unlike those of hexes. A 20 x 20
// map fits into the one chunk (0, 0).
QCborArray chunk(int column, int row, const QByteArray &records)
{
    return QCborArray{column, row, records};
}

using Spoil = std::function<QByteArray(QCborMap)>;

// The sound document that the rows of hostileDocuments_data spoil. Its seed is fixed, so the bytes
// are the same at each call, and its 20 x 20 size is what the cell and chunk numbers in those rows
// are worked out against.
QByteArray validBytes()
{
    return bytesOf(richMap(20, 20, HexLayout::classic(30), 8));
}

// Gives the CBOR of the number 1 inside that many arrays: nested(2) is 0x81 0x81 0x01, or [[1]].
// Writing the bytes directly means no nested QCborValue has to be built and encoded for a depth of
// thousands.
QByteArray nested(int depth)
{
    QByteArray bytes(depth, char(0x81)); // arrays of one item
    bytes.append(char(0x01));
    return bytes;
}

} // namespace

// Lets a std::function travel in a QVariant, which is how a test data column carries it to QFETCH.
// The macro specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Spoil)

class TestHexMapFormat : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first, then the slot without that ending once for
    // each row it added. The two names must stay in step, or the test runs without its data.
    void roundTrip_data();
    void roundTrip();
    void fileRoundTripAndDispatch();
    void unknownKeysAreIgnoredWithAWarning();
    void warningsStopAtAHundredAndCountTheRest();
    void hostileDocuments_data();
    void hostileDocuments();
    void everyTruncationIsRefused();
    void oversizedFileIsRefusedBeforeReading();
    void failedWriteLeavesEarlierFile();
    void emptyMapIsNotSaved();
};

void TestHexMapFormat::roundTrip_data()
{
    QTest::addColumn<Map>("map");
    QTest::newRow("default") << Map();
    QTest::newRow("1 x 1") << richMap(1, 1, HexLayout::classic(30), 1);
    QTest::newRow("flat odd 7 x 5") << richMap(7, 5, HexLayout::classic(16), 2);
    // The sizes lie one past a multiple of the chunk side of 32: 33 x 65 needs 2 x 3 chunks, and
    // the last column and row of them are one hex wide. The next row turns the shape round for the
    // other orientation.
    QTest::newRow("flat even 33 x 65")
        << richMap(33, 65, HexLayout::regular(Orientation::FlatTop, Stagger::StaggerEven, 9.5, QPointF(3, -4)), 3);
    QTest::newRow("pointy odd 65 x 33")
        << richMap(65, 33, HexLayout::regular(Orientation::PointyTop, Stagger::StaggerOdd, 20), 4);
    QTest::newRow("pointy even, irregular 101 x 1")
        << richMap(101, 1, HexLayout(Orientation::PointyTop, Stagger::StaggerEven, QSizeF(17.3, 21.1)), 5);
    // Almost nine million hexes with at most 3002 cells set, so most of the grid is empty and the
    // cells are spread over many chunks.
    QTest::newRow("sparse 3001 x 2999") << richMap(3001, 2999, HexLayout::classic(30), 6);
    // Covers a chunk with all 1024 places taken, next to chunks cut off by the edge of the grid at
    // 40. The fill is made of column and row, so two cells that changed places would compare
    // unequal.
    Map full(40, 40);
    for (int column = 1; column <= 40; ++column)
        for (int row = 1; row <= 40; ++row) {
            Cell cell;
            cell.fill = QColor(column, row, 0);
            full.setCell(QPoint(column, row), cell);
        }
    QTest::newRow("every hex set") << full;
    QTest::newRow("no cells") << Map(500, 400, HexLayout::classic(40));
    // The picture richMap sets keeps the default turn and opacity. This row changes both, so that
    // roundTrip also sees the two keys that are otherwise left out of the file.
    Map turned = richMap(12, 9, HexLayout::classic(20), 7);
    MapPicture askew = turned.picture();
    askew.rotation = -1.5;
    askew.opacity = 0.4;
    turned.setPicture(askew);
    QTest::newRow("picture turned and faded") << turned;
}

void TestHexMapFormat::roundTrip()
{
    QFETCH(Map, map);
    const QByteArray bytes = bytesOf(map);
    // These three bytes are CBOR's self-described tag, 55799, which marks the data as CBOR to
    // programs that look at the start of a file. Because of it the tests that decode a document go
    // through taggedValue().
    QVERIFY(bytes.startsWith("\xD9\xD9\xF7"));
    const MapReadResult result = readBytes(bytes);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    QVERIFY(result.warnings.isEmpty());
    // The parts are compared one by one before the whole map, so that a failure says which part
    // was lost.
    QCOMPARE(result.map.columns(), map.columns());
    QCOMPARE(result.map.rows(), map.rows());
    QCOMPARE(result.map.layout(), map.layout());
    QCOMPARE(result.map.style(), map.style());
    QCOMPARE(result.map.terrains(), map.terrains());
    QCOMPARE(result.map.picture(), map.picture());
    QCOMPARE(result.map.cellCount(), map.cellCount());
    // This visits the cells of the map that was written. A cell too many in the map that was read
    // would go unnoticed here; the comparison of cellCount above catches it.
    map.forEachCell([&](QPoint columnRow, const Cell &cell) {
        QCOMPARE(result.map.cell(columnRow), cell);
    });
    QVERIFY(result.map == map);
    // Writing what was read gives the same bytes.
    QCOMPARE(bytesOf(result.map), bytes);
    // A picture's turn and opacity are written only where they are not the
    // default.
    const QCborMap picture = documentOf(map).value(QStringLiteral("picture")).toMap();
    // Tests both directions at once: the key must be there for a value that is not the default and
    // absent for one that is. A document without a picture gives an empty map, which contains
    // neither key.
    QCOMPARE(picture.contains(QStringLiteral("rotation")), map.picture().rotation != 0);
    QCOMPARE(picture.contains(QStringLiteral("opacity")), map.picture().opacity != 1);
}

void TestHexMapFormat::fileRoundTripAndDispatch()
{
    QTemporaryDir folder;
    const Map map = richMap(50, 30, HexLayout::classic(24), 9);
    // The mixed case of the suffix is deliberate: choosing the format by file name must not depend
    // on case, for writing or for reading.
    const QString path = folder.filePath(QStringLiteral("map.HexMap"));
    QString error;
    QVERIFY2(writeMapFile(map, path, &error), qPrintable(error));
    const MapReadResult result = readMapFile(path);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    QVERIFY(result.map == map);
    QVERIFY(readableMapFormats().contains(QStringLiteral("hexmap")));
    QVERIFY(writableMapFormats().contains(QStringLiteral("hexmap")));

    // No such file exists either, but the error has to name the suffix, which tells the user more
    // than a missing file would.
    const MapReadResult unknown = readMapFile(folder.filePath(QStringLiteral("map.xyz")));
    QVERIFY(!unknown.ok());
    QVERIFY2(unknown.errorString.contains(QLatin1String(".xyz")), qPrintable(unknown.errorString));
    // Without a suffix there is no format to choose, and the error is expected to mention "hexmap"
    // as one that can be written.
    QVERIFY(!writeMapFile(map, folder.filePath(QStringLiteral("map")), &error));
    QVERIFY2(error.contains(QLatin1String("hexmap")), qPrintable(error));
    const MapReadResult missing = readMapFile(folder.filePath(QStringLiteral("none.hexmap")));
    QVERIFY(!missing.ok());
    QVERIFY(missing.errorString.contains(QLatin1String("none.hexmap")));
    // A name that is nothing but the suffix. No file was written there, so the read has to fail
    // whichever way the name is taken apart.
    QVERIFY(!readMapFile(folder.path() + QStringLiteral("/.hexmap")).ok());
}

// A writer of the same version may add keys; this reader skips them and
// says so, keeping the rest.
void TestHexMapFormat::unknownKeysAreIgnoredWithAWarning()
{
    const Map map = richMap(20, 20, HexLayout::classic(30), 4);
    QCborMap document = documentOf(map);
    // The unknown key holds a map, so the reader has to skip a whole nested value and find the
    // next key after it.
    document.insert(QStringLiteral("editor"), QCborMap{{QStringLiteral("zoom"), 2.5}});
    // toMap() gives a copy, so the changed style must be inserted again. Since the key is there
    // already, insert replaces its value and leaves the order of the keys alone.
    QCborMap style = document.value(QStringLiteral("style")).toMap();
    style.insert(QStringLiteral("shadow"), true);
    document.insert(QStringLiteral("style"), style);
    const MapReadResult result = readBytes(encode(document));
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    QVERIFY(result.map == map);
    // One warning for each unknown key, and none for what lies inside "editor". They are joined
    // before the search, so the test does not depend on their order.
    QCOMPARE(result.warnings.size(), 2);
    QVERIFY2(result.warnings.join(QLatin1Char('|')).contains(QLatin1String("\"style.shadow\"")),
             qPrintable(result.warnings.join(QLatin1Char('|'))));
    QVERIFY(result.warnings.join(QLatin1Char('|')).contains(QLatin1String("\"editor\"")));

    // A file of the version before reads as it always did.
    QCborMap older = documentOf(map);
    older.insert(QStringLiteral("version"), 1);
    const MapReadResult first = readBytes(encode(older));
    QVERIFY2(first.ok(), qPrintable(first.errorString));
    QVERIFY(first.map == map);
}

// A file with thousands of unknown keys gets the first hundred named and a
// count of the rest, not a list as long as the file.
void TestHexMapFormat::warningsStopAtAHundredAndCountTheRest()
{
    const Map map = richMap(8, 8, HexLayout::classic(30), 5);
    // New keys go to the end of the map in the order of insertion, which is what lets the test
    // expect "extra0" first and "extra99" as the hundredth.
    QCborMap document = documentOf(map);
    constexpr int unknown = 5000;
    for (int i = 0; i < unknown; ++i)
        document.insert(QStringLiteral("extra%1").arg(i), i);
    const MapReadResult result = readBytes(encode(document));
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    QVERIFY(result.map == map);
    // A hundred named keys and one closing line. With 5000 unknown keys that line has to say 4900,
    // which shows that the keys after the hundredth were still counted.
    QCOMPARE(result.warnings.size(), 101);
    QVERIFY2(result.warnings.first().contains(QLatin1String("\"extra0\"")), qPrintable(result.warnings.first()));
    QVERIFY2(result.warnings.at(99).contains(QLatin1String("\"extra99\"")), qPrintable(result.warnings.at(99)));
    QCOMPARE(result.warnings.last(), QStringLiteral("... and %1 more warnings").arg(unknown - 100));
}

void TestHexMapFormat::hostileDocuments_data()
{
    // A row gives a change to the sound document, a piece of the error expected, and the path of
    // the value at fault. An empty path means that the row makes no demand on the place, as for a
    // problem of the document as a whole.
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("place");
    // Replaces one top-level value. The key is there in most rows, so it keeps its position and
    // the order rules of the format are not broken by accident. The lambda takes the document by
    // value and hands back finished bytes.
    const auto set = [](const char *key, const QCborValue &value) {
        return Spoil([key, value](QCborMap d) {
            d.insert(QLatin1String(key), value);
            return encode(d);
        });
    };
    // As with set, but one level down: the style is copied out, changed and put back. inLayout and
    // inPicture below do the same for their maps.
    const auto inStyle = [](const char *key, const QCborValue &value) {
        return Spoil([key, value](QCborMap d) {
            QCborMap style = d.value(QStringLiteral("style")).toMap();
            style.insert(QLatin1String(key), value);
            d.insert(QStringLiteral("style"), style);
            return encode(d);
        });
    };
    const auto inLayout = [](const char *key, const QCborValue &value) {
        return Spoil([key, value](QCborMap d) {
            QCborMap layout = d.value(QStringLiteral("layout")).toMap();
            layout.insert(QLatin1String(key), value);
            d.insert(QStringLiteral("layout"), layout);
            return encode(d);
        });
    };
    const auto inPicture = [](const char *key, const QCborValue &value) {
        return Spoil([key, value](QCborMap d) {
            QCborMap picture = d.value(QStringLiteral("picture")).toMap();
            picture.insert(QLatin1String(key), value);
            d.insert(QStringLiteral("picture"), picture);
            return encode(d);
        });
    };
    // Replaces the cells of the document with the given chunks. The labels stay as they were, so a
    // row must be refused for its chunk, which the reader meets first.
    const auto chunks = [](const QVector<QCborArray> &items) {
        return Spoil([items](QCborMap d) {
            QCborArray list;
            for (const QCborArray &item : items)
                list.append(item);
            d.insert(QStringLiteral("chunks"), list);
            return encode(d);
        });
    };
    // One item that is an array: a plain QCborArray{inner} would copy inner.
    const auto listOf = [](const QCborArray &inner) {
        QCborArray list;
        list.append(inner);
        return list;
    };
    // The writer's own bytes end their top-level map with 0xFF: put more
    // keys before it.
    const auto appended = [](const QByteArray &more) {
        // The decoded map is ignored and the writer's bytes are used, because a QCborMap cannot
        // hold the same key twice and would not keep a broken tail. chop(1) takes the closing 0xFF
        // away, and it is put back after the added bytes.
        return Spoil([more](QCborMap) {
            QByteArray bytes = validBytes();
            bytes.chop(1);
            return bytes + more + char(0xFF);
        });
    };
    const auto raw = [](const QByteArray &bytes) { return Spoil([bytes](QCborMap) { return bytes; }); };
    // The four bytes a fill colour takes in a record, the payload of field bit 0x01. With it a
    // record is sound, so that the rows below fail for the one thing they change.
    const QByteArray fill = QByteArray("\x11\x22\x33\xFF", 4);

    QTest::newRow("empty") << raw(QByteArray()) << "the file is empty" << "";
    QTest::newRow("text") << raw("{\"format\": \"hexmap\"}") << "not a HexMap document" << "";
    QTest::newRow("array") << raw(QCborValue(QCborArray{1, 2}).toCbor()) << "a CBOR map expected" << "";
    QTest::newRow("other format") << Spoil([](QCborMap d) {
        d.insert(QStringLiteral("format"), QStringLiteral("tiled"));
        return encode(d);
    }) << "format \"tiled\"" << "";
    // One above the newest version the reader knows. Reading on would mean guessing at rules that
    // are not known yet, so the version alone is enough to refuse the file.
    QTest::newRow("newer version") << set("version", 4) << "format version 4, newer" << "";
    QTest::newRow("version 0") << set("version", 0) << "version 0" << "";
    QTest::newRow("version as text") << set("version", QStringLiteral("1"))
                                     << "a version number expected, found a text string" << "";
    // "columns" goes in first, so "format" comes second. The loop then writes the real number of
    // columns over the 3, but the key keeps its first position.
    QTest::newRow("format not first") << Spoil([](QCborMap d) {
        QCborMap other{{QStringLiteral("columns"), 3}};
        for (auto it = d.cbegin(); it != d.cend(); ++it)
            other.insert(it.key(), it.value());
        return encode(other);
    }) << "key \"format\" expected" << "";
    // The chunks and labels are taken out too. Left in, they would be met before the size of the
    // grid is known, and the reader would complain about their order and not about the missing
    // key.
    QTest::newRow("no rows") << Spoil([](QCborMap d) {
        d.remove(QStringLiteral("rows"));
        d.remove(QStringLiteral("chunks"));
        d.remove(QStringLiteral("labels"));
        return encode(d);
    }) << "gives no \"rows\"" << "";
    // Zero is an unsigned integer and fails on its range, while the -5 of the next row is another
    // CBOR type and fails before any range is looked at.
    QTest::newRow("columns 0") << set("columns", 0) << "columns must be at least 1" << "columns";
    QTest::newRow("columns negative") << set("columns", -5)
                                      << "an unsigned integer expected, found an integer" << "columns";
    QTest::newRow("columns text") << set("columns", QStringLiteral("20"))
                                  << "an unsigned integer expected, found a text string" << "columns";
    QTest::newRow("columns huge") << set("columns", qint64(Map::maximumSide) + 1)
                                  << "above the largest allowed" << "columns";
    QTest::newRow("columns 2^64-1") << set("columns", QCborValue(std::numeric_limits<qint64>::max()))
                                    << "above the largest allowed" << "columns";
    // Either side is allowed by itself; the product is not. It can be judged once the second
    // number is known, so the place named is "rows".
    QTest::newRow("too many hexes") << Spoil([](QCborMap d) {
        d.insert(QStringLiteral("columns"), Map::maximumSide);
        d.insert(QStringLiteral("rows"), Map::maximumSide);
        return encode(d);
    }) << "larger than the 1073741824 hexes allowed" << "rows";
    // Keeps five keys and puts the chunks ahead of the size. Without the size no place in a chunk
    // can be checked against the grid, so the reader insists on the order.
    QTest::newRow("chunks before shape") << Spoil([](QCborMap d) {
        QCborMap other;
        for (const char *key : {"format", "version", "chunks", "columns", "rows"})
            other.insert(QLatin1String(key), d.value(QLatin1String(key)));
        return encode(other);
    }) << "must come before the cells" << "chunks";
    QTest::newRow("chunk outside") << chunks({chunk(1, 0, record(0, 0x01, fill))})
                                   << "chunk (1, 0) lies outside the 1 x 1 chunks of a 20 x 20 grid"
                                   << "chunks[0]";
    // Place 20 is the 21st hex of the first row of the chunk. It fits the chunk, 32 wide, but not
    // the grid of 20 columns, so the two limits need separate checks.
    QTest::newRow("cell outside") << chunks({chunk(0, 0, record(20, 0x01, fill))})
                                  << "cell (21, 1) lies outside the 20 x 20 grid" << "chunks[0]";
    QTest::newRow("cell below") << chunks({chunk(0, 0, record(20 * 32, 0x01, fill))})
                                << "cell (1, 21) lies outside" << "chunks[0]";
    // A chunk has 32 * 32 = 1024 places, numbered 0 to 1023, so this is the first number that is
    // out of range.
    QTest::newRow("place beyond chunk") << chunks({chunk(0, 0, record(1024, 0x01, fill))})
                                        << "cell place 1024 is beyond a chunk" << "chunks[0]";
    // The two chunks set different hexes, 0 and 1, so it is the repeated chunk number that is
    // refused and not a repeated cell.
    QTest::newRow("chunk twice") << chunks({chunk(0, 0, record(0, 0x01, fill)), chunk(0, 0, record(1, 0x01, fill))})
                                 << "chunk (0, 0) appears twice" << "chunks[1]";
    // Equal places count as not rising. A strict order rules out two records for one hex without a
    // list of the hexes already seen.
    QTest::newRow("places not rising")
        << chunks({chunk(0, 0, record(5, 0x01, fill) + record(5, 0x01, fill))})
        << "cell place 5 follows place 5" << "chunks[0]";
    QTest::newRow("unknown field bit") << chunks({chunk(0, 0, record(0, 0x41, fill))})
                                       << "fields 0x41 are not a set" << "chunks[0]";
    QTest::newRow("no fields") << chunks({chunk(0, 0, record(0, 0x00, QByteArray()))})
                               << "fields 0x00" << "chunks[0]";
    // The bits 0x01 and 0x04 ask for a fill and a value of four bytes each, 8 in all, and the
    // payload has 4. The length has to be compared before any field is read.
    QTest::newRow("record cut off") << chunks({chunk(0, 0, record(0, 0x05, fill))})
                                    << "cut off: fields 0x05 need 8 bytes, 4 are left" << "chunks[0]";
    // The place and the field byte take three bytes. Two are left here, so the reader cannot even
    // tell which fields would follow.
    QTest::newRow("header cut off") << chunks({chunk(0, 0, record(0, 0x01, fill).left(2))})
                                    << "cut off after 2 of its bytes" << "chunks[0]";
    // Low byte first, 0x00 0x80 is 0x8000 = 32768. The length is given because the text starts
    // with a zero byte, at which a plain literal would end.
    QTest::newRow("terrain too high") << chunks({chunk(0, 0, record(0, 0x02, QByteArray("\x00\x80", 2)))})
                                      << "terrain 32768 is above" << "chunks[0]";
    QTest::newRow("river bits") << chunks({chunk(0, 0, record(0, 0x08, QByteArray("\x40", 1)))})
                                << "river bits 0x40" << "chunks[0]";
    QTest::newRow("chunk not array") << set("chunks", QCborArray{42}) << "a chunk [column, row, cells] expected, found an integer"
                                     << "chunks[0]";
    QTest::newRow("chunk of two") << chunks({QCborArray{0, 0}}) << "of three items expected" << "chunks[0]";
    QTest::newRow("cells as text") << chunks({QCborArray{0, 0, QStringLiteral("cells")}})
                                   << "a byte string expected, found a text string" << "chunks[0]";
    // One byte past 16384, which is 16 bytes for each of the 1024 places of a chunk. The limit is
    // on the length, so the content, all zeros, is not reached.
    QTest::newRow("cells too long") << chunks({chunk(0, 0, QByteArray(1024 * 16 + 1, '\0'))})
                                    << "longer than the 16384 bytes allowed" << "chunks[0]";
    QTest::newRow("chunks not array") << set("chunks", QCborMap()) << "an array expected, found a map" << "chunks";
    QTest::newRow("label outside") << set("labels", listOf({21, 1, QStringLiteral("x")}))
                                   << "label of hex (21, 1) lies outside" << "labels[0]";
    QTest::newRow("label at 0") << set("labels", listOf({0, 1, QStringLiteral("x")}))
                                << "label of hex (0, 1)" << "labels[0]";
    // Both labels are valid by themselves and their texts differ, so there would be no right one
    // to keep. The place is that of the second.
    QTest::newRow("label twice")
        << set("labels", QCborArray{QCborArray{2, 1, QStringLiteral("x")}, QCborArray{2, 1, QStringLiteral("y")}})
        << "hex (2, 1) has two labels" << "labels[1]";
    QTest::newRow("label too long")
        << set("labels", listOf({2, 1, QString(70000, QLatin1Char('x'))}))
        << "longer than" << "labels[0]";
    QTest::newRow("label not text") << set("labels", listOf({2, 1, 5}))
                                    << "a text string expected, found an integer" << "labels[0]";
    QTest::newRow("colour as number") << inStyle("hexColor", 0xFF00FF)
                                      << "a text string expected, found an integer" << "style.hexColor";
    QTest::newRow("colour name") << inStyle("lineColor", QStringLiteral("red"))
                                 << "a colour \"#rrggbb\" or \"#aarrggbb\" expected, found \"red\""
                                 << "style.lineColor";
    QTest::newRow("bevel as number") << inStyle("bevel", 1) << "true or false expected" << "style.bevel";
    QTest::newRow("style not map") << set("style", QCborArray()) << "a map expected, found an array" << "style";
    QTest::newRow("orientation") << inLayout("orientation", QStringLiteral("diagonal"))
                                 << "\"flat-top\" or \"pointy-top\" expected" << "layout.orientation";
    QTest::newRow("size zero") << inLayout("size", QCborArray{0, 10}) << "two numbers above 0"
                               << "layout.size";
    QTest::newRow("size of three") << inLayout("size", QCborArray{1, 2, 3})
                                   << "an array of two numbers expected" << "layout.size";
    // NaN would pass a check written as "smaller than" or "larger than", since any such comparison
    // with it is false. Infinity has a row of its own below.
    QTest::newRow("origin NaN") << inLayout("origin", QCborArray{std::numeric_limits<double>::quiet_NaN(), 1})
                                << "NaN" << "layout.origin";
    QTest::newRow("origin infinite") << inLayout("origin", QCborArray{std::numeric_limits<double>::infinity(), 1})
                                     << "a finite number expected" << "layout.origin";
    QTest::newRow("picture opacity above 1") << inPicture("opacity", 1.5)
                                             << "an opacity from 0 to 1 expected" << "picture.opacity";
    QTest::newRow("picture opacity negative") << inPicture("opacity", -0.25)
                                              << "an opacity from 0 to 1 expected" << "picture.opacity";
    QTest::newRow("picture rotation infinite")
        << inPicture("rotation", std::numeric_limits<double>::infinity()) << "a finite number expected"
        << "picture.rotation";
    QTest::newRow("picture rotation text") << inPicture("rotation", QStringLiteral("2"))
                                           << "a number expected, found a text string" << "picture.rotation";
    QTest::newRow("terrains not array") << set("terrains", 3) << "an array expected" << "terrains";
    QTest::newRow("terrain cost text")
        << set("terrains", QCborArray{QCborMap{{QStringLiteral("movementCost"), QStringLiteral("1")}}})
        << "a number expected, found a text string" << "terrains[0].movementCost";
    // A file can repeat a key even though a QCborMap cannot, so this row and the next add raw
    // bytes. Text keys and values are encoded one at a time and joined.
    QTest::newRow("key twice")
        << appended(QCborValue(QStringLiteral("rows")).toCbor() + QCborValue(3).toCbor()) << "key \"rows\" appears twice" << "";
    QTest::newRow("key not text") << appended(QCborValue(7).toCbor() + QCborValue(3).toCbor()) << "a text key expected, found an integer" << "";
    QTest::newRow("bytes after the end") << Spoil([](QCborMap d) { return encode(d) + "junk"; })
                                         << "4 bytes follow the end of the document" << "";
    // The key is unknown and its value would be skipped, but skipping still has to walk through
    // the value. The depth must therefore be limited there as well, or 5000 levels could use up
    // the stack.
    QTest::newRow("unknown value too deep")
        << appended(QCborValue(QStringLiteral("deep")).toCbor() + nested(5000)) << "nesting too deep" << "deep";
    // A chunk whose byte string says it is 2^40 bytes long, in a file that
    // has a chunks key already: the first problem found is named.
    QTest::newRow("byte string claims 2^40 bytes") << Spoil([](QCborMap d) {
        d.remove(QStringLiteral("chunks"));
        d.remove(QStringLiteral("labels"));
        // encode() writes the map with a definite count, kept in the low bits of the byte after
        // the three tag bytes, as long as there are fewer than 24 pairs. Adding 1 to that byte
        // makes 0xA7 into 0xA8: eight pairs where there were seven.
        QByteArray bytes = encode(d);
        // A definite map of n pairs: one more pair.
        bytes[3] = char(bytes[3] + 1);
        bytes.append(QCborValue(QStringLiteral("chunks")).toCbor());
        // An array of one chunk, [0, 0, bytes], whose byte string has an eight-byte length: 0x5B,
        // then 00 00 01 00 00 00 00 00. The refusal must come from the claimed length, before
        // memory of that size is asked for. The length 13 is needed because of the zero bytes.
        bytes.append("\x81\x83\x00\x00\x5B\x00\x00\x01\x00\x00\x00\x00\x00", 13);
        return bytes;
    }) << "longer than the 16384 bytes allowed" << "chunks[0]";
}

void TestHexMapFormat::hostileDocuments()
{
    QFETCH(Spoil, spoil);
    QFETCH(QString, problem);
    QFETCH(QString, place);
    // Decodes the sound document afresh for each row, below its tag, so that no row sees the
    // change of another.
    const QByteArray bytes = spoil(QCborValue::fromCbor(validBytes()).taggedValue().toMap());
    const MapReadResult result = readBytes(bytes);
    QVERIFY2(!result.ok(), "a hostile document was read");
    QVERIFY2(result.errorString.contains(problem), qPrintable(result.errorString));
    // Whatever the problem, the error must give the byte at which it was found. The digits are not
    // compared, since they would change with any change to the sample map.
    QVERIFY2(result.errorString.contains(QRegularExpression(QStringLiteral(" at byte \\d+"))),
             qPrintable(result.errorString));
    if (!place.isEmpty())
        QVERIFY2(result.errorString.contains(QStringLiteral("(in %1)").arg(place)),
                 qPrintable(result.errorString));
    // Nothing of the file is handed out.
    QVERIFY(result.map == Map());
}

void TestHexMapFormat::everyTruncationIsRefused()
{
    const QByteArray bytes = bytesOf(richMap(40, 40, HexLayout::classic(30), 3));
    // Tries lengths one byte apart up to 100, then in steps of a fiftieth of the length, so the
    // start is covered closely and the test stays short. At 100 the step is 2, at 5000 it is 100.
    for (qsizetype length = 0; length < bytes.size(); length += qMax<qsizetype>(1, length / 50)) {
        const MapReadResult result = readBytes(bytes.left(length));
        QVERIFY2(!result.ok(), qPrintable(QString::number(length)));
        QVERIFY(result.map == Map());
    }
    // The last byte closes the top-level map. Without it all keys and values are complete, so this
    // is the cut that is easiest to overlook, and it must be reported as an early end.
    const MapReadResult cut = readBytes(bytes.left(bytes.size() - 1));
    QVERIFY2(cut.errorString.contains(QLatin1String("ends early")), qPrintable(cut.errorString));
}

void TestHexMapFormat::oversizedFileIsRefusedBeforeReading()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("huge.hexmap"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file starts with a sound document, so its size is what must be refused and not its first
    // bytes.
    file.write(bytesOf(Map()));
    // Sparse: the gigabyte costs no disk and is never read.
    QVERIFY(file.resize(qint64(1) << 30));
    // Closing flushes what QFile still holds and frees the file before it is opened a second time.
    file.close();
    QElapsedTimer timer;
    timer.start();
    const MapReadResult result = readMapFile(path);
    QVERIFY(!result.ok());
    QVERIFY2(result.errorString.contains(QStringLiteral("1073741824 bytes long, more than the %1")
                                             .arg(maximumMapFileBytes)),
             qPrintable(result.errorString));
}

void TestHexMapFormat::failedWriteLeavesEarlierFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("map.hexmap"));
    const Map first = richMap(10, 10, HexLayout::classic(30), 1);
    QVERIFY(writeMapFile(first, path));
    // Taking away the right to write makes the next save fail with an earlier file in place. The
    // right is given back further down.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    QString error;
    // An empty default map is saved over the rich one, so the comparison below would show it if
    // any of the new content had reached the file.
    QVERIFY(!writeMapFile(Map(), path, &error));
    QVERIFY(!error.isEmpty());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(readMapFile(path).map == first);
    // The folder must hold the one file and nothing else, so a save that failed may not leave a
    // temporary file behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("map.hexmap")});
}

// A map of no hexes (HexJSON without hexes reads as one) would give a file
// the reader refuses: the save is refused instead, and nothing is written.
void TestHexMapFormat::emptyMapIsNotSaved()
{
    // HexJSON without hexes is read without an error and gives a map of 0 columns, which is how a
    // user can come to hold one.
    const MapReadResult empty = readHexJson(R"({"layout":"odd-r","hexes":{}})");
    QVERIFY2(empty.ok(), qPrintable(empty.errorString));
    QCOMPARE(empty.map.columns(), 0);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fileName = folder.filePath(QStringLiteral("empty.hexmap"));
    QString error;
    QVERIFY(!writeMapFile(empty.map, fileName, &error));
    QVERIFY2(error.contains(QLatin1String("0 x 0 hexes cannot be saved as a .hexmap")), qPrintable(error));
    QVERIFY(!QFile::exists(fileName));
    // The exporter's document output (hexmap-render's) refuses it alike,
    // as a map it cannot write, not as a failed output.
    const ExportResult exported = exportMap(empty.map, ExportOptions(), fileName);
    // The exporter's message has to be the tail of the writer's, so the writer may put something
    // in front of it, but the reason given is the same.
    QVERIFY2(error.endsWith(exported.errorString), qPrintable(exported.errorString));
    QVERIFY(!exported.ok());
    QVERIFY(!exported.outputFailed);
    QVERIFY(!QFile::exists(fileName));
    // Hidden files are listed too, so that a temporary file with a leading dot would be noticed.
    QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Supplies main() with the application object that fonts need and runs the test slots. The moc
// output is included after it because the class with Q_OBJECT is declared in a source file and not
// in a header.
QTEST_MAIN(TestHexMapFormat)
#include "tst_hexmapformat.moc"
