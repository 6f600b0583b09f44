// SPDX-License-Identifier: MIT
// hexmap-render with maps of other tools: a TMX map drawn to PNG, and a
// HexJSON file turned into TMX, both chosen by their extensions; what the
// readers warn about on standard error, and maps whose picture is gone.

#include <QBuffer>
#include <QCborMap>
#include <QCborValue>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <hexmap/documentformat.h>
#include <hexmap/map.h>

#include "mapdifference.h"
#include "programrun.h"

using namespace HexMap;

// Writes small map files into one temporary directory, runs the real hexmap-render program on them
// and judges it by exit code, standard error and the files it leaves. Calls to the program go
// through run(), while the library's readMapFile reads the same files in the test process to give
// the expected size, colours or map. The warning and row-order tests are driven by tables, one run
// of the test for each row. As the directory outlives a single test, a file left by one run is
// still there for the next.
class TestFormatCommand : public QObject
{
    Q_OBJECT

private slots:
    void tmxToPng();
    void hexJsonToTmx();
    // Qt Test pairs the slots by name: the _data slot fills the table first, then the test runs
    // once for each row.
    void readersWarnOnStandardError_data();
    void readersWarnOnStandardError();
    void hexJsonRowsChosen_data();
    void hexJsonRowsChosen();

private:
    // Returns the program's exit code; errors, when given, is overwritten with the whole of
    // standard error, so one string can serve several runs.
    int run(const QStringList &arguments, QString *errors = nullptr);
    // Shared by all tests and table rows of this object, and deleted with it; a new test needs
    // file names of its own or must remove old ones.
    QTemporaryDir m_dir;
};

int TestFormatCommand::run(const QStringList &arguments, QString *errors)
{
    // The program is started for m_dir, which is why the tests can pass bare names such as map.tmx
    // and then look for the results with m_dir.filePath().
    const HexMapTest::ProgramRun result =
        HexMapTest::runProgram(QStringLiteral(HEXMAP_RENDER_PATH), arguments, m_dir.path(), 20000);
    if (errors)
        *errors = QString::fromLocal8Bit(result.err);
    return result.exitCode;
}

void TestFormatCommand::tmxToPng()
{
    // Two pointy-top tiles in one row, red and blue by their colour property.
    QFile file(m_dir.filePath(QStringLiteral("map.tmx")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Tile numbers in the CSV count from firstgid: 1 is tile id 0 (red) and 2 is tile id 1 (blue).
    // Read row by row, 1,2,2,1 gives red, blue above blue, red.
    file.write("<map orientation=\"hexagonal\" width=\"2\" height=\"2\" tilewidth=\"52\" tileheight=\"60\" "
               "hexsidelength=\"30\" staggeraxis=\"y\" staggerindex=\"odd\">\n"
               " <tileset firstgid=\"1\" name=\"c\" tilewidth=\"52\" tileheight=\"60\" tilecount=\"2\" columns=\"2\">\n"
               "  <tile id=\"0\"><properties><property name=\"color\" type=\"color\" value=\"#ffc00000\"/></properties></tile>\n"
               "  <tile id=\"1\"><properties><property name=\"color\" type=\"color\" value=\"#ff0000c0\"/></properties></tile>\n"
               " </tileset>\n"
               " <layer name=\"g\" width=\"2\" height=\"2\"><data encoding=\"csv\">1,2,2,1</data></layer>\n</map>\n");
    // Closing flushes the buffered text; the program is another process and would otherwise see a
    // short or empty file.
    file.close();
    QString errors;
    QCOMPARE(run({QStringLiteral("--document"), QStringLiteral("map.tmx"), QStringLiteral("out.png")}, &errors), 0);
    const QImage image(m_dir.filePath(QStringLiteral("out.png")));
    QVERIFY2(!image.isNull(), qPrintable(errors));
    // The picture is the map's bounding box: 2.5 tiles wide, 60 + 45 high.
    const MapReadResult map = readMapFile(m_dir.filePath(QStringLiteral("map.tmx")));
    QVERIFY(map.ok());
    const QRectF bounds = map.map.boundingRect();
    QCOMPARE(image.size(), bounds.size().toSize());
    // Each hex's centre shows its tile's colour.
    const QColor red(0xC0, 0, 0), blue(0, 0, 0xC0);
    // Columns and rows count from 1, listed here in the order of the CSV so that colours[i]
    // belongs to hexes[i].
    const QPoint hexes[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    const QColor colours[] = {red, blue, blue, red};
    for (int i = 0; i < 4; ++i) {
        // toPixel answers in map coordinates, while the image starts at the bounding box's corner,
        // hence the subtraction. With 52 x 60 tiles the centre of (1, 1) falls on pixel (26, 30),
        // and that of (1, 2), pushed half a tile right and 45 down, on (52, 75).
        const QPointF centre = map.map.layout().toPixel(hexes[i]) - bounds.topLeft();
        QCOMPARE(image.pixelColor(centre.toPoint()), colours[i]);
    }
}

void TestFormatCommand::hexJsonToTmx()
{
    QFile file(m_dir.filePath(QStringLiteral("a.hexjson")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three hexes spanning q 2 to 3 and r -1 to 0: a start away from zero, a hex without a colour
    // (y) and a gap at (3, 0) all have to survive the conversion.
    file.write(R"({"layout":"even-r","hexes":{"x":{"q":2,"r":-1,"colour":"#00ff00","n":"X"},)"
               R"("y":{"q":3,"r":-1},"z":{"q":2,"r":0,"colour":"#0000ff"}}})");
    file.close();
    QString errors;
    QCOMPARE(run({QStringLiteral("--document"), QStringLiteral("a.hexjson"), QStringLiteral("b.tmx")}, &errors), 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    // The TMX comes with a tile image beside it, named after the output file.
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("b-tiles.png"))));
    const MapReadResult json = readMapFile(m_dir.filePath(QStringLiteral("a.hexjson")));
    const MapReadResult tmx = readMapFile(m_dir.filePath(QStringLiteral("b.tmx")));
    QVERIFY2(tmx.ok(), qPrintable(tmx.errorString));
    // Both files are read with default options, and an empty difference means equal maps.
    const QString difference = HexMapTest::mapDifference(tmx.map, json.map);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

namespace {

// A .hexmap document of map, with the extra top-level keys given.
QByteArray documentBytes(const Map &map, const QStringList &extraKeys = {})
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // QVERIFY cannot be used here, since it returns without a value on failure; qFatal ends the
    // run instead.
    if (!writeHexMapDocument(map, buffer))
        qFatal("cannot write a document");
    // The document is a CBOR map inside a signature tag. The tag is taken off to reach the map,
    // and put back below once the extra keys are in.
    QCborMap document = QCborValue::fromCbor(buffer.data()).taggedValue().toMap();
    for (const QString &key : extraKeys)
        document.insert(key, 1);
    return QCborValue(QCborKnownTags::Signature, document).toCbor();
}

Map mapWithPicture(const QString &fileName)
{
    Map map(3, 3, HexLayout::classic(30));
    MapPicture picture;
    // Only the name is stored; nothing here creates such a picture in m_dir, so the program looks
    // for it in vain.
    picture.fileName = fileName;
    picture.visible = true;
    map.setPicture(picture);
    return map;
}

} // namespace

void TestFormatCommand::readersWarnOnStandardError_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    // Beginnings of the expected messages, in the order printed and without the program's own
    // prefix.
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("unknown keys of a document")
        << QStringLiteral("keys.hexmap") << documentBytes(Map(2, 2, HexLayout::classic(30)), {QStringLiteral("zoom")})
        << QStringList{QStringLiteral("unknown key \"zoom\"")};
    QTest::newRow("a document's picture gone")
        << QStringLiteral("moved.hexmap") << documentBytes(mapWithPicture(QStringLiteral("scan.png")))
        << QStringList{QStringLiteral("background picture scan.png left out")};
    QTest::newRow("a TMX image layer's picture gone")
        << QStringLiteral("moved.tmx")
        << QByteArray("<map orientation=\"hexagonal\" width=\"2\" height=\"2\" tilewidth=\"52\" "
                      "tileheight=\"60\" hexsidelength=\"30\" staggeraxis=\"y\" staggerindex=\"odd\">\n"
                      " <imagelayer id=\"2\" name=\"scan\"><image source=\"backdrop.png\"/></imagelayer>\n"
                      " <layer name=\"g\" width=\"2\" height=\"2\"><data encoding=\"csv\">0,0,0,0</data></layer>\n"
                      "</map>\n")
        << QStringList{QStringLiteral("background picture backdrop.png left out")};
    QTest::newRow("HexJSON fields dropped")
        << QStringLiteral("top.hexjson")
        << QByteArray(R"({"layout":"odd-r","title":"x","hexes":{"a":{"q":0,"r":0}}})")
        << QStringList{QStringLiteral("top-level fields dropped: title")};
}

// Each warning on its own line of standard error, the picture still
// written; none with -q.
void TestFormatCommand::readersWarnOnStandardError()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, warnings);
    QFile out(m_dir.filePath(file));
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(content), content.size());
    out.close();
    const QString picture = m_dir.filePath(QStringLiteral("warned.png"));
    // Rows share this output name, so a picture from the row before would hide a run that wrote
    // none.
    QFile::remove(picture);
    QString errors;
    QCOMPARE(run({QStringLiteral("--document"), file, QStringLiteral("warned.png")}, &errors), 0);
    QVERIFY2(!QImage(picture).isNull(), qPrintable(errors));
    const QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Comes before the loop: a failed comparison leaves the test, so lines.at(i) stays in range,
    // and an unexpected extra warning fails too.
    QCOMPARE(lines.size(), warnings.size());
    for (int i = 0; i < warnings.size(); ++i)
        QVERIFY2(lines.at(i).startsWith(QStringLiteral("hexmap-render: warning: ") + warnings.at(i)),
                 qPrintable(errors));
    QCOMPARE(run({QStringLiteral("-q"), QStringLiteral("--document"), file, QStringLiteral("warned.png")}, &errors), 0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

void TestFormatCommand::hexJsonRowsChosen_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("northOnTop");
    QTest::newRow("by default") << QStringList{} << true;
    QTest::newRow("up") << QStringList{QStringLiteral("--hexjson-rows"), QStringLiteral("up")} << true;
    QTest::newRow("down") << QStringList{QStringLiteral("--hexjson-rows"), QStringLiteral("down")} << false;
}

// A HexJSON map in the format's convention (north at the largest r) is drawn
// with the north on top unless rows are asked to run down.
void TestFormatCommand::hexJsonRowsChosen()
{
    QFETCH(QStringList, options);
    QFETCH(bool, northOnTop);
    QString errors;
    QCOMPARE(run(options + QStringList{QStringLiteral("-q"), QStringLiteral("--document"),
                                       QStringLiteral(HEXJSON_SAMPLE), QStringLiteral("uplands.png")},
                 &errors),
             0);
    const QImage image(m_dir.filePath(QStringLiteral("uplands.png")));
    QVERIFY2(!image.isNull(), qPrintable(errors));
    // The mean height of the north's blue and the south's red pixels.
    double blue = 0, red = 0;
    int blues = 0, reds = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Exact matches only, so pixels blended at the hex edges count for neither colour.
            if (pixel == qRgb(0x20, 0x50, 0xc0)) {
                blue += y;
                ++blues;
            } else if (pixel == qRgb(0xc0, 0x30, 0x20)) {
                red += y;
                ++reds;
            }
        }
    // Also keeps the divisions below from dividing by zero.
    QVERIFY(blues > 0 && reds > 0);
    // Image y grows downwards, so the smaller mean is nearer the top: means of 40 for blue and 200
    // for red give true, north on top.
    QCOMPARE(blue / blues < red / reds, northOnTop);
    // Written back with the same choice, the file reads as it was.
    QCOMPARE(run(options + QStringList{QStringLiteral("--document"), QStringLiteral(HEXJSON_SAMPLE),
                                       QStringLiteral("again.hexjson")},
                 &errors),
             0);
    MapFileOptions fileOptions;
    // The library's counterpart of the command-line option; both files must be read with the
    // direction the program used, or the comparison would be between mirrored maps.
    fileOptions.hexJsonRowsDown = !northOnTop;
    const MapReadResult original = readMapFile(QStringLiteral(HEXJSON_SAMPLE), fileOptions);
    const MapReadResult again = readMapFile(m_dir.filePath(QStringLiteral("again.hexjson")), fileOptions);
    QVERIFY2(again.ok(), qPrintable(again.errorString));
    const QString difference = HexMapTest::mapDifference(again.map, original.map);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // An unknown direction is a usage error: exit code 2, and the message is compared whole, so
    // nothing else may be printed.
    QCOMPARE(run({QStringLiteral("--hexjson-rows"), QStringLiteral("sideways"), QStringLiteral("--document"),
                  QStringLiteral(HEXJSON_SAMPLE), QStringLiteral("x.png")},
                 &errors),
             2);
    QCOMPARE(errors, QStringLiteral("hexmap-render: invalid value 'sideways' for --hexjson-rows (use up or down)\n"));
}

// The class with Q_OBJECT is defined in this .cpp, so the generated moc code has to be included
// after it.
QTEST_MAIN(TestFormatCommand)
#include "tst_formatcommand.moc"
