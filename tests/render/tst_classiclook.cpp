// SPDX-License-Identifier: MIT
// The classic look at one layout unit per pixel on the control's layout
// gives the control's own bitmap, whole or drawn a tile at a time.

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include "controlmaps.h"
#include "control/hexdrawing.h"
#include "hexmap/maprenderer.h"
#include "control/maprendering.h"
#include "control/renderpathswitch.h"

using namespace HexMap;

namespace {

using ControlSetup = std::function<void(THexMap &)>;

// A picture with detail in every pixel, so a shifted copy shows.
QString writePicture(const QTemporaryDir &folder, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7, y * 3, (x ^ y) & 0xff));
    const QString name = folder.filePath(QStringLiteral("picture.bmp"));
    picture.save(name, "BMP");
    return name;
}

RenderOptions classicOptions(const THexMap &control, const Map &map)
{
    RenderOptions options;
    options.look = RenderLook::Classic;
    if (map.picture().visible)
        options.picture = QImage(control.MapImageName()).convertToFormat(QImage::Format_RGB32);
    return options;
}

// The map drawn as tiles of tileSize, each rendered alone and copied into
// place.
QImage renderInTiles(const Map &map, QSize mapSize, QSize tileSize, const RenderOptions &options)
{
    MapRenderer renderer;
    QImage whole(mapSize, QImage::Format_RGB32);
    whole.fill(Qt::magenta);
    QPainter painter(&whole);
    for (int y = 0; y < mapSize.height(); y += tileSize.height()) {
        for (int x = 0; x < mapSize.width(); x += tileSize.width()) {
            const QRect tile(QPoint(x, y), tileSize);
            painter.drawImage(tile.topLeft(), renderer.renderImage(map, tile, 1.0, options));
        }
    }
    return whole;
}

} // namespace

class ClassicLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void matchesControl_data();
    void matchesControl();
    void labelsStayOnTop_data();
    void labelsStayOnTop();
    void labelsInHexOrder_data();
    void labelsInHexOrder();
    void filledHexesMatchPaintHex_data();
    void filledHexesMatchPaintHex();
    void moreFillsThanStampsKept();
    void keptPiecesFollowChangesOfLook();
    void drawsNothingOutsideArea();
    void sameThroughAnyPainterOnImage();

private:
    QTemporaryDir m_folder;
};

void ClassicLook::matchesControl_data()
{
    QTest::addColumn<ControlSetup>("setup");
    QTest::addColumn<QSize>("tile");

    const ControlSetup plain = [](THexMap &) {};
    const ControlSetup labelled = [](THexMap &c) {
        c.SetHexColumns(11);
        c.SetHexRows(9);
        c.SetHexShowLabels(true);
    };
    const ControlSetup picture = [this](THexMap &c) {
        c.SetMapImageName(writePicture(m_folder, QSize(500, 333)));
        c.SetNoMapImage(false);
    };
    QTest::newRow("default") << plain << QSize(97, 61);
    QTest::newRow("labelled") << labelled << QSize(64, 64);
    QTest::newRow("labelled, odd tiles") << labelled << QSize(31, 200);
    QTest::newRow("picture") << picture << QSize(128, 50);
    QTest::newRow("picture, labelled") << ControlSetup([=](THexMap &c) {
        picture(c);
        c.SetHexShowLabels(true);
    }) << QSize(77, 77);
    QTest::newRow("radius 10, no bevel") << ControlSetup([](THexMap &c) {
        c.SetHexRadius(10);
        c.SetHexColumns(20);
        c.SetHexRows(13);
        c.SetHex3d(false);
    }) << QSize(50, 40);
    QTest::newRow("radius 46, colours") << ControlSetup([](THexMap &c) {
        c.SetHexRadius(46);
        c.SetHexColumns(5);
        c.SetHexRows(4);
        c.SetHexColor(clYellow);
        c.SetLineColor(clNavy);
        c.SetBackColor(clSilver);
        c.SetFontColor(clMaroon);
        c.SetHexShowLabels(true);
    }) << QSize(100, 100);
    QTest::newRow("grid off, labelled") << ControlSetup([](THexMap &c) {
        c.SetMapGridOn(false);
        c.SetHexShowLabels(true);
    }) << QSize(90, 90);
}

void ClassicLook::labelsStayOnTop_data()
{
    QTest::addColumn<ControlSetup>("setup");
    QTest::newRow("radius 10") << ControlSetup([](THexMap &c) {
        c.SetHexRadius(10);
        c.SetHexColumns(20);
        c.SetHexRows(13);
    });
    QTest::newRow("large font") << ControlSetup([](THexMap &c) {
        QFont font = c.font();
        font.setPointSize(15);
        font.setBold(true);
        c.setFont(font);
    });
}

void ClassicLook::labelsStayOnTop()
{
    // Labels wider than their hexes: the control lets the next hexes cover
    // them; the renderer keeps every label whole, over all the hexes. The
    // reference is the control's map without labels, with each label then
    // written through the control's own label drawing.
    QFETCH(ControlSetup, setup);
    THexMap control;
    setup(control);
    TBitmap expected;
    expected.Assign(control.MapImage());
    TCanvas &canvas = expected.Canvas();
    canvas.Font = TFont{control.font(), control.FontColor()};
    canvas.Brush.Color = control.HexColor();
    canvas.Brush.Style = bsSolid;
    for (Integer row = 1; row <= control.HexRows(); ++row)
        for (Integer column = 1; column <= control.HexColumns(); ++column)
            DrawHexLabel(canvas, column, row, control.ConvertPoint({column, row}, hcHexToPixel));

    control.SetHexShowLabels(true);
    const Map map = ControlMaps::mapOf(control);
    const RenderOptions options = classicOptions(control, map);
    const QSize size = expected.Image().size();
    MapRenderer renderer;
    COMPARE_IMAGES(renderer.renderImage(map, QRectF(QPointF(), size), 1.0, options),
                   expected.Image());
    COMPARE_IMAGES(renderInTiles(map, size, QSize(33, 29), options), expected.Image());
}

void ClassicLook::labelsInHexOrder_data()
{
    QTest::addColumn<ControlSetup>("setup");
    // Whether labels whole on top would look different.
    QTest::addColumn<bool>("differsOnTop");
    QTest::newRow("radius 10") << ControlSetup([](THexMap &c) {
        c.SetHexRadius(10);
        c.SetHexColumns(20);
        c.SetHexRows(13);
    }) << true;
    QTest::newRow("large font") << ControlSetup([](THexMap &c) {
        QFont font = c.font();
        font.setPointSize(15);
        font.setBold(true);
        c.setFont(font);
    }) << true;
    QTest::newRow("radius 8, picture") << ControlSetup([this](THexMap &c) {
        c.SetHexRadius(8);
        c.SetMapImageName(writePicture(m_folder, QSize(300, 200)));
        c.SetNoMapImage(false);
    }) << true;
    // Labels over each other, and over hexes they hide entirely.
    QTest::newRow("radius 2") << ControlSetup([](THexMap &c) {
        c.SetHexRadius(2);
        c.SetHexColumns(30);
        c.SetHexRows(30);
    }) << false;
    QTest::newRow("radius 2, grid off") << ControlSetup([](THexMap &c) {
        c.SetHexRadius(2);
        c.SetHexColumns(30);
        c.SetHexRows(30);
        c.SetMapGridOn(false);
    }) << false;
}

void ClassicLook::labelsInHexOrder()
{
    // With labelsInHexOrder the renderer draws each label after its hex,
    // so where labels overflow, the hexes after them cover them as in the
    // control's hex-by-hex drawing through the canvas: the same pixels,
    // whole and in tiles.
    QFETCH(ControlSetup, setup);
    QFETCH(bool, differsOnTop);
    THexMap control;
    TRenderPathSwitch::Set(control, TRenderPath::HexByHex);
    setup(control);
    control.SetHexShowLabels(true);
    const QImage expected = control.MapImage();
    const Map map = ControlMaps::mapOf(control);
    RenderOptions options = classicOptions(control, map);
    MapRenderer renderer;
    const QRectF whole(QPointF(), expected.size());
    const QString onTop =
        ControlMaps::firstDifference(renderer.renderImage(map, whole, 1.0, options), expected);
    QCOMPARE(!onTop.isEmpty(), differsOnTop);
    options.labelsInHexOrder = true;
    COMPARE_IMAGES(renderer.renderImage(map, whole, 1.0, options), expected);
    COMPARE_IMAGES(renderInTiles(map, expected.size(), QSize(33, 29), options), expected);
}

void ClassicLook::matchesControl()
{
    QFETCH(ControlSetup, setup);
    QFETCH(QSize, tile);
    THexMap control;
    setup(control);
    const QImage expected = control.MapImage();
    const Map map = ControlMaps::mapOf(control);
    const RenderOptions options = classicOptions(control, map);

    MapRenderer renderer;
    COMPARE_IMAGES(renderer.renderImage(map, QRectF(QPointF(), expected.size()), 1.0, options),
                   expected);
    COMPARE_IMAGES(renderInTiles(map, expected.size(), tile, options), expected);
}

void ClassicLook::filledHexesMatchPaintHex_data()
{
    QTest::addColumn<bool>("bevel");
    QTest::newRow("bevelled") << true;
    QTest::newRow("flat") << false;
}

void ClassicLook::filledHexesMatchPaintHex()
{
    QFETCH(bool, bevel);
    THexMap control;
    control.SetHexColumns(9);
    control.SetHexRows(7);
    control.SetHex3d(bevel);
    Map map = ControlMaps::mapOf(control);
    // Neighbours, a hex on each edge of the grid, and a corner.
    const struct
    {
        TPoint hex;
        TColor colour;
    } fills[] = {{{4, 3}, clRed}, {{5, 3}, clBlue}, {{4, 4}, clLime}, {{1, 1}, clYellow},
                 {{9, 7}, clFuchsia}, {{9, 2}, clAqua}, {{3, 7}, clWhite}, {{2, 1}, clRed}};
    for (const auto &fill : fills) {
        control.PaintHex(fill.colour, bsSolid, fill.hex);
        Cell cell;
        cell.fill = ToQColor(fill.colour);
        map.setCell(QPoint(fill.hex.X, fill.hex.Y), cell);
    }
    const QImage expected = control.MapImage();
    const RenderOptions options = classicOptions(control, map);
    MapRenderer renderer;
    COMPARE_IMAGES(renderer.renderImage(map, QRectF(QPointF(), expected.size()), 1.0, options),
                   expected);
    COMPARE_IMAGES(renderInTiles(map, expected.size(), QSize(41, 37), options), expected);
}

void ClassicLook::moreFillsThanStampsKept()
{
    // More colours than the renderer keeps stamps of: it
    // starts its stamps again in the middle of the render, and what it had
    // met before must not be used after.
    THexMap control;
    control.SetHexColumns(26);
    control.SetHexRows(24);
    control.SetHexRadius(8);
    Map map = ControlMaps::mapOf(control);
    for (int c = 1; c <= 26; ++c) {
        for (int r = 1; r <= 24; ++r) {
            // 520 colours over 624 hexes: some met again after the restart.
            const int index = ((c - 1) * 24 + (r - 1)) % 520;
            const QColor colour(index % 26 * 9, index / 26 * 10, 200);
            control.PaintHex(FromQColor(colour), bsSolid, TPoint{c, r});
            Cell cell;
            cell.fill = colour;
            map.setCell(QPoint(c, r), cell);
        }
    }
    const QImage expected = control.MapImage();
    MapRenderer renderer;
    COMPARE_IMAGES(renderer.renderImage(map, QRectF(QPointF(), expected.size()), 1.0,
                                        classicOptions(control, map)),
                   expected);
}

void ClassicLook::keptPiecesFollowChangesOfLook()
{
    // One renderer through a run of changes draws what a new one draws at
    // every step: nothing it keeps (hex stamps, label masks, boxes laid down
    // before, what it knows of the background) outlives the look it was made
    // for.
    THexMap control;
    control.SetHexShowLabels(true);
    Map map = ControlMaps::mapOf(control);
    RenderOptions options;
    options.look = RenderLook::Classic;
    const QRectF area = map.boundingRect();
    using Step = std::function<void(MapStyle &)>;
    const Step steps[] = {
        [](MapStyle &) {},
        [](MapStyle &s) { s.labelColor = Qt::red; },
        [](MapStyle &s) { s.hexColor = Qt::yellow; },
        [](MapStyle &s) { s.lineColor = Qt::blue; },
        [](MapStyle &s) { s.bevel = false; },
        [](MapStyle &s) { s.labelFont.setPointSize(7); },
        [](MapStyle &s) { s.labelFormat = QStringLiteral("{COL}{row}"); },
        [](MapStyle &s) { s.backgroundColor = Qt::darkGreen; },
        [](MapStyle &s) { s.labelColor = Qt::black; },
    };
    MapRenderer kept;
    MapStyle style = map.style();
    for (size_t step = 0; step < std::size(steps); ++step) {
        steps[step](style);
        map.setStyle(style);
        if (step == 4) {
            Cell cell;
            cell.fill = Qt::magenta;
            map.setCell({3, 3}, cell);
        }
        const QImage expected = MapRenderer().renderImage(map, area, 1.0, options);
        const QString difference =
            ControlMaps::firstDifference(kept.renderImage(map, area, 1.0, options), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(difference)));
    }
}

void ClassicLook::drawsNothingOutsideArea()
{
    THexMap control;
    control.SetHexShowLabels(true);
    Map map = ControlMaps::mapOf(control);
    Cell river;
    river.rivers = allHexSides;
    river.roads = allHexSides;
    map.setCell(QPoint(3, 3), river);
    const QImage expected = control.MapImage();
    const QRect area(70, 50, 101, 77);

    QImage image(expected.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        QPainter painter(&image);
        RenderOptions options;
        options.look = RenderLook::Classic;
        MapRenderer().render(painter, map, area, options);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!area.contains(x, y) && image.pixel(x, y) != QColor(Qt::magenta).rgb())
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) outside the area drawn").arg(x).arg(y)));
    QVERIFY(image.pixel(area.center()) != QColor(Qt::magenta).rgb());
}

void ClassicLook::sameThroughAnyPainterOnImage()
{
    // A painter that is translated by whole pixels, or clipped, or draws on
    // an image with an alpha channel, takes the same pixels.
    THexMap control;
    control.SetHexShowLabels(true);
    const QImage expected = control.MapImage();
    const Map map = ControlMaps::mapOf(control);
    RenderOptions options;
    options.look = RenderLook::Classic;

    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                  QImage::Format_ARGB32, QImage::Format_RGB888}) {
        QImage shifted(expected.size() + QSize(40, 30), format);
        shifted.fill(Qt::magenta);
        {
            QPainter painter(&shifted);
            painter.translate(40, 30);
            painter.setClipRect(QRect(0, 0, expected.width(), expected.height()));
            MapRenderer().render(painter, map, QRectF(QPointF(), expected.size()), options);
        }
        COMPARE_IMAGES(shifted.copy(40, 30, expected.width(), expected.height()), expected);
    }
}

QTEST_MAIN(ClassicLook)
#include "tst_classiclook.moc"
