// SPDX-License-Identifier: MIT
// A map of layers exported: PNG in bands as one render draws it, SVG and PDF
// with symbols as shapes and text as text.

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "hexmap/exportmap.h"
#include "hexmap/layer.h"
#include "hexmap/map.h"
#include "hexmap/maprenderer.h"

using namespace HexMap;

namespace {

// Hexes with a terrain whose art is the built-in trees, a town, a name, a
// river's name along its course and a unit.
Map layeredMap(bool withItems = true)
{
    // Without items the map still has its terrain and all its layers, so two exports made with
    // true and false differ by the items alone.
    Map map(10, 8, HexLayout::classic(30));
    Terrain forest(QStringLiteral("forest"), QColor(0x9c, 0xc4, 0x7c));
    forest.symbol = QStringLiteral("hexmap:trees");
    map.setTerrains({forest});
    // Four hexes, columns 2 to 5 of row 6, so the trees are drawn in the plain map as well.
    for (int column = 2; column <= 5; ++column)
        map.setCell({column, 6}, Cell{{}, 0});
    // A new map already has a layer at index 0, so the layers appended here get 1, 2 and 3. The
    // addItem calls below rely on these numbers; another order would send items to a layer of the
    // wrong kind.
    map.insertLayer(map.layerCount(), SymbolLayer(QStringLiteral("Towns")));
    map.insertLayer(map.layerCount(), TextLayer(QStringLiteral("Names")));
    map.insertLayer(map.layerCount(), ObjectLayer(QStringLiteral("Units")));
    if (!withItems)
        return map;
    SymbolItem town;
    town.position = MapPosition::atHex({3, 3});
    town.symbol = QStringLiteral("hexmap:town");
    map.addItem(1, town);
    TextItem name;
    name.position = MapPosition::atPoint({250, 60});
    name.text = QStringLiteral("Harrowdale");
    name.size = 20;
    name.haloColor = QColor(255, 255, 255);
    map.addItem(2, name);
    TextItem river;
    river.position = MapPosition::atPoint({40, 300});
    river.text = QStringLiteral("Lune");
    river.size = 14;
    // A course that bends at its middle point, so the letters cannot all sit on one straight line.
    river.path = QPolygonF({{0, 0}, {100, -40}, {220, 0}});
    map.addItem(2, river);
    MapObject unit;
    unit.position = MapPosition::atHex({5, 5});
    unit.name = QStringLiteral("1st Foot");
    unit.symbol = QStringLiteral("hexmap:unit-infantry");
    map.addItem(3, unit);
    return map;
}

// A file that cannot be opened gives an empty array, so a search for expected text in it fails.
QByteArray readAll(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Works on a PDF too: bytes that are not valid UTF-8 become replacement characters, while the
// ASCII names searched for come through unchanged.
int countOf(const QByteArray &text, const char *pattern)
{
    return int(QString::fromUtf8(text).count(QRegularExpression(QLatin1String(pattern))));
}

} // namespace

// Each slot exports a map built by layeredMap to a file in a shared temporary folder, then
// examines the file: the PNG by its pixels, the SVG and PDF by their text and the absence of
// raster images. File names differ between the slots, so none depends on another's output.
class LayeredExportTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString path(const QString &name) const { return m_folder.filePath(name); }

private Q_SLOTS:
    void pngInBandsIsTheRender()
    {
        const Map map = layeredMap();
        ExportOptions options;
        // Several threads, so the file is put together from work done in parallel, and a band out
        // of place would show in the comparison.
        options.threads = 3;
        const ExportResult result = exportMap(map, options, path(QStringLiteral("layers.png")));
        QVERIFY2(result.ok(), qPrintable(result.errorString));
        MapRenderer renderer;
        RenderOptions render;
        // The export above keeps its default look and scale; this render has to name the same
        // ones, Classic and 1.0, or the images differ for reasons that have nothing to do with
        // bands.
        render.look = RenderLook::Classic;
        const QImage whole = renderer.renderImage(map, map.boundingRect(), 1.0, render);
        // Both sides become RGB32, as the file may be read back in another pixel format than the
        // render's.
        QCOMPARE(QImage(path(QStringLiteral("layers.png"))).convertToFormat(QImage::Format_RGB32),
                 whole.convertToFormat(QImage::Format_RGB32));
        // The items are in it.
        const QImage plain = renderer.renderImage(layeredMap(false), map.boundingRect(), 1.0, render);
        // Guards the comparison above, which would also hold if the items were missing from both
        // images.
        QVERIFY(plain.convertToFormat(QImage::Format_RGB32) != whole.convertToFormat(QImage::Format_RGB32));
    }

    void svgHoldsShapesAndText()
    {
        ExportOptions options;
        // The plain export has paths of its own, for instance from the trees, so the symbols can
        // be seen only as a rise in the count over this file.
        QVERIFY(exportMap(layeredMap(false), options, path(QStringLiteral("plain.svg"))).ok());
        QVERIFY(exportMap(layeredMap(), options, path(QStringLiteral("layers.svg"))).ok());
        const QByteArray plain = readAll(path(QStringLiteral("plain.svg")));
        const QByteArray svg = readAll(path(QStringLiteral("layers.svg")));
        // Names as text, the river's a letter at a time along its course.
        QVERIFY(svg.contains(">Harrowdale<"));
        // Each letter along the course stands in a text element of its own, so a search for the
        // whole name would find nothing.
        for (const char *letter : {">L<", ">u<", ">n<", ">e<"})
            QVERIFY2(svg.contains(letter), letter);
        // The symbols as paths, and no picture anywhere: none of the town's,
        // the unit's or the trees' is a raster.
        QVERIFY2(countOf(svg, "<path") > countOf(plain, "<path"),
                 qPrintable(QStringLiteral("%1 against %2")
                                .arg(countOf(svg, "<path"))
                                .arg(countOf(plain, "<path"))));
        // A single embedded raster in either file fails the test, so the trees are covered even
        // without the items.
        QCOMPARE(countOf(svg, "<image"), 0);
        QCOMPARE(countOf(plain, "<image"), 0);
    }

    void pdfHoldsText()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // The skip comes before the export, so without the tool no part of this test runs.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        ExportOptions options;
        QVERIFY(exportMap(layeredMap(), options, path(QStringLiteral("layers.pdf"))).ok());
        QProcess process;
        // The final "-" sends the text to stdout instead of a file.
        process.start(pdftotext, {QStringLiteral("-raw"), path(QStringLiteral("layers.pdf")),
                                  QStringLiteral("-")});
        QVERIFY(process.waitForFinished(20000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(text.contains(QLatin1String("Harrowdale")), qPrintable(text.left(200)));
        // Letters placed singly may come out with spaces or line breaks between them, so "L u n e"
        // has to count as Lune. The copy is needed because remove() changes the string it is
        // called on.
        QVERIFY(QString(text).remove(QRegularExpression(QStringLiteral("\\s"))).contains(QLatin1String("Lune")));
        // No picture in it: symbols are shapes.
        const QByteArray pdf = readAll(path(QStringLiteral("layers.pdf")));
        // The white space is optional in PDF, so both "/Subtype/Image" and "/Subtype /Image" are
        // counted.
        QCOMPARE(countOf(pdf, "/Subtype\\s*/Image"), 0);
    }

    void riverNamesOfJoinedScriptsStayInVectorOutput()
    {
        // Another font could shape the name into other glyphs or lack them, so the test is skipped
        // rather than run on a substitute.
        if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
            QSKIP("needs DejaVu Sans (scripts/install-deps.sh installs it)");
        const QString arabic = QStringLiteral("نهر العاصي");
        // The river's name is the sole item, so whatever this map's files hold beyond the bare map
        // comes from it.
        Map map = layeredMap(false);
        TextItem river;
        river.position = MapPosition::atPoint({40, 300});
        river.text = arabic;
        river.font = QFont(QStringLiteral("DejaVu Sans"));
        river.size = 14;
        river.path = QPolygonF({{0, 0}, {100, -20}, {220, 0}});
        map.addItem(2, river);

        // Its glyphs, shaped, go into the SVG as their outlines.
        ExportOptions options;
        QVERIFY(exportMap(layeredMap(false), options, path(QStringLiteral("bare.svg"))).ok());
        QVERIFY(exportMap(map, options, path(QStringLiteral("arabic.svg"))).ok());
        const QByteArray bare = readAll(path(QStringLiteral("bare.svg")));
        const QByteArray svg = readAll(path(QStringLiteral("arabic.svg")));
        // The name has nine letters, but joined letters need not give one path each, so five more
        // are enough: with 100 paths in the bare file, 105 pass and 104 do not.
        QVERIFY2(countOf(svg, "<path") >= countOf(bare, "<path") + 5,
                 qPrintable(QStringLiteral("%1 against %2")
                                .arg(countOf(svg, "<path"))
                                .arg(countOf(bare, "<path"))));

        // The PDF holds it as text. pdftotext gives Arabic letters in their
        // shaped (presentation) forms and may wrap right-to-left runs in
        // direction marks: the name, in its reading order, once those are
        // undone.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Placed after the SVG checks, so those have already been made when the tool is missing.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY(exportMap(map, options, path(QStringLiteral("arabic.pdf"))).ok());
        QProcess process;
        process.start(pdftotext, {path(QStringLiteral("arabic.pdf")), QStringLiteral("-")});
        QVERIFY(process.waitForFinished(20000));
        // NFKC turns presentation forms back into plain letters, for example U+FEE7, the initial
        // form of noon, into U+0646, the letter as it is written in the source string.
        QString text = QString::fromUtf8(process.readAllStandardOutput())
                           .normalized(QString::NormalizationForm_KC);
        // These are the embedding and override marks with the pop that ends them. They are not
        // white space, so the pattern below would leave them between the letters.
        for (const char16_t mark : {u'\u202a', u'\u202b', u'\u202c', u'\u202d', u'\u202e'})
            text.remove(QChar(mark));
        // White space goes from both sides, because the name itself has a space between its two
        // words.
        QVERIFY2(text.remove(QRegularExpression(QStringLiteral("\\s")))
                     .contains(QString(arabic).remove(QLatin1Char(' '))),
                 qPrintable(text));
    }
};

QTEST_MAIN(LayeredExportTest)
#include "tst_layeredexport.moc"
