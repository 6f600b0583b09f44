// SPDX-License-Identifier: MIT
// The printed sheet round the map: where its parts go, the scale bar's
// round distance, and the parts read back from real PDF and SVG files (the
// legend's names with pdftotext, the scale bar measured in millimetres).

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "hexmap/exportmap.h"
#include "hexmap/layer.h"
#include "hexmap/map.h"

#include "export/exportgeometry.h"
#include "export/scalebar.h"
#include "export/sheetlayout.h"

using namespace HexMap;

namespace {

// Checks the sheet of title, legend, scale bar and compass round a map, first as arithmetic and
// then in exported files. layOutSheet and scaleBarSpan are given bare numbers; sheetPlacement
// works out the same layout for a whole map and its options without writing a file. The export
// tests pass one map and one set of options to both exportMap and sheetPlacement, read the file
// back and hold it against the placement. PDF text comes from the external program pdftotext, and
// the tests that need it skip when it is not installed.
constexpr qreal kPointsPerMm = 72 / 25.4;

// Forest and water painted (hills in the palette but unused), a river, a
// road, a town symbol; the sheet says one hex is 5 miles.
Map campaignMap()
{
    Map map(12, 9, HexLayout::classic(30));
    map.setTerrains({Terrain(QStringLiteral("Forest"), QColor(0x35, 0x86, 0x31)),
                     Terrain(QStringLiteral("Hills"), QColor(0xb0, 0x95, 0x62)),
                     Terrain(QStringLiteral("Water"), QColor(0x4a, 0x86, 0xc8))});
    // The number in a Cell is an index into the terrains set above: 0 is Forest, 2 is Water. Index
    // 1, Hills, is left out on purpose, so that the legend can be shown to drop it.
    for (int column = 1; column <= 6; ++column)
        map.setCell({column, 2}, Cell{{}, 0});
    for (int column = 7; column <= 12; ++column)
        map.setCell({column, 8}, Cell{{}, 2});
    map.setSideFeature({4, 4}, 2, SideFeature::River, true);
    map.setSideFeature({5, 5}, 0, SideFeature::Road, true);
    // Inserting at layerCount() puts the layer last, so after it the layer's own index is
    // layerCount() - 1, as addItem uses below.
    map.insertLayer(map.layerCount(), SymbolLayer(QStringLiteral("Towns")));
    SymbolItem town;
    town.position = MapPosition::atHex({3, 3});
    town.symbol = QStringLiteral("hexmap:town");
    map.addItem(map.layerCount() - 1, town);
    MapSheet sheet;
    sheet.title = QStringLiteral("Vale of Ardmoor");
    // The hex distance is what gives the map a scale; a map without one gets no scale bar.
    sheet.hexDistance = 5;
    sheet.distanceUnit = QStringLiteral("mi");
    map.setSheet(sheet);
    return map;
}

// Gives each part a corner of its own. Hexes of 19 mm with the campaign map's 5 miles make a scale
// bar of 10 miles, 38 mm long, which the PDF test measures.
ExportOptions sheetOptions(ExportFormat format)
{
    ExportOptions options;
    options.format = format;
    options.hexSizeMm = 19;
    options.sheetParts.title = SheetCorner::TopLeft;
    options.sheetParts.compass = SheetCorner::TopRight;
    options.sheetParts.legend = SheetCorner::BottomLeft;
    options.sheetParts.scaleBar = SheetCorner::BottomRight;
    return options;
}

// Returns the program's standard output, or an empty string if it does not start or is not done
// within 30 seconds. Callers then find none of the words they look for.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A word of a PDF page and its box in millimetres, as pdftotext places it.
struct Word
{
    QString text;
    QRectF boxMm;
};

QVector<Word> wordsOf(const QString &pdf)
{
    // With -bbox pdftotext writes one word element for each word, with its box, and "-" sends that
    // to standard output instead of a file.
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QVector<Word> words;
    // The four numbers are captured in the order left, top, right, bottom, then the text up to the
    // closing tag.
    const QRegularExpression pattern(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = pattern.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        // pdftotext counts points from the top left of the page, 72 to the inch, so 36 points
        // become 12.7 mm. The page a word stands on is not kept, so boxes can be compared with a
        // placement only for a PDF of one page.
        words.append({match.captured(5), QRectF(topLeft / kPointsPerMm, bottomRight / kPointsPerMm)});
    }
    return words;
}

QStringList textsOf(const QVector<Word> &words)
{
    QStringList texts;
    for (const Word &word : words)
        texts << word.text;
    return texts;
}

// Gives the first match or null. The pointer leads into the vector passed in, so that vector must
// outlive it and stay unchanged.
const Word *findWord(const QVector<Word> &words, const QString &text)
{
    for (const Word &word : words)
        if (word.text == text)
            return &word;
    return nullptr;
}

bool hasPoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

} // namespace

// The slots share no state: each one builds its own maps and options, and exported files go to a
// temporary folder that is removed when the slot ends.
class TestPrintedSheet : public QObject
{
    Q_OBJECT

private slots:
    void partsGoBesideTheMap_data();
    void partsGoBesideTheMap();
    void scaleBarIsARoundDistance_data();
    void scaleBarIsARoundDistance();
    void legendListsWhatTheMapUses();
    void pdfShowsTheLegendAndAScaleBarOfTrueLength();
    void pdfPagesCarryTheSheetAcrossThem();
    void svgGrowsByTheSheet();
    void noPartsLeavesTheMapAlone();
};

void TestPrintedSheet::partsGoBesideTheMap_data()
{
    QTest::addColumn<QSizeF>("map");
    QTest::addColumn<QVector<int>>("corners"); // title, legend, scale bar, compass
    QTest::addColumn<QVector<QSizeF>>("sizes");
    QTest::addColumn<QSizeF>("sheet");
    QTest::addColumn<QPointF>("mapAt");

    // In the same order as the corners: title 60 x 10, legend 50 x 30, scale bar 40 x 12, compass
    // 16 x 20. In the first row the band above is therefore 20 high, from the compass, and the one
    // below 30, from the legend.
    const QVector<QSizeF> sizes = {{60, 10}, {50, 30}, {40, 12}, {16, 20}};
    const auto corners = [](SheetCorner a, SheetCorner b, SheetCorner c, SheetCorner d) {
        return QVector<int>{int(a), int(b), int(c), int(d)};
    };
    using C = SheetCorner;
    // Bands of the tallest part plus the gap above and below the map, and
    // an edge of 5 mm round it all.
    QTest::newRow("all four corners") << QSizeF(200, 150)
                                      << corners(C::TopLeft, C::BottomLeft, C::BottomRight, C::TopRight)
                                      << sizes << QSizeF(5 + 200 + 5, 5 + 20 + 5 + 150 + 5 + 30 + 5)
                                      << QPointF(5, 30);
    // With no part above the map there is no gap there either, so the map starts right at the 5 mm
    // edge. Scale bar and compass have a size but no corner, and get no place.
    QTest::newRow("nothing above") << QSizeF(200, 150)
                                   << corners(C::BottomLeft, C::BottomLeft, C::None, C::None) << sizes
                                   << QSizeF(210, 5 + 150 + 5 + 30 + 5) << QPointF(5, 5);
    // Title and legend side by side need 60 + 5 + 50: the sheet widens,
    // the map is centred on it.
    QTest::newRow("wider than the map") << QSizeF(80, 60)
                                        << corners(C::TopLeft, C::TopLeft, C::None, C::None) << sizes
                                        << QSizeF(5 + 115 + 5, 5 + 30 + 5 + 60 + 5) << QPointF(22.5, 40);
    // The title has a corner, but a default QSizeF is not a valid size. With no part left to
    // place, the 5 mm edge goes too and the sheet is just the map.
    QTest::newRow("a part of no size is left out")
        << QSizeF(200, 150) << corners(C::TopLeft, C::None, C::None, C::None)
        << QVector<QSizeF>{{}, {}, {}, {}} << QSizeF(200, 150) << QPointF(0, 0);
}

void TestPrintedSheet::partsGoBesideTheMap()
{
    QFETCH(QSizeF, map);
    QFETCH(QVector<int>, corners);
    QFETCH(QVector<QSizeF>, sizes);
    QFETCH(QSizeF, sheet);
    QFETCH(QPointF, mapAt);
    std::array<SheetCorner, sheetPartCount> cornerArray;
    std::array<QSizeF, sheetPartCount> sizeArray;
    // Each table row must list sheetPartCount corners and sizes, as they are read here by index.
    for (int i = 0; i < sheetPartCount; ++i) {
        cornerArray[i] = SheetCorner(corners[i]);
        sizeArray[i] = sizes[i];
    }
    const SheetLayout layout = layOutSheet(map, cornerArray, sizeArray);
    QCOMPARE(layout.sizeMm, sheet);
    QCOMPARE(layout.mapMm, QRectF(mapAt, map));
    // The sheet without its 5 mm edge, which parts must not enter.
    const QRectF whole = QRectF(QPointF(), layout.sizeMm).adjusted(5, 5, -5, -5);
    for (int i = 0; i < sheetPartCount; ++i) {
        const QRectF part = layout.partsMm[i];
        // A null rectangle marks a part that was left out; the checks below hold only for parts
        // that were placed.
        if (part.isNull())
            continue;
        QCOMPARE(part.size(), sizes[i]);
        QVERIFY2(whole.contains(part), qPrintable(QStringLiteral("part %1 off the sheet").arg(i)));
        QVERIFY2(!part.intersects(layout.mapMm), qPrintable(QStringLiteral("part %1 over the map").arg(i)));
        for (int j = i + 1; j < sheetPartCount; ++j)
            QVERIFY(layout.partsMm[j].isNull() || !part.intersects(layout.partsMm[j]));
        const SheetCorner corner = SheetCorner(corners[i]);
        const bool top = corner == SheetCorner::TopLeft || corner == SheetCorner::TopRight;
        // Only parts with a corner get this far, so one that is not at the top is at the bottom.
        QVERIFY(top ? part.bottom() <= layout.mapMm.top() : part.top() >= layout.mapMm.bottom());
    }
    // The first part of a corner stands in it.
    if (!layout.partsMm[2].isNull())
        QCOMPARE(layout.partsMm[2].right(), layout.sizeMm.width() - 5);
}

// Each distance expected here is 1, 2 or 5 times a power of ten, the largest whose bar is not over
// 60 mm. A leading 2 is split into four divisions, a leading 1 or 5 into five.
void TestPrintedSheet::scaleBarIsARoundDistance_data()
{
    QTest::addColumn<double>("hexDistance");
    QTest::addColumn<double>("hexStepMm");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("lengthMm");
    QTest::addColumn<int>("divisions");
    // At most 60 mm long.
    QTest::newRow("5 mi hexes of 19 mm") << 5.0 << 19.0 << 10.0 << 38.0 << 5;
    // 16 mm to the km: 2 km take 32 mm, while 5 km would take 80.
    QTest::newRow("1 km hexes of 16 mm") << 1.0 << 16.0 << 2.0 << 32.0 << 4;
    // 19 / 0.25 = 76 mm to the mile, so one mile is too long and the distance drops below 1.
    QTest::newRow("a quarter mile") << 0.25 << 19.0 << 0.5 << 38.0 << 5;
    // 1.25 mm to the km: 50 km would be 62.5 mm, just over the limit, so 20 km it is.
    QTest::newRow("20 km hexes of 25 mm") << 20.0 << 25.0 << 20.0 << 25.0 << 4;
    // 50 x 1.2 = 60: a bar of just the greatest length is still allowed.
    QTest::newRow("exactly the longest") << 10.0 << 12.0 << 50.0 << 60.0 << 5;
    // Without a distance or a hex size there is nothing to divide by, and the span comes back as
    // zeros.
    QTest::newRow("no scale") << 0.0 << 19.0 << 0.0 << 0.0 << 0;
    QTest::newRow("no hex size") << 5.0 << 0.0 << 0.0 << 0.0 << 0;
}

void TestPrintedSheet::scaleBarIsARoundDistance()
{
    QFETCH(double, hexDistance);
    QFETCH(double, hexStepMm);
    QFETCH(double, distance);
    QFETCH(double, lengthMm);
    QFETCH(int, divisions);
    const ScaleBarSpan span = scaleBarSpan(hexDistance, hexStepMm, 60);
    QCOMPARE(span.distance, distance);
    QVERIFY(std::abs(span.lengthMm - lengthMm) < 1e-9);
    QCOMPARE(span.divisions, divisions);
}

void TestPrintedSheet::legendListsWhatTheMapUses()
{
    Map map = campaignMap();
    ExportOptions options = sheetOptions(ExportFormat::Pdf);
    // A null rectangle in the placement means that the part is not on the sheet.
    QVERIFY(!sheetPlacement(map, options).legendMm.isNull());
    // A map with nothing on it has no legend, and a map without a scale no
    // scale bar; the title falls back to the name the export is given.
    Map empty(6, 4);
    options.title = QStringLiteral("Blank");
    const SheetPlacement blank = sheetPlacement(empty, options);
    QVERIFY(blank.legendMm.isNull());
    QVERIFY(blank.scaleBarMm.isNull());
    QVERIFY(!blank.titleMm.isNull());
    // The compass needs nothing from the map, so it is there even on a blank one.
    QVERIFY(!blank.compassMm.isNull());
    // A hidden layer's cells and symbols are not listed.
    QVector<Layer> layers = map.layers();
    // The cells and symbols stay in the map; hiding their layers alone must empty the legend.
    for (int index = 0; index < map.layerCount(); ++index)
        map.setLayerVisible(index, false);
    QVERIFY(sheetPlacement(map, options).legendMm.isNull());
}

void TestPrintedSheet::pdfShowsTheLegendAndAScaleBarOfTrueLength()
{
    if (!hasPoppler())
        QSKIP("poppler-utils are not installed");
    QTemporaryDir dir;
    const Map map = campaignMap();
    const ExportOptions options = sheetOptions(ExportFormat::Pdf);
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const ExportResult result = exportMap(map, options, pdf);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    const SheetPlacement placement = sheetPlacement(map, options);
    // Half a millimetre leaves room for a page size rounded to whole points, which are 0.35 mm
    // each.
    QVERIFY(std::abs(result.sizeMm.width() - placement.sizeMm.width()) < 0.5);
    QVERIFY(std::abs(result.sizeMm.height() - placement.sizeMm.height()) < 0.5);

    const QVector<Word> words = wordsOf(pdf);
    const QStringList texts = textsOf(words);
    // pdftotext splits at spaces, so the title is looked for word by word.
    for (const char *name : {"Legend", "Forest", "Water", "River", "Road", "Town", "Vale", "Ardmoor", "N"})
        QVERIFY2(texts.contains(QString::fromLatin1(name)), name);
    QVERIFY2(!texts.contains(QStringLiteral("Hills")), "an unused terrain is in the legend");
    QVERIFY(!texts.contains(QStringLiteral("Border")));

    // The legend lies below the map, the title above it.
    const Word *legend = findWord(words, QStringLiteral("Legend"));
    const Word *title = findWord(words, QStringLiteral("Vale"));
    // findWord gives null for a missing word, so this has to come before the boxes are read.
    QVERIFY(legend && title);
    QVERIFY(legend->boxMm.top() >= placement.mapMm.bottom() - 0.5);
    QVERIFY(title->boxMm.bottom() <= placement.mapMm.top() + 0.5);

    // 5 mi a hex of 19 mm: a bar of 10 mi is 38 mm from its 0 to its 10.
    const Word *zero = findWord(words, QStringLiteral("0"));
    const Word *ten = findWord(words, QStringLiteral("10"));
    QVERIFY(zero && ten);
    QVERIFY(texts.contains(QStringLiteral("mi")));
    // Measured from centre to centre, so the different widths of "0" and "10" do not count.
    const qreal measured = ten->boxMm.center().x() - zero->boxMm.center().x();
    QVERIFY2(std::abs(measured - 38) < 0.3, qPrintable(QString::number(measured)));
    // findWord takes the first "0" on the page; this makes sure it is the scale bar's and not some
    // other number.
    QVERIFY(placement.scaleBarMm.contains(zero->boxMm.center()));
}

void TestPrintedSheet::pdfPagesCarryTheSheetAcrossThem()
{
    if (!hasPoppler())
        QSKIP("poppler-utils are not installed");
    // The sheet is tiled as the map alone is: on A4 pages the title goes on
    // a page of the top row, the legend on one of the bottom row.
    QTemporaryDir dir;
    const Map map = campaignMap();
    ExportOptions options = sheetOptions(ExportFormat::Pdf);
    // Larger hexes than sheetOptions sets, to make the sheet taller than one A4 page.
    options.hexSizeMm = 30;
    options.pageSizeMm = namedPageSizeMm(QStringLiteral("A4"));
    options.orientation = PageOrientation::Portrait;
    const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
    const ExportResult result = exportMap(map, options, pdf);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    // With a single row of pages the first and the last row would be the same, and the checks on
    // title and legend would tell nothing apart.
    QVERIFY(result.pageRows >= 2);
    const int lastRow = result.pageRows;
    // Pages count from 1, and the same number for -f and -l limits the output to that page.
    const auto pageText = [&](int page) {
        return run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                 QString::number(page), pdf, QStringLiteral("-")});
    };
    QVERIFY(pageText(1).contains(QStringLiteral("Ardmoor")));
    // Pages are written row by row: with 2 rows of 3 columns the last row starts at (2 - 1) x 3 +
    // 1 = page 4. The legend is at the bottom left, so its heading is expected there.
    const int firstOfLastRow = (lastRow - 1) * result.pageColumns + 1;
    QVERIFY(pageText(firstOfLastRow).contains(QStringLiteral("Legend")));
    QVERIFY(!pageText(1).contains(QStringLiteral("Legend")));
}

void TestPrintedSheet::svgGrowsByTheSheet()
{
    QTemporaryDir dir;
    const Map map = campaignMap();
    const ExportOptions options = sheetOptions(ExportFormat::Svg);
    const QString svg = dir.filePath(QStringLiteral("sheet.svg"));
    const ExportResult result = exportMap(map, options, svg);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    const SheetPlacement placement = sheetPlacement(map, options);
    // Unlike the PDF, the SVG has to report the planned size without a tolerance of half a
    // millimetre.
    QCOMPARE(result.sizeMm, placement.sizeMm);
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The sheet's size on paper, and its words as text, not pictures.
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("width=\"([\\d.]+)mm\" height=\"([\\d.]+)mm\""))
                                             .match(text);
    QVERIFY(size.hasMatch());
    QVERIFY(std::abs(size.captured(2).toDouble() - placement.sizeMm.height()) < 0.01);
    // Whole phrases can be searched for here, as the text is read from the file itself and not
    // split into words. The last one is made from the sheet's hexDistance and distanceUnit.
    for (const char *word : {"Legend", "Vale of Ardmoor", "Forest", "1 hex = 5 mi"})
        QVERIFY2(text.contains(QString::fromLatin1(word)), word);
    QVERIFY(!text.contains(QStringLiteral("<image")));
}

void TestPrintedSheet::noPartsLeavesTheMapAlone()
{
    const Map map = campaignMap();
    // Default options give no part a corner, so title and scale set on the map must not bring any
    // onto the sheet.
    ExportOptions options;
    options.format = ExportFormat::Pdf;
    options.hexSizeMm = 19;
    const SheetPlacement placement = sheetPlacement(map, options);
    const qreal mmPerUnit = millimetresPerUnit(map.layout(), 19);
    // exportArea is in map units; the factor turns it into millimetres for hexes of 19 mm. The
    // sheet must have just that size, with the map at its origin.
    const QSizeF mapMm = exportArea(map, QSize()).size() * mmPerUnit;
    QCOMPARE(placement.sizeMm, mapMm);
    QCOMPARE(placement.mapMm, QRectF(QPointF(), mapMm));
    QVERIFY(placement.titleMm.isNull() && placement.legendMm.isNull());
}

// Drawing text needs fonts, and those need a GUI application, which this macro creates.
QTEST_MAIN(TestPrintedSheet)
#include "tst_printedsheet.moc"
