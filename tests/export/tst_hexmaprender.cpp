// SPDX-License-Identifier: MIT
// hexmap-render run as a separate program: what it writes must be what the
// control renders in-process with the same settings, and bad input must give
// one line on stderr and exit status 2 (a usage error) or 1 (the work
// failed).

#include <QtTest>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "canvas/bitmapfile.h"
#include "hexmap/documentformat.h"
#include "hexmap/symbolset.h"
#include "hexmap/thexmap.h"

#include "programrun.h"

using namespace HexMap;

namespace {

using RunResult = HexMapTest::ProgramRun;

// Relative names among the arguments resolve against workingDirectory, so a test can pass a bare
// file name and look for it in its own folder afterwards. HEXMAP_RENDER_PATH has to be a string
// literal, since QStringLiteral takes nothing else.
RunResult Run(const QStringList &arguments, const QString &workingDirectory)
{
    return HexMapTest::runProgram(QStringLiteral(HEXMAP_RENDER_PATH), arguments, workingDirectory);
}

// One hex fill: column, row, colour.
using Fill = std::tuple<int, int, TColor>;

} // namespace

// Lets a QVariant hold a Fill, and with it the QList<Fill> column of the data table. The macro has
// to stand outside any namespace, and it takes the alias because the commas in the tuple's own
// type would split the macro's argument.
Q_DECLARE_METATYPE(Fill)

class TestHexMapRender : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot before the others, and a failure in it keeps the tests from running
    // on a missing folder or picture.
    void initTestCase();
    // Qt Test pairs a test with its table by name: rendersLikeTheControl runs once for each row
    // added by rendersLikeTheControl_data. Renaming one without the other breaks the pair.
    void rendersLikeTheControl_data();
    void rendersLikeTheControl();
    void badInput_data();
    void badInput();
    void help();
    void listSymbols();
    void speaksTheUsersLanguage_data();
    void speaksTheUsersLanguage();
    void documentMovedWithItsPicture();
    void outputCutShortKeepsTheOldFile_data();
    void outputCutShortKeepsTheOldFile();

private:
    // Working folder shared by the tests that start the program through Run or with their own
    // QProcess on this folder. Files stay in it from one test to the next and go when the object
    // is destroyed, so a test that checks for a file's absence must remove it first.
    QTemporaryDir m_dir;
    // Full path of land.png, set in initTestCase. The in-process control needs the full path
    // because its working folder is not m_dir.
    QString m_picture;
};

void TestHexMapRender::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A 300 x 200 PNG background: 6 columns (300 / 45) and 3 rows (200 / 52).
    QImage picture(300, 200, QImage::Format_RGB32);
    // Red follows x (wrapping at 256, so x = 260 gives 4) and green follows y. Neighbouring pixels
    // differ, so a picture that is shifted, flipped or scaled does not compare equal.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y, 128));
    m_picture = m_dir.filePath(QStringLiteral("land.png"));
    QVERIFY(picture.save(m_picture, "png"));
}

// Each row states one map twice: as command-line arguments for the program, and as properties and
// fills for the control. The two must be kept in step by hand when a row changes.
void TestHexMapRender::rendersLikeTheControl_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Applied to the in-process control in key order, which puts
    // MapImageName before NoMapImage and UseSavedMap last, as the tool does.
    QTest::addColumn<QVariantMap>("properties");
    QTest::addColumn<QList<Fill>>("fills");
    // A bare file name in m_dir, given to the program as its last argument. Rows need different
    // names if their files are to stay apart.
    QTest::addColumn<QString>("output");

    QTest::newRow("defaults, png") << QStringList{} << QVariantMap{} << QList<Fill>{}
                                   << QStringLiteral("default.png");
    // Same map as the row before; just the extension differs, and it must switch the file's first
    // bytes from PNG's to BM.
    QTest::newRow("defaults, bmp") << QStringList{} << QVariantMap{} << QList<Fill>{}
                                   << QStringLiteral("default.bmp");
    QTest::newRow("upper-case extension") << QStringList{} << QVariantMap{} << QList<Fill>{}
                                          << QStringLiteral("DEFAULT.PNG");
    // Mixes three spellings of a colour: a cl name, #rrggbb and a plain name. The hex form has red
    // first, so #102030 must equal RGBColor(0x10, 0x20, 0x30).
    QTest::newRow("grid, radius and colours")
        << QStringList{QStringLiteral("--hex-columns"), QStringLiteral("5"),
                       QStringLiteral("--hex-rows"), QStringLiteral("4"),
                       QStringLiteral("--hex-radius"), QStringLiteral("19"),
                       QStringLiteral("--hex-color"), QStringLiteral("clYellow"),
                       QStringLiteral("--back-color"), QStringLiteral("#102030"),
                       QStringLiteral("--line-color"), QStringLiteral("navy"),
                       QStringLiteral("--hex-3d"), QStringLiteral("false")}
        << QVariantMap{{QStringLiteral("HexColumns"), 5},
                       {QStringLiteral("HexRows"), 4},
                       {QStringLiteral("HexRadius"), 19},
                       {QStringLiteral("HexColor"), clYellow},
                       {QStringLiteral("BackColor"), RGBColor(0x10, 0x20, 0x30)},
                       {QStringLiteral("LineColor"), clNavy},
                       {QStringLiteral("Hex3d"), false}}
        << QList<Fill>{} << QStringLiteral("grid.png");
    // The switches are given as on and off here, as yes and true or false in other rows; all of
    // these spellings must be accepted.
    QTest::newRow("labels without grid")
        << QStringList{QStringLiteral("--hex-show-labels"), QStringLiteral("on"),
                       QStringLiteral("--map-grid-on"), QStringLiteral("off"),
                       QStringLiteral("--font-color"), QStringLiteral("white")}
        << QVariantMap{{QStringLiteral("HexShowLabels"), true},
                       {QStringLiteral("MapGridOn"), false},
                       {QStringLiteral("FontColor"), clWhite}}
        << QList<Fill>{} << QStringLiteral("labels.png");
    // The picture's name is relative to the tool's working folder.
    QTest::newRow("png picture, labels in a chosen font")
        << QStringList{QStringLiteral("--picture"), QStringLiteral("land.png"),
                       QStringLiteral("--hex-show-labels"), QStringLiteral("yes"),
                       QStringLiteral("--font"), QStringLiteral("DejaVu Sans,7"),
                       QStringLiteral("--line-color"), QStringLiteral("#ffffff")}
        << QVariantMap{{QStringLiteral("MapImageName"), m_picture},
                       {QStringLiteral("NoMapImage"), false},
                       {QStringLiteral("HexShowLabels"), true},
                       {QStringLiteral("font"), QFont(QStringLiteral("DejaVu Sans"), 7)},
                       {QStringLiteral("LineColor"), clWhite}}
        << QList<Fill>{} << QStringLiteral("picture.png");
    // --paint may be repeated, and each use adds one hex. Columns and rows count from 1: on the
    // default 8 x 8 grid 8,8 is the last hex, while 9,1 is refused in badInput.
    QTest::newRow("painted hexes")
        << QStringList{QStringLiteral("--paint"), QStringLiteral("2,3=red"),
                       QStringLiteral("--paint"), QStringLiteral("8,8=#00ff00"),
                       QStringLiteral("--paint"), QStringLiteral("8,1=blue")}
        << QVariantMap{}
        << QList<Fill>{{2, 3, clRed}, {8, 8, clLime}, {8, 1, clBlue}}
        << QStringLiteral("painted.bmp");
    // The fill is listed for the control too, which gets it after UseSavedMap has been set. Both
    // sides therefore meet the paint with the map already frozen, and the comparison covers what
    // each then does with it.
    QTest::newRow("frozen map takes no paint")
        << QStringList{QStringLiteral("--use-saved-map"), QStringLiteral("true"),
                       QStringLiteral("--paint"), QStringLiteral("1,1=red")}
        << QVariantMap{{QStringLiteral("UseSavedMap"), true}}
        << QList<Fill>{{1, 1, clRed}} << QStringLiteral("frozen.png");
}

void TestHexMapRender::rendersLikeTheControl()
{
    QFETCH(QStringList, arguments);
    QFETCH(QVariantMap, properties);
    QFETCH(QList<Fill>, fills);
    QFETCH(QString, output);

    const QString path = m_dir.filePath(output);
    // The output name goes last, after the options and their values.
    const RunResult run = Run(arguments + QStringList{path}, m_dir.path());
    // Checked before the exit status so that a failing run shows its error message in the test
    // log, not just a number.
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);

    THexMap map;
    // setProperty returns false for a name the class does not declare, so a misspelt key in the
    // table fails here instead of silently leaving the control at its default.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        QVERIFY(map.setProperty(it.key().toLatin1().constData(), it.value()));
    // Painting comes after every property is set, since the fills belong to the finished grid and
    // a frozen map must already be frozen.
    for (const auto &[column, row, color] : fills)
        map.PaintHex(color, bsSolid, {column, row});

    // Read back by content; the extension chose the file's kind.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // The signature is picked with the case ignored, for names such as DEFAULT.PNG. In the PNG
    // literal the escape ends at P, which is no hex digit, so the first byte is 0x89.
    const QByteArray magic = output.endsWith(QLatin1String("bmp"), Qt::CaseInsensitive)
        ? QByteArray("BM")
        : QByteArray("\x89PNG");
    QVERIFY(data.startsWith(magic));
    // Both images are brought to RGB32, because QImage counts images of different formats as
    // unequal even when they look the same.
    const QImage written = DecodePicture(data).convertToFormat(QImage::Format_RGB32);
    // Compared first so that a wrong grid size is reported as two sizes rather than as two unequal
    // images.
    QCOMPARE(written.size(), map.MapImage().size());
    QCOMPARE(written, map.MapImage().convertToFormat(QImage::Format_RGB32));
}

// Each row gives the arguments, the message without its program prefix and newline, and the exit
// status. A complaint about the arguments themselves is 2; a well-formed request that cannot be
// carried out is 1.
void TestHexMapRender::badInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("status");

    // Relative, so it lands in m_dir, where badInput looks for it after the run.
    const QString out = QStringLiteral("out.png");
    const int usage = 2;
    const int failed = 1;
    // Messages that start with a capital and end with a full stop, like this one and the missing
    // value below, are QCommandLineParser's own. The rest are worded by the program or by what it
    // calls.
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--colour"), QStringLiteral("red"), out}
                                    << QStringLiteral("Unknown option 'colour'.") << usage;
    QTest::newRow("bad colour name")
        << QStringList{QStringLiteral("--hex-color"), QStringLiteral("reddish"), out}
        << QStringLiteral("invalid colour 'reddish' for --hex-color (use a name or #rrggbb)") << usage;
    // The three-digit form is refused although QColor would accept it, so the program cannot leave
    // the parsing of colours to QColor alone.
    QTest::newRow("short hex colour")
        << QStringList{QStringLiteral("--back-color"), QStringLiteral("#fff"), out}
        << QStringLiteral("invalid colour '#fff' for --back-color (use a name or #rrggbb)") << usage;
    // The length is right but g is not a hex digit, so counting characters is not enough.
    QTest::newRow("bad paint colour")
        << QStringList{QStringLiteral("--paint"), QStringLiteral("1,1=#12345g"), out}
        << QStringLiteral("invalid colour '#12345g' for --paint (use a name or #rrggbb)") << usage;
    QTest::newRow("paint without a colour")
        << QStringList{QStringLiteral("--paint"), QStringLiteral("1,1"), out}
        << QStringLiteral("invalid value '1,1' for --paint (use C,R=COLOR)") << usage;
    QTest::newRow("bad number")
        << QStringList{QStringLiteral("--hex-columns"), QStringLiteral("eight"), out}
        << QStringLiteral("invalid number 'eight' for --hex-columns") << usage;
    QTest::newRow("bad switch")
        << QStringList{QStringLiteral("--hex-3d"), QStringLiteral("maybe"), out}
        << QStringLiteral("invalid value 'maybe' for --hex-3d (use true or false)") << usage;
    // No output name follows here, because the parser would take it as the option's value and no
    // value would be missing.
    QTest::newRow("missing value")
        << QStringList{QStringLiteral("--hex-color")}
        << QStringLiteral("Missing value after '--hex-color'.") << usage;
    QTest::newRow("missing picture")
        << QStringList{QStringLiteral("--picture"), QStringLiteral("nowhere.bmp"), out}
        << QStringLiteral("Cannot open file nowhere.bmp") << failed;
    // badInput writes notes.txt before each run, so the file exists and opens; it is the decoding
    // that fails, with another message than the row before.
    QTest::newRow("picture that is not one")
        << QStringList{QStringLiteral("--picture"), QStringLiteral("notes.txt"), out}
        << QStringLiteral("Bitmap image is not valid") << failed;
    // The message repeats the path as the user typed it and ends with the system's own reason.
    QTest::newRow("unwritable output")
        << QStringList{QStringLiteral("no-such-folder/out.png")}
        << QStringLiteral("Cannot create file no-such-folder/out.png: No such file or directory") << failed;
    // The kind is settled from the name before anything is drawn, which makes this a usage error
    // and not failed work.
    QTest::newRow("unsupported output kind")
        << QStringList{QStringLiteral("out.jpg")}
        << QStringLiteral("cannot write 'out.jpg': the output must end in .png, .bmp, .svg, .pdf or "
                          ".hexmap (or give --format)") << usage;
    QTest::newRow("no output") << QStringList{}
                               << QStringLiteral("no output file given (see --help)") << usage;
    // Zero is a valid number, so it passes the option check; the trouble shows when the map turns
    // out to be 0 x 0 pixels, hence status 1.
    QTest::newRow("empty map")
        << QStringList{QStringLiteral("--hex-radius"), QStringLiteral("0"), out}
        << QStringLiteral("the map is empty (0 x 0 pixels); nothing to write") << failed;
    // The default grid has 8 columns, so column 9 is the first one outside. The hex is reported
    // instead of being skipped.
    QTest::newRow("paint off the grid")
        << QStringList{QStringLiteral("--paint"), QStringLiteral("9,1=blue"), out}
        << QStringLiteral("--paint 9,1 is off the 8 x 8 grid") << usage;
    // With the default radius a map is 45 pixels a column plus 15 wide: 1000000 x 45 + 15 =
    // 45000015. Its 8 rows give 8 x 52 + 26 = 442 pixels. The width limit in the message is 2 to
    // the power 23.
    QTest::newRow("map too large")
        << QStringList{QStringLiteral("--hex-columns"), QStringLiteral("1000000"), out}
        << QStringLiteral("the picture would be 45000015 x 442 pixels; rows wider than 8388608 "
                          "pixels cannot be exported") << failed;
}

void TestHexMapRender::badInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFETCH(int, status);

    // A plain text file for the row that passes it as a picture. It is rewritten for each row, so
    // no row depends on another having run.
    QFile notes(m_dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("hexes\n");
    notes.close();

    const QString output = m_dir.filePath(QStringLiteral("out.png"));
    // Clears any out.png left behind, so that the check at the end speaks of this run alone.
    QFile::remove(output);
    const RunResult run = Run(arguments, m_dir.path());
    // Compares the whole of stderr, so a second line, a missing prefix or a missing newline fails
    // as well.
    QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("hexmap-render: ") + message + QLatin1Char('\n'));
    QCOMPARE(run.exitCode, status);
    QCOMPARE(run.out, QByteArray());
    // An error must not leave an output file behind, not even an empty one.
    QVERIFY(!QFile::exists(output));
}

// The help goes to stdout with status 0 and nothing on stderr. In the list of options "--font "
// carries a trailing space on purpose: without it the text "--font-color" would satisfy the
// search.
void TestHexMapRender::help()
{
    const RunResult run = Run({QStringLiteral("--help")}, m_dir.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    // The usage line names the program, not the path it was started by.
    QVERIFY2(run.out.startsWith("Usage: hexmap-render [options] output"), run.out.left(80).constData());
    // One option for each of the twelve settings, and the rest.
    for (const char *option : {"--use-saved-map", "--map-grid-on", "--map-image-name",
                               "--no-map-image", "--hex-columns", "--hex-rows", "--hex-radius",
                               "--hex-show-labels", "--hex-3d", "--hex-color", "--back-color",
                               "--line-color", "--font-color", "--font ", "--picture", "--paint"})
        QVERIFY2(run.out.contains(option), option);
}

void TestHexMapRender::listSymbols()
{
    const RunResult run = Run({QStringLiteral("--list-symbols")}, m_dir.path());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    // One line a built-in symbol: id, category, name.
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The in-process set gives the expected lines, in the order the program must print them, so a
    // new built-in symbol needs no change here.
    const QVector<SymbolInfo> symbols = SymbolSet::builtIn().symbols();
    // Must come before the loop: QCOMPARE leaves the test when the counts differ, which keeps
    // lines[i] within range.
    QCOMPARE(lines.size(), symbols.size());
    for (int i = 0; i < symbols.size(); ++i) {
        // Columns are padded with spaces and parted by at least two, so a name may contain single
        // spaces. Three spaces split into a separator and one leftover space, which trimmed()
        // removes below.
        const QStringList columns = lines[i].split(QStringLiteral("  "), Qt::SkipEmptyParts);
        QCOMPARE(columns.size(), 3);
        QCOMPARE(columns[0].trimmed(), symbols[i].id);
        QCOMPARE(columns[1].trimmed(), symbols[i].category);
        QCOMPARE(columns[2].trimmed(), symbols[i].name);
    }
    // A fixed id, so the test does not pass when both lists are empty.
    QVERIFY(run.out.contains("hexmap:unit-infantry"));
}

void TestHexMapRender::documentMovedWithItsPicture()
{
    // A map written beside its scan in folder A, then A moved to B.
    QTemporaryDir root;
    QDir top(root.path());
    QVERIFY(top.mkdir(QStringLiteral("A")));
    QImage scan(300, 200, QImage::Format_RGB32);
    scan.fill(QColor(255, 165, 0));
    QVERIFY(scan.save(top.filePath(QStringLiteral("A/scan.png"))));
    // Run inside A with a bare picture name, so that the document and its scan lie side by side.
    const RunResult write = Run({QStringLiteral("--picture"), QStringLiteral("scan.png"),
                                 QStringLiteral("map.hexmap")},
                                top.filePath(QStringLiteral("A")));
    QCOMPARE(write.exitCode, 0);
    // Named from the document's folder.
    QCOMPARE(readMapFile(top.filePath(QStringLiteral("A/map.hexmap"))).map.picture().fileName,
             QStringLiteral("scan.png"));
    // After the rename nothing exists under the old path, so a document holding the full path of
    // its scan could no longer find it.
    QVERIFY(top.rename(QStringLiteral("A"), QStringLiteral("B")));

    // Started from the folder above B, where there is no scan.png. The picture can be found only
    // by starting from the document's folder, not from the working folder.
    const RunResult render = Run({QStringLiteral("--document"), QStringLiteral("B/map.hexmap"),
                                  QStringLiteral("out.png")},
                                 top.path());
    QVERIFY2(render.exitCode == 0, render.err.constData());
    const QImage out(top.filePath(QStringLiteral("out.png")));
    // The map takes its size from the picture, so 300 x 200 shows that the scan was loaded.
    QCOMPARE(out.size(), scan.size());
    // Between the hexes the scan shows.
    QCOMPARE(out.pixelColor(1, 1), QColor(255, 165, 0));
}

// The macro needs just the class declaration above, so slots whose bodies follow further down are
// run as well.
QTEST_MAIN(TestHexMapRender)
void TestHexMapRender::outputCutShortKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("output");
    // The default map is 8 x 45 + 15 = 375 by 442 pixels. A bitmap row is 375 x 3 = 1125 bytes,
    // padded to 1128, and 1128 x 442 plus 54 bytes of headers makes 498630. A limit of 200 blocks
    // is 102400 bytes, about a fifth of that; 968 blocks fall 3014 bytes short.
    QTest::addColumn<int>("limitBlocks"); // of 512 bytes, as ulimit -f counts them
    // True makes the shell ignore SIGXFSZ before it starts the program; false leaves that to the
    // program.
    QTest::addColumn<bool>("shellIgnoresSignal");

    // The default map is 498 630 bytes as a bitmap and about 12 KiB as PNG.
    QTest::newRow("bitmap, stopped part way") << QStringLiteral("cut.bmp") << 200 << true;
    // 495 616 bytes: only the flush of the last buffer fails.
    QTest::newRow("bitmap, last buffer") << QStringLiteral("cut.bmp") << 968 << true;
    // 4 blocks are 2048 bytes, well under the size of the PNG.
    QTest::newRow("png") << QStringLiteral("cut.png") << 4 << true;
    // About 14 KiB of SVG.
    QTest::newRow("svg") << QStringLiteral("cut.svg") << 8 << true;
    // The program itself ignores SIGXFSZ, which would otherwise end it.
    QTest::newRow("bitmap, signal not ignored by the shell") << QStringLiteral("cut.bmp") << 200 << false;
    QTest::newRow("png, signal not ignored by the shell") << QStringLiteral("cut.png") << 4 << false;
}

// Under a file size limit (with SIGXFSZ ignored, writes past it fail as on a
// full disk) the output is cut short: the program must say so, in the
// system's words, and keep the file that was there.
void TestHexMapRender::outputCutShortKeepsTheOldFile()
{
    QFETCH(QString, output);
    QFETCH(int, limitBlocks);
    QFETCH(bool, shellIgnoresSignal);
    // A folder of its own, because the last check wants its exact contents.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(output);
    const QByteArray earlier = "the earlier file";
    {
        // The inner block closes the file, which flushes the old contents to disk before the
        // program starts.
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(earlier), earlier.size());
    }

    QProcess process;
    process.setWorkingDirectory(dir.path());
    // The limit and an ignored signal both survive exec, and exec puts the program in the shell's
    // place, so the exit status read below is the program's. The two arguments after the script
    // become $0 and $1; quoting them keeps paths with spaces whole.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("%1ulimit -f %2; exec \"$0\" \"$1\"")
                       .arg(shellIgnoresSignal ? QStringLiteral("trap '' XFSZ; ") : QString())
                       .arg(limitBlocks),
                   QStringLiteral(HEXMAP_RENDER_PATH), target});
    QVERIFY(process.waitForFinished(30000));
    const QByteArray errors = process.readAllStandardError();
    // A program ended by SIGXFSZ would be reported as CrashExit, so this is what the rows without
    // the trap turn on.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(errors.trimmed(),
             "hexmap-render: Cannot create file " + QFile::encodeName(target) + ": File too large");

    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), earlier);
    // Hidden files are listed too, so a temporary file left beside the target is caught even if
    // its name starts with a dot.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{output});
}

// The expected texts are compared as UTF-8 bytes, so this source file must stay in UTF-8 for the
// umlauts to match.
void TestHexMapRender::speaksTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("error");
    QTest::addColumn<QByteArray>("helpLine");
    QTest::newRow("German") << "de"
                            << QByteArray("hexmap-render: ungültiger Wert 'x' für --dpi "
                                          "(eine Zahl von 1 bis 100000 angeben)")
                            << QByteArray("Diese Hilfe zeigen und beenden.");
    // LANGUAGE is a list in order of preference, parted by colons. Austrian German must get the
    // German texts and not fall through to the English that follows it.
    QTest::newRow("German of Austria") << "de_AT:en"
                                       << QByteArray("hexmap-render: ungültiger Wert 'x' für --dpi "
                                                     "(eine Zahl von 1 bis 100000 angeben)")
                                       << QByteArray("Diese Hilfe zeigen und beenden.");
    QTest::newRow("no catalogue: English") << "fr"
                                           << QByteArray("hexmap-render: invalid value 'x' for --dpi "
                                                         "(use a number from 1 to 100000)")
                                           << QByteArray("Show this help and exit.");
}

void TestHexMapRender::speaksTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, error);
    QFETCH(QByteArray, helpLine);
    // Run takes no environment, so the process is set up here. It inherits the test's own
    // environment and replaces LANGUAGE alone; the result is the pair of stdout and stderr.
    const auto run = [&](const QStringList &arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LANGUAGE"), language);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(HEXMAP_RENDER_PATH), arguments);
        process.waitForFinished(30000);
        return std::make_pair(process.readAllStandardOutput(), process.readAllStandardError());
    };
    // A value that is no number draws a message from the program's own texts, with the option and
    // the value filled into the translated sentence.
    const auto [badOut, badErr] = run({QStringLiteral("--dpi"), QStringLiteral("x"), QStringLiteral("out.png")});
    QCOMPARE(badErr.trimmed(), error);
    // The help text is checked by one line that each catalogue words differently.
    const auto [help, helpErr] = run({QStringLiteral("--help")});
    QVERIFY2(help.contains(helpLine), help.left(400).constData());
    // The program's name on the usage line, whatever Qt calls that line.
    QVERIFY2(help.left(help.indexOf('\n')).contains(" hexmap-render [options] output")
                 || help.left(help.indexOf('\n')).contains(" hexmap-render [Optionen] output"),
             help.left(80).constData());
}

#include "tst_hexmaprender.moc"
