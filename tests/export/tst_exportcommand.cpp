// SPDX-License-Identifier: MIT
// hexmap-render as the map exporter: bad options and values give one line
// and exit status 2, work that fails one line and 1; standard output with
// --format; documents written and read back; --version.

#include <QtTest>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "canvas/bitmapfile.h"

#include "liveheap.h"
#include "programrun.h"

namespace {

using RunResult = HexMapTest::ProgramRun;

// Starts the program named by the HEXMAP_RENDER_PATH macro, which has to expand to a string
// literal for QStringLiteral to take it. Relative file names among the arguments are looked up
// from workingDirectory, which is why rows can say just broken.hexmap or out.pdf while the checks
// look in m_dir.
RunResult run(const QStringList &arguments, const QString &workingDirectory)
{
    return HexMapTest::runProgram(QStringLiteral(HEXMAP_RENDER_PATH), arguments, workingDirectory);
}

// A file that cannot be opened gives an empty array, the same as an empty file. A caller that
// compares the result must therefore know that the other side is not empty, or two failures would
// pass as a match.
QByteArray contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every test drives the exporter as a separate process and judges it by exit status, output and
// the files it leaves. The tests share one folder that is not emptied between them, so file names
// matter: badOptions checks that out.pdf and out.png do not exist, and no other test may write
// those two names.
class TestExportCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void badOptions_data();
    void badOptions();
    void standardOutput_data();
    void standardOutput();
    void fullStandardOutputFails_data();
    void fullStandardOutputFails();
    void documentFromOptionsAndBack();
    void hugeLabelFontsInBoundedMemory_data();
    void hugeLabelFontsInBoundedMemory();
    void customPages();
    void sheetPartsRoundTheMap();
    void version();

private:
    // Made with the test object and deleted, contents included, when that is destroyed.
    QTemporaryDir m_dir;
};

// Qt Test calls this once before the other tests; if a check here fails, they are not run. The
// local QFile closes as the function ends, so the bytes are on disk before the first process reads
// them.
void TestExportCommand::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile broken(m_dir.filePath(QStringLiteral("broken.hexmap")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{ not a map");
}

// Each row holds the arguments, the exit status and the message without its program name. A
// message ending in a colon and a space is only the beginning of the line expected; any other must
// match whole. Rows name out.pdf or out.png as their output so that badOptions can tell whether
// anything was written.
void TestExportCommand::badOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    const QString pdf = QStringLiteral("out.pdf");
    const QString png = QStringLiteral("out.png");
    // Builds the list that a row then extends with its output file: (args({"--dpi", "0"}) << png)
    // gives --dpi, 0, out.png. The parentheses round that expression are needed, since without
    // them the file name would go to the row as its next column, where the int status belongs.
    const auto args = [](std::initializer_list<const char *> list) {
        QStringList out;
        for (const char *item : list)
            out.append(QString::fromUtf8(item));
        return out;
    };
    QTest::newRow("hex size without a unit")
        << (args({"--hex-size", "19"}) << pdf) << 2
        << QStringLiteral("invalid length '19' for --hex-size (use a number and mm, in, pt or px)");
    QTest::newRow("hex size in an unknown unit")
        << (args({"--hex-size", "19cm"}) << pdf) << 2
        << QStringLiteral("invalid length '19cm' for --hex-size (use a number and mm, in, pt or px)");
    // Well formed but not positive, so the message differs from that of a length that cannot be
    // parsed.
    QTest::newRow("hex size of nothing")
        << (args({"--hex-size", "0mm"}) << pdf) << 2
        << QStringLiteral("invalid length '0mm' for --hex-size (it must be more than 0)");
    QTest::newRow("negative margin")
        << (args({"--page", "A4", "--margin", "-1mm"}) << pdf) << 2
        << QStringLiteral("invalid length '-1mm' for --margin (it must be more than 0)");
    QTest::newRow("dpi not a number") << (args({"--dpi", "lots"}) << png) << 2
                                      << QStringLiteral("invalid value 'lots' for --dpi (use a number from 1 to 100000)");
    QTest::newRow("dpi of zero") << (args({"--dpi", "0"}) << png) << 2
                                 << QStringLiteral("invalid value '0' for --dpi (use a number from 1 to 100000)");
    QTest::newRow("unknown page") << (args({"--page", "A5"}) << pdf) << 2
                                  << QStringLiteral("invalid page 'A5' for --page (use A4, A3, Letter, Legal or WxHmm)");
    QTest::newRow("page in inches") << (args({"--page", "8x11in"}) << pdf) << 2
                                    << QStringLiteral("invalid page '8x11in' for --page (use A4, A3, Letter, Legal or WxHmm)");
    QTest::newRow("bad orientation")
        << (args({"--page", "A4", "--orientation", "sideways"}) << pdf) << 2
        << QStringLiteral("invalid value 'sideways' for --orientation (use portrait, landscape or auto)");
    QTest::newRow("pages for a PNG") << (args({"--page", "A4"}) << png) << 2
                                     << QStringLiteral("--page, --orientation, --margin and --overlap apply to PDF output only");
    QTest::newRow("margin without a page") << (args({"--margin", "5mm"}) << pdf) << 2
                                           << QStringLiteral("--orientation, --margin and --overlap need --page");
    // The exact limit: two margins of 105 mm take all 210 mm of an A4 page's width, and a
    // printable width of nothing is refused too.
    QTest::newRow("margins fill the page")
        << (args({"--page", "A4", "--margin", "105mm"}) << pdf) << 2
        << QStringLiteral("a margin of 105 mm leaves no room on a page 210 mm wide");
    // Again the exact limit. No margin is given, and the 190 mm in the message is 210 less 10 on
    // each side. With an overlap equal to that width, the next page would start where the last one
    // did.
    QTest::newRow("overlap a whole page")
        << (args({"--page", "A4", "--overlap", "190mm"}) << pdf) << 2
        << QStringLiteral("an overlap of 190 mm is as large as what a page prints (190 mm)");
    QTest::newRow("sheet part in no corner")
        << (args({"--legend-at", "middle"}) << pdf) << 2
        << QStringLiteral("invalid value 'middle' for --legend-at (use top-left, top-right, bottom-left or bottom-right)");
    QTest::newRow("sheet parts for a PNG") << (args({"--title-at", "top-left"}) << png) << 2
                                           << QStringLiteral("--title-at, --legend-at, --scale-bar-at and --compass-at apply "
                                                             "to SVG and PDF output only");
    QTest::newRow("unknown format") << (args({"--format", "gif"}) << png) << 2
                                    << QStringLiteral("invalid format 'gif' for --format (use png, bmp, svg, pdf or hexmap)");
    // A bare dash has no file suffix to tell the format from.
    QTest::newRow("standard output without a format") << args({"-"}) << 2
                                                      << QStringLiteral("writing to standard output (-) needs --format");
    QTest::newRow("bad look") << (args({"--look", "shiny"}) << png) << 2
                              << QStringLiteral("invalid value 'shiny' for --look (use classic or smooth)");
    QTest::newRow("no threads") << (args({"--threads", "0"}) << png) << 2
                                << QStringLiteral("invalid number for --threads (use 1 to 256)");
    QTest::newRow("negative columns") << (args({"--hex-columns", "-3"}) << png) << 2
                                      << QStringLiteral("invalid number for --hex-columns (use 0 or more)");
    // The document named here exists but is not a map. Status 2 rather than 1 shows that the clash
    // of options is what gets reported, not the unreadable file.
    QTest::newRow("document with map options")
        << (args({"--document", "broken.hexmap", "--hex-columns", "3"}) << png) << 2
        << QStringLiteral("--document takes the map from the file; drop the options that make one");
    QTest::newRow("missing document") << (args({"--document", "nowhere.hexmap"}) << png) << 1
                                      << QStringLiteral("cannot read nowhere.hexmap: ");
    QTest::newRow("broken document") << (args({"--document", "broken.hexmap"}) << png) << 1
                                     << QStringLiteral("cannot read broken.hexmap: ");
    // The options are good, so this counts as work that failed: status 1. The folder none is never
    // made in m_dir.
    QTest::newRow("output in a missing folder") << (args({"--hex-size", "19mm"}) << QStringLiteral("none/out.pdf"))
                                                << 1 << QStringLiteral("Cannot create file none/out.pdf: No such file or directory");
}

void TestExportCommand::badOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);

    const RunResult result = run(arguments, m_dir.path());
    const QString error = QString::fromUtf8(result.err);
    // One line, naming the program; a message that ends in ": " is followed
    // by the reader's own words.
    QVERIFY2(error.startsWith(QStringLiteral("hexmap-render: ") + message), qPrintable(error));
    // Together with the check that the text ends in a newline, a count of one means that nothing
    // follows the message.
    QCOMPARE(error.count(QLatin1Char('\n')), 1);
    QVERIFY(error.endsWith(QLatin1Char('\n')));
    if (!message.endsWith(QLatin1String(": ")))
        QCOMPARE(error, QStringLiteral("hexmap-render: ") + message + QLatin1Char('\n'));
    QCOMPARE(result.exitCode, status);
    QCOMPARE(result.out, QByteArray());
    // A refused or failed run must leave no output file behind, not even an empty one.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("out.pdf"))));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("out.png"))));
}

void TestExportCommand::standardOutput_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("magic");
    // The hex escape ends at P, which is not a hex digit, so this is the byte 0x89 followed by
    // three letters.
    QTest::newRow("png") << QStringLiteral("png") << QByteArray("\x89PNG");
    // A pipe cannot seek: the bitmap goes top-down.
    QTest::newRow("bmp") << QStringLiteral("bmp") << QByteArray("BM");
    QTest::newRow("svg") << QStringLiteral("svg") << QByteArray("<?xml");
    QTest::newRow("pdf") << QStringLiteral("pdf") << QByteArray("%PDF");
}

void TestExportCommand::standardOutput()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, magic);
    const QStringList map = {QStringLiteral("--hex-columns"), QStringLiteral("5"), QStringLiteral("--paint"),
                             QStringLiteral("2,2=red")};
    // The error stream is kept apart from the output and must stay empty, so that a pipe gets the
    // picture's bytes and nothing else.
    const RunResult piped = run(map + QStringList{QStringLiteral("--format"), format, QStringLiteral("-")},
                                m_dir.path());
    QCOMPARE(piped.err, QByteArray());
    QCOMPARE(piped.exitCode, 0);
    // Besides the kind of file, this proves that the output is not empty, which the comparisons
    // with contents() below rely on.
    QVERIFY(piped.out.startsWith(magic));
    // The same as the file of that kind.
    const QString file = m_dir.filePath(QStringLiteral("piped.") + format);
    // The same map without --format: the suffix of the file name picks the kind.
    QCOMPARE(run(map + QStringList{file}, m_dir.path()).exitCode, 0);
    // How strict the comparison is depends on the format. Bitmaps are compared as pixels, because
    // a pipe gets its BMP rows top-down and a seekable file gets them bottom-up, so the bytes
    // differ for the same picture. SVG must agree byte for byte. PDF is compared by length alone,
    // which lets through bytes that change from run to run without changing the size, such as a
    // creation time.
    if (format == QLatin1String("png") || format == QLatin1String("bmp"))
        QCOMPARE(HexMap::DecodePicture(piped.out), HexMap::DecodePicture(contents(file)));
    else if (format == QLatin1String("svg"))
        QCOMPARE(piped.out, contents(file));
    else
        QCOMPARE(piped.out.size(), contents(file).size());
}

void TestExportCommand::fullStandardOutputFails_data()
{
    QTest::addColumn<QString>("format");
    for (const char *format : {"png", "bmp", "svg", "pdf", "hexmap"})
        QTest::newRow(format) << QString::fromLatin1(format);
}

// Standard output that takes no bytes (/dev/full) fails every format.
void TestExportCommand::fullStandardOutputFails()
{
    QFETCH(QString, format);
    // A shell is needed for the redirection. With -c, the first argument after the script becomes
    // $0 and the next $1, here the program and the format, so neither has to be quoted into the
    // script text. The exec replaces the shell with the program, whose exit status is then the one
    // seen.
    const RunResult result = HexMapTest::runProgram(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("exec \"$0\" --format \"$1\" - > /dev/full"),
         QStringLiteral(HEXMAP_RENDER_PATH), format},
        m_dir.path());
    // Status 1, not 2: the arguments are fine and the writing is what fails. Data held in a buffer
    // must therefore be flushed and checked before the program exits.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(!result.err.isEmpty(), result.err.constData());
}

void TestExportCommand::documentFromOptionsAndBack()
{
    // A map made on the command line, written as a document, read back and
    // exported gives the pixels of exporting it straight away.
    const QStringList map = {QStringLiteral("--hex-columns"), QStringLiteral("7"),
                             QStringLiteral("--hex-rows"), QStringLiteral("4"),
                             QStringLiteral("--hex-radius"), QStringLiteral("20"),
                             QStringLiteral("--back-color"), QStringLiteral("#203040"),
                             QStringLiteral("--paint"), QStringLiteral("3,2=orange")};
    const QString document = m_dir.filePath(QStringLiteral("made.hexmap"));
    const QString direct = m_dir.filePath(QStringLiteral("direct.png"));
    const QString viaDocument = m_dir.filePath(QStringLiteral("via.png"));
    RunResult result = run(map + QStringList{document}, m_dir.path());
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(run(map + QStringList{direct}, m_dir.path()).exitCode, 0);
    // The document is the only source of the map here, because --document together with options
    // that make a map is refused, as a row of badOptions checks.
    result = run({QStringLiteral("--document"), document, viaDocument}, m_dir.path());
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    const QImage expected(direct);
    // Two null images compare equal, so without this check two unreadable files would pass.
    QVERIFY(!expected.isNull());
    QCOMPARE(QImage(viaDocument), expected);
}

void TestExportCommand::hugeLabelFontsInBoundedMemory_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    // Ends in --font on purpose: each row that uses the list has to append the font as the very
    // next item.
    const QStringList labels = {QStringLiteral("-q"), QStringLiteral("--hex-show-labels"),
                                QStringLiteral("true"), QStringLiteral("--font")};
    QTest::newRow("5000 pt, classic") << labels + QStringList{QStringLiteral("DejaVu Sans,5000")}
                                      << QStringLiteral("classic.png");
    QTest::newRow("5000 pt, smooth")
        << labels + QStringList{QStringLiteral("DejaVu Sans,5000"), QStringLiteral("--look"),
                                QStringLiteral("smooth")}
        << QStringLiteral("smooth.png");
    QTest::newRow("1000 pt, bitmap") << labels + QStringList{QStringLiteral("DejaVu Sans,1000")}
                                     << QStringLiteral("thousand.bmp");
    QTest::newRow("5000 pt, svg") << labels + QStringList{QStringLiteral("DejaVu Sans,5000")}
                                  << QStringLiteral("labels.svg");
    // The font held in a document's style.
    QTest::newRow("5000 pt, from a document")
        << QStringList{QStringLiteral("-q"), QStringLiteral("--document"), QStringLiteral("huge.hexmap")}
        << QStringLiteral("document.png");
}

// A label font of thousands of points asks for label pictures of gigabytes;
// what shows of them on the map is what may cost memory and time.
void TestExportCommand::hugeLabelFontsInBoundedMemory()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
#ifdef HEXMAP_TEST_ASAN
    QSKIP("AddressSanitizer's shadow memory does not fit an address space limit");
#endif
    // Made by whichever row runs first and reused by the others, so a single row can also be run
    // on its own. This run is outside the memory limit; only the export below is held to it.
    const QString document = m_dir.filePath(QStringLiteral("huge.hexmap"));
    if (!QFile::exists(document))
        QCOMPARE(run({QStringLiteral("-q"), QStringLiteral("--hex-show-labels"), QStringLiteral("true"),
                      QStringLiteral("--font"), QStringLiteral("DejaVu Sans,5000"), document},
                     m_dir.path())
                     .exitCode,
                 0);
    // The limit is in units of 1024 bytes, so 4000000 is about 4.1 GB of address space. It is set
    // in the shell and survives the exec. "$@" is quoted to keep a font such as DejaVu Sans,5000
    // one argument despite its space.
    QStringList shell = {QStringLiteral("-c"),
                         QStringLiteral("ulimit -v 4000000; exec \"$0\" \"$@\""),
                         QStringLiteral(HEXMAP_RENDER_PATH)};
    shell += arguments;
    shell += m_dir.filePath(output);
    const RunResult result = HexMapTest::runProgram(QStringLiteral("/bin/sh"), shell, m_dir.path());
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    // An SVG has no pixels to decode, so it is enough that a hex's label is there as a text
    // element.
    if (output.endsWith(QLatin1String(".svg"))) {
        QVERIFY(contents(m_dir.filePath(output)).contains(">0808</text>"));
        return;
    }
    // The default map, drawn whole.
    const QImage image = HexMap::DecodePicture(contents(m_dir.filePath(output)));
    // The rows of 1000 and 5000 points expect the same size: the label font must not change the
    // size of the picture.
    QCOMPARE(image.size(), QSize(375, 442));
}

void TestExportCommand::customPages()
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    // 10 x 10 hexes of 19 mm are 169.9 x 199.5 mm; a 100 x 150 mm page less
    // 5 mm margins prints 90 x 140 upright (2 x 2 pages) or 140 x 90 turned
    // (2 x 3).
    const QString file = m_dir.filePath(QStringLiteral("custom.pdf"));
    // The landscape orientation is what the page count tests. Turned pages print 140 x 90 mm:
    // 169.9 mm needs two across, and 199.5 mm needs three down, since two reach only 180. That
    // makes 6 pages, where upright ones would make 4.
    const RunResult result = run({QStringLiteral("--hex-columns"), QStringLiteral("10"),
                                  QStringLiteral("--hex-rows"), QStringLiteral("10"),
                                  QStringLiteral("--hex-size"), QStringLiteral("19mm"),
                                  QStringLiteral("--page"), QStringLiteral("100x150mm"),
                                  QStringLiteral("--orientation"), QStringLiteral("landscape"),
                                  QStringLiteral("--margin"), QStringLiteral("5mm"), file},
                                 m_dir.path());
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QProcess info;
    info.start(pdfinfo, {file});
    // False if pdfinfo did not start or took more than 20 seconds.
    QVERIFY(info.waitForFinished(20000));
    const QByteArray out = info.readAllStandardOutput();
    QVERIFY2(out.contains("Pages:           6"), out.constData());
    // 150 x 100 mm in whole points.
    QVERIFY2(out.contains("Page size:       425 x 283 pts"), out.constData());
}

void TestExportCommand::sheetPartsRoundTheMap()
{
    // A map made from options has no sheet title: its name stands for it.
    const QString file = m_dir.filePath(QStringLiteral("sheet.svg"));
    const QStringList map = {QStringLiteral("--hex-columns"), QStringLiteral("6"), QStringLiteral("--hex-rows"),
                             QStringLiteral("4"), QStringLiteral("--hex-size"), QStringLiteral("19mm")};
    const RunResult plain = run(map + QStringList{file}, m_dir.path());
    QCOMPARE(plain.exitCode, 0);
    QFile plainFile(file);
    QVERIFY(plainFile.open(QIODevice::ReadOnly));
    // Read now, because the second run writes over the same file.
    const QByteArray plainSvg = plainFile.readAll();
    plainFile.close();
    const RunResult result = run(map + QStringList{QStringLiteral("--title-at"), QStringLiteral("top-left"),
                                                   QStringLiteral("--compass-at"), QStringLiteral("top-right"), file},
                                 m_dir.path());
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QFile svg(file);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    // The name is the drawing's title in both; the sheet also prints it.
    QCOMPARE(text.count("Hex map, 6 x 4"), plainSvg.count("Hex map, 6 x 4") + 1);
    const QRegularExpression height(QStringLiteral("height=\"([\\d.]+)mm\""));
    const double plainHeight = height.match(QString::fromUtf8(plainSvg)).captured(1).toDouble();
    const double sheetHeight = height.match(QString::fromUtf8(text)).captured(1).toDouble();
    // A band of the compass's 20 mm and two gaps of 5 mm above the map, and
    // an edge of 5 mm below it.
    QVERIFY2(std::abs(sheetHeight - plainHeight - 35) < 0.01,
             qPrintable(QStringLiteral("%1 %2").arg(plainHeight).arg(sheetHeight)));
}

// The expected text is joined from adjacent literals, so HEXMAP_VERSION must be defined as a
// quoted string. The comparison is exact: one line on standard output and nothing else.
void TestExportCommand::version()
{
    const RunResult result = run({QStringLiteral("--version")}, m_dir.path());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.out, QByteArray("hexmap-render " HEXMAP_VERSION "\n"));
}

// Runs the tests under a QCoreApplication, so this process needs no display; QImage works without
// one. The moc file is included because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestExportCommand)
#include "tst_exportcommand.moc"
