// SPDX-License-Identifier: MIT
// exportMap's files read back: the PNG's size, pixels at hex centres and
// dpi; the SVG's units, paths and text; the PDF's pages, their size, their
// text and a page drawn next to the PNG of the same map; 10 hexes measure
// 10 times the hex size on the numbers each file carries.

#include <QtTest>

#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>

#include "hexmap/documentformat.h"
#include "hexmap/exportmap.h"
#include "hexmap/maprenderer.h"

#include "liveheap.h"
#include "spngreader.h"

using namespace HexMap;

namespace {

// Filled hexes of the test map, each its own colour.
const QVector<QPair<QPoint, QColor>> kFills = {
    {{1, 1}, QColor(200, 30, 30)},
    {{2, 1}, QColor(30, 200, 30)},
    {{3, 4}, QColor(30, 30, 200)},
    {{6, 5}, QColor(220, 200, 40)},
};

Map testMap(int columns = 6, int rows = 5)
{
    Map map(columns, rows, HexLayout::classic(30));
    MapStyle style = map.style();
    style.bevel = false;
    map.setStyle(style);
    for (const auto &[columnRow, color] : kFills) {
        Cell cell;
        cell.fill = color;
        map.setCell(columnRow, cell);
    }
    return map;
}

struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
};

ToolRun runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000))
        return {};
    return {process.exitCode(), process.readAllStandardOutput()};
}

// "Pages:  4" and "Page size:  595.276 x 841.89 pts (A4)" from pdfinfo.
QString pdfInfoField(const QByteArray &info, const char *field)
{
    for (const QByteArray &line : info.split('\n'))
        if (line.startsWith(field))
            return QString::fromUtf8(line.mid(qsizetype(qstrlen(field)))).trimmed();
    return QString();
}

QSizeF pdfPageSizePoints(const QByteArray &info)
{
    const QStringList parts = pdfInfoField(info, "Page size:").split(QLatin1Char(' '));
    return parts.size() >= 3 ? QSizeF(parts[0].toDouble(), parts[2].toDouble()) : QSizeF();
}

// Millimetres from an SVG length such as "190.000mm"; -1 for another unit.
qreal svgMillimetres(const QStringView text)
{
    if (!text.endsWith(QLatin1String("mm")))
        return -1;
    return text.chopped(2).toDouble();
}

struct SvgSummary
{
    qreal widthMm = -1;
    qreal heightMm = -1;
    QRectF viewBox;
    int shapes = 0; // path and polygon elements
    QVector<QRectF> closedHexagons; // paths of six corners, closed
    int images = 0;
    QStringList texts;
};

SvgSummary readSvg(const QString &fileName)
{
    SvgSummary summary;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return summary;
    QXmlStreamReader xml(&file);
    // Shapes drawn by reference, by their "#id".
    QHash<QString, QPolygonF> defined;
    bool inDefinitions = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("defs"))
            inDefinitions = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("svg")) {
            summary.widthMm = svgMillimetres(xml.attributes().value(QLatin1String("width")));
            summary.heightMm = svgMillimetres(xml.attributes().value(QLatin1String("height")));
            const QStringList box = xml.attributes().value(QLatin1String("viewBox")).toString()
                                        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (box.size() == 4)
                summary.viewBox = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(),
                                         box[3].toDouble());
        } else if (name == QLatin1String("path") || name == QLatin1String("polygon")
                   || name == QLatin1String("use")) {
            // "M0,0 L30,0 ... Z" or a use of a path defined so, moved by x
            // and y: a hexagon is six points, closed.
            const QXmlStreamAttributes attributes = xml.attributes();
            QPolygonF points;
            if (name == QLatin1String("use")) {
                points = defined.value(attributes.value(QLatin1String("xlink:href")).toString())
                             .translated(attributes.value(QLatin1String("x")).toDouble(),
                                         attributes.value(QLatin1String("y")).toDouble());
            } else {
                static const QRegularExpression point(QStringLiteral("[ML]\\s*([-\\d.]+)[ ,]([-\\d.]+)"));
                const QStringView data = attributes.value(QLatin1String("d"));
                auto it = point.globalMatch(data);
                while (it.hasNext()) {
                    const QRegularExpressionMatch match = it.next();
                    points.append(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()));
                }
                if (data.trimmed().endsWith(QLatin1Char('Z')) && !points.isEmpty())
                    points.append(points.first());
                if (inDefinitions) {
                    defined.insert(QLatin1Char('#') + attributes.value(QLatin1String("id")).toString(), points);
                    continue;
                }
            }
            ++summary.shapes;
            if (points.size() == 7 && points.first() == points.last())
                summary.closedHexagons.append(points.boundingRect());
        } else if (name == QLatin1String("defs")) {
            inDefinitions = true;
        } else if (name == QLatin1String("image")) {
            ++summary.images;
        } else if (name == QLatin1String("text")) {
            summary.texts.append(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
        }
    }
    if (xml.hasError())
        summary.widthMm = -2;
    return summary;
}

// How far two pictures of the same map differ: the pixels at every hex
// centre must agree, and over the whole map the mean difference a channel
// stays small (antialiased edges differ between painters).
void compareDrawings(const QImage &drawnImage, const QImage &pngImage, const Map &map, qreal pixelsPerUnit)
{
    const QImage drawn = drawnImage.convertToFormat(QImage::Format_RGB32);
    const QImage png = pngImage.convertToFormat(QImage::Format_RGB32);
    QVERIFY2(std::abs(drawn.width() - png.width()) <= 1 && std::abs(drawn.height() - png.height()) <= 1,
             qPrintable(QStringLiteral("%1x%2 vs %3x%4").arg(drawn.width()).arg(drawn.height())
                            .arg(png.width()).arg(png.height())));
    for (int column = 1; column <= map.columns(); ++column)
        for (int row = 1; row <= map.rows(); ++row) {
            const QPoint centre = (map.layout().toPixel(QPoint(column, row)) * pixelsPerUnit).toPoint();
            QCOMPARE(drawn.pixelColor(centre), png.pixelColor(centre));
        }
    qint64 difference = 0;
    const int width = std::min(drawn.width(), png.width());
    const int height = std::min(drawn.height(), png.height());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb a = drawn.pixel(x, y), b = png.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                + std::abs(qBlue(a) - qBlue(b));
        }
    const double meanDifference = double(difference) / (3.0 * width * height);
    QVERIFY2(meanDifference < 4, qPrintable(QString::number(meanDifference)));
}

// Takes everything written and notes the most heap in use at any write,
// and refuses every write once limit bytes have come (-1: none refused),
// as a full disk does.
class MeasuringDevice : public QIODevice
{
public:
    explicit MeasuringDevice(qint64 limit = -1)
        : m_limit(limit)
    {
        open(QIODevice::WriteOnly);
    }
    bool isSequential() const override { return true; }
    qint64 written = 0;
    qint64 mostHeap = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override
    {
        mostHeap = std::max(mostHeap, HexMapTest::liveHeapBytes());
        if (m_limit >= 0 && written + length > m_limit) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        written += length;
        return length;
    }

private:
    qint64 m_limit;
};

} // namespace

class TestExportMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pngAtOnePixelAUnit();
    void pngAtAPhysicalSize_data();
    void pngAtAPhysicalSize();
    void bandsMatchOneRender();
    void bmpHoldsThePngsPixels();
    void svgIsVector();
    void pictureEmbeddedOnce();
    void turnedPictureIsDrawnTurned();
    void bordersAreDashedInEveryFormat();
    void tenHexesMeasureTenHexSizes();
    void pdfPages_data();
    void pdfPages();
    void pdfPageLooksLikeThePng();
    void svgLooksLikeThePng();
    void svgWrittenAsItIsDrawn();
    void svgRefusedWritesFail_data();
    void svgRefusedWritesFail();
    void svgTextBeyondTheFirstPlane();
    void failedExportKeepsTheOldFile();
    void documentRoundTrip();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    QString m_pdfinfo;
    QString m_pdftoppm;
    QString m_pdftotext;
    QString m_pdfimages;
};

void TestExportMap::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    m_pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    m_pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    m_pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
}

void TestExportMap::pngAtOnePixelAUnit()
{
    const Map map = testMap();
    const ExportResult result = exportMap(map, ExportOptions(), path(QStringLiteral("plain.png")));
    QVERIFY2(result.ok(), qPrintable(result.errorString));

    QImage png(path(QStringLiteral("plain.png")));
    // The control's bitmap: 6 x 45 + 15 by 5 x 52 + 26 pixels.
    QCOMPARE(png.size(), QSize(6 * 45 + 15, 5 * 52 + 26));
    QCOMPARE(result.pixelSize, png.size());
    QCOMPARE(png.dotsPerMeterX(), 3780); // 96 dpi
    for (int column = 1; column <= 6; ++column)
        for (int row = 1; row <= 5; ++row) {
            const QPoint centre = map.layout().toPixel(QPoint(column, row)).toPoint();
            QCOMPARE(png.pixelColor(centre), map.fillColor(QPoint(column, row)));
        }
}

void TestExportMap::pngAtAPhysicalSize_data()
{
    QTest::addColumn<qreal>("hexSizeMm");
    QTest::addColumn<qreal>("dpi");
    QTest::newRow("19 mm at 300 dpi") << 19.0 << 300.0;
    QTest::newRow("16 mm at 150 dpi") << 16.0 << 150.0;
    QTest::newRow("25 mm at 72 dpi") << 25.0 << 72.0;
}

void TestExportMap::pngAtAPhysicalSize()
{
    QFETCH(qreal, hexSizeMm);
    QFETCH(qreal, dpi);
    const Map map = testMap();
    ExportOptions options;
    options.hexSizeMm = hexSizeMm;
    options.dpi = dpi;
    const ExportResult result = exportMap(map, options, path(QStringLiteral("sized.png")));
    QVERIFY2(result.ok(), qPrintable(result.errorString));

    QImage png(path(QStringLiteral("sized.png")));
    QCOMPARE(png.dotsPerMeterX(), qRound(dpi / 0.0254));
    // The hexes are 52 layout units across the flats.
    const qreal pixelsPerUnit = hexSizeMm / 52 * dpi / 25.4;
    QCOMPARE(png.width(), int(std::ceil(285 * pixelsPerUnit - 1e-6)));
    QCOMPARE(png.height(), int(std::ceil(286 * pixelsPerUnit - 1e-6)));
    // Five rows of hexes are 5 x the hex size, to a pixel.
    const qreal fiveHexes = 5 * hexSizeMm / 25.4 * dpi;
    QVERIFY(std::abs(png.height() - 26 * pixelsPerUnit - fiveHexes) <= 1);
    for (const auto &[columnRow, color] : kFills) {
        const QPointF centre = map.layout().toPixel(columnRow) * pixelsPerUnit;
        QCOMPARE(png.pixelColor(centre.toPoint()), color);
    }
}

void TestExportMap::bandsMatchOneRender()
{
    // A map many bands tall, drawn and deflated on one, two or eight
    // threads, gives the pixels of one render of the whole map to Qt's
    // decoder and to libspng's (no seams where bands meet, each band's
    // deflate primed right), in the same bytes whatever the threads.
    const Map map = testMap(30, 60);
    MapRenderer renderer;
    RenderOptions render;
    render.look = RenderLook::Classic;
    const QImage whole =
        renderer.renderImage(map, map.boundingRect(), 1.0, render).convertToFormat(QImage::Format_RGB32);
    // 3,146 rows: 32 bands of 98 and a short one.
    QCOMPARE(whole.height() % 98, 10);
    QByteArray oneThread;
    for (const int threads : {1, 2, 8}) {
        ExportOptions options;
        options.threads = threads;
        const QString file = path(QStringLiteral("tall%1.png").arg(threads));
        const ExportResult result = exportMap(map, options, file);
        QVERIFY2(result.ok(), qPrintable(result.errorString));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        if (threads == 1) {
            QCOMPARE(QImage::fromData(bytes, "png").convertToFormat(QImage::Format_RGB32), whole);
            QString error;
            QCOMPARE(readPngWithSpng(bytes, &error), whole);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            oneThread = bytes;
        } else {
            QVERIFY2(bytes == oneThread, qPrintable(QStringLiteral("%1 threads wrote other bytes").arg(threads)));
        }
    }
}

void TestExportMap::bmpHoldsThePngsPixels()
{
    const Map map = testMap(9, 7);
    QVERIFY(exportMap(map, ExportOptions(), path(QStringLiteral("same.png"))).ok());
    QVERIFY(exportMap(map, ExportOptions(), path(QStringLiteral("same.bmp"))).ok());
    const QImage png(path(QStringLiteral("same.png")));
    const QImage bmp(path(QStringLiteral("same.bmp")));
    QVERIFY(!bmp.isNull());
    QCOMPARE(bmp.convertToFormat(QImage::Format_RGB32), png.convertToFormat(QImage::Format_RGB32));
}

void TestExportMap::svgIsVector()
{
    Map map = testMap();
    MapStyle style = map.style();
    style.showLabels = true;
    map.setStyle(style);
    ExportOptions options;
    options.hexSizeMm = 19;
    const ExportResult result = exportMap(map, options, path(QStringLiteral("map.svg")));
    QVERIFY2(result.ok(), qPrintable(result.errorString));

    const SvgSummary svg = readSvg(path(QStringLiteral("map.svg")));
    // 285 x 286 layout units at 19 / 52 mm each.
    QVERIFY(std::abs(svg.widthMm - 285 * 19.0 / 52) < 0.01);
    QVERIFY(std::abs(svg.heightMm - 286 * 19.0 / 52) < 0.01);
    QCOMPARE(svg.viewBox, map.boundingRect());
    // Every hex is one closed hexagon path of the hex's size in layout
    // units (60 x 52 at radius 30), nothing is a picture.
    QCOMPARE(svg.closedHexagons.size(), 6 * 5);
    for (const QRectF &box : svg.closedHexagons)
        QCOMPARE(box.size(), QSizeF(60, 52));
    QCOMPARE(svg.images, 0);
    // Every label is text.
    QStringList expected;
    for (int row = 1; row <= 5; ++row)
        for (int column = 1; column <= 6; ++column)
            expected.append(map.labelText(QPoint(column, row)));
    QStringList texts = svg.texts;
    texts.sort();
    expected.sort();
    QCOMPARE(texts, expected);
}

void TestExportMap::turnedPictureIsDrawnTurned()
{
    // A bar 200 x 40, red on its left half, blue on its right, turned a
    // quarter clockwise about its top left at (300, 0): it stands upright
    // between x 260 and 300, red above y 100, blue below, at half opacity.
    QImage bar(200, 40, QImage::Format_RGB32);
    bar.fill(Qt::blue);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            bar.setPixelColor(x, y, Qt::red);
    QVERIFY(bar.save(path(QStringLiteral("bar.png"))));
    Map map(1, 1, HexLayout::classic(30));
    MapPicture turned;
    turned.fileName = QStringLiteral("bar.png");
    turned.visible = true;
    turned.topLeft = QPointF(300, 0);
    turned.rotation = 90;
    turned.opacity = 0.5;
    map.setPicture(turned);
    ExportOptions options;
    options.pictureFolder = m_dir.path();
    QVERIFY(exportMap(map, options, path(QStringLiteral("turned.png"))).ok());
    QImage drawn(path(QStringLiteral("turned.png")));
    QCOMPARE(drawn.size(), QSize(300, 200));
    const QColor background = map.style().backgroundColor;
    const auto half = [&](const QColor &over) {
        return QColor((over.red() + background.red()) / 2, (over.green() + background.green()) / 2,
                      (over.blue() + background.blue()) / 2);
    };
    const auto near = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
            && std::abs(a.blue() - b.blue()) <= 2;
    };
    const QList<std::pair<QPoint, QColor>> samples{{{280, 50}, half(Qt::red)},
                                                   {{280, 150}, half(Qt::blue)},
                                                   {{200, 20}, background},
                                                   {{250, 150}, background}};
    for (const auto &[at, expected] : samples)
        QVERIFY2(near(drawn.pixelColor(at), expected),
                 qPrintable(QStringLiteral("%1,%2: %3, not %4").arg(at.x()).arg(at.y())
                                .arg(drawn.pixelColor(at).name(), expected.name())));

    // The PDF draws it the same.
    if (m_pdftoppm.isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed: the PDF half is not checked");
    QVERIFY(exportMap(map, options, path(QStringLiteral("turned.pdf"))).ok());
    const ToolRun run = runTool(m_pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), path(QStringLiteral("turned.pdf")),
                                             path(QStringLiteral("turned-page"))});
    QCOMPARE(run.exitCode, 0);
    const QImage page(path(QStringLiteral("turned-page.png")));
    for (const auto &[at, expected] : samples)
        QVERIFY2(near(page.pixelColor(at), expected),
                 qPrintable(QStringLiteral("PDF %1,%2: %3, not %4").arg(at.x()).arg(at.y())
                                .arg(page.pixelColor(at).name(), expected.name())));
}

void TestExportMap::bordersAreDashedInEveryFormat()
{
    // A border along the bottom sides of a row of hexes, drawn at 4 px a
    // layout unit in each format: along its middle the border's red comes
    // and goes, as it does in the editor's view.
    Map map(12, 3, HexLayout::classic(30));
    for (int column = 1; column <= 12; ++column)
        map.setSideFeature({column, 2}, 3, SideFeature::Border, true);
    const qreal pixelsPerUnit = 4;
    ExportOptions options;
    options.dpi = 96 * pixelsPerUnit;
    const auto dashesAlong = [&](const QImage &image, const QString &format) {
        // The bottom side of (c, 2): from corner to corner at y of its centre
        // plus the half-height.
        int runs = 0;
        int longestRed = 0, red = 0;
        bool wasRed = false;
        for (int column = 3; column <= 10; ++column) {
            const QPointF centre = map.layout().toPixel(QPoint(column, 2));
            const qreal y = centre.y() + map.layout().size().height();
            for (qreal x = centre.x() - 12; x <= centre.x() + 12; x += 0.25) {
                const QColor pixel = image.pixelColor(int(x * pixelsPerUnit), int(y * pixelsPerUnit));
                const bool isRed = pixel.red() > 140 && pixel.green() < 90 && pixel.blue() < 110;
                if (isRed != wasRed)
                    ++runs;
                red = isRed ? red + 1 : 0;
                longestRed = std::max(longestRed, red);
                wasRed = isRed;
            }
        }
        qInfo("%s: %d changes along the border, longest red run %d", qPrintable(format), runs, longestRed);
        return runs;
    };
    QVERIFY(exportMap(map, options, path(QStringLiteral("border.png"))).ok());
    const int png = dashesAlong(QImage(path(QStringLiteral("border.png"))), QStringLiteral("PNG"));
    QVERIFY(png > 16);
    QVERIFY(exportMap(map, options, path(QStringLiteral("border.svg"))).ok());
    QSvgRenderer svg(path(QStringLiteral("border.svg")));
    QImage drawn(QImage(path(QStringLiteral("border.png"))).size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(map.boundingRect().size() * pixelsPerUnit)));
    }
    QVERIFY(dashesAlong(drawn, QStringLiteral("SVG")) > 16);
    if (m_pdftoppm.isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed: the PDF half is not checked");
    QVERIFY(exportMap(map, options, path(QStringLiteral("border.pdf"))).ok());
    const ToolRun run = runTool(m_pdftoppm, {QStringLiteral("-r"), QString::number(options.dpi), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), path(QStringLiteral("border.pdf")),
                                             path(QStringLiteral("border-page"))});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(dashesAlong(QImage(path(QStringLiteral("border-page.png"))), QStringLiteral("PDF")) > 16);
}

void TestExportMap::pictureEmbeddedOnce()
{
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(90, 140, 60));
    const QString pictureFile = path(QStringLiteral("land.png"));
    QVERIFY(picture.save(pictureFile));
    Map map(6, 3, HexLayout::classic(30));
    MapPicture shown;
    shown.fileName = QStringLiteral("land.png");
    shown.visible = true;
    map.setPicture(shown);
    ExportOptions options;
    options.pictureFolder = m_dir.path();
    QVERIFY(exportMap(map, options, path(QStringLiteral("picture.svg"))).ok());
    const SvgSummary svg = readSvg(path(QStringLiteral("picture.svg")));
    QCOMPARE(svg.images, 1);
    // The drawing covers the picture, which is larger than the grid.
    QCOMPARE(svg.viewBox, QRectF(0, 0, 300, 200));

    // On PDF pages too: a poster of four pages holds the picture once.
    if (!m_pdfimages.isEmpty()) {
        options.hexSizeMm = 100;
        options.pageSizeMm = namedPageSizeMm(QStringLiteral("A4"));
        const ExportResult pdf = exportMap(map, options, path(QStringLiteral("picture.pdf")));
        QVERIFY2(pdf.ok(), qPrintable(pdf.errorString));
        QVERIFY(pdf.pages > 1);
        const ToolRun images = runTool(m_pdfimages, {QStringLiteral("-list"), path(QStringLiteral("picture.pdf"))});
        QCOMPARE(images.exitCode, 0);
        // "page num type width height ... object ID": one line per use, each
        // naming the object it shows.
        QSet<QByteArray> objects;
        int uses = 0;
        for (const QByteArray &line : images.out.split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 12 || !fields[0].at(0) || !QChar(fields[0].at(0)).isDigit())
                continue;
            ++uses;
            objects.insert(fields[10] + ' ' + fields[11]);
            QCOMPARE(fields[3].toInt(), 300); // at its own resolution
            QCOMPARE(fields[4].toInt(), 200);
            QVERIFY2(fields[8] != "jpeg", line.constData()); // kept lossless
        }
        QCOMPARE(uses, pdf.pages);
        QCOMPARE(objects.size(), 1);
        options.pageSizeMm = QSizeF();
        options.hexSizeMm = 0;
    }

    // A picture that cannot be read fails the export and says which.
    shown.fileName = QStringLiteral("missing.png");
    map.setPicture(shown);
    const ExportResult missing = exportMap(map, options, path(QStringLiteral("missing.svg")));
    QVERIFY(!missing.ok());
    QVERIFY2(missing.errorString.contains(QLatin1String("missing.png")), qPrintable(missing.errorString));
    QVERIFY(!QFile::exists(path(QStringLiteral("missing.svg"))));
}

void TestExportMap::tenHexesMeasureTenHexSizes()
{
    // One column of ten hexes: the map is exactly ten hexes tall.
    const Map map(1, 10, HexLayout::classic(30));
    ExportOptions options;
    options.hexSizeMm = 19;

    QVERIFY(exportMap(map, options, path(QStringLiteral("ten.svg"))).ok());
    const SvgSummary svg = readSvg(path(QStringLiteral("ten.svg")));
    QVERIFY2(std::abs(svg.heightMm - 190) < 0.01, qPrintable(QString::number(svg.heightMm)));
    QCOMPARE(svg.viewBox.height(), 10 * 52.0);
    // From the top of the first hex's path to the bottom of the tenth, in
    // the millimetres the file's width, height and viewBox give.
    QCOMPARE(svg.closedHexagons.size(), 10);
    qreal top = 1e9, bottom = -1e9;
    for (const QRectF &box : svg.closedHexagons) {
        top = std::min(top, box.top());
        bottom = std::max(bottom, box.bottom());
    }
    const qreal millimetresPerUnit = svg.heightMm / svg.viewBox.height();
    QVERIFY(std::abs((bottom - top) * millimetresPerUnit - 10 * 19.0) < 0.1);

    options.dpi = 300;
    QVERIFY(exportMap(map, options, path(QStringLiteral("ten.png"))).ok());
    const QImage png(path(QStringLiteral("ten.png")));
    // 190 mm at 300 dpi is 2244.1 pixels: within one pixel.
    QVERIFY2(std::abs(png.height() - 190 / 25.4 * 300) <= 1, qPrintable(QString::number(png.height())));

    // PDF keeps its page in whole points, so the page is the map rounded up
    // (539 pt for 538.58); the drawing itself is measured on the page as
    // poppler draws it, at 254 dpi: ten pixels a millimetre.
    if (m_pdfinfo.isEmpty() || m_pdftoppm.isEmpty())
        QSKIP("pdfinfo and pdftoppm (poppler-utils) are not installed");
    QVERIFY(exportMap(map, options, path(QStringLiteral("ten.pdf"))).ok());
    const ToolRun info = runTool(m_pdfinfo, {path(QStringLiteral("ten.pdf"))});
    QCOMPARE(info.exitCode, 0);
    const QSizeF points = pdfPageSizePoints(info.out);
    QCOMPARE(points.height(), std::ceil(190 / 25.4 * 72));
    const ToolRun drawn = runTool(m_pdftoppm, {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                                               QStringLiteral("-singlefile"), path(QStringLiteral("ten.pdf")),
                                               path(QStringLiteral("ten-page"))});
    QCOMPARE(drawn.exitCode, 0);
    const QImage page(path(QStringLiteral("ten-page.png")));
    // The map's background covers its whole area; the rest of the page is
    // white. Find the first and last rows the map covers near its left
    // edge, where the background shows (bevels draw white lines inside).
    const int x = 2;
    int first = -1, last = -1;
    for (int y = 0; y < page.height(); ++y)
        if (qGray(page.pixel(x, y)) < 250) {
            if (first < 0)
                first = y;
            last = y;
        }
    const int mapRows = last - first + 1;
    QCOMPARE(first, 0);
    QVERIFY2(std::abs(mapRows - 1900) <= 1, qPrintable(QString::number(mapRows)));
}

void TestExportMap::pdfPages_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QSizeF>("pageSizeMm");

    // At 19 mm the hexes are 19 / 52 mm a layout unit. 20 x 20 hexes are
    // 915 x 1066 units: 334.3 x 389.5 mm, 2 x 2 A4 pages upright (190 x 277
    // printed) and 2 x 3 turned.
    QTest::newRow("fits one A4") << 10 << 8 << QStringLiteral("A4") << int(PageOrientation::Auto) << 1
                                 << QSizeF(210, 297);
    QTest::newRow("poster on A4") << 20 << 20 << QStringLiteral("A4") << int(PageOrientation::Auto) << 4
                                  << QSizeF(210, 297);
    QTest::newRow("poster on A4, landscape")
        << 20 << 20 << QStringLiteral("A4") << int(PageOrientation::Landscape) << 6 << QSizeF(297, 210);
    QTest::newRow("no page: the map's size")
        << 10 << 8 << QString() << int(PageOrientation::Auto) << 1 << QSizeF(465 * 19.0 / 52, 442 * 19.0 / 52);
}

void TestExportMap::pdfPages()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QString, page);
    QFETCH(int, orientation);
    QFETCH(int, pages);
    QFETCH(QSizeF, pageSizeMm);
    if (m_pdfinfo.isEmpty() || m_pdftotext.isEmpty())
        QSKIP("pdfinfo and pdftotext (poppler-utils) are not installed");

    Map map = testMap(columns, rows);
    MapStyle style = map.style();
    style.showLabels = true;
    map.setStyle(style);
    ExportOptions options;
    options.hexSizeMm = 19;
    options.pageSizeMm = namedPageSizeMm(page);
    options.orientation = PageOrientation(orientation);
    const QString file = path(QStringLiteral("pages.pdf"));
    const ExportResult result = exportMap(map, options, file);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    QCOMPARE(result.pages, pages);

    const ToolRun info = runTool(m_pdfinfo, {file});
    QCOMPARE(info.exitCode, 0);
    QCOMPARE(pdfInfoField(info.out, "Pages:").toInt(), pages);
    const QSizeF points = pdfPageSizePoints(info.out);
    QVERIFY2(std::abs(points.width() * 25.4 / 72 - pageSizeMm.width()) < 0.4, info.out.constData());
    QVERIFY2(std::abs(points.height() * 25.4 / 72 - pageSizeMm.height()) < 0.4, info.out.constData());

    // Labels are text a reader can search; pages of a poster say where they go.
    const ToolRun text = runTool(m_pdftotext, {file, QStringLiteral("-")});
    QCOMPARE(text.exitCode, 0);
    QVERIFY(text.out.contains("0101"));
    QVERIFY(text.out.contains(map.labelText(QPoint(columns, rows)).toLatin1()));
    if (pages == 4)
        QVERIFY2(text.out.contains("row 2, column 1 of 2 x 2"), text.out.constData());
    if (pages == 1)
        QVERIFY(!text.out.contains("row 1, column 1"));
}

void TestExportMap::pdfPageLooksLikeThePng()
{
    if (m_pdftoppm.isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    const Map map = testMap();
    ExportOptions options;
    options.hexSizeMm = 16;
    options.dpi = 150;
    options.look = ExportLook::Smooth;
    QVERIFY(exportMap(map, options, path(QStringLiteral("look.pdf"))).ok());
    QVERIFY(exportMap(map, options, path(QStringLiteral("look.png"))).ok());
    const ToolRun run = runTool(m_pdftoppm, {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), path(QStringLiteral("look.pdf")),
                                             path(QStringLiteral("look-page"))});
    QCOMPARE(run.exitCode, 0);
    const qreal pixelsPerUnit = 16.0 / 52 * 150 / 25.4;
    // The page is the map rounded up to whole points: at most a pixel more.
    compareDrawings(QImage(path(QStringLiteral("look-page.png"))), QImage(path(QStringLiteral("look.png"))), map,
                    pixelsPerUnit);
}

void TestExportMap::svgLooksLikeThePng()
{
    // The SVG drawn by Qt's SVG renderer at the PNG's resolution.
    Map map = testMap();
    MapStyle style = map.style();
    style.bevel = true;
    map.setStyle(style);
    ExportOptions options;
    options.hexSizeMm = 16;
    options.dpi = 150;
    options.look = ExportLook::Smooth;
    QVERIFY(exportMap(map, options, path(QStringLiteral("look.svg"))).ok());
    QVERIFY(exportMap(map, options, path(QStringLiteral("look-svg.png"))).ok());
    const QImage png(path(QStringLiteral("look-svg.png")));
    QSvgRenderer svg(path(QStringLiteral("look.svg")));
    QVERIFY(svg.isValid());
    QImage drawn(png.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(map.boundingRect().size() * (16.0 / 52 * 150 / 25.4))));
    painter.end();
    compareDrawings(drawn, png, map, 16.0 / 52 * 150 / 25.4);
}

// The SVG goes out as the map is drawn: a map of 160 000 hexes (some 30 MB
// of SVG) never holds more than a few megabytes, where it was held whole.
void TestExportMap::svgWrittenAsItIsDrawn()
{
#ifdef HEXMAP_TEST_ASAN
    QSKIP("AddressSanitizer keeps freed blocks in quarantine");
#endif
    Map map(400, 400, HexLayout::classic(30));
    MapStyle style = map.style();
    style.bevel = true;
    map.setStyle(style);
    ExportOptions options;
    options.format = ExportFormat::Svg;
    MeasuringDevice device;
    const qint64 before = HexMapTest::liveHeapBytes();
    const ExportResult result = exportMap(map, options, device);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    QVERIFY2(device.written > 20'000'000, qPrintable(QString::number(device.written)));
    const qint64 held = device.mostHeap - before;
    QVERIFY2(held < 32'000'000, qPrintable(QString::number(held)));
}

// Text is escaped for XML and kept whole: a character beyond the first
// plane (two UTF-16 units) comes out as its own four UTF-8 bytes.
void TestExportMap::svgTextBeyondTheFirstPlane()
{
    Map map = testMap(3, 2);
    Cell cell = map.cell(QPoint(1, 1));
    cell.label = QStringLiteral("Keep \U0001F3F0 & <gate>");
    map.setCell(QPoint(1, 1), cell);
    MapStyle style = map.style();
    style.showLabels = true;
    map.setStyle(style);
    ExportOptions options;
    options.format = ExportFormat::Svg;
    options.title = QStringLiteral("Tower \U0001F3F0");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const ExportResult result = exportMap(map, options, buffer);
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    const QByteArray svg = buffer.data();
    QVERIFY(svg.contains("Tower \xF0\x9F\x8F\xB0"));
    QVERIFY(svg.contains("Keep \xF0\x9F\x8F\xB0 &amp; &lt;gate&gt;"));
    QVERIFY(!svg.contains("\xEF\xBF\xBD")); // no replacement character
}

void TestExportMap::svgRefusedWritesFail_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::newRow("nothing written") << qint64(0);
    QTest::newRow("the header") << qint64(300);
    QTest::newRow("part way") << qint64(100'000);
}

// A device that stops taking bytes (a full disk) fails the export with what
// it said, as PNG, BMP and PDF do.
void TestExportMap::svgRefusedWritesFail()
{
    QFETCH(qint64, limit);
    Map map = testMap(40, 30);
    MapStyle style = map.style();
    style.showLabels = true;
    map.setStyle(style);
    ExportOptions options;
    options.format = ExportFormat::Svg;
    MeasuringDevice device(limit);
    const ExportResult result = exportMap(map, options, device);
    QVERIFY(!result.ok());
    QVERIFY(result.outputFailed);
    QVERIFY2(result.errorString.contains(QLatin1String("No space left on device")),
             qPrintable(result.errorString));
    QVERIFY(device.written <= limit);
}

void TestExportMap::failedExportKeepsTheOldFile()
{
    const QString file = path(QStringLiteral("kept.png"));
    const QByteArray earlier = "the earlier file";
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(earlier);
    }
    // Stopped from the progress callback half way down a map many bands tall.
    ExportOptions options;
    QList<qint64> seen;
    options.progress = [&seen](qint64 done, qint64 total) {
        seen.append(done);
        return done * 2 < total;
    };
    const ExportResult result = exportMap(testMap(40, 100), options, file);
    QCOMPARE(result.errorString, QStringLiteral("cancelled"));
    QVERIFY(seen.size() >= 2);
    QVERIFY(std::is_sorted(seen.cbegin(), seen.cend()));
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), earlier);
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("kept*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("kept.png")});

    // An extension no format has is refused before anything is written.
    const ExportResult unknown = exportMap(testMap(), ExportOptions(), path(QStringLiteral("map.jpg")));
    QVERIFY(unknown.errorString.startsWith(QLatin1String("cannot write")));
    QVERIFY(!QFile::exists(path(QStringLiteral("map.jpg"))));
}

void TestExportMap::documentRoundTrip()
{
    const Map map = testMap();
    const ExportResult result = exportMap(map, ExportOptions(), path(QStringLiteral("map.hexmap")));
    QVERIFY2(result.ok(), qPrintable(result.errorString));
    const MapReadResult read = readMapFile(path(QStringLiteral("map.hexmap")));
    QVERIFY2(read.ok(), qPrintable(read.errorString));
    QCOMPARE(read.map, map);
}

QTEST_MAIN(TestExportMap)
#include "tst_exportmap.moc"
