// SPDX-License-Identifier: MIT
// Numbers and names fitted to their hex: the fitting arithmetic, names kept
// inside hexes of several sizes, readable colours, tiles that add up to the
// whole, text of other scripts in pictures, SVG and PDF, and the style keys
// in the map file.

#include <QBuffer>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <QMutex>
#include <QtConcurrent>

#include <cmath>
#include <memory>
#include <vector>

#include "hexmap/documentformat.h"
#include "hexmap/exportmap.h"
#include "hexmap/maprenderer.h"
#include "render/fittedlabels.h"
#include "render/hexcolours.h"
#include "render/hexshape.h"
#include "render/hexwalk.h"
#include "render/labelcontrast.h"
#include "render/labelfit.h"
#include "testmaps.h"

using namespace HexMap;

// QTest::addColumn and QFETCH pass values by their meta type, so the types used as columns below
// have to be declared, outside any namespace.
Q_DECLARE_METATYPE(HexMap::HexLayout)
Q_DECLARE_METATYPE(HexMap::RenderLook)

namespace {

const QString kArabic = QStringLiteral("القاهرة");
const QString kHebrew = QStringLiteral("ירושלים");
const QString kJapanese = QStringLiteral("東京都");

// The identity transform keeps one device unit equal to one layout unit. The corners are relative
// to the hex's centre, so callers add the centre themselves to place them on a map.
HexCorners cornersOf(const HexLayout &layout)
{
    return hexShapeOnDevice(layout, QTransform()).corners;
}

// Whether the rectangle lies inside the hexagon, by its own corners.
bool rectangleInside(const HexCorners &corners, const QRectF &rect)
{
    // A hexagon is convex, so a rectangle whose four corners are inside lies inside as a whole. A
    // corner exactly on an edge may count either way, which is why callers shrink the rectangle by
    // 0.01 first.
    const QPolygonF hexagon(QList<QPointF>(corners.begin(), corners.end()));
    for (const QPointF &point : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
        if (!hexagon.containsPoint(point, Qt::OddEvenFill))
            return false;
    return true;
}

// A plain white map without outlines' bevels, labels in red, every hex
// named name.
Map namedMap(const HexLayout &layout, int columns, int rows, const QString &name)
{
    Map map(columns, rows, layout);
    // The style is edited as a copy and takes effect only with setStyle below. Fill, background
    // and outline are white or grey, with equal channels, so that red in a picture can come only
    // from the labels.
    MapStyle style = map.style();
    style.showLabels = true;
    style.bevel = false;
    style.hexColor = Qt::white;
    style.backgroundColor = Qt::white;
    style.lineColor = QColor(0xc0, 0xc0, 0xc0);
    style.labelColor = Qt::red;
    style.labelFont = QFont(QStringLiteral("DejaVu Sans"));
    // A size in pixels, unlike one in points, does not change with the resolution of the device.
    style.labelFont.setPixelSize(12);
    style.labelLayout = MapStyle::LabelLayout::NumberAndName;
    map.setStyle(style);
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column) {
            // An empty name still goes through here and leaves the hex with its number alone.
            Cell cell;
            cell.label = name;
            map.setCell({column, row}, cell);
        }
    return map;
}

// Pixels where the text has put some of its red.
bool inked(QRgb pixel)
{
    // Red over white keeps the red channel at 255 and lowers the other two with coverage. The
    // margin of 40 takes in pixels covered by roughly a sixth or more and leaves out greys, whose
    // channels are equal.
    return qRed(pixel) > qGreen(pixel) + 40 && qRed(pixel) > qBlue(pixel) + 40;
}

// The text's lines as a name is laid out.
QStringList linesOf(const FittedLabels::Placed &placed)
{
    QStringList lines;
    for (const FittedLabels::Line &line : placed.lines)
        lines << line.layout->text();
    return lines;
}

// Begins labels afresh for the map and colours, then asks for one name. The tests read the result
// before calling this again with the same labels, since each call starts them anew.
FittedLabels::Placed const *placedName(FittedLabels &labels, const Map &map,
                                       const HexColours &colours, const QString &name)
{
    // Built once and kept for the whole run, so the device that begin() is given stays valid
    // between calls. 3780 dots per metre is 96 dots per inch, which fixes the resolution whatever
    // the screen.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    labels.begin(map, colours, &device);
    return &labels.name(name);
}

// Lets the tests of Arabic, Hebrew and Japanese skip, rather than fail on missing glyphs, where
// either family is not installed.
bool fontsForScripts()
{
    const QStringList families = QFontDatabase::families();
    return families.contains(QStringLiteral("DejaVu Sans"))
        && families.contains(QStringLiteral("Droid Sans Fallback"));
}

} // namespace

// Qt Test calls the slots in the order declared, running each one that has a _data partner once
// per row. There are no members: every test builds its own maps, renderers and labels, so one can
// be run or changed alone.
class FittedLabelsTest : public QObject
{
    Q_OBJECT

private slots:
    void bandWidthInsideHexagons();
    void namesShrinkThenWrapThenElide_data();
    void namesShrinkThenWrapThenElide();
    void numbersSitNearTheTopEdge();
    void readableColours();
    void renderedNamesStayInsideTheirHex_data();
    void renderedNamesStayInsideTheirHex();
    void longNamesWrapThenElide();
    void autoColorIsLightOnDarkTerrain();
    void haloSurroundsTextOnDarkFills();
    void tilesAddUpToTheWhole_data();
    void tilesAddUpToTheWhole();
    void classicLayoutIgnoresTheNewSettings();
    void otherScriptsAreShapedAsQtDrawsThem();
    void vectorOutputHoldsNamesOfAnyScript();
    void styleKeysRoundTrip();
    void renderersMovedBetweenThreads();
};

// Checks the two measures that fitting rests on: how wide a block centred on the hex may be over a
// band of heights, and where a block of given height goes between two limits.
void FittedLabelsTest::bandWidthInsideHexagons()
{
    // A flat-top hexagon of radius 30: its top edge 30 wide at y = -26,
    // 60 wide across the middle.
    const HexCorners flat =
        cornersOf(HexLayout::regular(Orientation::FlatTop, Stagger::StaggerOdd, 30));
    const qreal r = std::sqrt(3.0) * 15;
    // The narrowest place in the band decides. Each side moves in by 1 / sqrt(3) per unit away
    // from the middle, so one unit up or down costs 2 / sqrt(3) in all and leaves about 58.85.
    QCOMPARE(centredWidthInside(flat, -1, 1), 60 - 2 / std::sqrt(3.0));
    QVERIFY(std::abs(centredWidthInside(flat, -r, -r + 1) - 30) < 1e-9);
    // A band that reaches outside the hexagon has no width at all, even if most of it is inside.
    QCOMPARE(centredWidthInside(flat, -r - 1, 0), 0.0);
    // A pointy-top one narrows to its top corner.
    const HexCorners pointy = cornersOf(HexLayout::regular(Orientation::PointyTop, Stagger::StaggerOdd, 30));
    // One unit below the top corner the hexagon is 2 * sqrt(3), about 3.46, wide; that end of the
    // band limits the rest of it.
    QVERIFY(centredWidthInside(pointy, -29, 0) < 4);
    // Between -15 and 15 the sides of a pointy hexagon are upright, so the band has the full width
    // of about 51.96.
    QVERIFY(std::abs(centredWidthInside(pointy, -15, 15) - 2 * r) < 1e-9);
    // A block kept between two lines, centred where it can be.
    QCOMPARE(blockTop(10, 0, -20, 20), -5.0);
    // Centred on 0, a block 10 high would start at -5. The upper limit of -2 pushes it down to -2;
    // on the next line the lower limit of 3 pulls it up to 3 - 10 = -7.
    QCOMPARE(blockTop(10, 0, -2, 20), -2.0);
    QCOMPARE(blockTop(10, 0, -20, 3), -7.0);
}

void FittedLabelsTest::namesShrinkThenWrapThenElide_data()
{
    QTest::addColumn<HexLayout>("layout");
    QTest::addColumn<qreal>("width");
    // One width for each place where the name can break, the width its two lines then need at full
    // size. An empty list is a name with nowhere to break.
    QTest::addColumn<QList<qreal>>("splits");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("elided");
    QTest::addColumn<qreal>("leastScale");
    QTest::addColumn<qreal>("mostScale");

    // Names 14 units high in the middle of hexes whose name room starts at
    // -12: flat hexes of radius 20 (34 units across the name's band), 30
    // and 60, and a pointy hex of 30.
    const HexLayout small = HexLayout::classic(20);
    const HexLayout classic = HexLayout::classic(30);
    const HexLayout large = HexLayout::classic(60);
    const HexLayout pointy = HexLayout::regular(Orientation::PointyTop, Stagger::StaggerOdd, 30);
    QTest::newRow("short, full size") << classic << 30.0 << QList<qreal>{} << 1 << false << 1.0 << 1.0;
    QTest::newRow("short in a large hex") << large << 80.0 << QList<qreal>{45.0} << 1 << false << 1.0 << 1.0;
    // The hex is 60 units across only along its middle line and the name has height as well, so 60
    // wide has to shrink a little. It stays well above 0.6 and so keeps to one line.
    QTest::newRow("a little wide, shrunk") << classic << 60.0 << QList<qreal>{35.0} << 1 << false << 0.8 << 0.95;
    // At the least scale of 0.6 this name would still be 66 wide, more than the 60 across the hex,
    // so it has to wrap. The second break, with 56, is the narrower one and is expected to win.
    QTest::newRow("wide, two lines") << classic << 110.0 << QList<qreal>{70.0, 56.0} << 2 << false << 0.6 << 1.0;
    // The same reasoning at radius 20: 70 * 0.6 = 42 against 40 across.
    QTest::newRow("wide in a small hex") << small << 70.0 << QList<qreal>{36.0} << 2 << false << 0.6 << 1.0;
    QTest::newRow("pointy, shrunk") << pointy << 55.0 << QList<qreal>{30.0} << 1 << false << 0.8 << 0.95;
    // Even the better break needs 190 * 0.6 = 114, so the name is cut at the least scale.
    QTest::newRow("too long, cut") << classic << 400.0 << QList<qreal>{210.0, 190.0} << 2 << true << 0.6 << 0.6;
    // With no place to break, the word is still spread over two lines before it is cut.
    QTest::newRow("one long word, cut") << classic << 150.0 << QList<qreal>{} << 2 << true << 0.6 << 0.6;
}

void FittedLabelsTest::namesShrinkThenWrapThenElide()
{
    QFETCH(HexLayout, layout);
    QFETCH(qreal, width);
    QFETCH(QList<qreal>, splits);
    QFETCH(int, lines);
    QFETCH(bool, elided);
    QFETCH(qreal, leastScale);
    QFETCH(qreal, mostScale);
    const HexShape shape = hexShapeOnDevice(layout, QTransform());
    // Names are fitted to the hexagon drawn in by 2, which keeps them off the outline; the checks
    // below use the same smaller hexagon.
    const HexCorners inside = insetCorners(shape.corners, shape.innerRadius, 2);
    qreal bottom = 0;
    for (const QPointF &corner : inside)
        bottom = std::max(bottom, corner.y());
    // The measures are those of the unscaled name. fitName gives back a scale to apply to them,
    // not scaled widths.
    NameMeasures name;
    name.lineHeight = 14;
    name.width = width;
    name.splitWidths = std::vector<qreal>(splits.begin(), splits.end());
    // The arguments after the hexagon are the highest and lowest y the name may take, here from
    // -12 down to the lowest corner, then its measures and the least scale allowed.
    const NameFit fit = fitName(inside, -12, bottom, name, 0.6);
    QCOMPARE(fit.lines, lines);
    QCOMPARE(fit.elided, elided);
    QVERIFY2(fit.scale >= leastScale - 1e-9 && fit.scale <= mostScale + 1e-9,
             qPrintable(QString::number(fit.scale)));
    // The block as laid out lies inside the hexagon and below the number.
    const qreal lineWidth = elided ? fit.width
        : fit.lines == 1           ? width
                                   : splits[fit.split];
    // The corners are about the hex's centre, so a centred block runs from minus to plus half its
    // scaled width. With 60 wide at scale 0.8 that is -24 to 24.
    const QRectF block(-fit.scale * lineWidth / 2, fit.top, fit.scale * lineWidth,
                       fit.lines * fit.scale * name.lineHeight);
    QVERIFY(rectangleInside(inside, block.adjusted(0.01, 0.01, -0.01, -0.01)));
    QVERIFY(block.top() >= -12 - 1e-9);
    // Two lines break where the lines come out most even.
    if (fit.lines == 2 && !elided)
        QCOMPARE(splits[fit.split], *std::min_element(splits.begin(), splits.end()));
    // Shrunk as little as it needs: a little larger no longer fits.
    if (!elided && fit.scale < 1) {
        // Two percent more from the same top has to break through the hexagon or pass the lower
        // limit. Without this check a fit that shrank names far too much would still pass.
        const QRectF larger(-fit.scale * 1.02 * lineWidth / 2, fit.top,
                            fit.scale * 1.02 * lineWidth, block.height() * 1.02);
        QVERIFY(!rectangleInside(inside, larger) || larger.bottom() > bottom);
    }
}

void FittedLabelsTest::numbersSitNearTheTopEdge()
{
    // Flat top: right under the edge. Pointy top: lower, where the
    // hexagon is wide enough. Too wide for the upper half: smaller.
    const HexCorners flat = cornersOf(HexLayout::classic(30));
    // The flat top edge is 30 wide, enough for 24, so the number keeps its size and touches the
    // edge.
    const BlockPlace onFlat = placeNumber(flat, {24, 10});
    QCOMPARE(onFlat.scale, 1.0);
    QVERIFY(std::abs(onFlat.top - flat[0].y() - 0) < 1e-9 || std::abs(onFlat.top + std::sqrt(3.0) * 15) < 1e-6);
    const HexCorners pointy = cornersOf(HexLayout::regular(Orientation::PointyTop, Stagger::StaggerOdd, 30));
    const BlockPlace onPointy = placeNumber(pointy, {24, 10});
    QCOMPARE(onPointy.scale, 1.0);
    QVERIFY(onPointy.top > -30 && onPointy.top < -10);
    // The number goes down just as far as it must, to where the hexagon is exactly as wide as the
    // number. 2 * sqrt(3) * (y + 30) = 24 puts its top near y = -23.07.
    QVERIFY(std::abs(centredWidthInside(pointy, onPointy.top, onPointy.top + 10) - 24) < 0.01);
    const BlockPlace tooWide = placeNumber(flat, {90, 10});
    // Scaled by s and ending at the middle line, the block has 60 - 20s / sqrt(3) units at its
    // upper corners and needs 90s. The two are equal at about 0.59.
    QVERIFY(tooWide.scale > 0.5 && tooWide.scale < 0.7);
    QVERIFY(rectangleInside(flat, QRectF(-45 * tooWide.scale, tooWide.top, 90 * tooWide.scale,
                                         10 * tooWide.scale).adjusted(0.01, 0.01, -0.01, -0.01)));
}

// Goes from luminance to contrast to the choices made with them: the asked colour is kept where it
// reads well enough, otherwise black or white takes its place.
void FittedLabelsTest::readableColours()
{
    QCOMPARE(relativeLuminance(Qt::white), 1.0);
    QCOMPARE(relativeLuminance(Qt::black), 0.0);
    // The ratio adds 0.05 to both luminances, so the largest possible is 1.05 / 0.05 = 21.
    QVERIFY(std::abs(contrastRatio(Qt::white, Qt::black) - 21) < 1e-9);
    struct Case
    {
        QColor preferred, under, expected;
    };
    const QColor darkForest(0x20, 0x50, 0x28), sand(0xe8, 0xd8, 0xa0), brown(0x60, 0x30, 0x10);
    const Case cases[] = {
        {Qt::black, darkForest, Qt::white},      // dark terrain: light text
        {Qt::black, sand, Qt::black},            // light terrain: as asked
        {brown, sand, brown},                    // a dark colour that reads is kept
        {Qt::white, QColor(Qt::yellow), Qt::black}, // light on light: dark
        {Qt::black, QColor(0x80, 0x80, 0x80), Qt::black},
        {Qt::black, QColor(0x1a, 0x3a, 0x8a), Qt::white},
    };
    // Mid grey is the close case: its luminance is about 0.216, so black reaches about 5.3 to 1
    // and white about 3.9, and black stays.
    for (const Case &c : cases)
        QCOMPARE(readableTextColor(c.preferred, c.under), c.expected);
    // Comparing rgb() leaves the halo's alpha out of the test.
    QCOMPARE(haloColor(Qt::black).rgb(), QColor(Qt::white).rgb());
    QCOMPARE(haloColor(Qt::yellow).rgb(), QColor(Qt::black).rgb());
}

void FittedLabelsTest::renderedNamesStayInsideTheirHex_data()
{
    QTest::addColumn<HexLayout>("layout");
    QTest::addColumn<QString>("name");
    // Four radii, four names and two orientations make 32 rows, from a name that fits easily to a
    // single word far too long for any of the hexes.
    for (const int radius : {16, 24, 30, 44}) {
        for (const QString &name : {QStringLiteral("Ely"), QStringLiteral("Rivermouth"),
                                    QStringLiteral("Castle of the Seven Winds"),
                                    QStringLiteral("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch")}) {
            QTest::addRow("flat %d, %s", radius, qPrintable(name)) << HexLayout::classic(radius) << name;
            QTest::addRow("pointy %d, %s", radius, qPrintable(name))
                << HexLayout::regular(Orientation::PointyTop, Stagger::StaggerEven, radius) << name;
        }
    }
}

void FittedLabelsTest::renderedNamesStayInsideTheirHex()
{
    // Every red pixel of number and name lies inside the hexagon; the
    // number alone lies above the centre, the name alone across it.
    QFETCH(HexLayout, layout);
    QFETCH(QString, name);
    // One renderer draws all three maps in both looks, so anything it wrongly kept from one render
    // would show in the next.
    MapRenderer renderer;
    // Counts the inked pixels and sets top and bottom to the ink's extent relative to the hex's
    // centre, negative being above. It returns -1 at the first inked pixel outside the hexagon, so
    // a check for more than 0 covers both missing and escaping text.
    const auto ink = [&](const Map &map, RenderLook look, qreal &top, qreal &bottom) {
        RenderOptions options;
        options.look = look;
        const QRectF area = map.boundingRect();
        const QImage image = renderer.renderImage(map, area, 1.0, options);
        // The picture starts at the area's top left, not at the map's origin, so the centre is
        // moved by as much.
        const QPointF centre = layout.toPixel(QPoint(1, 1)) - area.topLeft();
        QPolygonF hexagon;
        for (const QPointF &corner : cornersOf(layout))
            hexagon << centre + corner;
        int count = 0;
        // Both start beyond any value a pixel can give, so the first inked pixel replaces them.
        top = image.height();
        bottom = -image.height();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (!inked(image.pixel(x, y)))
                    continue;
                // A pixel is judged by its centre, half a unit in from its corner.
                const QPointF pixel(x + 0.5, y + 0.5);
                if (!hexagon.containsPoint(pixel, Qt::OddEvenFill))
                    return -1;
                top = std::min(top, pixel.y() - centre.y());
                bottom = std::max(bottom, pixel.y() - centre.y());
                ++count;
            }
        return count;
    };
    Map both = namedMap(layout, 1, 1, name);
    Map numberAlone = namedMap(layout, 1, 1, QString());
    Map nameAlone = both;
    MapStyle style = nameAlone.style();
    // An empty label format leaves out the number, so only the name is drawn.
    style.labelFormat.clear();
    nameAlone.setStyle(style);
    for (const RenderLook look : {RenderLook::Classic, RenderLook::Smooth}) {
        qreal top = 0, bottom = 0;
        QVERIFY(ink(both, look, top, bottom) > 0);
        QVERIFY(ink(numberAlone, look, top, bottom) > 0);
        // One pixel of room below the centre allows for the soft edge of the digits.
        QVERIFY2(bottom <= 1, qPrintable(QString::number(bottom)));
        QVERIFY(ink(nameAlone, look, top, bottom) > 0);
        // Without a number above it the name has ink on both sides of the centre line.
        QVERIFY(top < 0 && bottom > 0);
    }
}

void FittedLabelsTest::renderersMovedBetweenThreads()
{
    // Renderers a pool hands from thread to thread, as the views' tiles
    // do, drawing the same names at once: each draws what a renderer of
    // its own draws (texts laid out on one thread were drawn on another
    // with that thread's glyph caches, and crashed).
    Map map(40, 40, HexLayout::classic(30));
    MapStyle style = map.style();
    style.showLabels = true;
    style.labelLayout = MapStyle::LabelLayout::NumberAndName;
    map.setStyle(style);
    for (int c = 1; c <= 40; ++c)
        for (int r = 1; r <= 40; ++r) {
            Cell cell;
            // Every hex has a name of its own, 1600 in all, so the threads keep meeting texts that
            // have not been laid out yet. The accented letter adds a glyph outside ASCII.
            cell.label = QStringLiteral("Ford %1 of Öxe %2").arg(c).arg(r);
            map.setCell(QPoint(c, r), cell);
        }
    RenderOptions options;
    options.look = RenderLook::Smooth;
    // Several scales, so that glyphs are still being drawn for the first
    // time while other threads draw.
    const auto areaOf = [](int job) { return QRectF((job % 8) * 100, (job / 8 % 4) * 100, 240, 240); };
    // 32 areas times three scales repeat every 96 jobs. Job 45 has x = 5 * 100, y = 1 * 100 and
    // scale 1.1.
    const auto scaleOf = [](int job) { return 1.0 + 0.1 * (job / 32 % 3); };
    std::vector<QImage> expected;
    // The reference pictures are made on this thread before the pool starts, each by a new
    // renderer, so nothing shared between threads can have affected them.
    for (int job = 0; job < 96; ++job)
        expected.push_back(MapRenderer().renderImage(map, areaOf(job), scaleOf(job), options));
    QMutex mutex;
    std::vector<std::unique_ptr<MapRenderer>> pool;
    // Three renderers for twelve threads: they change hands often, and a job that finds the pool
    // empty makes another, which joins the pool afterwards.
    for (int i = 0; i < 3; ++i)
        pool.push_back(std::make_unique<MapRenderer>());
    QThreadPool threads;
    threads.setMaxThreadCount(12);
    QList<int> jobs;
    for (int job = 0; job < 2000; ++job)
        jobs << job;
    // The workers only count mismatches. QCOMPARE returns from the function it stands in, which
    // inside the lambda would skip handing the renderer back.
    std::atomic<int> wrong{0};
    // blockingMap returns once every job is done, so the lambda can hold the local variables by
    // reference.
    QtConcurrent::blockingMap(&threads, jobs, [&](int job) {
        std::unique_ptr<MapRenderer> renderer;
        {
            // The lock covers only taking a renderer out. Held during the drawing, it would run
            // the jobs one after another and the test would prove nothing.
            QMutexLocker lock(&mutex);
            if (!pool.empty()) {
                renderer = std::move(pool.back());
                pool.pop_back();
            }
        }
        if (!renderer)
            renderer = std::make_unique<MapRenderer>();
        // The expected pictures are no longer changed at this point, so the threads read them
        // without the lock.
        if (renderer->renderImage(map, areaOf(job), scaleOf(job), options) != expected[size_t(job % 96)])
            ++wrong;
        QMutexLocker lock(&mutex);
        // Renderers go in at the front and are taken from the back, so the one idle longest goes
        // out next, often to a thread other than its last.
        pool.insert(pool.begin(), std::move(renderer));
    });
    QCOMPARE(wrong.load(), 0);
}

void FittedLabelsTest::longNamesWrapThenElide()
{
    // The map gives only the layout and the style here. Names are asked of labels directly and
    // need not be in a cell.
    const Map map = namedMap(HexLayout::classic(30), 1, 1, QString());
    const HexColours colours(map);
    FittedLabels labels;
    QCOMPARE(linesOf(*placedName(labels, map, colours, QStringLiteral("Ely"))),
             QStringList{QStringLiteral("Ely")});
    // Broken after "Seven" the longer line is "Winds Keep", which is shorter than the "Seven
    // Winds" of the other break.
    QCOMPARE(linesOf(*placedName(labels, map, colours, QStringLiteral("Seven Winds Keep"))),
             (QStringList{QStringLiteral("Seven"), QStringLiteral("Winds Keep")}));
    const QStringList cut = linesOf(*placedName(
        labels, map, colours, QStringLiteral("The Castle of the Seven Winds and the Long Road")));
    QCOMPARE(cut.size(), 2);
    QVERIFY(cut[1].endsWith(QChar(0x2026)));
    // The first line has to be an unaltered start of the name, which also rules out an ellipsis in
    // it; the cut belongs to the second line.
    QVERIFY(QStringLiteral("The Castle of the Seven Winds").startsWith(cut[0]));
    // A shrunk name is drawn smaller than a short one.
    const qreal shortHeight = placedName(labels, map, colours, QStringLiteral("Ely"))->bounds.height();
    const qreal wideHeight = placedName(labels, map, colours, QStringLiteral("Rivermouth"))->bounds.height();
    QVERIFY(wideHeight < shortHeight);
    // Shrinking stops at 0.6 of the full size, so the height cannot fall below that share of a
    // short name's.
    QVERIFY(wideHeight >= 0.6 * shortHeight - 1e-6);
    // A name of a whole text's length comes out as any long one.
    const QStringList huge = linesOf(*placedName(
        labels, map, colours, QStringLiteral("Lorem ipsum dolor sit amet ").repeated(4000)));
    // The text is 108,000 characters long. It still comes out as two lines, and the second has to
    // be short, so the rest was dropped and not laid out past the hex.
    QCOMPARE(huge.size(), 2);
    QVERIFY(huge[0].startsWith(QStringLiteral("Lorem")));
    QVERIFY(huge[1].endsWith(QChar(0x2026)));
    QVERIFY(huge[1].size() < 40);
}

void FittedLabelsTest::autoColorIsLightOnDarkTerrain()
{
    // The dark hex is column 1 and the light one column 3; the hex between them keeps the two
    // samples well apart.
    Map map = namedMap(HexLayout::classic(30), 3, 1, QStringLiteral("Darkwood"));
    MapStyle style = map.style();
    style.labelColor = Qt::black;
    style.labelContrast = MapStyle::LabelContrast::AutoColor;
    map.setStyle(style);
    map.setTerrains({Terrain(QStringLiteral("forest"), QColor(0x18, 0x40, 0x20))});
    // The cell is read back and changed, not made new, because a new one would lose the name.
    // Terrain 0 is the first in the list just set.
    Cell dark = map.cell({1, 1});
    dark.terrain = 0;
    map.setCell({1, 1}, dark);
    const QRectF area = map.boundingRect();
    const QImage image = MapRenderer().renderImage(map, area, 1.0);
    // The brightest pixel across the dark hex's middle is the text's white;
    // the light hex's text stays black.
    const auto extremes = [&](QPoint columnRow) {
        const QPointF centre = map.layout().toPixel(columnRow) - area.topLeft();
        int lightest = 0, darkest = 255;
        // The sample, 41 x 11 pixels about the centre, stays inside the hex, so neither the
        // outline nor a neighbour's colour gets into the extremes.
        for (int y = int(centre.y()) - 5; y <= int(centre.y()) + 5; ++y)
            for (int x = int(centre.x()) - 20; x <= int(centre.x()) + 20; ++x) {
                lightest = std::max(lightest, qGray(image.pixel(x, y)));
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
            }
        return std::pair(lightest, darkest);
    };
    // The forest fill has a grey value of about 45, so only light text can pass 220 here. On
    // white, only dark text can fall below 40.
    QVERIFY(extremes({1, 1}).first > 220);
    QVERIFY(extremes({3, 1}).second < 40);
}

void FittedLabelsTest::haloSurroundsTextOnDarkFills()
{
    Map map = namedMap(HexLayout::classic(30), 1, 1, QStringLiteral("Ashfall"));
    MapStyle style = map.style();
    // Hexes, background and text are all dark and the outline's grey is 192, under the limit of
    // 200 used below, so a pixel above the limit can come only from the halo.
    style.hexColor = QColor(0x20, 0x20, 0x30);
    style.backgroundColor = style.hexColor;
    style.labelColor = Qt::black;
    map.setStyle(style);
    const QRectF area = map.boundingRect();
    const auto lightPixels = [&](MapStyle::LabelContrast contrast) {
        MapStyle changed = map.style();
        changed.labelContrast = contrast;
        // The change goes into a copy, so each call starts from the same map.
        Map shown = map;
        shown.setStyle(changed);
        const QImage image = MapRenderer().renderImage(shown, area, 1.0);
        int light = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                light += qGray(image.pixel(x, y)) > 200;
        return light;
    };
    // The count without a halo has to be zero, or the count with one would prove nothing.
    QCOMPARE(lightPixels(MapStyle::LabelContrast::None), 0);
    QVERIFY(lightPixels(MapStyle::LabelContrast::Halo) > 40);
}

void FittedLabelsTest::tilesAddUpToTheWhole_data()
{
    QTest::addColumn<HexLayout>("layout");
    QTest::addColumn<RenderLook>("look");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("classic look") << HexLayout::classic(30) << RenderLook::Classic << 1.0;
    QTest::newRow("smooth, 1") << HexLayout::classic(30) << RenderLook::Smooth << 1.0;
    // The scales other than 1 put hex centres at fractions of a device pixel, where text placed by
    // the tile's corner and not by the map would shift between tiles.
    QTest::newRow("smooth, 1.5, pointy")
        << HexLayout::regular(Orientation::PointyTop, Stagger::StaggerOdd, 28) << RenderLook::Smooth << 1.5;
    QTest::newRow("smooth, 0.75, irregular")
        << HexLayout(Orientation::FlatTop, Stagger::StaggerEven, QSizeF(24.5, 19.25), QPointF(3.5, 6))
        << RenderLook::Smooth << 0.75;
}

void FittedLabelsTest::tilesAddUpToTheWhole()
{
    QFETCH(HexLayout, layout);
    QFETCH(RenderLook, look);
    QFETCH(qreal, scale);
    Map map = TestMaps::busyMap(layout);
    MapStyle style = map.style();
    style.labelLayout = MapStyle::LabelLayout::NumberAndName;
    style.labelContrast = MapStyle::LabelContrast::Halo;
    map.setStyle(style);
    const QString names[] = {QStringLiteral("Ely"), QStringLiteral("Castle of the Seven Winds"),
                             kArabic, kJapanese};
    for (int i = 0; i < 12; ++i) {
        // Steps of 4 over 9 columns and 3 over 7 rows do not repeat within 12 names: they go to
        // (1, 1), (5, 4), (9, 7), (4, 3) and so on.
        const QPoint columnRow(1 + (i * 4) % map.columns(), 1 + (i * 3) % map.rows());
        // Reading the cell first keeps the fill, terrain and side features that busyMap gave it.
        Cell cell = map.cell(columnRow);
        cell.label = names[i % 4];
        map.setCell(columnRow, cell);
    }
    // Growing the area to integer bounds lets tiles start at integer layout points.
    const QRect area = map.boundingRect().toAlignedRect();
    RenderOptions options;
    options.look = look;
    MapRenderer renderer;
    const QImage whole = renderer.renderImage(map, area, scale, options);
    // Tiles on whole device pixels, as a view's are.
    const QList<QSize> tileSizes = scale == 1.0 ? QList<QSize>{QSize(53, 47), QSize(16, 200)}
                                                : QList<QSize>{QSize(64, 48), QSize(16, 200)};
    // A tile's sides must stay integers after scaling: 64 x 48 becomes 96 x 72 at 1.5 and 48 x 36
    // at 0.75, while a side of 53 would come to 79.5.
    for (const QSize tile : tileSizes) {
        QImage tiled(whole.size(), QImage::Format_RGB32);
        // Magenta would show through any gap between tiles and fail the comparison.
        tiled.fill(Qt::magenta);
        QPainter painter(&tiled);
        // A second renderer draws all the tiles, so what it keeps from one tile is used in the
        // next, while nothing comes over from the whole picture.
        MapRenderer tiles;
        // The last row and column of tiles may reach past the area; the painter clips them at the
        // picture's edge.
        for (int y = 0; y < area.height(); y += tile.height())
            for (int x = 0; x < area.width(); x += tile.width())
                painter.drawImage(QPointF(x, y) * scale,
                                  tiles.renderImage(map, QRect(area.topLeft() + QPoint(x, y), tile),
                                                    scale, options));
        painter.end();
        QCOMPARE(tiled.convertToFormat(QImage::Format_RGB32), whole.convertToFormat(QImage::Format_RGB32));
    }
}

void FittedLabelsTest::classicLayoutIgnoresTheNewSettings()
{
    // The contrast and the smallest name shape NumberAndName labels only.
    Map plain = TestMaps::busyMap(HexLayout::classic(30));
    // The two maps differ only in the settings changed below. busyMap does not set a label layout,
    // so both keep the one a new style has.
    Map changed = plain;
    MapStyle style = changed.style();
    style.labelContrast = MapStyle::LabelContrast::Halo;
    style.minimumNameScale = 0.3;
    changed.setStyle(style);
    const QRectF area = plain.boundingRect();
    for (const RenderLook look : {RenderLook::Classic, RenderLook::Smooth}) {
        RenderOptions options;
        options.look = look;
        // Each side has a new renderer, so neither picture can be drawn from pieces kept for the
        // other.
        QCOMPARE(MapRenderer().renderImage(changed, area, 1.0, options),
                 MapRenderer().renderImage(plain, area, 1.0, options));
    }
}

void FittedLabelsTest::otherScriptsAreShapedAsQtDrawsThem()
{
    if (!fontsForScripts())
        QSKIP("needs DejaVu Sans and Droid Sans Fallback (scripts/install-deps.sh installs them)");
    // Each name drawn in its hex gives the pixels QPainter::drawText gives
    // the same string in the same font and place, over the same hexes; and
    // every glyph is a real one, none the font's missing-glyph box.
    for (const QString &name : {kArabic, kHebrew, kJapanese, QStringLiteral("Tel Aviv ") + kHebrew}) {
        Map map = namedMap(HexLayout::classic(40), 1, 1, name);
        MapStyle style = map.style();
        // Without the number, the name is the only ink in the picture and can be compared by
        // itself.
        style.labelFormat.clear();
        map.setStyle(style);
        const QRectF area = map.boundingRect();
        const QImage drawn = MapRenderer().renderImage(map, area, 1.0);

        const HexColours colours(map);
        FittedLabels labels;
        const FittedLabels::Placed &placed = *placedName(labels, map, colours, name);
        QVERIFY(!placed.lines.empty());
        // Glyph index 0 stands for a missing glyph in a font. Both pictures would show the same
        // box for it, so the comparison further down would not notice.
        for (const FittedLabels::Line &line : placed.lines)
            for (const QGlyphRun &run : line.layout->glyphRuns())
                for (const quint32 glyph : run.glyphIndexes())
                    QVERIFY2(glyph != 0, qPrintable(name));

        // The same map with labels off supplies the hexes under the reference text, so any
        // difference between the pictures comes from the text.
        Map bare = map;
        style.showLabels = false;
        bare.setStyle(style);
        QImage expected = MapRenderer().renderImage(bare, area, 1.0);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            // Line positions are relative to the hex's centre, so the painter's origin is moved
            // there.
            painter.translate(map.layout().toPixel(QPoint(1, 1)) - area.topLeft());
            painter.setPen(Qt::red);
            for (const FittedLabels::Line &line : placed.lines) {
                painter.setFont(line.layout->font());
                const QTextLine textLine = line.layout->lineAt(0);
                // drawText at a point takes the left end of the baseline, whereas a line's
                // position is its top left. The ascent and the left of the natural text rectangle
                // make up the difference.
                painter.drawText(line.position
                                     + QPointF(textLine.naturalTextRect().left(), textLine.ascent()),
                                 line.layout->text());
            }
        }
        // The same glyphs in the same places. Laid out from the right (the
        // text's own direction here, the painter's there) a glyph may land
        // a pixel apart; text drawn unshaped, in the wrong order or as
        // missing-glyph boxes differs in most of its pixels.
        int differing = 0, ink = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
                ink += inked(a);
                // The three channel differences are added first, then compared with 96, so each
                // pixel adds 0 or 1. Slight differences in antialiasing do not count.
                differing += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                        + std::abs(qBlue(a) - qBlue(b))
                    > 96;
            }
        // A picture without text would differ little from another without text, so some ink is
        // required before the difference is judged.
        QVERIFY2(ink > 30, qPrintable(name));
        // One pixel in six of the ink may differ: with 300 inked pixels, up to 50.
        QVERIFY2(differing <= ink / 6, qPrintable(QStringLiteral("%1: %2 pixels differ").arg(name).arg(differing)));
    }
}

void FittedLabelsTest::vectorOutputHoldsNamesOfAnyScript()
{
    if (!fontsForScripts())
        QSKIP("needs DejaVu Sans and Droid Sans Fallback (scripts/install-deps.sh installs them)");
    // The names fill the first row only. The second keeps just its numbers, among them 0402,
    // looked for at the end.
    Map map = namedMap(HexLayout::classic(40), 4, 2, QString());
    MapStyle style = map.style();
    style.labelColor = Qt::black;
    style.labelContrast = MapStyle::LabelContrast::Halo;
    map.setStyle(style);
    const QString names[] = {kArabic, kHebrew, kJapanese, QStringLiteral("Rivermouth")};
    for (int i = 0; i < 4; ++i) {
        Cell cell;
        cell.label = names[i];
        map.setCell({i + 1, 1}, cell);
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ExportOptions options;
    options.format = ExportFormat::Svg;
    const QString svgFile = folder.filePath(QStringLiteral("names.svg"));
    QVERIFY(exportMap(map, options, svgFile).ok());
    QFile svg(svgFile);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(svg.readAll());
    // A name directly between two angle brackets is the full content of one element: real text in
    // reading order, neither split into pieces nor turned into outlines.
    for (const QString &name : names)
        QVERIFY2(svgText.contains(QLatin1Char('>') + name + QLatin1Char('<')), qPrintable(name));

    options.format = ExportFormat::Pdf;
    const QString pdfFile = folder.filePath(QStringLiteral("names.pdf"));
    QVERIFY(exportMap(map, options, pdfFile).ok());
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The skip comes after the SVG checks and the PDF export, so those have been tested even where
    // the tool is missing.
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QProcess process;
    // The dash sends the text to standard output, which is read once the process has ended; the
    // wait is limited to 30 seconds.
    process.start(pdftotext, {pdfFile, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    // pdftotext gives Arabic letters in their shaped (presentation) forms and
    // wraps right-to-left runs in direction marks: the names' letters, in
    // their reading order, once those are undone.
    QString text = QString::fromUtf8(process.readAllStandardOutput())
                       .normalized(QString::NormalizationForm_KC);
    // These five characters are the direction embeddings and overrides with their closing mark.
    // One left inside a name would break the plain search for it.
    for (const char16_t mark : {u'\u202a', u'\u202b', u'\u202c', u'\u202d', u'\u202e'})
        text.remove(QChar(mark));
    for (const QString &name : names)
        QVERIFY2(text.contains(name), qPrintable(QStringLiteral("%1 not in: %2").arg(name, text)));
    // The numbers of the first and the last hex stand for the rest.
    for (const char *number : {"0101", "0402"})
        QVERIFY(text.contains(QLatin1String(number)));
}

void FittedLabelsTest::styleKeysRoundTrip()
{
    // Returns the document as bytes, so that keys can be searched for as text and the same bytes
    // read back.
    const auto written = [](const Map &map) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeHexMapDocument(map, buffer);
        return buffer.data();
    };
    Map map(3, 2, HexLayout::classic(30));
    // A style left as it comes writes none of the three keys; they appear only for a map that
    // changes these settings.
    QVERIFY(!written(map).contains("labelLayout"));
    QVERIFY(!written(map).contains("labelContrast"));
    QVERIFY(!written(map).contains("minimumNameScale"));
    MapStyle style = map.style();
    style.labelLayout = MapStyle::LabelLayout::NumberAndName;
    style.labelContrast = MapStyle::LabelContrast::AutoColor;
    style.minimumNameScale = 0.45;
    map.setStyle(style);
    // QBuffer works on this array through a pointer and does not copy it, so it has to be a
    // variable that outlives the reading.
    QByteArray bytes = written(map);
    QBuffer reading(&bytes);
    reading.open(QIODevice::ReadOnly);
    const MapReadResult read = readHexMapDocument(reading);
    QVERIFY2(read.ok(), qPrintable(read.errorString));
    // Comparing the styles as a whole also catches a key that upset some other setting on the way
    // through.
    QCOMPARE(read.map.style(), style);
    // AutoColor went through above; these are the other two. None has to come back correctly too,
    // after a map that had another contrast.
    for (const MapStyle::LabelContrast contrast : {MapStyle::LabelContrast::Halo, MapStyle::LabelContrast::None}) {
        style.labelContrast = contrast;
        map.setStyle(style);
        QByteArray again = written(map);
        QBuffer back(&again);
        back.open(QIODevice::ReadOnly);
        QCOMPARE(readHexMapDocument(back).map.style().labelContrast, contrast);
    }
}

// Fonts and text layout need a GUI application object, which this main creates before the tests
// run.
QTEST_MAIN(FittedLabelsTest)
#include "tst_fittedlabels.moc"
