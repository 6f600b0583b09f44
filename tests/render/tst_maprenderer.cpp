// SPDX-License-Identifier: MIT
// What the renderer draws besides the control's own look: any layout and
// orientation, tiles that add up to the whole, the smooth look at any scale
// and on vector devices, level of detail, colours per hex, and threads.

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QtTest>

#include <functional>
#include <thread>
#include <vector>

#include "controlmaps.h"
#include "hexmap/maprenderer.h"
#include "testmaps.h"

using namespace HexMap;

Q_DECLARE_METATYPE(HexMap::HexLayout)
Q_DECLARE_METATYPE(HexMap::RenderLook)

namespace {

RenderOptions lookOptions(RenderLook look)
{
    RenderOptions options;
    options.look = look;
    return options;
}

// area drawn as tiles of tileSize, each alone, copied into place.
QImage renderInTiles(const Map &map, const QRect &area, QSize tileSize, qreal scale,
                     const RenderOptions &options)
{
    MapRenderer renderer;
    QImage whole((area.size() * scale), QImage::Format_RGB32);
    whole.fill(Qt::magenta);
    QPainter painter(&whole);
    for (int y = 0; y < area.height(); y += tileSize.height()) {
        for (int x = 0; x < area.width(); x += tileSize.width()) {
            const QRect tile(area.topLeft() + QPoint(x, y), tileSize);
            painter.drawImage(QPointF(x, y) * scale,
                              renderer.renderImage(map, tile, scale, options));
        }
    }
    return whole;
}

// The pixel that holds point.
QColor pixelAt(const QImage &image, const QPointF &point)
{
    return image.pixelColor(int(std::floor(point.x())), int(std::floor(point.y())));
}

// Whether two colours are the same, or for the smooth look (which blends
// edges and filters pictures) within a few levels.
bool sameColour(const QColor &a, const QColor &b, RenderLook look)
{
    const int tolerance = look == RenderLook::Smooth ? 6 : 0;
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

#define COMPARE_COLOURS(actual, expected, look)                                             \
    QVERIFY2(sameColour((actual), (expected), (look)),                                     \
             qPrintable(QStringLiteral("%1 against %2").arg((actual).name(), (expected).name())))

void addLayoutRows()
{
    QTest::addColumn<HexLayout>("layout");
    QTest::newRow("classic 30") << HexLayout::classic(30);
    QTest::newRow("flat, even, irregular") << HexLayout(Orientation::FlatTop, Stagger::StaggerEven,
                                                        QSizeF(24.5, 19.25), QPointF(3.5, 6));
    QTest::newRow("pointy, odd") << HexLayout::regular(Orientation::PointyTop, Stagger::StaggerOdd, 28);
    QTest::newRow("pointy, even, whole pixels")
        << HexLayout(Orientation::PointyTop, Stagger::StaggerEven, QSizeF(26, 30), QPointF(10, 0));
}

} // namespace

class MapRendererTest : public QObject
{
    Q_OBJECT

private slots:
    void classicTilesAddUpToTheWhole_data() { addLayoutRows(); }
    void classicTilesAddUpToTheWhole();
    void smoothTilesAddUpToTheWhole_data() { addLayoutRows(); }
    void smoothTilesAddUpToTheWhole();
    void bothLooksShowTheSameHexes_data() { addLayoutRows(); }
    void bothLooksShowTheSameHexes();
    void sideFeaturesFollowDirections_data() { addLayoutRows(); }
    void sideFeaturesFollowDirections();
    void sideStylesDrawTheStylesLook_data();
    void sideStylesDrawTheStylesLook();
    void pictureLiesWhereTheMapPutsIt_data();
    void pictureLiesWhereTheMapPutsIt();
    void smoothFollowsDevicePixelRatio();
    void classicScalesToWholePixels();
    void vectorOutputHoldsPathsAndText();
    void smallHexesBecomeBlocks_data();
    void smallHexesBecomeBlocks();
    void cellColorsGiveOnePixelPerHex();
    void gridOffShowsBackgroundAndLabels();
    void threadsDrawTilesOfOneMapAtOnce();
};

void MapRendererTest::classicTilesAddUpToTheWhole()
{
    QFETCH(HexLayout, layout);
    const Map map = TestMaps::busyMap(layout);
    const QRect area = map.boundingRect().toAlignedRect();
    const RenderOptions options = lookOptions(RenderLook::Classic);
    MapRenderer renderer;
    const QImage whole = renderer.renderImage(map, area, 1.0, options);
    COMPARE_IMAGES(renderInTiles(map, area, QSize(53, 47), 1.0, options), whole);
    COMPARE_IMAGES(renderInTiles(map, area, QSize(16, 200), 1.0, options), whole);

    // Written straight into an image, the background is left out where
    // the hexes cover it; through the painter it is laid everywhere first.
    // Both give every pixel the same colour.
    const auto renderOn = [&](QImage::Format format) {
        QImage image(area.size(), format);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        painter.translate(-area.topLeft());
        renderer.render(painter, map, area, options);
        return image;
    };
    COMPARE_IMAGES(renderOn(QImage::Format_RGB32), renderOn(QImage::Format_RGB888));
}

void MapRendererTest::smoothTilesAddUpToTheWhole()
{
    // Antialiased lines and text that a tile's edge cuts still come out as
    // in the whole, at one unit per pixel and between.
    QFETCH(HexLayout, layout);
    const Map map = TestMaps::busyMap(layout);
    const QRect area = map.boundingRect().toAlignedRect();
    const RenderOptions options = lookOptions(RenderLook::Smooth);
    MapRenderer renderer;
    for (const qreal scale : {1.0, 1.5}) {
        const QImage whole = renderer.renderImage(map, area, scale, options);
        COMPARE_IMAGES(renderInTiles(map, area, QSize(64, 48), scale, options), whole);
    }
}

void MapRendererTest::bothLooksShowTheSameHexes()
{
    // Halfway down from the centre (below the label) each hex shows its
    // colour in both looks, and outside the grid the background shows.
    QFETCH(HexLayout, layout);
    const Map map = TestMaps::busyMap(layout);
    const QRectF bounds = map.boundingRect();
    const QRectF area = bounds.adjusted(-20, -20, 20, 20);
    MapRenderer renderer;
    for (RenderLook look : {RenderLook::Classic, RenderLook::Smooth}) {
        const QImage image = renderer.renderImage(map, area, 1.0, lookOptions(look));
        for (int row = 1; row <= map.rows(); ++row) {
            for (int column = 1; column <= map.columns(); ++column) {
                if (map.cell({column, row}).roads)
                    continue; // roads cross the centre
                const QPointF below = layout.toPixel(QPoint(column, row)) - area.topLeft()
                    + QPointF(0, layout.size().height() / 2);
                QCOMPARE(pixelAt(image, below), map.fillColor({column, row}));
            }
        }
        QCOMPARE(pixelAt(image, QPointF(5, 5)), map.style().backgroundColor);
    }
}

void MapRendererTest::sideFeaturesFollowDirections()
{
    // A river on side i lies on the side facing the neighbour in direction
    // i, and a road runs from the centre towards that neighbour, in both
    // looks and both orientations.
    QFETCH(HexLayout, layout);
    for (int direction = 0; direction < 6; ++direction) {
        Map map(5, 5, layout);
        const QPoint centre(3, 3);
        map.setSideFeature(centre, direction, SideFeature::River, true);
        map.setSideFeature(centre, (direction + 3) % 6, SideFeature::Road, true);
        const QPointF middle = layout.toPixel(centre);
        const QPointF step =
            layout.toPixel(layout.toHex(centre) + hexDirection(direction)) - middle;
        const QRectF area = map.boundingRect();
        MapRenderer renderer;
        for (RenderLook look : {RenderLook::Classic, RenderLook::Smooth}) {
            const QImage image = renderer.renderImage(map, area, 1.0, lookOptions(look));
            // Whole-pixel corners of a layout with fractions may stand a
            // pixel from the true ones: the classic look is looked for next
            // to the point too.
            const auto shows = [&](QPointF point, const QColor &colour) {
                const QPointF at = point - area.topLeft();
                const int reach = look == RenderLook::Classic ? 1 : 0;
                for (int dy = -reach; dy <= reach; ++dy)
                    for (int dx = -reach; dx <= reach; ++dx)
                        if (sameColour(pixelAt(image, at + QPointF(dx, dy)), colour, look))
                            return true;
                return false;
            };
            QVERIFY(shows(middle + step / 2, QColor(0x2b, 0x6c, 0xd8)));
            QVERIFY(shows(middle - step / 4, QColor(0x8c, 0x5a, 0x2b)));
            QVERIFY(shows(middle + step / 4, map.style().hexColor));
            QVERIFY(!shows(middle - step / 2, QColor(0x2b, 0x6c, 0xd8)));
            QVERIFY(!shows(middle + step / 4, QColor(0x8c, 0x5a, 0x2b)));
        }
    }
}

void MapRendererTest::sideStylesDrawTheStylesLook_data()
{
    QTest::addColumn<RenderLook>("look");
    QTest::newRow("classic") << RenderLook::Classic;
    QTest::newRow("smooth") << RenderLook::Smooth;
}

// Each side keeps its own style, drawn in the colour and width the map's
// style gives that style: a wide river wider than a stream, a railway with
// light ties along it, a dashed border with gaps, a look without a colour
// not at all; and a wide line beside a tile's edge is drawn whole.
void MapRendererTest::sideStylesDrawTheStylesLook()
{
    QFETCH(RenderLook, look);
    const HexLayout layout = HexLayout::regular(Orientation::FlatTop, Stagger::StaggerOdd, 40);
    Map map(6, 6, layout);
    MapStyle style = map.style();
    style.bevel = false;
    const QColor stream(0, 0, 220), wide(0, 200, 0), rail(20, 20, 20), dashed(230, 120, 0);
    style.riverLooks[size_t(RiverStyle::Stream)] = {stream, 0.1};
    style.riverLooks[size_t(RiverStyle::WideRiver)] = {wide, 0.4};
    style.roadLooks[size_t(RoadStyle::Railway)] = {rail, 0.2};
    style.borderLooks[size_t(BorderStyle::Dashed)] = {dashed, 0.15};
    style.roadLooks[size_t(RoadStyle::Track)] = {QColor(), 0.2};
    map.setStyle(style);
    // The side on both hexes along it, as the editor sets it.
    const auto styled = [&](QPoint hex, int direction, SideFeature feature, int index) {
        map.setSideFeature(hex, direction, feature, true);
        const QPoint neighbour = layout.toColumnRow(layout.toHex(hex) + hexDirection(direction));
        for (const auto &[each, side] : {std::pair(hex, direction), std::pair(neighbour, (direction + 3) % 6)}) {
            if (!map.contains(each))
                continue;
            Cell cell = map.cell(each);
            quint16 &styles = feature == SideFeature::River    ? cell.riverStyles
                              : feature == SideFeature::Border ? cell.borderStyles
                                                               : cell.roadStyles;
            styles = withSideStyle(styles, side, index);
            map.setCell(each, cell);
        }
    };
    // The bottom sides (direction 3) of two hexes of one row, a railway
    // up from a third, a dashed border on a fourth's top, a track with no
    // colour on a fifth.
    styled(QPoint(2, 2), 3, SideFeature::River, int(RiverStyle::Stream));
    styled(QPoint(4, 2), 3, SideFeature::River, int(RiverStyle::WideRiver));
    styled(QPoint(2, 5), 0, SideFeature::Road, int(RoadStyle::Railway));
    styled(QPoint(4, 5), 0, SideFeature::Border, int(BorderStyle::Dashed));
    styled(QPoint(6, 4), 0, SideFeature::Road, int(RoadStyle::Track));
    const QRect area = map.boundingRect().toAlignedRect();
    MapRenderer renderer;
    const QImage image = renderer.renderImage(map, area, 1.0, lookOptions(look));
    const qreal inner = layout.size().height(); // centre to the flat sides
    const auto at = [&](QPointF point) { return pixelAt(image, point - QPointF(area.topLeft())); };
    const auto sideMiddle = [&](QPoint hex, int direction) {
        const QPointF centre = layout.toPixel(hex);
        return centre + (layout.toPixel(layout.toHex(hex) + hexDirection(direction)) - centre) / 2;
    };
    // A fifth of the inner radius in from the side: inside a 0.4 line,
    // outside a 0.1 one.
    const QPointF in(0, -0.15 * inner);
    COMPARE_COLOURS(at(sideMiddle(QPoint(2, 2), 3)), stream, look);
    COMPARE_COLOURS(at(sideMiddle(QPoint(2, 2), 3) + in), style.hexColor, look);
    COMPARE_COLOURS(at(sideMiddle(QPoint(4, 2), 3)), wide, look);
    COMPARE_COLOURS(at(sideMiddle(QPoint(4, 2), 3) + in), wide, look);

    // Along the railway and the border: their colour, and ties or gaps.
    const auto seenAlong = [&](QPointF from, QPointF to, const QColor &colour, bool other = false) {
        for (int i = 0; i <= 40; ++i)
            if (sameColour(at(from + (to - from) * (i / 40.0)), colour, look) != other)
                return true;
        return false;
    };
    const QPointF railFrom = layout.toPixel(QPoint(2, 5));
    const QPointF railTo = sideMiddle(QPoint(2, 5), 0);
    QVERIFY(seenAlong(railFrom, railTo, rail));
    QVERIFY(seenAlong(railFrom, railTo, Qt::white));
    const QPolygonF top = layout.corners(QPoint(4, 5));
    const QPointF borderFrom = top[0] + (top[1] - top[0]) * 0.1;
    const QPointF borderTo = top[0] + (top[1] - top[0]) * 0.9;
    QVERIFY(seenAlong(borderFrom, borderTo, dashed));
    QVERIFY(seenAlong(borderFrom, borderTo, dashed, true));
    COMPARE_COLOURS(at((layout.toPixel(QPoint(6, 4)) + sideMiddle(QPoint(6, 4), 0)) / 2),
                    style.hexColor, look);

    if (look == RenderLook::Classic) {
        // Tiles a little wider than the wide river, cut through it.
        const RenderOptions options = lookOptions(look);
        COMPARE_IMAGES(renderInTiles(map, area, QSize(23, 19), 1.0, options), image);
    }
}

void MapRendererTest::pictureLiesWhereTheMapPutsIt_data()
{
    QTest::addColumn<RenderLook>("look");
    QTest::newRow("classic") << RenderLook::Classic;
    QTest::newRow("smooth") << RenderLook::Smooth;
}

void MapRendererTest::pictureLiesWhereTheMapPutsIt()
{
    QFETCH(RenderLook, look);
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 8, 200));
    Map map(6, 5, HexLayout::classic(30));
    MapPicture placed;
    placed.visible = true;
    placed.topLeft = QPointF(17, 9);
    placed.scale = QSizeF(4, 3);
    map.setPicture(placed);
    Cell filled;
    filled.fill = Qt::red;
    map.setCell({1, 1}, filled);
    RenderOptions options = lookOptions(look);
    options.picture = picture;
    const QRectF area = map.boundingRect();
    MapRenderer renderer;
    const QImage image = renderer.renderImage(map, area, 1.0, options);
    // Inside an unfilled hex the picture shows, scaled and placed; a filled
    // hex covers it; beyond the picture the background colour shows.
    const HexLayout layout = map.layout();
    const QPointF inside = layout.toPixel(QPoint(2, 1)) + QPointF(0, 10);
    const QPoint source(int((inside.x() - 17) / 4), int((inside.y() - 9) / 3));
    COMPARE_COLOURS(pixelAt(image, inside - area.topLeft()), picture.pixelColor(source), look);
    QCOMPARE(pixelAt(image, layout.toPixel(QPoint(1, 1)) + QPointF(0, 10) - area.topLeft()),
             QColor(Qt::red));
    QCOMPARE(pixelAt(image, layout.toPixel(QPoint(6, 5)) + QPointF(0, 10) - area.topLeft()),
             map.style().backgroundColor);

    // Without the picture itself the background colour shows instead.
    options.picture = QImage();
    QCOMPARE(pixelAt(renderer.renderImage(map, area, 1.0, options), inside - area.topLeft()),
             map.style().backgroundColor);
}

void MapRendererTest::smoothFollowsDevicePixelRatio()
{
    // An image with a device pixel ratio of 2 gets the pixels of the same
    // area drawn at scale 2.
    const Map map = TestMaps::busyMap(HexLayout::classic(30), 5, 4);
    const QRectF area(10, 10, 200, 150);
    MapRenderer renderer;
    const RenderOptions options = lookOptions(RenderLook::Smooth);
    QImage sharp(400, 300, QImage::Format_RGB32);
    sharp.setDevicePixelRatio(2);
    sharp.fill(Qt::magenta);
    {
        QPainter painter(&sharp);
        painter.translate(-area.topLeft());
        renderer.render(painter, map, area, options);
    }
    sharp.setDevicePixelRatio(1);
    COMPARE_IMAGES(sharp, renderer.renderImage(map, area, 2.0, options));
}

void MapRendererTest::classicScalesToWholePixels()
{
    // Other scales keep the classic look: whole-pixel outlines without
    // antialiasing, so only the map's own colours (and the label's blend)
    // appear away from labels; on a painter that scales, the same pixels.
    Map map(6, 5, HexLayout::classic(30));
    const QRectF area = map.boundingRect();
    const RenderOptions options = lookOptions(RenderLook::Classic);
    MapRenderer renderer;
    const QImage image = renderer.renderImage(map, area, 1.75, options);
    const MapStyle style = map.style();
    const QSet<QRgb> allowed = {style.hexColor.rgb(), style.backgroundColor.rgb(),
                                style.lineColor.rgb(), QColor(Qt::white).rgb()};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(allowed.contains(image.pixel(x, y)),
                     qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
    QCOMPARE(pixelAt(image, map.layout().toPixel(QPoint(3, 3)) * 1.75), style.hexColor);

    QImage onDevice(image.size(), QImage::Format_RGB888);
    {
        QPainter painter(&onDevice);
        painter.scale(1.75, 1.75);
        renderer.render(painter, map, area, options);
    }
    COMPARE_IMAGES(onDevice, image);
}

void MapRendererTest::vectorOutputHoldsPathsAndText()
{
    const Map map = TestMaps::busyMap(HexLayout::classic(30), 4, 3);
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&svg);
        const QRectF bounds = map.boundingRect();
        generator.setSize(bounds.size().toSize());
        generator.setViewBox(QRectF(QPointF(), bounds.size()));
        QPainter painter(&generator);
        painter.translate(-bounds.topLeft());
        MapRenderer().render(painter, map, bounds, lookOptions(RenderLook::Smooth));
    }
    const QString text = QString::fromUtf8(svg.data());
    QVERIFY(!text.contains(QLatin1String("<image")));
    QVERIFY(text.count(QLatin1String("<polygon")) + text.count(QLatin1String("<path"))
            >= map.columns() * map.rows());
    for (const char *label : {"0101", "0403", "Castle Rock"})
        QVERIFY2(text.contains(QLatin1String(label)), label);
}

void MapRendererTest::smallHexesBecomeBlocks_data()
{
    QTest::addColumn<RenderLook>("look");
    QTest::newRow("classic") << RenderLook::Classic;
    QTest::newRow("smooth") << RenderLook::Smooth;
}

void MapRendererTest::smallHexesBecomeBlocks()
{
    // Far out, a hex is a few pixels across: it shows as its colour alone,
    // no outline or label, however large the map.
    QFETCH(RenderLook, look);
    Map map(3000, 2000, HexLayout::classic(30));
    MapStyle style = map.style();
    style.showLabels = true;
    map.setStyle(style);
    Cell red;
    red.fill = Qt::red;
    for (int row = 1000; row <= 1010; ++row)
        for (int column = 1500; column <= 1510; ++column)
            map.setCell({column, row}, red);
    const QRectF bounds = map.boundingRect();
    const qreal scale = 400.0 / bounds.width();
    MapRenderer renderer;
    const QImage image = renderer.renderImage(map, bounds, scale, lookOptions(look));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    QVERIFY(colours.size() <= 3);
    QVERIFY(colours.contains(style.hexColor.rgb()));
    QVERIFY(!colours.contains(style.lineColor.rgb()));
    const QPointF painted = map.layout().toPixel(QPoint(1505, 1005)) * scale;
    QCOMPARE(pixelAt(image, painted), QColor(Qt::red));
}

void MapRendererTest::cellColorsGiveOnePixelPerHex()
{
    Map map(5, 4, HexLayout::classic(30));
    map.setTerrains({Terrain{QStringLiteral("water"), QColor(0, 0, 200), -1}});
    Cell filled;
    filled.fill = Qt::yellow;
    map.setCell({2, 3}, filled);
    Cell water;
    water.terrain = 0;
    map.setCell({5, 4}, water);
    Cell unknown;
    unknown.terrain = 7;
    map.setCell({1, 1}, unknown);

    const QRect columnRows(0, 2, 7, 4); // reaches past the grid on three sides
    const QImage colours = MapRenderer::cellColors(map, columnRows);
    QCOMPARE(colours.size(), columnRows.size());
    const auto at = [&](int column, int row) {
        return colours.pixelColor(column - columnRows.left(), row - columnRows.top());
    };
    QCOMPARE(at(2, 3), QColor(Qt::yellow));
    QCOMPARE(at(5, 4), QColor(0, 0, 200));
    QCOMPARE(at(3, 2), map.style().hexColor);
    QCOMPARE(at(0, 3).alpha(), 0);
    QCOMPARE(at(6, 2).alpha(), 0);
    QCOMPARE(at(3, 5).alpha(), 0);
    QCOMPARE(MapRenderer::cellColors(map, QRect(1, 1, 1, 1)).pixelColor(0, 0), map.style().hexColor);

    // Over a picture a hex without a colour of its own has none.
    MapPicture picture;
    picture.visible = true;
    map.setPicture(picture);
    const QImage overPicture = MapRenderer::cellColors(map, QRect(1, 1, 5, 4));
    QCOMPARE(overPicture.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(overPicture.pixelColor(1, 2), QColor(Qt::yellow));
}

void MapRendererTest::gridOffShowsBackgroundAndLabels()
{
    Map map = TestMaps::busyMap(HexLayout::classic(30), 4, 3);
    MapStyle style = map.style();
    style.gridOn = false;
    map.setStyle(style);
    MapRenderer renderer;
    for (RenderLook look : {RenderLook::Classic, RenderLook::Smooth}) {
        const QImage image = renderer.renderImage(map, map.boundingRect(), 1.0, lookOptions(look));
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        QVERIFY(colours.contains(style.backgroundColor.rgb()));
        QVERIFY(colours.contains(style.labelColor.rgb()));
        QVERIFY(!colours.contains(style.hexColor.rgb()));
        QVERIFY(!colours.contains(QColor(0x2b, 0x6c, 0xd8).rgb()));
    }
}

void MapRendererTest::threadsDrawTilesOfOneMapAtOnce()
{
    const Map map = TestMaps::busyMap(HexLayout::classic(24), 30, 20);
    const QRect area = map.boundingRect().toAlignedRect();
    const QSize tile(97, 83);
    std::vector<QRect> tiles;
    for (int y = 0; y < area.height(); y += tile.height())
        for (int x = 0; x < area.width(); x += tile.width())
            tiles.emplace_back(area.topLeft() + QPoint(x, y), tile);

    for (RenderLook look : {RenderLook::Classic, RenderLook::Smooth}) {
        const RenderOptions options = lookOptions(look);
        std::vector<QImage> alone(tiles.size());
        MapRenderer single;
        for (size_t i = 0; i < tiles.size(); ++i)
            alone[i] = single.renderImage(map, tiles[i], 1.0, options);

        std::vector<QImage> together(tiles.size());
        std::vector<std::thread> threads;
        const size_t count = 6;
        for (size_t t = 0; t < count; ++t) {
            threads.emplace_back([&, t] {
                MapRenderer own;
                for (size_t i = t; i < tiles.size(); i += count)
                    together[i] = own.renderImage(map, tiles[i], 1.0, options);
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        for (size_t i = 0; i < tiles.size(); ++i)
            COMPARE_IMAGES(together[i], alone[i]);
    }
}

QTEST_MAIN(MapRendererTest)
#include "tst_maprenderer.moc"
