// SPDX-License-Identifier: MIT
// Hexagonal TMX files: maps of every stagger combination and shape written
// and read back equal; 3 x 3 files written by hand read onto the right hexes
// at the right centres; tile names and colours from a tileset's properties
// and pictures; infinite maps, external tilesets, every layer kept and what
// is dropped; the tileset picture drawn where TMX puts its tiles matching our
// hexes pixel for pixel; and hostile files refused with the line and column.

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <QRegularExpression>

#include <zlib.h>

#include <cstring>

#include <hexmap/documentformat.h>
#include <hexmap/map.h>
#include <hexmap/tmxformat.h>

#include "mapdifference.h"
#include "tmxgeometry.h"

using namespace HexMap;
using HexMapTest::mapDifference;

// Runs the TMX reader and writer through Qt Test. Some slots build a Map, write it, read it back
// and compare the two; others feed file text to the reader and check hexes, centres, warnings or
// the error against answers written in the test. In the table-driven cases a _data slot fills rows
// and the slot of the same name runs once for each row. richMap, tmxText, writeFile and readText
// supply the maps, texts and files. Files go into one temporary folder shared by the slots, so
// each test keeps to file names of its own. The two types declared here must be known to QVariant
// before a test table can hold them.
Q_DECLARE_METATYPE(HexMap::HexLayout)
Q_DECLARE_METATYPE(HexMap::TmxWriteOptions::Encoding)

class TestTmxFormat : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots by itself and pairs a slot with its table by name:
    // roundTrip_data fills the rows that roundTrip fetches. Rename one without the other and the
    // fetches no longer find their columns.
    void roundTrip_data();
    void roundTrip();
    void knownAnswers_data();
    void knownAnswers();
    void staggerDefaultsAreWarned_data();
    void staggerDefaultsAreWarned();
    void tileNamesAndColours();
    void externalTileset();
    void infiniteMap();
    void keptAndDropped();
    void tilesMatchOurHexes_data();
    void tilesMatchOurHexes();
    void hostile_data();
    void hostile();
    void hugeBlobInAFile();
    void failedWriteKeepsTheOldFiles();
    void controlCharactersOnWrite();

private:
    // Lives as long as the test object and is deleted with its contents afterwards. It is not
    // emptied between slots or rows, so round.tmx is written over by each row of roundTrip, and a
    // file name reused in another test would meet the earlier test's file.
    QTemporaryDir m_dir;
};

namespace {

// A map with something of everything TMX is asked to keep.
Map richMap(int columns, int rows, const HexLayout &layout)
{
    // Used by roundTrip and by failedWriteKeepsTheOldFiles. What is set here is what the round
    // trip covers: a new Map or Cell feature that TMX should keep is tested only once it gets a
    // value here.
    Map map(columns, rows, layout);
    // The ampersand, quotes and, further down, the angle brackets in the labels have to be escaped
    // in XML and come back unchanged. No cell uses the third terrain, so it survives only if
    // terrains are written from the list and not from the tiles on the map; it also carries an
    // alpha and a negative cost.
    map.setTerrains({{QStringLiteral("Grass"), QColor(0x40, 0xA0, 0x40), 1.0},
                     {QStringLiteral("Hills & \"rocks\""), QColor(0x90, 0x70, 0x40), 2.5},
                     {QStringLiteral("Unused"), QColor(0, 0, 0xFF, 0x80), -1.0}});
    MapStyle style;
    style.hexColor = QColor(0xDD, 0xDD, 0xCC);
    style.backgroundColor = QColor(0x10, 0x20, 0x30);
    style.lineColor = QColor(0x33, 0x33, 0x33);
    style.labelColor = QColor(0xFF, 0xFF, 0);
    style.bevel = false;
    style.showLabels = true;
    style.labelFormat = QStringLiteral("{col}.{row}");
    style.labelFont = QFont(QStringLiteral("DejaVu Sans"), 9);
    map.setStyle(style);
    // No test creates this picture, so only its name and placement can make the trip. The two
    // offsets differ in sign and the two scales in size, which shows up any swap of axes; all four
    // numbers are exact in binary, so equality is fair to ask.
    MapPicture picture;
    picture.fileName = QStringLiteral("pictures/under.png");
    picture.visible = true;
    picture.topLeft = QPointF(-3.25, 7.5);
    picture.scale = QSizeF(0.5, 0.75);
    map.setPicture(picture);
    // Spread the data over the grid, every kind in turn.
    int n = 0;
    // n counts hexes row by row and n % 7 picks the kind. On a 4 x 5 map hex (2, 3) has n = 2 * 4
    // + 1 = 9, and 9 % 7 = 2 gives a plain fill. The 1 x 6 map ends at n = 5, so it meets every
    // kind but the empty one.
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column, ++n) {
            Cell cell;
            switch (n % 7) {
            case 0: cell.terrain = 0; break;
            case 1: cell.terrain = 1; cell.label = QStringLiteral("Fort <%1>").arg(n); break;
            case 2: cell.fill = QColor(0xC0, 0x20, 0x20); break;
            // Fill and terrain together on one hex: both have to be kept, although a hex can show
            // but one tile in a layer. The fill is half transparent, and the value is negative, -3
            // for the first such hex.
            case 3: cell.fill = QColor(0x20, 0x20, 0xC0, 0x80); cell.terrain = 0; cell.value = -n; break;
            case 4:
                // Two sides carry a river but only side 3 is given a style, so side 0 has to come
                // back with the style bits still zero. The road on side 1 has bits of its own,
                // which shows a mix-up of the two sets. The value 1 << 30 is 1073741824, near the
                // top of a 32-bit int.
                cell.rivers = hexSide(0) | hexSide(3);
                cell.riverStyles = withSideStyle(0, 3, int(RiverStyle::WideRiver));
                cell.roads = hexSide(1);
                cell.roadStyles = withSideStyle(0, 1, int(RoadStyle::Railway));
                cell.value = 1 << 30;
                break;
            case 5:
                // Borders on all the sides with a style on side 2 alone: the side bits and the
                // style bits must travel separately, or the plain sides would be lost or turn
                // dashed.
                cell.borders = allHexSides;
                cell.borderStyles = withSideStyle(0, 2, int(BorderStyle::Dashed));
                break;
            default: break; // empty
            }
            map.setCell(QPoint(column, row), cell);
        }
    // Properties another format left on hexes, of every kind of value, and
    // a flipped tile's bits.
    map.setHexProperties(QPoint(columns, rows),
                         {{QStringLiteral("id"), QStringLiteral("E08000%1").arg(columns)},
                          {QStringLiteral("pop"), 123456},
                          {QStringLiteral("share"), 0.25},
                          {QStringLiteral("marginal"), true},
                          {QStringLiteral("tags"), QVariantList{QStringLiteral("a"), 2.5}},
                          {QStringLiteral("nested"), QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}}},
                          {QStringLiteral("column"), QStringLiteral("clashes with ours")}});
    // The loop gave this hex terrain 0; it now gets terrain 1 by position in Cell, whose first two
    // members are the fill and the terrain. The hex needs a tile, since flip bits are stored with
    // a tile id. On a 1 x 1 map this would be the same hex as the last one above; no caller asks
    // for that size.
    map.setCell(QPoint(1, 1), Cell{QColor(), 1, 0, 0, 0, 0, QString()});
    // 0xA is 1010 in binary, so set and clear bits alternate: a nibble shifted by one place or
    // read in reverse gives another number. This one hex is the reason roundTrip expects a warning
    // about exactly one tile.
    map.setHexProperties(QPoint(1, 1), {{QStringLiteral("tmx:flip"), 0xA}});
    return map;
}

// Builds a 3 x 3 hexagonal map around nine ids given as CSV. With firstgid 1, id n in the CSV is
// the tile with local id n - 1 and the name tn. The caller must give tile sizes that suit the
// axis: wide tiles for x, tall ones for y.
QString tmxText(const QString &staggerAxis, const QString &staggerIndex, int tileWidth,
                int tileHeight, int side, const QString &csv)
{
    // Nine tiles named t1 .. t9, each with a colour property.
    QString tiles;
    // The grey level is id * 16 + 15 as two hex digits, so tile 0 is 0f, tile 1 is 1f and tile 8
    // is 8f (143). Padding to two digits matters: without it tile 0 would give a colour of five
    // digits. The leading ff is the alpha, which TMX puts before red.
    for (int id = 0; id < 9; ++id)
        tiles += QStringLiteral("  <tile id=\"%1\"><properties><property name=\"name\" value=\"t%2\"/>"
                                "<property name=\"color\" type=\"color\" value=\"#ff%3%3%3\"/>"
                                "</properties></tile>\n")
                     .arg(id)
                     .arg(id + 1)
                     .arg(QStringLiteral("%1").arg(id * 16 + 15, 2, 16, QLatin1Char('0')));
    // Each single arg call fills the lowest marker left, so the three sizes must come in this
    // order, and %1 and %2 are each filled in both places. The last call fills %4 to %7 in one
    // pass, so nothing inside the tiles or the CSV is taken for a marker.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<map version=\"1.10\" orientation=\"hexagonal\" renderorder=\"right-down\" "
               "width=\"3\" height=\"3\" tilewidth=\"%1\" tileheight=\"%2\" infinite=\"0\" "
               "hexsidelength=\"%3\" staggeraxis=\"%4\" staggerindex=\"%5\" nextlayerid=\"2\" "
               "nextobjectid=\"1\">\n"
               " <tileset firstgid=\"1\" name=\"land\" tilewidth=\"%1\" tileheight=\"%2\" "
               "tilecount=\"9\" columns=\"3\">\n%6 </tileset>\n"
               " <layer id=\"1\" name=\"ground\" width=\"3\" height=\"3\">\n"
               "  <data encoding=\"csv\">\n%7\n</data>\n </layer>\n</map>\n")
        .arg(tileWidth)
        .arg(tileHeight)
        .arg(side)
        .arg(staggerAxis, staggerIndex, tiles, csv);
}

// Replaces any earlier file of that name. Returns false when the file cannot be opened or takes
// fewer bytes than given; the folder must exist already. The file is closed on return, so the
// reader under test can open it at once.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Reads TMX text from memory, with no file behind it. QBuffer wants a byte array it may change,
// hence the copy, which is declared first so that it outlives the buffer. With the default empty
// folder, files the text refers to stay unread, as externalTileset checks; errors carry no path in
// front.
MapReadResult readText(const QByteArray &text, const QString &folder = QString())
{
    QByteArray copy = text;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return readTmx(buffer, folder);
}

} // namespace

void TestTmxFormat::roundTrip_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<HexLayout>("layout");
    QTest::addColumn<TmxWriteOptions::Encoding>("encoding");

    using E = TmxWriteOptions::Encoding;
    // The encoding goes by n % 4 and the size by n % 2. As there are five shapes, each shape moves
    // on by one encoding from one orientation and stagger to the next: 3x3 has n = 0, 5, 10 and
    // 15, which gives encodings 0, 1, 2 and 3. A sixth shape would break this, and some shapes
    // would then miss some encodings.
    const E encodings[] = {E::Csv, E::Base64, E::Base64Zlib, E::Base64Gzip};
    struct Shape { int columns, rows; const char *name; };
    // Unequal sides show columns and rows swapped. The single column and the single row are the
    // edge cases where no hex has a neighbour on one axis.
    const Shape shapes[] = {{3, 3, "3x3"}, {4, 5, "4x5"}, {5, 4, "5x4"}, {1, 6, "1x6"}, {7, 1, "7x1"}};
    int n = 0;
    for (Orientation orientation : {Orientation::FlatTop, Orientation::PointyTop})
        for (Stagger stagger : {Stagger::StaggerOdd, Stagger::StaggerEven})
            for (const Shape &shape : shapes) {
                // Whole sizes, then sizes TMX can only round (kept exactly
                // by properties), with an origin of its own.
                const QSizeF whole = orientation == Orientation::FlatTop ? QSizeF(30, 26) : QSizeF(26, 30);
                const HexLayout layout = n % 2 == 0
                    ? HexLayout(orientation, stagger, whole)
                    : HexLayout::regular(orientation, stagger, 17.3, QPointF(4.5, -2.25));
                const QString name = QStringLiteral("%1 %2 %3 %4")
                                         .arg(orientation == Orientation::FlatTop ? QStringLiteral("x") : QStringLiteral("y"),
                                              stagger == Stagger::StaggerOdd ? QStringLiteral("odd") : QStringLiteral("even"),
                                              QLatin1String(shape.name),
                                              n % 2 == 0 ? QStringLiteral("whole") : QStringLiteral("rounded"));
                // Twenty rows in all: two orientations, two staggers, five shapes. The first is
                // called "x odd 3x3 whole", the next "x odd 4x5 rounded", so a failure names the
                // case that caused it.
                QTest::newRow(qPrintable(name)) << shape.columns << shape.rows << layout << encodings[n % 4];
                ++n;
            }
}

// Writes a richMap with the row's encoding, checks that the picture lands beside the .tmx, reads
// the pair back and compares the maps. mapDifference returns words and not a bool, so a failure
// says what differs.
void TestTmxFormat::roundTrip()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(HexLayout, layout);
    QFETCH(TmxWriteOptions::Encoding, encoding);
    const Map map = richMap(columns, rows, layout);
    const QString path = m_dir.filePath(QStringLiteral("round.tmx"));
    QString error;
    QStringList warnings;
    TmxWriteOptions options;
    options.encoding = encoding;
    QVERIFY2(writeTmxFile(map, path, options, &error, &warnings), qPrintable(error));
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("round-tiles.png"))));
    const MapReadResult back = readTmxFile(path);
    // Checked before the warnings and the map, so that a refused file fails with the reader's own
    // message and not with a difference against an empty map.
    QVERIFY2(back.ok(), qPrintable(back.errorString));
    // The one flipped tile is reported (it is kept, not drawn); nothing else.
    QCOMPARE(back.warnings, QStringList{QStringLiteral("1 tiles were flipped or rotated: the flips "
                                                       "are kept as the hex property \"tmx:flip\" "
                                                       "(and written back), not drawn")});
    const QString difference = mapDifference(back.map, map);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestTmxFormat::knownAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<QPointF>>("centres");

    // Distinct ids in no order, so that a transposed or mirrored read shows.
    const QString csv = QStringLiteral("5,9,2,\n7,1,8,\n3,6,4");
    // Tiles 32 x 28, side 16 (x) and 28 x 32, side 16 (y): see
    // tst_tmxgeometry for the rules behind these centres, tile (0,0)
    // first, row by row.
    QTest::newRow("x odd") << tmxText(QStringLiteral("x"), QStringLiteral("odd"), 32, 28, 16, csv)
                           << QVector<QPointF>{{16, 14}, {40, 28}, {64, 14}, {16, 42}, {40, 56},
                                               {64, 42}, {16, 70}, {40, 84}, {64, 70}};
    // Along the stagger axis tiles stand (32 + 16) / 2 = 24 pixels apart, which gives x = 16, 40,
    // 64; down a column they stand a full 28 apart. Half a tile, 14, is added to the pushed
    // columns: with odd that is column 1 of the file (14 becomes 28), with even it is columns 0
    // and 2.
    QTest::newRow("x even") << tmxText(QStringLiteral("x"), QStringLiteral("even"), 32, 28, 16, csv)
                            << QVector<QPointF>{{16, 28}, {40, 14}, {64, 28}, {16, 56}, {40, 42},
                                                {64, 56}, {16, 84}, {40, 70}, {64, 84}};
    // The same numbers with the axes exchanged: rows are 24 apart at 16, 40 and 64, columns 28
    // apart, and the pushed rows move 14 to the right, so row 1 starts at 28 and not at 14.
    QTest::newRow("y odd") << tmxText(QStringLiteral("y"), QStringLiteral("odd"), 28, 32, 16, csv)
                           << QVector<QPointF>{{14, 16}, {42, 16}, {70, 16}, {28, 40}, {56, 40},
                                               {84, 40}, {14, 64}, {42, 64}, {70, 64}};
    QTest::newRow("y even") << tmxText(QStringLiteral("y"), QStringLiteral("even"), 28, 32, 16, csv)
                            << QVector<QPointF>{{28, 16}, {56, 16}, {84, 16}, {14, 40}, {42, 40},
                                                {70, 40}, {28, 64}, {56, 64}, {84, 64}};
}

void TestTmxFormat::knownAnswers()
{
    QFETCH(QString, text);
    QFETCH(QVector<QPointF>, centres);
    const MapReadResult result = readText(text.toUtf8());
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    QVERIFY2(result.warnings.isEmpty(), qPrintable(result.warnings.join(QLatin1Char('\n'))));
    const Map &map = result.map;
    QCOMPARE(map.columns(), 3);
    QCOMPARE(map.rows(), 3);
    // The nine tiles, one terrain each, in the order of their ids.
    QCOMPARE(map.terrains().size(), 9);
    // A terrain's index is its tile id less one, because all nine tiles come from one tileset in
    // id order. The colours repeat the sum in tmxText: t1 is 15 in each channel, t9 is 143.
    for (int id = 1; id <= 9; ++id) {
        QCOMPARE(map.terrains()[id - 1].name, QStringLiteral("t%1").arg(id));
        QCOMPARE(map.terrains()[id - 1].color, QColor((id - 1) * 16 + 15, (id - 1) * 16 + 15, (id - 1) * 16 + 15));
    }
    // Repeats the CSV of knownAnswers_data by hand, so the two have to be changed together.
    const int ids[9] = {5, 9, 2, 7, 1, 8, 3, 6, 4};
    for (int i = 0; i < 9; ++i) {
        // File column c, row r is our hex (c + 1, r + 1).
        const QPoint columnRow(i % 3 + 1, i / 3 + 1);
        QCOMPARE(map.terrains()[map.cell(columnRow).terrain].name, QStringLiteral("t%1").arg(ids[i]));
        QCOMPARE(map.layout().toPixel(columnRow), centres[i]);
        // Asks the way back as well: the centre must lead to the same hex. For i = 5 the hex is
        // (3, 2), the id 8, and in the "x odd" row the centre (64, 42).
        QCOMPARE(map.layout().hexAt(centres[i], 3, 3), columnRow);
    }
}

void TestTmxFormat::staggerDefaultsAreWarned_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QVector<QPointF>>("centres"); // of tiles (0,0), (1,0), (0,1)

    const QString csv = QStringLiteral("1,2,3,\n4,5,6,\n7,8,9");
    // Cuts one attribute out of the finished text, with the space before it so that the tag stays
    // well formed. The text is taken by value, so the caller's string is untouched. The pattern
    // takes only lower-case values, enough for x, y, odd and even.
    const auto without = [](QString text, const char *attribute) {
        return text.remove(QRegularExpression(QStringLiteral(" %1=\"[a-z]*\"").arg(QLatin1String(attribute))));
    };
    // Each list shows the axis and the index at once: with y and odd the third tile is pushed
    // right to x = 28, with x and odd the second is pushed down to y = 28. Had even been taken,
    // the first tile would be the pushed one.
    const QVector<QPointF> yOdd{{14, 16}, {42, 16}, {28, 40}};
    const QVector<QPointF> xOdd{{16, 14}, {40, 28}, {16, 42}};
    QTest::newRow("no staggeraxis")
        << without(tmxText(QStringLiteral("y"), QStringLiteral("odd"), 28, 32, 16, csv), "staggeraxis")
        << QStringLiteral("the map gives no staggeraxis (y: rows staggered, pointy tops): TMX's default taken")
        << yOdd;
    // The axis here is x, which is not the default, so the row also shows that a missing index
    // leaves a given axis alone.
    QTest::newRow("no staggerindex")
        << without(tmxText(QStringLiteral("x"), QStringLiteral("odd"), 32, 28, 16, csv), "staggerindex")
        << QStringLiteral("the map gives no staggerindex (odd): TMX's default taken") << xOdd;
    QTest::newRow("neither")
        << without(without(tmxText(QStringLiteral("y"), QStringLiteral("odd"), 28, 32, 16, csv), "staggeraxis"),
                   "staggerindex")
        << QStringLiteral("the map gives no staggeraxis (y: rows staggered, pointy tops) and no staggerindex "
                          "(odd): TMX's default taken")
        << yOdd;
}

// Peers write maps without the stagger attributes; TMX's defaults are
// taken, and said.
void TestTmxFormat::staggerDefaultsAreWarned()
{
    QFETCH(QString, text);
    QFETCH(QString, warning);
    QFETCH(QVector<QPointF>, centres);
    // Guards the table: if the cut in the data slot ever stopped matching, the text would still
    // hold both attributes and the row would test nothing about defaults.
    QVERIFY(!text.contains(QLatin1String("staggeraxis=")) || !text.contains(QLatin1String("staggerindex=")));
    const MapReadResult result = readText(text.toUtf8());
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    // Compares the whole list, so two missing attributes must give one joint warning and not one
    // each.
    QCOMPARE(result.warnings, QStringList{warning});
    const QPoint tiles[] = {{1, 1}, {2, 1}, {1, 2}};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(result.map.layout().toPixel(tiles[i]), centres[i]);
}

// Covers where a terrain gets its name and colour when no name or color property says so: the
// tile's type or class, its own picture's file name or the tileset's name with the id, and the
// average of its visible pixels.
void TestTmxFormat::tileNamesAndColours()
{
    // A sheet of 2 x 2 tiles of 16 x 14 with a margin of 1 and spacing of
    // 2: red, green, blue whose left half is transparent, and a tile that is
    // transparent all over; plus a collection tile with its own picture.
    QImage sheet(1 + 16 + 2 + 16 + 1, 1 + 14 + 2 + 14 + 1, QImage::Format_ARGB32);
    sheet.fill(Qt::black); // the margin and spacing must not count
    QPainter painter(&sheet);
    // Source mode replaces pixels. In the usual mode painting with a transparent colour changes
    // nothing, and the black below would stay and count towards the averages.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(1, 1, 16, 14, QColor(200, 0, 0));
    painter.fillRect(19, 1, 16, 14, QColor(0, 100, 0));
    painter.fillRect(1, 17, 8, 14, Qt::transparent);
    painter.fillRect(9, 17, 8, 14, QColor(0, 0, 250));
    painter.fillRect(19, 17, 16, 14, Qt::transparent);
    painter.end();
    QVERIFY(sheet.save(m_dir.filePath(QStringLiteral("sheet.png"))));
    QImage own(10, 10, QImage::Format_ARGB32);
    own.fill(QColor(10, 20, 30));
    // One pixel of a hundred is 100 higher in each channel, so the average rises by exactly 1: red
    // is (99 * 10 + 110) / 100 = 11. A reader that took the first pixel or the commonest colour
    // would give another answer.
    own.setPixelColor(0, 0, QColor(110, 120, 130)); // average: 11, 21, 31
    QVERIFY(own.save(m_dir.filePath(QStringLiteral("keep.png"))));

    // Tile 0 has no element at all, tile 1 is named by type and tile 2 by class. The collection
    // starts at firstgid 10, leaving ids 5 to 9 without a tile, so id 10 is local tile 0 there and
    // has to become the fifth terrain, not the tenth.
    const QByteArray text =
        "<map orientation=\"hexagonal\" width=\"5\" height=\"1\" tilewidth=\"16\" tileheight=\"14\" "
        "hexsidelength=\"8\" staggeraxis=\"x\" staggerindex=\"odd\">\n"
        " <tileset firstgid=\"1\" name=\"sheet\" tilewidth=\"16\" tileheight=\"14\" spacing=\"2\" "
        "margin=\"1\" tilecount=\"4\" columns=\"2\">\n"
        "  <image source=\"sheet.png\" width=\"36\" height=\"32\"/>\n"
        "  <tile id=\"1\" type=\"Forest\"/>\n"
        "  <tile id=\"2\" class=\"Sea\"><properties><property name=\"movementCost\" type=\"float\" "
        "value=\"-1\"/></properties></tile>\n"
        " </tileset>\n"
        " <tileset firstgid=\"10\" name=\"collection\">\n"
        "  <tile id=\"0\"><image source=\"keep.png\" width=\"10\" height=\"10\"/></tile>\n"
        " </tileset>\n"
        " <layer name=\"ground\" width=\"5\" height=\"1\"><data encoding=\"csv\">1,2,3,4,10</data></layer>\n"
        "</map>\n";
    const MapReadResult result = readText(text, m_dir.path());
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    const QVector<Terrain> terrains = result.map.terrains();
    QCOMPARE(terrains.size(), 5);
    // No name anywhere: the tileset's name and the tile's id.
    QCOMPARE(terrains[0].name, QStringLiteral("sheet 0"));
    QCOMPARE(terrains[0].color, QColor(200, 0, 0));
    QCOMPARE(terrains[1].name, QStringLiteral("Forest"));
    QCOMPARE(terrains[1].color, QColor(0, 100, 0));
    // Transparent pixels do not count.
    QCOMPARE(terrains[2].name, QStringLiteral("Sea"));
    QCOMPARE(terrains[2].color, QColor(0, 0, 250));
    QCOMPARE(terrains[2].movementCost, -1.0);
    // A tile with nothing to show gets a colour of its own, and a warning.
    QVERIFY(terrains[3].color.isValid());
    QVERIFY(result.warnings.join(QLatin1Char('\n')).contains(QStringLiteral("colours of their own")));
    // A collection tile: its picture's name and average colour.
    QCOMPARE(terrains[4].name, QStringLiteral("keep"));
    QCOMPARE(terrains[4].color, QColor(11, 21, 31));
    QCOMPARE(result.map.cell(QPoint(5, 1)).terrain, 4);
}

void TestTmxFormat::externalTileset()
{
    // The .tmx goes in the top folder while the .tsx and its picture go in sets, so a picture
    // looked up from the wrong folder is not found, and the colour and the empty warning list
    // checked below would be missed.
    QDir(m_dir.path()).mkpath(QStringLiteral("sets"));
    QImage tile(16, 14, QImage::Format_ARGB32);
    tile.fill(QColor(1, 2, 3));
    QVERIFY(tile.save(m_dir.filePath(QStringLiteral("sets/rock.png"))));
    // The tileset's picture is named relative to the .tsx file.
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("sets/terrain.tsx")),
                      "<?xml version=\"1.0\"?>\n<tileset name=\"t\" tilewidth=\"16\" tileheight=\"14\" "
                      "tilecount=\"1\" columns=\"1\"><image source=\"rock.png\" width=\"16\" "
                      "height=\"14\"/><tile id=\"0\"><properties><property name=\"name\" "
                      "value=\"Rock\"/></properties></tile></tileset>\n"));
    const QByteArray map =
        "<map orientation=\"hexagonal\" width=\"2\" height=\"1\" tilewidth=\"16\" tileheight=\"14\" "
        "hexsidelength=\"8\" staggeraxis=\"x\" staggerindex=\"odd\">\n"
        " <tileset firstgid=\"1\" source=\"sets/terrain.tsx\"/>\n"
        " <layer name=\"g\" width=\"2\" height=\"1\"><data encoding=\"csv\">0,1</data></layer>\n</map>\n";
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("external.tmx")), map));
    // Goes through readMapFile, the entry for map files in general, so the choice of the TMX
    // reader and the folder it passes on are covered too.
    const MapReadResult result = readMapFile(m_dir.filePath(QStringLiteral("external.tmx")));
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    QVERIFY2(result.warnings.isEmpty(), qPrintable(result.warnings.join(QLatin1Char('\n'))));
    QCOMPARE(result.map.terrains().size(), 1);
    QCOMPARE(result.map.terrains()[0].name, QStringLiteral("Rock"));
    QCOMPARE(result.map.terrains()[0].color, QColor(1, 2, 3));
    // Id 0 in the data means no tile, so the first hex must equal a default Cell and make no
    // terrain.
    QCOMPARE(result.map.cell(QPoint(1, 1)), Cell());
    QCOMPARE(result.map.cell(QPoint(2, 1)).terrain, 0);

    // Read without a folder, the tileset stays unread and is named.
    const MapReadResult alone = readText(map);
    // A missing tileset is no error: the one id in use still gets a terrain, and the warning gives
    // the file's name as the map wrote it.
    QVERIFY2(alone.ok(), qPrintable(alone.errorString));
    QCOMPARE(alone.map.terrains().size(), 1);
    QVERIFY(alone.warnings.join(QLatin1Char('\n')).contains(QStringLiteral("external tilesets not read (sets/terrain.tsx)")));
}

void TestTmxFormat::infiniteMap()
{
    // Chunks from tile (-3, 2) to (0, 3): the top left tile, column -3, is
    // odd, so with staggerindex odd our column 1 is pushed down: StaggerEven.
    const QByteArray text =
        "<map orientation=\"hexagonal\" width=\"4\" height=\"4\" tilewidth=\"32\" tileheight=\"28\" "
        "hexsidelength=\"16\" staggeraxis=\"x\" staggerindex=\"odd\" infinite=\"1\">\n"
        " <tileset firstgid=\"1\" name=\"n\" tilewidth=\"32\" tileheight=\"28\" tilecount=\"3\" columns=\"3\"/>\n"
        " <layer name=\"g\" width=\"4\" height=\"4\"><data encoding=\"csv\">\n"
        "  <chunk x=\"-3\" y=\"2\" width=\"2\" height=\"2\">1,0,0,2</chunk>\n"
        "  <chunk x=\"-1\" y=\"2\" width=\"2\" height=\"2\">0,0,3,0</chunk>\n"
        " </data></layer>\n</map>\n";
    // The size comes from the chunks, not from the map's width and height, which say 4 x 4. It
    // does not come from the tiles in use either: the last column holds none and is still counted,
    // giving 4 x 2. Tile (x, y) becomes hex (x + 4, y - 1), so the 3 at tile (-1, 3) is found at
    // hex (3, 2).
    const MapReadResult result = readText(text);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    const Map &map = result.map;
    QCOMPARE(map.columns(), 4);
    QCOMPARE(map.rows(), 2);
    QCOMPARE(map.layout().stagger(), Stagger::StaggerEven);
    QCOMPARE(map.cell(QPoint(1, 1)).terrain, 0);
    QCOMPARE(map.cell(QPoint(2, 2)).terrain, 1);
    QCOMPARE(map.cell(QPoint(3, 2)).terrain, 2);
    // Every hex stands where TMX draws its tile.
    const TmxHexMetrics metrics{32, 28, 16, Orientation::FlatTop, Stagger::StaggerOdd};
    // The centres are TMX's own, with tile (-3, 2) at x = 16 - 3 * 24 = -56 and y = 14 + 2 * 28 +
    // 14 = 84, so the layout's origin must take up the shift. Columns left of zero matter here: -3
    // is odd, although in C++ -3 % 2 is -1 and not 1.
    for (int x = -3; x <= 0; ++x)
        for (int y = 2; y <= 3; ++y)
            QCOMPARE(map.layout().toPixel(QPoint(x + 4, y - 1)), tmxTileCentre(metrics, QPoint(x, y)));
    QVERIFY(result.warnings.join(QLatin1Char('\n')).contains(QStringLiteral("infinite map: read as the 4 x 2 tiles")));

    // What was read goes out and back equal, generated tile colours too.
    const QString path = m_dir.filePath(QStringLiteral("infinite-again.tmx"));
    QString error;
    QVERIFY2(writeTmxFile(map, path, TmxWriteOptions(), &error), qPrintable(error));
    const MapReadResult back = readTmxFile(path);
    QVERIFY2(back.ok(), qPrintable(back.errorString));
    const QString difference = mapDifference(back.map, map);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Every layer is kept, in the file's order; what our layers cannot hold is
// named.
void TestTmxFormat::keptAndDropped()
{
    // The first tile id, 2147483649, is 2^31 + 1: tile 1 with a flip flag in the top bit. Id 99
    // lies past the tileset's two tiles. The tile is 30 wide, so a regular hex would have a side
    // of 15 and not 10.
    const QByteArray text =
        "<map orientation=\"hexagonal\" width=\"2\" height=\"2\" tilewidth=\"30\" tileheight=\"26\" "
        "hexsidelength=\"10\" staggeraxis=\"x\" staggerindex=\"even\" backgroundcolor=\"#ff102030\">\n"
        " <properties><property name=\"author\" value=\"me\"/></properties>\n"
        " <tileset firstgid=\"1\" name=\"n\" tilewidth=\"30\" tileheight=\"26\" tilecount=\"2\" columns=\"2\"/>\n"
        " <imagelayer name=\"back\" offsetx=\"5\" offsety=\"-6\"><image source=\"b.png\"/></imagelayer>\n"
        " <imagelayer name=\"clouds\"><image source=\"c.png\"/></imagelayer>\n"
        " <layer name=\"ground\" width=\"2\" height=\"2\"><data encoding=\"csv\">2147483649,1,0,99</data></layer>\n"
        " <layer name=\"trees\" width=\"2\" height=\"2\"><data encoding=\"csv\">1,1,1,1</data></layer>\n"
        " <objectgroup name=\"towns\"><object id=\"1\" x=\"3\" y=\"4\"/></objectgroup>\n"
        " <group name=\"more\" tintcolor=\"#ff0000\"><layer name=\"x\" width=\"2\" height=\"2\">"
        "<data encoding=\"csv\">0,0,0,1</data></layer></group>\n"
        " <editorsettings/>\n"
        "</map>\n";
    const MapReadResult result = readText(text);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    const Map &map = result.map;
    QCOMPARE(map.style().backgroundColor, QColor(0x10, 0x20, 0x30));
    const QStringList names = {QStringLiteral("back"), QStringLiteral("clouds"), QStringLiteral("ground"),
                               QStringLiteral("trees"), QStringLiteral("towns"), QStringLiteral("x")};
    const QVector<LayerKind> kinds = {LayerKind::Picture, LayerKind::Picture, LayerKind::Cells,
                                      LayerKind::Cells, LayerKind::Objects, LayerKind::Cells};
    // Six layers: the group makes none of its own and lives on only as the path of the layer
    // inside it, which is checked below.
    QCOMPARE(map.layerCount(), int(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(map.layer(i).name(), names[i]);
        QCOMPARE(map.layer(i).kind(), kinds[i]);
    }
    // The flipped tile is tile 1 all the same.
    QCOMPARE(map.cell(QPoint(1, 1)).terrain, 0);
    // Without a layer index the answer comes from "ground", the first layer of cells. Were it
    // "trees", hex (2, 2) would hold terrain 0 and not be empty.
    QCOMPARE(map.cell(QPoint(2, 1)).terrain, 0);
    QCOMPARE(map.cell(QPoint(2, 2)), Cell()); // id 99 is in no tileset
    QCOMPARE(map.cell(3, QPoint(2, 2)).terrain, 0);
    QCOMPARE(map.cell(5, QPoint(2, 2)).terrain, 0);
    QCOMPARE(map.cell(5, QPoint(1, 1)), Cell());
    QCOMPARE(map.layer(5).groupPath(), QStringList{QStringLiteral("more")});
    // The map's own picture is the first image layer; later ones are reached through their layer.
    // The negative offset shows that signs are kept.
    QCOMPARE(map.picture().fileName, QStringLiteral("b.png"));
    QCOMPARE(map.picture().topLeft, QPointF(5, -6));
    QCOMPARE(PictureLayer(map.layer(1)).picture().fileName, QStringLiteral("c.png"));
    // A rectangle of no size is a point to us.
    const MapObject town = map.object(1);
    QCOMPARE(town.shape, MapObject::Shape::Point);
    QCOMPARE(town.position, MapPosition::atPoint(QPointF(3, 4)));
    // One fragment for each warning, in whatever order they come. The count of tiles without a
    // colour is 1 because only id 1 is in use; the tileset's second tile stands on no hex.
    const QStringList expected = {
        QStringLiteral("hexsidelength 10 is not half the tile's 30 pixels"),
        QStringLiteral("map properties dropped: author"),
        QStringLiteral("1 tiles were flipped or rotated"),
        QStringLiteral("1 tile ids belong to no tileset"),
        QStringLiteral("1 tiles have neither a colour property nor a picture"),
        QStringLiteral("tint colours ignored (layers and groups more)"),
        QStringLiteral("not read: <editorsettings>"),
    };
    const QString warnings = result.warnings.join(QLatin1Char('\n'));
    for (const QString &warning : expected)
        QVERIFY2(warnings.contains(warning), qPrintable(warning + QStringLiteral(" not in:\n") + warnings));
    // Together with the loop above this leaves no room for a warning that nobody expected.
    QCOMPARE(result.warnings.size(), expected.size());
}

void TestTmxFormat::tilesMatchOurHexes_data()
{
    QTest::addColumn<HexLayout>("layout");
    // The sizes double to whole pixels. The test asks for a tile of exactly twice the layout's
    // size, which a rounded size could not give.
    QTest::newRow("classic 30") << HexLayout::classic(30);
    QTest::newRow("x even 20 x 17") << HexLayout(Orientation::FlatTop, Stagger::StaggerEven, QSizeF(20, 17));
    QTest::newRow("y odd 13 x 16") << HexLayout(Orientation::PointyTop, Stagger::StaggerOdd, QSizeF(13, 16));
    QTest::newRow("y even 13 x 16") << HexLayout(Orientation::PointyTop, Stagger::StaggerEven, QSizeF(13, 16));
}

// Draws the written tileset the way TMX places tiles (each tile's box at its
// centre less half a tile, from the file's own numbers) and our hexagons the
// way the layout places them: the pixels must be the same.
void TestTmxFormat::tilesMatchOurHexes()
{
    QFETCH(HexLayout, layout);
    Map map(5, 4, layout);
    map.setTerrains({{QStringLiteral("a"), QColor(200, 10, 10), 1}, {QStringLiteral("b"), QColor(10, 200, 10), 1}});
    MapStyle style = map.style();
    style.gridOn = false; // no tile for empty hexes: only painted ones show
    map.setStyle(style);
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 5; ++column) {
            Cell cell;
            // Mixes fills of a hex's own with both terrains, so neighbours mostly differ and a
            // misplaced tile shows: hex (1, 1) is terrain 1, (2, 1) is filled blue as 2 + 1 = 3,
            // and (2, 2) is terrain 0. No hex is left empty, which the check for gid > 0 below
            // relies on.
            if ((column + row) % 3 == 0)
                cell.fill = QColor(10, 10, 200);
            else
                cell.terrain = (column * row) % 2;
            map.setCell(QPoint(column, row), cell);
        }
    const QString path = m_dir.filePath(QStringLiteral("pixels.tmx"));
    QString error;
    QVERIFY2(writeTmxFile(map, path, TmxWriteOptions(), &error), qPrintable(error));
    const QImage sheet(tmxTilesetPictureName(path));
    QVERIFY(!sheet.isNull());

    // The file's numbers, read as text rather than through our reader.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    // Finds an attribute inside the opening <map> tag only, as the pattern may not run past its
    // closing bracket. A missing attribute gives an empty string, which toInt turns into 0, and
    // the comparison of tile sizes then fails.
    auto attribute = [&](const QString &name) {
        const QRegularExpression pattern(QStringLiteral("<map [^>]*\\b%1=\"([^\"]*)\"").arg(name));
        return pattern.match(xml).captured(1);
    };
    TmxHexMetrics metrics;
    metrics.tileWidth = attribute(QStringLiteral("tilewidth")).toInt();
    metrics.tileHeight = attribute(QStringLiteral("tileheight")).toInt();
    metrics.hexSideLength = attribute(QStringLiteral("hexsidelength")).toInt();
    QVERIFY(tmxStaggerAxisFromName(attribute(QStringLiteral("staggeraxis")), &metrics.orientation));
    QVERIFY(tmxStaggerIndexFromName(attribute(QStringLiteral("staggerindex")), &metrics.stagger));
    // The tile is our hex's box.
    QCOMPARE(QSizeF(metrics.tileWidth, metrics.tileHeight), 2 * layout.size());
    const QString csv = QRegularExpression(QStringLiteral("<data encoding=\"csv\">([^<]*)</data>"))
                            .match(xml).captured(1);
    // The CSV is broken into lines; simplified turns the breaks into spaces and the removal then
    // takes those out, so that each part is a bare number.
    const QStringList gids = csv.simplified().remove(QLatin1Char(' ')).split(QLatin1Char(','));
    QCOMPARE(gids.size(), 20);
    const int sheetColumns = QRegularExpression(QStringLiteral("<tileset [^>]*columns=\"(\\d+)\""))
                                 .match(xml).captured(1).toInt();
    // The drawing below divides by this number, so a pattern that did not match has to stop the
    // test here.
    QVERIFY(sheetColumns > 0);

    const QRectF bounds = layout.boundingRect(5, 4);
    const QSize size(int(bounds.width()) + 4, int(bounds.height()) + 4);
    QImage theirs(size, QImage::Format_ARGB32);
    theirs.fill(Qt::transparent);
    QPainter tiles(&theirs);
    // TMX's pixels start at the top left of all its tiles; ours at hex
    // (1, 1)'s box, which for a stagger that pushes line 1 is not the top
    // left of the map. The two differ by whole pixels.
    const QPointF shift = tmxTileCentre(metrics, QPoint(0, 0)) - layout.toPixel(QPoint(1, 1));
    // A fraction here would make the polygon fill round its edges otherwise than the copied tiles,
    // and the images would differ for a reason that has nothing to do with the writer.
    QCOMPARE(shift, shift.toPoint());
    QImage ours(size, QImage::Format_ARGB32);
    ours.fill(Qt::transparent);
    QPainter hexes(&ours);
    // Smoothed edges would mix colours with whatever was drawn before, and an outline would widen
    // each hex by its pen. With both off a pixel belongs to one hex or to none.
    hexes.setRenderHint(QPainter::Antialiasing, false);
    hexes.setPen(Qt::NoPen);
    for (int i = 0; i < 20; ++i) {
        const QPoint tile(i % 5, i / 5);
        const int gid = gids[i].toInt();
        QVERIFY(gid > 0);
        const QPointF centre = tmxTileCentre(metrics, tile);
        const QPoint topLeft = (centre - QPointF(metrics.tileWidth / 2.0, metrics.tileHeight / 2.0)).toPoint();
        // Finds the tile in the sheet with firstgid 1 and no margin or spacing. In a sheet of 3
        // columns id 5 has index 4, which is column 1 of row 1.
        const QRect source(((gid - 1) % sheetColumns) * metrics.tileWidth,
                           ((gid - 1) / sheetColumns) * metrics.tileHeight, metrics.tileWidth,
                           metrics.tileHeight);
        // The boxes of neighbouring tiles overlap, so the default blending is needed: the
        // transparent corners of a tile must leave the neighbour's pixels as they are.
        tiles.drawImage(topLeft, sheet, source);
        const QPoint columnRow = tile + QPoint(1, 1);
        hexes.setBrush(map.fillColor(columnRow));
        hexes.drawPolygon(layout.corners(columnRow).translated(shift));
    }
    // Both painters are ended before the images are compared, so that all their drawing has
    // reached the pixels.
    tiles.end();
    hexes.end();
    QCOMPARE(theirs, ours);
}

void TestTmxFormat::hostile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");

    const QByteArray head = "<map orientation=\"hexagonal\" width=\"2\" height=\"2\" tilewidth=\"30\" "
                            "tileheight=\"26\" hexsidelength=\"15\" staggeraxis=\"x\" staggerindex=\"odd\">\n";
    // The column given is where the offending tag ends: this element is 60 characters long. The
    // same holds for the other rows about attributes that give a position.
    QTest::newRow("width 10^9")
        << QByteArray("<map orientation=\"hexagonal\" width=\"1000000000\" height=\"2\"/>")
        << QStringLiteral("line 1, column 60: width=\"1000000000\" is outside 0 .. 1048576");
    // Each side is just within its own limit of 2^20, so only the product, 2^40, can be refused.
    // It has to be worked out in 64 bits, since its low 32 bits are all zero.
    QTest::newRow("2^20 x 2^20")
        << QByteArray("<map orientation=\"hexagonal\" width=\"1048576\" height=\"1048576\"/>")
        << QStringLiteral("line 1, column 63: a map of 1048576 x 1048576 tiles is larger than the 67108864 tiles a map may have");
    // Refused where the DOCTYPE closes, before the map element that uses the entity is reached.
    QTest::newRow("entities")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE map [\n <!ENTITY a \"aaaaaaaaaa\">\n"
                      " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n]>\n<map name=\"&b;\"/>\n")
        << QStringLiteral("line 5, column 2: entity declarations are not accepted");
    QTest::newRow("external entity")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE map [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<map>&x;</map>")
        << QStringLiteral("line 2, column 56: entity declarations are not accepted");
    // The wording of this message and of "Premature end of document." is that of Qt's XML stream
    // reader, so these rows also depend on Qt's texts.
    QTest::newRow("not well formed") << QByteArray(head + " <layer name=\"a\" width=\"2\" height=\"2\">\n</map>")
                                     << QStringLiteral("line 3, column 6: Opening and ending tag mismatch.");
    QTest::newRow("truncated") << QByteArray(head + " <tileset firstgid=\"1\"")
                               << QStringLiteral("line 2, column 22: Premature end of document.");
    QTest::newRow("not a map") << QByteArray("<tileset/>")
                               << QStringLiteral("line 1, column 10: the root element is <tileset>, not <map>");
    QTest::newRow("empty") << QByteArray()
                           << QStringLiteral("line 1, column 0: Premature end of document.");
    // Errors about the map's kind or geometry name the value and carry no line and column, unlike
    // those about a single attribute's range.
    QTest::newRow("orthogonal") << QByteArray("<map orientation=\"orthogonal\" width=\"2\" height=\"2\"/>")
                                << QStringLiteral("orthogonal maps are not supported: only hexagonal TMX maps (orientation=\"hexagonal\") can be read");
    QTest::newRow("staggered") << QByteArray("<map orientation=\"staggered\" width=\"2\" height=\"2\"/>")
                               << QStringLiteral("staggered maps are not supported: only hexagonal TMX maps (orientation=\"hexagonal\") can be read");
    // A wrong axis is an error, while a missing one is only warned about, as
    // staggerDefaultsAreWarned shows.
    QTest::newRow("staggeraxis z")
        << QByteArray("<map orientation=\"hexagonal\" width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\" staggeraxis=\"z\"/>")
        << QStringLiteral("staggeraxis \"z\" is neither x nor y");
    QTest::newRow("tile 0 wide")
        << QByteArray("<map orientation=\"hexagonal\" width=\"2\" height=\"2\" tilewidth=\"0\" tileheight=\"8\"/>")
        << QStringLiteral("a tile of 0 x 8 pixels places no hex");
    QTest::newRow("side too long")
        << QByteArray("<map orientation=\"hexagonal\" width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\" hexsidelength=\"9\"/>")
        << QStringLiteral("hexsidelength 9 is longer than the tile's 8 pixels");
    QTest::newRow("negative width") << QByteArray("<map orientation=\"hexagonal\" width=\"-2\"/>")
                                    << QStringLiteral("line 1, column 41: width=\"-2\" is outside 0 .. 1048576");
    QTest::newRow("layer of another size")
        << QByteArray(head + " <layer name=\"a\" width=\"3\" height=\"2\"><data encoding=\"csv\">0,0,0,0,0,0</data></layer>\n</map>")
        << QStringLiteral("line 2, column 38: layer \"a\" is 3 x 2 tiles; the map is 2 x 2");
    // What is wrong with the content is reported at the end of the <data> tag: two spaces and 21
    // characters make column 23.
    QTest::newRow("csv short")
        << QByteArray(head + " <layer name=\"a\" width=\"2\" height=\"2\">\n  <data encoding=\"csv\">1,2,3</data></layer>\n</map>")
        << QStringLiteral("line 3, column 23: CSV data holds 3 tile ids; the layer has 4 tiles");
    QTest::newRow("unknown encoding")
        << QByteArray(head + " <layer name=\"a\" width=\"2\" height=\"2\"><data encoding=\"hex\">00</data></layer>\n</map>")
        << QStringLiteral("line 2, column 59: encoding \"hex\" is not supported (csv, base64 or none)");
    QTest::newRow("unknown compression")
        << QByteArray(head + " <layer name=\"a\" width=\"2\" height=\"2\"><data encoding=\"base64\" compression=\"lzma\">00</data></layer>\n</map>")
        << QStringLiteral("line 2, column 81: compression \"lzma\" is not supported (zlib, gzip or zstd)");
    QTest::newRow("compressed csv")
        << QByteArray(head + " <layer name=\"a\" width=\"2\" height=\"2\"><data encoding=\"csv\" compression=\"zlib\">0,0,0,0</data></layer>\n</map>")
        << QStringLiteral("line 2, column 78: compression needs base64 encoding");
    // Four elements fill the 2 x 2 layer; the position is that of the fifth, so reading stops
    // there and does not run on to the end of the data.
    QTest::newRow("too many xml tiles")
        << QByteArray(head + " <layer name=\"a\" width=\"2\" height=\"2\"><data><tile/><tile/><tile/><tile/><tile gid=\"1\"/></data></layer>\n</map>")
        << QStringLiteral("line 2, column 87: more <tile> elements than the layer's 4 tiles");
    QTest::newRow("gid not a number")
        << QByteArray(head + " <layer name=\"a\" width=\"2\" height=\"2\"><data><tile gid=\"x\"/></data></layer>\n</map>")
        << QStringLiteral("line 2, column 59: gid=\"x\" is not a tile id");
    // The chunk is empty, so the refusal can rest only on the size it states.
    QTest::newRow("chunks beyond the limit")
        << QByteArray("<map orientation=\"hexagonal\" infinite=\"1\" tilewidth=\"8\" tileheight=\"8\">"
                      "<layer name=\"a\"><data encoding=\"csv\"><chunk x=\"0\" y=\"0\" width=\"1048576\" height=\"1048576\"/>"
                      "</data></layer></map>")
        << QStringLiteral("line 1, column 161: with layer \"a\" the layers hold more than the 67108864 tiles a map may have");
    // The limit is on all the layers together: one tile in the first layer
    // and a layer's worth in the second is one too many, refused before it
    // is decoded.
    QTest::newRow("layers together beyond the limit")
        << QByteArray("<map orientation=\"hexagonal\" infinite=\"1\" tilewidth=\"8\" tileheight=\"8\">"
                      "<layer name=\"a\"><data encoding=\"csv\"><chunk x=\"0\" y=\"0\" width=\"1\" height=\"1\">1</chunk>"
                      "</data></layer><layer name=\"b\"><data encoding=\"csv\"><chunk x=\"0\" y=\"0\" width=\"8192\" "
                      "height=\"8192\"/></data></layer></map>")
        << QStringLiteral("line 1, column 256: with layer \"b\" the layers hold more than the 67108864 tiles a map may have");
    // Seventy open groups of seven characters each: column 455 is 65 * 7, the end of the
    // sixty-fifth. None is closed, but the depth has to be noticed before the missing end.
    QByteArray groups = head;
    for (int i = 0; i < 70; ++i)
        groups += "<group>";
    QTest::newRow("groups nest too deep") << groups << QStringLiteral("line 2, column 455: groups nest more than 64 deep");
    QTest::newRow("bad polygon points")
        << QByteArray(head + " <objectgroup><object id=\"1\"><polygon points=\"0,0 1;2\"/></object></objectgroup></map>")
        << QStringLiteral("line 2, column 56: points=\"0,0 1;2\" is not a list of x,y pairs");
    QTest::newRow("bad object gid")
        << QByteArray(head + " <objectgroup><object id=\"1\" gid=\"-4\"/></objectgroup></map>")
        << QStringLiteral("line 2, column 39: gid=\"-4\" is not a tile id");
    // The same for elements the reader does not know: column 198 is 66 * 3, the end of the
    // sixty-sixth <x>.
    QByteArray deep = head;
    for (int i = 0; i < 100; ++i)
        deep += "<x>";
    QTest::newRow("deep nesting") << deep << QStringLiteral("line 2, column 198: elements nest more than 64 deep");
    // Here the column is that of the character itself, the thirteenth, and not the end of the tag.
    QTest::newRow("control character")
        << QByteArray("<map name=\"a\x01\"/>", 17)
        << QStringLiteral("line 1, column 13: control character 0x01 is not allowed in XML");
    // The zero bytes sit inside the escape for a quote. The length is given because a byte array
    // made from the pointer alone would stop at the first zero and the row would test a truncated
    // file.
    QTest::newRow("zero byte in a value")
        << QByteArray(head + QByteArray(" <properties><property name=\"p\" value=\"&q\0\0uot;\"/></properties></map>", 70))
        << QStringLiteral("line 2, column 42: control character 0x00 is not allowed in XML");
    QTest::newRow("utf-16") << QByteArray("\xFF\xFE<\0m\0", 6)
                            << QStringLiteral("line 1, column 1: the file is UTF-16; only UTF-8 TMX files are read");
    // Id 0 stands for no tile, so a tileset cannot start there. The upper end is 2^28 - 1, as the
    // top four bits of a tile id are flip flags.
    QTest::newRow("firstgid 0")
        << QByteArray(head + " <tileset firstgid=\"0\"/>\n</map>")
        << QStringLiteral("line 2, column 24: firstgid=\"0\" is outside 1 .. 268435455");
}

// Each row must give its exact error, and a refused file must leave nothing behind: a map without
// columns and no warnings beside the error.
void TestTmxFormat::hostile()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    const MapReadResult result = readText(text);
    QCOMPARE(result.errorString, error);
    QCOMPARE(result.map.columns(), 0);
    QVERIFY(result.warnings.isEmpty());
}

// A 4 x 4 layer whose zlib blob inflates to 10 GB, in a file read through
// readMapFile: refused at the layer's 64 bytes, with the data's position.
void TestTmxFormat::hugeBlobInAFile()
{
    z_stream stream;
    // zlib reads its allocator pointers from the structure before it sets anything up; zero means
    // its own allocators.
    std::memset(&stream, 0, sizeof stream);
    QVERIFY(deflateInit(&stream, Z_BEST_COMPRESSION) == Z_OK);
    const QByteArray zeros(1 << 20, '\0');
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    // Compresses one mebibyte of zeros in a single call, which needs the output buffer to hold the
    // whole result; 64 KiB is plenty for such input. The full flush ends on a byte boundary and
    // forgets earlier data, so a segment's bytes can be repeated. The cast is there only because
    // next_in is not const.
    auto segment = [&]() {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        stream.avail_in = uInt(zeros.size());
        stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
        stream.avail_out = uInt(buffer.size());
        deflate(&stream, Z_FULL_FLUSH);
        return buffer.left(buffer.size() - int(stream.avail_out));
    };
    // The first segment also carries the zlib header, which may come only once, so the second one
    // is the one to repeat. With the first in place the loop adds 10 * 1024 - 1 more, 10 GiB once
    // inflated. The stream gets no proper end, which does not matter as the reader has to stop
    // long before it.
    QByteArray blob = segment();
    const QByteArray repeated = segment();
    deflateEnd(&stream);
    for (int i = 1; i < 10 * 1024; ++i)
        blob += repeated;
    const QByteArray text =
        "<map orientation=\"hexagonal\" width=\"4\" height=\"4\" tilewidth=\"30\" tileheight=\"26\" "
        "hexsidelength=\"15\" staggeraxis=\"x\" staggerindex=\"odd\">\n"
        " <layer name=\"a\" width=\"4\" height=\"4\">\n  <data encoding=\"base64\" compression=\"zlib\">"
        + blob.toBase64() + "</data>\n </layer>\n</map>\n";
    const QString path = m_dir.filePath(QStringLiteral("bomb.tmx"));
    QVERIFY(writeFile(path, text));
    const MapReadResult result = readMapFile(path);
    // 64 bytes are 4 x 4 tiles of four bytes each. Unlike readText, readMapFile puts the path
    // before the message.
    QCOMPARE(result.errorString,
             path + QStringLiteral(": line 3, column 45: zlib data inflates to more than the 64 bytes "
                                   "of the layer's tiles"));
}

// A write that cannot finish leaves the earlier .tmx and picture as they were.
void TestTmxFormat::failedWriteKeepsTheOldFiles()
{
    const QString path = m_dir.filePath(QStringLiteral("kept.tmx"));
    QVERIFY(writeTmxFile(richMap(3, 3, HexLayout::classic(30)), path));
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    // The picture's name taken by a folder: nothing may be written.
    const QString folderPath = m_dir.filePath(QStringLiteral("blocked.tmx"));
    // A folder cannot be opened or replaced as a picture file, so the write has to fail at the
    // picture. The .tmx must then not appear either, or it would refer to a picture that is not
    // there.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("blocked-tiles.png")));
    QString error;
    QVERIFY(!writeTmxFile(richMap(3, 3, HexLayout::classic(30)), folderPath, TmxWriteOptions(), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(folderPath));
    // A tiny map over the kept one, then made unwritable: the old text stays.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // The new map is far smaller than the old one, so even a partial write would change the bytes
    // compared below.
    QVERIFY(!writeMapFile(Map(1, 1), path, &error));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), old);
    // Write permission is given back so that the temporary folder can be removed; Windows does not
    // delete a read-only file.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// XML cannot hold most control characters: a property keeps them through
// JSON's escapes, a label loses them and the writer says so.
void TestTmxFormat::controlCharactersOnWrite()
{
    Map map(2, 1, HexLayout::classic(30));
    Cell cell;
    // U+0001 has no legal form in XML 1.0, not even as a character reference, so a label written
    // as plain text cannot keep it.
    cell.label = QStringLiteral("a\u0001b");
    map.setCell(QPoint(1, 1), cell);
    map.setHexProperties(QPoint(2, 1), {{QStringLiteral("k"), QStringLiteral("x\u0002y\ttab")}});
    const QString path = m_dir.filePath(QStringLiteral("control.tmx"));
    QString error;
    QStringList warnings;
    QVERIFY2(writeTmxFile(map, path, TmxWriteOptions(), &error, &warnings), qPrintable(error));
    // Only the label causes this warning. The property has to come back whole, its tab included,
    // as the last check asks.
    QCOMPARE(warnings, QStringList{QStringLiteral("control characters in names, labels or properties "
                                                  "dropped: XML cannot hold them")});
    const MapReadResult back = readTmxFile(path);
    QVERIFY2(back.ok(), qPrintable(back.errorString));
    QCOMPARE(back.map.cell(QPoint(1, 1)).label, QStringLiteral("ab"));
    QCOMPARE(back.map.hexProperties(QPoint(2, 1)), map.hexProperties(QPoint(2, 1)));
}

QTEST_MAIN(TestTmxFormat)
#include "tst_tmxformat.moc"
