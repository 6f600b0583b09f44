// SPDX-License-Identifier: MIT
// Symbol sets: the built-in set is the forty symbols it should be, each one
// drawn at a small and a large size; a user's folder of SVG and PNG files
// with and without its set file, and the faults it may hold; one-colour
// symbols drawn in another colour.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "hexmap/symbolset.h"
#include "io/symbolpicture.h"

using namespace HexMap;

namespace {

// Checks the symbol set loader and renderer through the public calls alone: a set is built in or
// loaded from a temporary folder, its symbols are looked up by "set:part" id, and rendered images
// are judged pixel by pixel. This list holds the part after the colon. It is compared with both
// the loaded set and the SVG files in the symbols folder, and it gives builtInSymbol one row per
// id, so a symbol added or removed must change here as well.
const QStringList kBuiltInIds = {
    // terrain
    "trees", "pine-forest", "jungle", "hills", "mountains", "volcano", "swamp", "desert", "dunes",
    "grassland", "farmland", "ice", "oasis", "reef",
    // settlements
    "village", "town", "city", "capital", "castle", "tower", "ruins", "port", "temple", "camp",
    // features
    "mine", "cave", "bridge", "ford", "pass", "lighthouse", "battle", "treasure", "lair",
    // marks
    "unit-infantry", "unit-cavalry", "unit-armour", "unit-artillery", "flag", "star", "compass-rose"};

// The pixels that show (any alpha) and the box around them.
struct Coverage
{
    int shown = 0;
    // A subset of shown: pixels with alpha 255, so antialiased edges count in shown but not here.
    int opaque = 0;
    // Stays null when the image is wholly clear.
    QRect box;
};

// Visits each pixel once and skips the clear ones, so stray colour values under alpha 0 have no
// effect on the counts or the box.
Coverage CoverageOf(const QImage &image)
{
    Coverage coverage;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha == 0)
                continue;
            ++coverage.shown;
            coverage.opaque += alpha == 255;
            // Uniting with a null rectangle gives the other one, so the first shown pixel starts
            // the box. Pixels (3, 4) and (5, 4) alone give a box at (3, 4), 3 wide and 1 high.
            coverage.box |= QRect(x, y, 1, 1);
        }
    return coverage;
}

// Finds the title that is a direct child of the svg root; the result is empty when there is none
// or the XML breaks off before it.
QString TitleOf(const QByteArray &svg)
{
    QXmlStreamReader reader(svg);
    while (reader.readNextStartElement()) {
        // Going on without skipping leaves the reader inside the root, so the next call yields its
        // first child.
        if (reader.name() == QLatin1String("svg"))
            continue;
        if (reader.name() == QLatin1String("title"))
            return reader.readElementText();
        // Passes over the whole subtree. Otherwise the reader would step into a group, could take
        // a title nested there, and would stop at the group's end.
        reader.skipCurrentElement();
    }
    return QString();
}

// The Qt Test macros return from this function only: a failed write marks the test as failed, but
// the calling test goes on. The file is closed on return, so its bytes are on disk before a set is
// loaded.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

const QByteArray kBlackSquare =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
    "<rect x=\"2\" y=\"2\" width=\"6\" height=\"6\" fill=\"#000\"/></svg>";
// Fills its view box with two colours, so the loader must not take it for a one-colour symbol by
// its looks.
const QByteArray kTwoColours =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
    "<rect x=\"0\" y=\"0\" width=\"5\" height=\"10\" fill=\"#c00\"/>"
    "<rect x=\"5\" y=\"0\" width=\"5\" height=\"10\" fill=\"#00c\"/></svg>";

// A PNG twice as wide as it is high, red on its left half, blue on its right.
void WriteWidePng(const QString &path)
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    // The temporary painter ends with this statement, so the image is finished before it is saved.
    QPainter(&image).fillRect(0, 0, 20, 20, Qt::red);
    QVERIFY(image.save(path, "PNG"));
}

} // namespace

// Qt Test runs the private slots in order and calls a slot once per row of its _data partner. Each
// test builds or loads its own set, so none depends on another having run.
class TestSymbolSet : public QObject
{
    Q_OBJECT

private slots:
    void builtInSetIsTheList();
    void builtInSymbol_data();
    void builtInSymbol();
    void folderWithoutSetFile();
    void folderWithSetFile();
    void faultsNameTheirFile_data();
    void faultsNameTheirFile();
    void missingFolder();
    void recolouring();
    void renderFailures();
};

void TestSymbolSet::builtInSetIsTheList()
{
    const SymbolSet set = SymbolSet::builtIn();
    QCOMPARE(set.name(), QStringLiteral("hexmap"));
    QCOMPARE(set.licence(), QStringLiteral("MIT"));
    QVERIFY(!set.attribution().isEmpty());

    QStringList ids;
    for (const SymbolInfo &symbol : set.symbols())
        ids.append(symbol.id);
    QStringList expected;
    for (const QString &part : kBuiltInIds)
        expected.append(QStringLiteral("hexmap:") + part);
    // Both lists are sorted because the order of symbols within the set is not part of the check.
    ids.sort();
    expected.sort();
    QCOMPARE(ids, expected);
    // Equality with the expected list would let a duplicate through if the list above held the
    // same one twice; the set drops duplicates, so the sizes would then differ.
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());

    // Every picture in the repository is compiled in, and nothing else.
    QStringList files = QDir(QStringLiteral(HEXMAP_SYMBOLS_FOLDER)).entryList({QStringLiteral("*.svg")}, QDir::Files);
    // Dropping the four characters of ".svg" turns "trees.svg" into "hexmap:trees", the same form
    // as the expected ids.
    for (QString &file : files)
        file = QStringLiteral("hexmap:") + file.chopped(4);
    files.sort();
    QCOMPARE(files, expected);
}

void TestSymbolSet::builtInSymbol_data()
{
    QTest::addColumn<QString>("id");
    for (const QString &part : kBuiltInIds)
        QTest::newRow(qPrintable(part)) << QStringLiteral("hexmap:") + part;
}

void TestSymbolSet::builtInSymbol()
{
    QFETCH(QString, id);
    const SymbolSet set = SymbolSet::builtIn();
    const SymbolInfo symbol = set.symbol(id);
    QCOMPARE(symbol.id, id);
    QVERIFY(!symbol.name.isEmpty());
    QVERIFY2(QStringList({"terrain", "settlement", "feature", "mark"}).contains(symbol.category),
             qPrintable(symbol.category));
    QVERIFY(symbol.fileName.startsWith(QLatin1String(":/hexmap/symbols/hexmap/")));
    // The name shown to the user and the title inside the SVG must agree, so renaming a symbol
    // means changing both.
    QCOMPARE(TitleOf(set.data(id)), symbol.name);

    for (const int side : {16, 256}) {
        QString error;
        // An invalid colour asks for the symbol in its own colours.
        const QImage image = set.render(id, QSize(side, side), QColor(), &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        QCOMPARE(image.size(), QSize(side, side));
        // The limits scale with the area: at side 16 more than 12 of 256 pixels must show, at side
        // 256 more than 3276 of 65536, and at least one must stay clear.
        const Coverage coverage = CoverageOf(image);
        // Drawn, not filling its square, and centred within a tenth.
        QVERIFY2(coverage.shown > side * side / 20, qPrintable(QString::number(coverage.shown)));
        QVERIFY(coverage.shown < side * side);
        if (side == 256) {
            QVERIFY(coverage.opaque > side * side / 50);
            // The box goes through QRectF because the centre of a QRect is rounded to whole
            // pixels. A box over the full 256 pixels has its centre at exactly 128, and up to 25.6
            // pixels off that is accepted.
            const QPointF off = QRectF(coverage.box).center() - QPointF(side / 2.0, side / 2.0);
            QVERIFY2(std::abs(off.x()) < side / 10.0 && std::abs(off.y()) < side / 10.0,
                     qPrintable(QStringLiteral("off centre by %1, %2").arg(off.x()).arg(off.y())));
        }
    }
    // Marked one colour exactly when it is drawn in one colour.
    QCOMPARE(looksOneColor(set.render(id, QSize(64, 64))), symbol.oneColor);
}

// With no set file everything is derived from names on disk: the set name from the folder, id and
// display name from each file, and the one-colour flag from the picture itself.
void TestSymbolSet::folderWithoutSetFile()
{
    QTemporaryDir root;
    const QDir dir(root.path());
    QVERIFY(dir.mkdir(QStringLiteral("My Trees")));
    const QString folder = dir.filePath(QStringLiteral("My Trees"));
    WriteFile(folder + QStringLiteral("/Old Oak.svg"), kBlackSquare);
    WriteFile(folder + QStringLiteral("/two_colours.svg"), kTwoColours);
    WriteWidePng(folder + QStringLiteral("/wide.png"));
    WriteFile(folder + QStringLiteral("/notes.txt"), "not a picture");
    // A colon would split the id: it becomes a dash, as a space does.
    WriteFile(folder + QStringLiteral("/north:south.svg"), kBlackSquare);

    const SymbolSetLoad load = loadSymbolSet(folder);
    QVERIFY2(load.ok(), qPrintable(load.errors.join(QLatin1Char('\n'))));
    const SymbolSet &set = load.set;
    QCOMPARE(set.name(), QStringLiteral("my-trees"));
    QCOMPARE(set.title(), QStringLiteral("my-trees"));
    QVERIFY(set.licence().isEmpty());
    // The four pictures count; notes.txt is passed over without an error.
    QCOMPARE(set.count(), 4);
    QVERIFY(set.contains(QStringLiteral("my-trees:north-south")));

    const SymbolInfo oak = set.symbol(QStringLiteral("my-trees:old-oak"));
    QCOMPARE(oak.name, QStringLiteral("Old Oak"));
    QVERIFY(oak.oneColor);
    QCOMPARE(oak.fileName, folder + QStringLiteral("/Old Oak.svg"));
    const SymbolInfo colours = set.symbol(QStringLiteral("my-trees:two-colours"));
    // The id turns the underscore into a dash, while the display name turns it into a space and
    // gets a capital first letter.
    QCOMPARE(colours.name, QStringLiteral("Two colours"));
    QVERIFY(!colours.oneColor);
    QVERIFY(!set.symbol(QStringLiteral("my-trees:wide")).oneColor);

    // A name given wins over the folder's.
    QCOMPARE(loadSymbolSet(folder, QStringLiteral("forest")).set.symbol(QStringLiteral("forest:old-oak")).name,
             QStringLiteral("Old Oak"));

    // The wide PNG is fitted and centred: the band across the middle, red
    // left, blue right, the rows above and below left clear.
    const QImage wide = set.render(QStringLiteral("my-trees:wide"), QSize(32, 32));
    // 40 x 20 scaled by 0.8 gives 32 x 16, which centred covers rows 8 to 23. Rows 2 and 29 lie
    // outside it; columns 4 and 27 lie well away from the colour seam at 16.
    QCOMPARE(qAlpha(wide.pixel(16, 2)), 0);
    QCOMPARE(qAlpha(wide.pixel(16, 29)), 0);
    QCOMPARE(QColor(wide.pixel(4, 16)), QColor(Qt::red));
    QCOMPARE(QColor(wide.pixel(27, 16)), QColor(Qt::blue));
}

void TestSymbolSet::folderWithSetFile()
{
    QTemporaryDir folder;
    WriteFile(folder.filePath(QStringLiteral("oak.svg")), kBlackSquare);
    WriteFile(folder.filePath(QStringLiteral("banner.svg")), kTwoColours);
    WriteFile(folder.filePath(QStringLiteral("plain.png")), QByteArray());
    WriteWidePng(folder.filePath(QStringLiteral("plain.png")));
    // The entries cover a full description, a key whose case differs from its file name, and an
    // empty one. The "license" spelling is accepted here, and the unknown last key must not cause
    // an error.
    WriteFile(folder.filePath(symbolSetFileName()), R"({
        "title": "Forest things",
        "license": "CC-BY-4.0",
        "attribution": "Drawn by A. Painter",
        "symbols": {
            "oak": {"name": "Oak tree", "category": "terrain", "oneColor": false},
            "Banner": {"category": "mark", "oneColor": true},
            "plain": {}
        },
        "somethingLater": 1
    })");
    const SymbolSetLoad load = loadSymbolSet(folder.path(), QStringLiteral("forest"));
    QVERIFY2(load.ok(), qPrintable(load.errors.join(QLatin1Char('\n'))));
    QCOMPARE(load.set.title(), QStringLiteral("Forest things"));
    QCOMPARE(load.set.licence(), QStringLiteral("CC-BY-4.0"));
    QCOMPARE(load.set.attribution(), QStringLiteral("Drawn by A. Painter"));

    const SymbolInfo oak = load.set.symbol(QStringLiteral("forest:oak"));
    QCOMPARE(oak.name, QStringLiteral("Oak tree"));
    QCOMPARE(oak.category, QStringLiteral("terrain"));
    QVERIFY(!oak.oneColor); // the set file's word over what the picture looks like
    const SymbolInfo banner = load.set.symbol(QStringLiteral("forest:banner"));
    QCOMPARE(banner.name, QStringLiteral("Banner"));
    QCOMPARE(banner.category, QStringLiteral("mark"));
    // The opposite case to oak: a two-colour drawing counts as one-colour because the set file
    // says so.
    QVERIFY(banner.oneColor);
    QCOMPARE(load.set.symbol(QStringLiteral("forest:plain")).name, QStringLiteral("Plain"));
}

// Each row adds one faulty file beside a good one. Rows about the set file itself pass it as the
// file and leave setFile empty, since both would be written to the same place.
void TestSymbolSet::faultsNameTheirFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("named"); // the file the error names
    QTest::addColumn<QString>("why");
    QTest::addColumn<QByteArray>("setFile"); // none when empty

    QTest::newRow("broken SVG") << "broken.svg" << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect")
                                << "broken.svg" << "not a valid SVG picture" << QByteArray();
    QTest::newRow("text as SVG") << "words.svg" << QByteArray("hello") << "words.svg"
                                 << "not a valid SVG picture" << QByteArray();
    QTest::newRow("broken PNG") << "broken.png" << QByteArray("\x89PNG\r\n\x1a\nnothing more")
                                << "broken.png" << "not a valid PNG picture" << QByteArray();
    QTest::newRow("set file not JSON") << "symbolset.json" << QByteArray("{\"title\": ")
                                       << "symbolset.json" << "not valid JSON" << QByteArray();
    QTest::newRow("set file wrong type") << "symbolset.json" << QByteArray("{\"licence\": 3}")
                                         << "symbolset.json" << "\"licence\" is not a string" << QByteArray();
    QTest::newRow("set file wrong flag") << "symbolset.json"
                                         << QByteArray("{\"symbols\": {\"good\": {\"oneColor\": \"yes\"}}}")
                                         << "symbolset.json" << "\"oneColor\" is not true or false" << QByteArray();
    QTest::newRow("set file names no file") << "symbolset.json"
                                            << QByteArray("{\"symbols\": {\"gone\": {\"name\": \"Gone\"}}}")
                                            << "symbolset.json" << "symbol \"gone\" has no picture file" << QByteArray();
    // The picture is broken but present, so the set file's entry must not add a second error about
    // a missing picture file.
    QTest::newRow("broken SVG the set file names")
        << "broken.svg" << QByteArray("<svg") << "broken.svg" << "not a valid SVG picture"
        << QByteArray("{\"symbols\": {\"broken\": {\"name\": \"Broken\"}}}");
    // Both names reduce to the id set:good, and the error goes to good.svg as the second one. The
    // row relies on a file system that keeps names differing only in case apart.
    QTest::newRow("two files, one id") << "Good.svg" << kTwoColours << "good.svg"
                                       << "a second picture for set:good" << QByteArray();
}

void TestSymbolSet::faultsNameTheirFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, named);
    QFETCH(QString, why);
    QFETCH(QByteArray, setFile);
    QTemporaryDir folder;
    WriteFile(folder.filePath(QStringLiteral("good.svg")), kBlackSquare);
    WriteFile(folder.filePath(file), content);
    if (!setFile.isEmpty())
        WriteFile(folder.filePath(symbolSetFileName()), setFile);

    const SymbolSetLoad load = loadSymbolSet(folder.path(), QStringLiteral("set"));

    // Exactly one error: a fault must neither go unreported nor set off further messages.
    QCOMPARE(load.errors.size(), 1);
    QVERIFY2(load.errors[0].startsWith(folder.filePath(named) + QStringLiteral(": ")), qPrintable(load.errors[0]));
    QVERIFY2(load.errors[0].contains(why), qPrintable(load.errors[0]));
    // The rest of the folder is still read.
    QVERIFY(load.set.contains(QStringLiteral("set:good")));
    // In the row with two files for one id the symbol may come from Good.svg, so only the suffix
    // is compared.
    QCOMPARE(load.set.symbol(QStringLiteral("set:good")).fileName.endsWith(QLatin1String(".svg")), true);
}

void TestSymbolSet::missingFolder()
{
    QTemporaryDir root;
    // Only the parent exists; this path is never created.
    const QString folder = root.filePath(QStringLiteral("nothing here"));
    const SymbolSetLoad load = loadSymbolSet(folder);
    QCOMPARE(load.errors.size(), 1);
    QVERIFY2(load.errors[0].startsWith(folder + QStringLiteral(": ")), qPrintable(load.errors[0]));
    QVERIFY(load.set.isEmpty());
}

// Renders each symbol twice, plain and in red, and compares the two pixel by pixel: alpha must
// match exactly, colour only within a small tolerance.
void TestSymbolSet::recolouring()
{
    const SymbolSet set = SymbolSet::builtIn();
    const QColor red(200, 30, 40);
    for (const char *name : {"hexmap:star", "hexmap:trees", "hexmap:unit-infantry"}) {
        const QString id = QString::fromLatin1(name);
        QVERIFY(set.symbol(id).oneColor);
        const QImage black = set.render(id, QSize(64, 64));
        const QImage coloured = set.render(id, QSize(64, 64), red);
        int changed = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Divides the colour channels by alpha, so that a premultiplied edge pixel with
                // red 100 at alpha 128 compares as about 199.
                const QRgb pixel = qUnpremultiply(coloured.pixel(x, y));
                // The shape and its antialiasing stay; the colour is red.
                QCOMPARE(qAlpha(pixel), qAlpha(black.pixel(x, y)));
                // Faint pixels hold too little colour to compare: at alpha 10 one stored step is
                // about 25 levels after the division, far beyond the tolerance of 3, while at 128
                // it is about 2.
                if (qAlpha(pixel) < 128)
                    continue;
                QVERIFY2(std::abs(qRed(pixel) - red.red()) <= 3 && std::abs(qGreen(pixel) - red.green()) <= 3
                             && std::abs(qBlue(pixel) - red.blue()) <= 3,
                         qPrintable(QStringLiteral("%1 at %2, %3: %4").arg(id).arg(x).arg(y)
                                        .arg(QColor(pixel).name())));
                changed += QColor(qUnpremultiply(black.pixel(x, y))) != QColor(pixel);
            }
        // Keeps the loop from passing on nothing: if no pixel were strong enough to be checked, or
        // the colour had no effect, the count would stay at 0.
        QVERIFY(changed > 64);
    }
    // A symbol in its own colours keeps them.
    QCOMPARE(set.render(QStringLiteral("hexmap:volcano"), QSize(64, 64), red),
             set.render(QStringLiteral("hexmap:volcano"), QSize(64, 64)));
}

// A failed render returns a null image and puts the reason in the error string, while looking up
// an unknown id just gives an invalid symbol or an empty file name.
void TestSymbolSet::renderFailures()
{
    const SymbolSet set = SymbolSet::builtIn();
    QString error;
    QVERIFY(set.render(QStringLiteral("hexmap:unicorn"), QSize(16, 16), QColor(), &error).isNull());
    QCOMPARE(error, QStringLiteral("no symbol hexmap:unicorn in the set hexmap"));
    // One side of zero is enough to refuse the size, and the message must quote it.
    QVERIFY(set.render(QStringLiteral("hexmap:trees"), QSize(0, 16), QColor(), &error).isNull());
    QVERIFY(error.contains(QLatin1String("0 x 16")));
    QVERIFY(!set.symbol(QStringLiteral("hexmap:unicorn")).isValid());
    QVERIFY(set.fileName(QStringLiteral("hexmap:unicorn")).isEmpty());
}

// Runs on a QCoreApplication, so no display is needed. Tests added here must keep to QImage, since
// QPixmap needs a GUI application.
QTEST_GUILESS_MAIN(TestSymbolSet)
#include "tst_symbolset.moc"
