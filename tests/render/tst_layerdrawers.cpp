// SPDX-License-Identifier: MIT
// The layers as the renderer draws them: each drawer against a drawing made
// by hand, the order, visibility, opacity and offset of layers, one layer
// alone, a program's own drawer, and tiles of a layered map against the
// whole.

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

#include "hexmap/imagecache.h"
#include "hexmap/layerdrawer.h"
#include "hexmap/maprenderer.h"
#include "layeredmaps.h"

using namespace HexMap;
using namespace LayeredMaps;

// Renders small maps through MapRenderer and compares the pixels with a second image, made with
// QPainter from the layout's numbers or by rendering a map altered so that it should look the
// same. The helpers at the top render to a common format, turn layout rectangles into pixels,
// count differing pixels and find where a colour was painted. Test slots with a data table run
// once for each of its rows, and the metatype declared here lets a RenderLook be a column of such
// a table. The slots share one temporary folder of pictures, which has to be written before the
// first of them runs. Many comparisons allow no difference at all, so they also hold the drawing
// to the exact rounding and blending used in the hand-made image.
Q_DECLARE_METATYPE(HexMap::RenderLook)

namespace {

// Options come by value, so setting the folder leaves the caller's copy as it was. A new renderer
// serves each call, so no drawer or state of the renderer's own passes from one image to the next.
// Both sides of a comparison end up in ARGB32.
QImage render(const Map &map, qreal scale, RenderOptions options, const QString &folder)
{
    options.folder = folder;
    MapRenderer renderer;
    return renderer.renderImage(map, map.boundingRect(), scale, options)
        .convertToFormat(QImage::Format_ARGB32);
}

// The device pixels a layout rectangle covers at scale from the map's top
// left, each edge rounded on its own.
QRect pixelsOf(const QRectF &rect, const Map &map, qreal scale)
{
    // Positions count from the map's top left corner, since render() draws the whole bounding
    // rectangle. Rounding the edges and not the width matters: at scale 1 a rectangle from 0.4 to
    // 1.6 has edges at 0 and 2 and so covers two pixels, though its width of 1.2 alone would round
    // to one.
    const QPointF origin = map.boundingRect().topLeft();
    const auto x = [&](qreal v) { return int(std::lround((v - origin.x()) * scale)); };
    const auto y = [&](qreal v) { return int(std::lround((v - origin.y()) * scale)); };
    // A QRect made from two points includes the second one, hence the 1 taken off right and
    // bottom. Rectangles that share a layout edge then share no pixel.
    return QRect(QPoint(x(rect.left()), y(rect.top())),
                 QPoint(x(rect.right()) - 1, y(rect.bottom()) - 1));
}

// How many pixels differ, and by more than tolerance in a channel.
int differingPixels(const QImage &a, const QImage &b, int tolerance = 0)
{
    // Images of unequal size give -1, which fails a comparison with 0 and keeps the loop from
    // reading outside the smaller image.
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // A pixel counts once however many of its channels are off. With the default tolerance
            // of 0 a difference of 1 in one channel is enough.
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance
                || std::abs(qAlpha(p) - qAlpha(q)) > tolerance)
                ++count;
        }
    }
    return count;
}

// The bounding box of the pixels near colour.
QRect inkOf(const QImage &image, const QColor &colour, int tolerance = 40)
{
    // Starts null, and uniting a null rectangle with a pixel gives that pixel. If nothing matches,
    // the result stays empty, which callers test with isEmpty(). One stray match far away
    // stretches the box, so maps and tolerances have to be chosen to keep other things out of the
    // colour's range.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // Alpha is not compared. On an image with transparent parts an unpainted pixel reads
            // as black, so a dark colour needs a tolerance small enough to leave black out.
            if (std::abs(p.red() - colour.red()) <= tolerance
                && std::abs(p.green() - colour.green()) <= tolerance
                && std::abs(p.blue() - colour.blue()) <= tolerance)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

int addSymbolLayer(Map &map, const QString &name = QStringLiteral("Symbols"))
{
    // The count before the insertion is the index of the new layer, which therefore goes on top of
    // the existing ones. Callers keep the returned index to add items, or to hide or move the
    // layer.
    const int index = map.layerCount();
    map.insertLayer(index, SymbolLayer(name));
    return index;
}

// An invalid colour, the default, leaves the symbol in its own colours; the tests that pass none
// expect to find kSquareColour.
ItemId addSymbol(Map &map, int layer, QPoint hex, const QString &symbol, double scale = 1,
                 const QColor &colour = QColor())
{
    SymbolItem item;
    item.position = MapPosition::atHex(hex);
    item.symbol = symbol;
    item.scale = scale;
    item.color = colour;
    return map.addItem(layer, item);
}

// A drawer of a program's own layers: a flat colour over the whole area,
// remembering what it was asked for.
class FlatDrawer : public LayerDrawer
{
public:
    explicit FlatDrawer(const QColor &colour, qreal reach = 0)
        : m_colour(colour)
        , m_reach(reach)
    {
    }
    void draw(QPainter &painter, const Map &, int layerIndex, const QRectF &area,
              const LayerDrawContext &) override
    {
        // The fill takes in the whole area it is given, so a single sampled pixel is enough to
        // tell which drawer painted the layer.
        painter.fillRect(area, m_colour);
        askedLayer = layerIndex;
        askedArea = area;
    }
    // The same reach for every layer. The renderer is expected to grow the area it passes to
    // draw() by this much on each side.
    qreal reach(const Map &, int) const override { return m_reach; }

    // Stays -1, which is no layer's index, until draw() is called. A test can set it back to -1 to
    // see whether a later render asks again.
    int askedLayer = -1;
    QRectF askedArea;

private:
    QColor m_colour;
    qreal m_reach;
};

} // namespace

// Runs the slots in the order of their declaration, after initTestCase(). Each slot builds its own
// map, so they depend on each other only through the picture folder.
class LayerDrawersTest : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is removed with it. The renders get its path as the
    // folder in which file names such as tiles.png are looked up.
    QTemporaryDir m_folder;

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the remaining test functions, so none of them runs
        // without its pictures.
        QVERIFY(m_folder.isValid());
        writePictures(m_folder.path());
    }

    void symbolFillsItsSquare_data()
    {
        // The column names have to match the names given to QFETCH in the test function, and each
        // row streams its values in the order the columns are added.
        QTest::addColumn<RenderLook>("look");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<double>("symbolScale");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("classic, own colour") << RenderLook::Classic << 1.0 << 1.0 << QColor();
        QTest::newRow("classic, recoloured, half") << RenderLook::Classic << 1.0 << 0.5
                                                   << QColor(0xd0, 0x20, 0x20);
        // With a smaller hex side of 52 units this row gives a square of 52 * 0.8 * 2.5 = 104
        // pixels, and the next one 52 * 0.6 = 31.2, rounded to 31, so both an even and an odd
        // width are tried.
        QTest::newRow("smooth, zoomed") << RenderLook::Smooth << 2.5 << 0.8 << QColor();
        QTest::newRow("smooth, zoomed out") << RenderLook::Smooth << 0.6 << 1.0
                                            << QColor(0x20, 0xa0, 0x20);
    }
    void symbolFillsItsSquare()
    {
        QFETCH(RenderLook, look);
        QFETCH(qreal, scale);
        QFETCH(double, symbolScale);
        QFETCH(QColor, colour);
        Map map = plainMap();
        const int layer = addSymbolLayer(map);
        addSymbol(map, layer, {3, 3}, QStringLiteral("test:square"), symbolScale, colour);
        RenderOptions options;
        options.look = look;
        const QImage drawn = render(map, scale, options, m_folder.path());

        // By hand: the map without the layer, and the square, in the
        // symbol's colour or the item's, symbolScale times as wide as the
        // smaller side of a hex's box, on whole pixels.
        options.hiddenLayers = {layer};
        QImage expected = render(map, scale, options, m_folder.path());
        const QPointF centre = map.layout().toPixel(QPoint(3, 3)) - map.boundingRect().topLeft();
        // The layout's size is measured from the centre of a hex to its edge, so it is doubled to
        // get the side of the box.
        const qreal side = 2 * std::min(map.layout().size().width(), map.layout().size().height())
            * symbolScale * scale;
        const int pixels = int(std::lround(side));
        // The width is rounded first and the corner is then found from the rounded width. For 31
        // pixels about a centre at 100 the corner is 84.5, rounded to 85, and the square covers 85
        // to 115. Rounding both edges on their own could give another width.
        const QPoint corner(int(std::lround(centre.x() * scale - pixels / 2.0)),
                            int(std::lround(centre.y() * scale - pixels / 2.0)));
        QPainter painter(&expected);
        painter.fillRect(QRect(corner, QSize(pixels, pixels)),
                         colour.isValid() ? colour : kSquareColour);
        painter.end();
        // No tolerance is needed because a square on whole pixels has no blended edges. A shift of
        // one pixel in the drawer would fail here.
        QCOMPARE(differingPixels(drawn, expected), 0);
    }

    // Checks only that something is painted at the centre of the hex when the symbol's name is not
    // found. The form of the mark is left open, so it can change without touching this test.
    void unknownSymbolIsMarked()
    {
        Map map = plainMap();
        const int layer = addSymbolLayer(map);
        addSymbol(map, layer, {2, 2}, QStringLiteral("test:nothing-of-that-name"));
        RenderOptions options;
        const QImage drawn = render(map, 1, options, m_folder.path());
        options.hiddenLayers = {layer};
        const QImage without = render(map, 1, options, m_folder.path());
        const QPointF centre = map.layout().toPixel(QPoint(2, 2)) - map.boundingRect().topLeft();
        QVERIFY(drawn.pixel(centre.toPoint()) != without.pixel(centre.toPoint()));
    }

    void terrainTilesTakeTheirVariant_data()
    {
        QTest::addColumn<RenderLook>("look");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("classic") << RenderLook::Classic << 1.0;
        QTest::newRow("smooth, zoomed in") << RenderLook::Smooth << 3.0;
        QTest::newRow("smooth, zoomed out") << RenderLook::Smooth << 0.5;
    }
    void terrainTilesTakeTheirVariant()
    {
        QFETCH(RenderLook, look);
        QFETCH(qreal, scale);
        Map plain = plainMap();
        // One grey terrain, given to every cell by its index 0. The tiled map is copied from this
        // one, so the two differ only in the terrain's images.
        plain.setTerrains({Terrain(QStringLiteral("grass"), QColor(0x50, 0x50, 0x50))});
        for (int row = 1; row <= plain.rows(); ++row)
            for (int column = 1; column <= plain.columns(); ++column)
                plain.setCell({column, row}, Cell{{}, 0});
        Map tiled = plain;
        Terrain grass = plain.terrains().first();
        for (int i = 0; i < 2; ++i)
            grass.images.append(TerrainImage{
                TileImage{QStringLiteral("tiles.png"), QRect(16 * i, 0, 16, 16)}, QSizeF(30, 20),
                QPointF(2, -3)});
        tiled.setTerrains({grass});
        RenderOptions options;
        options.look = look;
        const QImage drawn = render(tiled, scale, options, m_folder.path());

        // By hand: the plain hexes, and on each a 30 x 20 rectangle of its
        // variant's colour, 2 right and 3 up from the centre.
        QImage expected = render(plain, scale, options, m_folder.path());
        QPainter painter(&expected);
        for (int row = 1; row <= plain.rows(); ++row) {
            for (int column = 1; column <= plain.columns(); ++column) {
                const QPointF centre = plain.layout().toPixel(QPoint(column, row)) + QPointF(2, -3);
                // Half the size, 15 by 10, is taken off to get from the centre to the corner. At
                // scale 3 the rectangle covers 90 x 60 pixels, at 0.5 it covers 15 x 10.
                painter.fillRect(pixelsOf(QRectF(centre - QPointF(15, 10), QSizeF(30, 20)), plain,
                                          scale),
                                 kTileColours[terrainImageVariant({column, row}, 2)]);
            }
        }
        painter.end();
        QCOMPARE(differingPixels(drawn, expected), 0);
        // Both variants are seen.
        QVERIFY(!inkOf(drawn, kTileColours[0], 0).isEmpty());
        // Without these two checks the comparison would also pass if every hex were given the same
        // variant, and the second picture would go untested.
        QVERIFY(!inkOf(drawn, kTileColours[1], 0).isEmpty());
    }

    void terrainSymbolAndPattern()
    {
        Map map = plainMap();
        Terrain marked(QStringLiteral("marked"), QColor(0xf0, 0xf0, 0xf0));
        marked.symbol = QStringLiteral("test:square");
        Terrain hatched(QStringLiteral("hatched"), QColor(0xf0, 0xf0, 0xf0));
        hatched.pattern = Qt::Dense4Pattern;
        hatched.patternColor = QColor(0x90, 0x10, 0x90);
        map.setTerrains({marked, hatched});
        // The number in the cell is the index into the terrains set just above: 0 is the marked
        // one, 1 the hatched one.
        map.setCell({2, 2}, Cell{{}, 0});
        map.setCell({4, 3}, Cell{{}, 1});
        RenderOptions options;
        options.look = RenderLook::Classic;
        const QImage drawn = render(map, 1, options, m_folder.path());
        // The symbol fills 0.7 of the hex's smaller side, centred.
        const QPointF centre = map.layout().toPixel(QPoint(2, 2)) - map.boundingRect().topLeft();
        // Half of 0.7 * 52 is 18.2. For a centre at 100 the edges fall at 81.8 and 118.2, rounded
        // to 82 and 118, and the square covers the 36 pixels from 82 to 117.
        const qreal half = 0.7 * 52 / 2;
        const QRect square(QPoint(int(std::lround(centre.x() - half)), int(std::lround(centre.y() - half))),
                           QPoint(int(std::lround(centre.x() + half)) - 1,
                                  int(std::lround(centre.y() + half)) - 1));
        // An exact colour match finds the whole square only if the symbol is drawn with hard edges
        // on whole pixels. The terrain's light fill around it does not count as ink.
        QCOMPARE(inkOf(drawn, kSquareColour, 0), square);
        // The pattern covers about half the hatched hex's pixels (a dense
        // pattern of every other pixel), and none outside it.
        const QRect ink = inkOf(drawn, hatched.patternColor, 0);
        const QRectF hex = map.layout().corners(QPoint(4, 3)).boundingRect().translated(
            -map.boundingRect().topLeft());
        // The pattern's box may pass the hex's by one pixel, for the rounding of edges that fall
        // between pixels. The next check sets the lower bound, so that a pattern filling just a
        // corner fails.
        QVERIFY2(hex.adjusted(-1, -1, 1, 1).contains(QRectF(ink)), qPrintable(QString::number(ink.width())));
        QVERIFY(ink.width() > hex.width() * 0.9);
        int patterned = 0, inside = 0;
        const QPolygonF corners = map.layout().corners(QPoint(4, 3)).translated(
            -map.boundingRect().topLeft());
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x)
                if (corners.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill)) {
                    // A pixel belongs to the hex if its centre does, hence the half added to both
                    // coordinates. Corners of the ink's box outside the slanted sides are left out
                    // of both counts.
                    ++inside;
                    patterned += drawn.pixelColor(x, y) == hatched.patternColor;
                }
        // An even pattern would give 50 of every 100 pixels. The range of 40 to 60 leaves room at
        // the border of the hex, yet fails for a solid fill or a sparser pattern.
        QVERIFY2(patterned > inside * 0.4 && patterned < inside * 0.6,
                 qPrintable(QStringLiteral("%1 of %2").arg(patterned).arg(inside)));
    }

    void terrainArtBlendsOverItsHexes_data()
    {
        QTest::addColumn<QSizeF>("tileSize");
        QTest::addColumn<bool>("river");
        QTest::addColumn<bool>("bevel");
        QTest::addColumn<bool>("overPicture");
        QTest::newRow("inside the hexes") << QSizeF(40, 40) << false << false << false;
        QTest::newRow("inside, bevelled") << QSizeF(40, 40) << false << true << false;
        QTest::newRow("beside a river") << QSizeF(40, 40) << true << false << false;
        // Tiles this tall overlap those of other hexes. As they are partly transparent, the order
        // in which they are drawn changes the result.
        QTest::newRow("over the neighbours") << QSizeF(44, 70) << false << false << false;
        QTest::newRow("unfilled, over a picture") << QSizeF(40, 40) << false << false << true;
    }
    void terrainArtBlendsOverItsHexes()
    {
        QFETCH(QSizeF, tileSize);
        QFETCH(bool, river);
        QFETCH(bool, bevel);
        QFETCH(bool, overPicture);
        // A soft-edged tile and a ring over hexes of three colours (or
        // unfilled over a picture).
        QImage soft(32, 32, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is cleared before the ellipse is drawn on it.
        soft.fill(Qt::transparent);
        {
            // The inner block destroys the painter, and so ends the drawing, before the image is
            // saved.
            QPainter painter(&soft);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0x20, 0x90, 0x30, 200));
            painter.drawEllipse(QRectF(2.5, 1.5, 27, 29));
        }
        // Saved in the shared folder, so the terrain can name it as plain soft.png while the
        // hand-made drawing asks the cache for the same file by its full path.
        const QString softFile = QDir(m_folder.path()).filePath(QStringLiteral("soft.png"));
        QVERIFY(soft.save(softFile));
        Map plain = plainMap(7, 6);
        MapStyle style = plain.style();
        style.bevel = bevel;
        plain.setStyle(style);
        const QColor colours[3] = {QColor(0x90, 0xa0, 0x70), QColor(0xc0, 0xb0, 0x80),
                                   QColor(0x50, 0x70, 0xa0)};
        QVector<Terrain> terrains;
        for (const QColor &colour : colours)
            terrains.append(Terrain(colour.name(), overPicture ? QColor() : colour));
        plain.setTerrains(terrains);
        RenderOptions options;
        options.look = RenderLook::Classic;
        // Copies of the options share this one cache. The renderer and the hand-made drawing below
        // both take their scaled pictures from it, so a difference can only come from where and in
        // what order they are put down.
        options.images = std::make_shared<ImageCache>();
        if (overPicture) {
            MapPicture placed;
            placed.visible = true;
            placed.topLeft = plain.boundingRect().topLeft();
            placed.scale = QSizeF(8, 8);
            plain.setPicture(placed);
            options.picture = QImage(48, 48, QImage::Format_RGB32);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x)
                    options.picture.setPixel(x, y, qRgb(x * 5, y * 5, 160));
        }
        for (int row = 1; row <= plain.rows(); ++row) {
            for (int column = 1; column <= plain.columns(); ++column) {
                Cell cell;
                // Steps through the three terrains so that hexes next to each other in a row or a
                // column differ: (1, 1) gives 3 % 3 = 0, (1, 2) gives 1 and (2, 1) gives 2. Hex
                // (3, 3), which has the river, gets 0 and so has a tile beside it.
                cell.terrain = (column * 2 + row) % 3;
                if (river && column == 3 && row == 3)
                    cell.rivers = hexSide(1);
                plain.setCell({column, row}, cell);
            }
        }
        // Copied after the cells are set, so both maps have the same hexes and the terrain indices
        // keep their meaning. The art is then added to the terrains of the copy alone.
        Map art = plain;
        // Terrain 0 has the tile only, 1 the ring only and 2 both, so each is tried by itself and
        // together. The null source rectangle stands for the whole picture.
        terrains[0].images = {TerrainImage{TileImage{QStringLiteral("soft.png"), QRect()}, tileSize,
                                           QPointF()}};
        terrains[1].symbol = QStringLiteral("test:ring");
        terrains[2].images = terrains[0].images;
        terrains[2].symbol = QStringLiteral("test:ring");
        art.setTerrains(terrains);
        const QImage drawn = render(art, 1, options, m_folder.path());

        // By hand: the hexes, then every tile from the top of the map down,
        // then every symbol, each the cache's picture on whole pixels.
        QImage expected = render(plain, 1, options, m_folder.path());
        QPainter painter(&expected);
        const QPointF origin = plain.boundingRect().topLeft();
        const QString ring = QDir(m_folder.path()).filePath(QStringLiteral("symbols/ring.svg"));
        const qreal side = 0.7 * 52;
        const int pixels = int(std::lround(side));
        // Tiles go down in the first pass and symbols in the second. In a single pass a tall tile
        // could cover the ring of a hex drawn earlier.
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<QPoint> hexes;
            for (int row = 1; row <= plain.rows(); ++row)
                for (int column = 1; column <= plain.columns(); ++column)
                    hexes.push_back({column, row});
            // Sorts by the height of the centre on the map, then from left to right. The row
            // number alone would not do where hexes of one row lie at different heights.
            std::stable_sort(hexes.begin(), hexes.end(), [&](QPoint a, QPoint b) {
                const QPointF p = plain.layout().toPixel(a), q = plain.layout().toPixel(b);
                return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
            });
            for (const QPoint &hex : hexes) {
                // Has to stay the same formula as the one that filled the cells above, or the
                // expected art lands on the wrong hexes.
                const int terrain = (hex.x() * 2 + hex.y()) % 3;
                const QPointF centre = plain.layout().toPixel(hex);
                if (pass == 0 && terrain != 1) {
                    const QRect at = pixelsOf(
                        QRectF(centre - QPointF(tileSize.width() / 2, tileSize.height() / 2),
                               tileSize),
                        plain, 1);
                    // The cache delivers the tile at its final size in pixels, so the painter only
                    // blends it and does no scaling of its own, which could round or smooth
                    // differently.
                    painter.drawImage(at.topLeft(), options.images->scaled(softFile, QRect(), at.size()));
                } else if (pass == 1 && terrain != 0) {
                    const QPointF middle = centre - origin;
                    painter.drawImage(QPoint(int(std::lround(middle.x() - pixels / 2.0)),
                                             int(std::lround(middle.y() - pixels / 2.0))),
                                      options.images->symbol(ring, QSize(pixels, pixels)));
                }
            }
        }
        painter.end();
        QCOMPARE(differingPixels(drawn, expected.convertToFormat(QImage::Format_ARGB32)), 0);
        // The tile is blended over its hex, not copied.
        const QPointF centre = plain.layout().toPixel(QPoint(1, 1)) - origin;
        const QColor middle = drawn.pixelColor(QPoint(int(centre.x()), int(centre.y())));
        // Hex (1, 1) has the tile and no ring. With an alpha of 200 over a plain fill, red comes
        // to about (32 * 200 + 144 * 55) / 255 = 56, which is neither the hex's 144 nor the tile's
        // 32.
        QVERIFY(middle != colours[0] && middle != QColor(0x20, 0x90, 0x30));
    }

    void labelsLieOverTheArt_data()
    {
        QTest::addColumn<RenderLook>("look");
        QTest::newRow("classic") << RenderLook::Classic;
        QTest::newRow("smooth") << RenderLook::Smooth;
    }
    void labelsLieOverTheArt()
    {
        QFETCH(RenderLook, look);
        Map map = plainMap(3, 3);
        MapStyle style = map.style();
        style.showLabels = true;
        style.labelColor = QColor(0xff, 0xff, 0x00);
        map.setStyle(style);
        Terrain tiled(QStringLiteral("tiled"), QColor(0x60, 0x60, 0x60));
        tiled.images = {TerrainImage{TileImage{QStringLiteral("tiles.png"), QRect(0, 0, 16, 16)},
                                     QSizeF(50, 40), QPointF()}};
        map.setTerrains({tiled});
        map.setCell({2, 2}, Cell{{}, 0});
        RenderOptions options;
        options.look = look;
        const QImage drawn = render(map, 1, options, m_folder.path());
        // The label "0202" in the label colour over the tile, centred, the
        // bottom of its box on the centre line.
        const QPointF centre = map.layout().toPixel(QPoint(2, 2)) - map.boundingRect().topLeft();
        const QRect tile = pixelsOf(
            QRectF(map.layout().toPixel(QPoint(2, 2)) - QPointF(25, 20), QSizeF(50, 40)), map, 1);
        // Only the tile's part of the image is searched, so the labels of other hexes cannot widen
        // the box. The result is then moved back to the coordinates of the full image, where the
        // centre is given.
        const QRect ink = inkOf(drawn.copy(tile), style.labelColor, 60).translated(tile.topLeft());
        QVERIFY(!ink.isEmpty());
        QVERIFY(ink.width() > 12);
        QVERIFY(std::abs(ink.center().x() - centre.x()) <= 2);
        // The ink must end at the centre line, give or take a pixel, and begin less than 16 pixels
        // above it. A label centred on the hex in both directions would reach too far down.
        QVERIFY2(ink.bottom() <= centre.y() + 1 && ink.top() > centre.y() - 16,
                 qPrintable(QStringLiteral("%1..%2 about %3").arg(ink.top()).arg(ink.bottom()).arg(centre.y())));
        // The tile shows round it.
        QCOMPARE(drawn.pixelColor(tile.topLeft() + QPoint(2, 2)), kTileColours[0]);
    }

    void textSitsOnItsPoint_data()
    {
        QTest::addColumn<double>("rotation");
        QTest::addColumn<bool>("halo");
        QTest::newRow("level") << 0.0 << false;
        QTest::newRow("upright, halo") << 90.0 << true;
    }
    void textSitsOnItsPoint()
    {
        QFETCH(double, rotation);
        QFETCH(bool, halo);
        Map map = plainMap(8, 6);
        MapStyle style = map.style();
        // Grid lines could be taken for ink or halo, so they are off. The grey background at 128
        // is far from both searches: more than 60 from the black text and more than 20 from the
        // white halo.
        style.gridOn = false;
        style.backgroundColor = QColor(0x80, 0x80, 0x80);
        map.setStyle(style);
        const int layer = map.layerCount();
        map.insertLayer(layer, TextLayer(QStringLiteral("Names")));
        TextItem text;
        text.position = MapPosition::atPoint({180, 130});
        text.text = QStringLiteral("Harrowdale Moor");
        text.size = 20;
        text.color = QColor(0, 0, 0);
        text.rotation = rotation;
        if (halo)
            text.haloColor = QColor(255, 255, 255);
        // The id is kept to ask the map for the item's bounds later. These are in layout units and
        // have to be moved by the map's top left before they are compared with pixels.
        const ItemId id = map.addItem(layer, text);
        RenderOptions options;
        const QImage drawn = render(map, 1, options, m_folder.path());
        const QRect ink = inkOf(drawn, text.color, 60);
        QVERIFY(!ink.isEmpty());
        const QPointF at = QPointF(180, 130) - map.boundingRect().topLeft();
        // Centred on its point, within the bounds the map gives the item.
        QVERIFY2(std::abs(ink.center().x() - at.x()) < 4 && std::abs(ink.center().y() - at.y()) < 6,
                 qPrintable(QStringLiteral("ink centre %1,%2").arg(ink.center().x()).arg(ink.center().y())));
        // Matters beyond this test for whoever relies on itemBounds(): glyphs outside it would be
        // painted where the map says the item is not.
        QVERIFY(map.itemBounds(id).translated(-map.boundingRect().topLeft()).contains(QRectF(ink)));
        // Level text is wide, turned text tall.
        if (rotation == 0)
            QVERIFY(ink.width() > 4 * ink.height());
        else
            QVERIFY(ink.height() > 4 * ink.width());
        // The halo rims the glyphs, about 0.15 of the size on each side.
        const QRect rim = inkOf(drawn, QColor(255, 255, 255), 20);
        if (!halo) {
            QVERIFY(rim.isEmpty());
        } else {
            QVERIFY(rim.contains(ink));
            // At size 20 a rim of 0.15 is 3 pixels on each side, so the halo's box should be about
            // 6 wider than the text's. The range of 4 to 10 allows for soft edges.
            QVERIFY(rim.width() - ink.width() >= 4 && rim.width() - ink.width() <= 10);
        }
    }

    void textFollowsItsPath()
    {
        Map map = plainMap(8, 6);
        MapStyle style = map.style();
        style.gridOn = false;
        map.setStyle(style);
        const int layer = map.layerCount();
        map.insertLayer(layer, TextLayer(QStringLiteral("Rivers")));
        TextItem river;
        // The path's points are relative to this position, so its corner lies at (100, 50) and the
        // level leg runs from there to (300, 50).
        river.position = MapPosition::atPoint({100, 20});
        river.text = QStringLiteral("Lune");
        river.size = 16;
        river.color = QColor(0x10, 0x10, 0xa0);
        // Down, then right: the name turns the corner.
        river.path = QPolygonF({{0, 0}, {0, 30}, {200, 30}});
        map.addItem(layer, river);
        const QImage drawn = render(map, 1, RenderOptions(), m_folder.path());
        const QRect ink = inkOf(drawn, river.color, 50);
        QVERIFY(!ink.isEmpty());
        // Centred on the path's length (230): along the level leg, from
        // about 85 to 145 across, on the line at 50.
        const QPointF origin = map.boundingRect().topLeft();
        // The middle of the path is 115 along it. Take off the 30 of the first leg and the name is
        // centred 85 past the corner, at x = 185, which fits between 40 and 140 past it.
        QVERIFY2(ink.left() > 100 - origin.x() + 40 && ink.right() < 100 - origin.x() + 140,
                 qPrintable(QStringLiteral("%1..%2").arg(ink.left()).arg(ink.right())));
        QVERIFY(std::abs(ink.center().y() - (50 - origin.y())) < 6);
    }

    void objectShapesAndTiles()
    {
        Map map = plainMap();
        MapStyle style = map.style();
        style.gridOn = false;
        style.backgroundColor = QColor(255, 255, 255);
        map.setStyle(style);
        const int layer = map.layerCount();
        map.insertLayer(layer, ObjectLayer(QStringLiteral("Objects")));
        MapObject tile;
        // The position is the centre of the object: 60 - 16 = 44 and 50 - 12 = 38 give the corner
        // expected below. At scale 2 the tile covers 64 x 48 pixels.
        tile.position = MapPosition::atPoint({60, 50});
        tile.shape = MapObject::Shape::Tile;
        tile.size = QSizeF(32, 24);
        tile.image = TileImage{QStringLiteral("tiles.png"), QRect(16, 0, 16, 16)};
        map.addItem(layer, tile);
        MapObject box;
        box.position = MapPosition::atPoint({150, 100});
        box.shape = MapObject::Shape::Rectangle;
        box.size = QSizeF(60, 40);
        box.properties.insert(QStringLiteral("color"), QStringLiteral("#c01010"));
        map.addItem(layer, box);
        const QImage drawn = render(map, 2, RenderOptions(), m_folder.path());
        // The tile on whole pixels, scaled to its size.
        QCOMPARE(inkOf(drawn, kTileColours[1], 0),
                 pixelsOf(QRectF(44, 38, 32, 24), map, 2));
        // The rectangle's outline in its colour round a quarter-strong fill.
        const QPointF origin = map.boundingRect().topLeft();
        // The top side of the box is half its height above the centre, 100 - 20 = 80, so this
        // point is in the middle of the upper outline.
        const QPoint edge = ((QPointF(150, 80) - origin) * 2).toPoint();
        QCOMPARE(drawn.pixelColor(edge), QColor(0xc0, 0x10, 0x10));
        const QColor inside = drawn.pixelColor(((QPointF(150, 100) - origin) * 2).toPoint());
        // A quarter of the colour over white: red is 255 - 63 / 4 = 240 and, in the next line,
        // green is 255 - 239 / 4 = 196, in whole numbers. The 2 allows for rounding in the blend.
        QVERIFY(std::abs(inside.red() - (255 - (255 - 0xc0) / 4)) <= 2);
        QVERIFY(std::abs(inside.green() - (255 - (255 - 0x10) / 4)) <= 2);
    }

    void layersDrawInOrderWithOpacityAndOffset()
    {
        Map map = plainMap();
        const int lower = addSymbolLayer(map, QStringLiteral("Lower"));
        const int upper = addSymbolLayer(map, QStringLiteral("Upper"));
        const QColor red(0xe0, 0, 0), green(0, 0xc0, 0);
        addSymbol(map, lower, {3, 3}, QStringLiteral("test:square"), 1, red);
        addSymbol(map, upper, {3, 3}, QStringLiteral("test:square"), 0.5, green);
        const QPoint centre = (map.layout().toPixel(QPoint(3, 3)) - map.boundingRect().topLeft()).toPoint();
        RenderOptions options;
        QImage drawn = render(map, 1, options, m_folder.path());
        QCOMPARE(drawn.pixelColor(centre), green);
        // The green square has half the width of the red one, 26 against 52. A point 20 to the
        // right is past the green's 13 and still within the red's 26.
        QCOMPARE(drawn.pixelColor(centre + QPoint(20, 0)), red);

        QVERIFY(map.moveLayer(upper, lower));
        drawn = render(map, 1, options, m_folder.path());
        // With the order turned round the larger red square hides the green one completely. The
        // layers are then moved back, as the steps below go on using both indices.
        QCOMPARE(drawn.pixelColor(centre), red);
        QVERIFY(map.moveLayer(lower, upper));

        // Half opaque: half way between the red and the green.
        QVERIFY(map.setLayerOpacity(upper, 0.5));
        drawn = render(map, 1, options, m_folder.path());
        const QColor half = drawn.pixelColor(centre);
        // Red falls from 224 to 112, which is 0x70, and green from 192 to 96, which is 0x60. The
        // layer is made opaque again afterwards so that the exact colour search below can find the
        // green.
        QVERIFY2(std::abs(half.red() - 0x70) <= 2 && std::abs(half.green() - 0x60) <= 2,
                 qPrintable(half.name()));
        QVERIFY(map.setLayerOpacity(upper, 1));

        // Offset: the same square, moved by as many pixels.
        Layer moved = map.layer(upper);
        // Works on a copy of the layer and puts it back with replaceLayer(), so the map changes
        // only at that call.
        moved.setOffset({10, -6});
        QVERIFY(map.replaceLayer(upper, moved));
        options.hiddenLayers = {lower};
        drawn = render(map, 1, options, m_folder.path());
        Layer back = map.layer(upper);
        back.setOffset({});
        Map unmoved = map;
        QVERIFY(unmoved.replaceLayer(upper, back));
        const QImage before = render(unmoved, 1, options, m_folder.path());
        // At scale 1 a layout unit is one pixel, so the offset carries over directly: 10 to the
        // right and, as y grows downwards, 6 up.
        QCOMPARE(inkOf(drawn, green, 0), inkOf(before, green, 0).translated(10, -6));
    }

    void hiddenLayersAndOneAlone()
    {
        const Map map = everyLayerMap();
        const int symbols = map.indexOfLayer(QStringLiteral("Symbols"));
        const int names = map.indexOfLayer(QStringLiteral("Names"));
        RenderOptions options;
        options.look = RenderLook::Smooth;

        // Hidden for the render alone: as the map without the layer.
        options.hiddenLayers = {symbols};
        Map without = map;
        QVERIFY(without.removeLayer(symbols));
        RenderOptions plain = options;
        // Removing a layer moves the ones above it down by one, so in the smaller map the old
        // index would hide a different layer. These options must not hide anything.
        plain.hiddenLayers.clear();
        QCOMPARE(differingPixels(render(map, 1.5, options, m_folder.path()),
                                 render(without, 1.5, plain, m_folder.path())),
                 0);
        // Hidden in the map: the same.
        Map hidden = map;
        QVERIFY(hidden.setLayerVisible(symbols, false));
        QCOMPARE(differingPixels(render(hidden, 1.5, plain, m_folder.path()),
                                 render(without, 1.5, plain, m_folder.path())),
                 0);

        // One layer alone, even hidden in the map, on nothing: only its
        // items' pixels are painted.
        RenderOptions alone = plain;
        alone.onlyLayer = symbols;
        // With no background, pixels that no item touches stay fully transparent, and a non-zero
        // alpha marks what the layer has painted.
        alone.drawBackground = false;
        const QImage only = render(hidden, 1.5, alone, m_folder.path());
        QVERIFY(only.hasAlphaChannel());
        int painted = 0;
        for (int y = 0; y < only.height(); ++y)
            for (int x = 0; x < only.width(); ++x)
                painted += qAlpha(only.pixel(x, y)) != 0;
        // The upper limit of a quarter of the image catches a fill or another layer drawn along
        // with the symbols. The lower one catches an image left empty because the layer is hidden
        // in the map.
        QVERIFY(painted > 0 && painted < only.width() * only.height() / 4);
        // It is what that layer adds over the others.
        Map symbolsOnly = map;
        // Goes from the top down, so that each removal leaves the indices still to be visited
        // unchanged.
        for (int i = symbolsOnly.layerCount() - 1; i > symbols; --i)
            symbolsOnly.removeLayer(i);
        // The bottom layer is hidden and not removed, which keeps the symbol layer at its index.
        QVERIFY(symbolsOnly.setLayerVisible(0, false));
        // Builds fresh options that name no single layer, so this image comes about through the
        // map's own visibility and is a separate check on the one above.
        QCOMPARE(differingPixels(only, render(symbolsOnly, 1.5, [] {
                                     RenderOptions o;
                                     o.look = RenderLook::Smooth;
                                     o.drawBackground = false;
                                     return o;
                                 }(), m_folder.path())),
                 0);
        // The text layer alone has the name's colour and nothing of the
        // symbols'.
        alone.onlyLayer = names;
        const QImage text = render(map, 1.5, alone, m_folder.path());
        // Unpainted pixels read as black here. Red is 32 in the text's colour and so more than 30
        // away from 0, which keeps them from counting as text.
        QVERIFY(!inkOf(text, QColor(0x20, 0x10, 0x10), 30).isEmpty());
        QVERIFY(inkOf(text, kSquareColour, 10).isEmpty());
    }

    void programDrawersTakeTheirLayers()
    {
        Map map = plainMap();
        const int fog = map.layerCount();
        ObjectLayer layer(QStringLiteral("Fog"));
        // The property is what marks the layer for the program's drawer. By its type it is an
        // ordinary object layer.
        layer.setProperties({{QStringLiteral("fog"), true}});
        map.insertLayer(fog, layer);
        MapRenderer renderer;
        // The renderer shares ownership of the drawers, and the pointers kept here let the test
        // read afterwards what each one was asked.
        const auto first = std::make_shared<FlatDrawer>(QColor(10, 20, 30));
        const auto second = std::make_shared<FlatDrawer>(QColor(200, 100, 50), 7.5);
        // A layer without the property yields an invalid variant, for which toBool() is false, so
        // the test can be put to any layer.
        const auto isFog = [](const Layer &l) { return l.properties().value(QStringLiteral("fog")).toBool(); };
        renderer.addLayerDrawer(first, isFog);
        const QRectF area = map.boundingRect();
        QImage image = renderer.renderImage(map, area);
        QCOMPARE(image.pixelColor(20, 20), QColor(10, 20, 30));
        QCOMPARE(first->askedLayer, fog);
        // This drawer has a reach of 0, so it gets exactly the area of the render.
        QCOMPARE(first->askedArea, area);
        // The later one is asked first, for the area grown by its reach.
        renderer.addLayerDrawer(second, isFog);
        image = renderer.renderImage(map, area);
        QCOMPARE(image.pixelColor(20, 20), QColor(200, 100, 50));
        QCOMPARE(second->askedArea, area.adjusted(-7.5, -7.5, 7.5, 7.5));
        // Other layers are not theirs.
        Map other = plainMap();
        other.insertLayer(other.layerCount(), ObjectLayer(QStringLiteral("Units")));
        // The render before left the fog layer's index here. Without the reset the check below
        // would see that old value and fail though nobody asked the drawer.
        second->askedLayer = -1;
        renderer.renderImage(other, area);
        QCOMPARE(second->askedLayer, -1);
    }

    void tilesOfALayeredMapEqualTheWhole_data()
    {
        QTest::addColumn<RenderLook>("look");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<bool>("labels");
        QTest::addColumn<bool>("pattern");
        QTest::newRow("classic") << RenderLook::Classic << 1.0 << false << true;
        QTest::newRow("classic, labels") << RenderLook::Classic << 1.0 << true << true;
        QTest::newRow("classic, no pattern") << RenderLook::Classic << 1.0 << false << false;
        QTest::newRow("classic, labels, no pattern") << RenderLook::Classic << 1.0 << true << false;
        QTest::newRow("smooth 1.5") << RenderLook::Smooth << 1.5 << false << true;
        QTest::newRow("smooth 1.5, labels") << RenderLook::Smooth << 1.5 << true << true;
        QTest::newRow("smooth 0.8") << RenderLook::Smooth << 0.8 << false << true;
    }
    void tilesOfALayeredMapEqualTheWhole()
    {
        QFETCH(RenderLook, look);
        QFETCH(qreal, scale);
        QFETCH(bool, labels);
        QFETCH(bool, pattern);
        Map map = everyLayerMap();
        MapStyle style = map.style();
        style.showLabels = labels;
        map.setStyle(style);
        // Clearing the patterns gives rows in which the terrains are drawn without a brush
        // pattern, so both ways are covered with labels and without.
        if (!pattern) {
            QVector<Terrain> terrains = map.terrains();
            for (Terrain &terrain : terrains)
                terrain.pattern = Qt::NoBrush;
            map.setTerrains(terrains);
        }
        RenderOptions options;
        options.look = look;
        options.folder = m_folder.path();
        // One cache and one renderer serve the whole image and all its tiles, so what is kept from
        // one render to the next must not change the pixels.
        options.images = std::make_shared<ImageCache>();
        MapRenderer renderer;
        // Whole tiles in whole device pixels at every scale of the table.
        const QRect bounds(0, 0, 350, 300);
        // Every tile then lies inside the map, and so do all the pixels that are compared.
        QVERIFY(map.boundingRect().contains(bounds));
        const QImage whole = renderer.renderImage(map, bounds, scale, options);
        // Tiles of 50 layout units, each drawn alone into an image of its own.
        const int tile = 50;
        QImage tiled(whole.size(), whole.format());
        // A loud colour, so that a gap between tiles shows up as a difference and not as leftover
        // memory.
        tiled.fill(Qt::magenta);
        QPainter painter(&tiled);
        for (int y = 0; y < bounds.height(); y += tile) {
            for (int x = 0; x < bounds.width(); x += tile) {
                const QRect area(bounds.topLeft() + QPoint(x, y), QSize(tile, tile));
                // The position is scaled like the image: a tile of 50 units is 75 pixels wide at
                // 1.5 and 40 at 0.8. A scale that gave a fraction would make the painter place
                // tiles between pixels, and the comparison would fail.
                painter.drawImage(QPointF(x, y) * scale,
                                  renderer.renderImage(map, area, scale, options));
            }
        }
        painter.end();
        // Exact equality means that patterns, blending and rounding must follow the position on
        // the map and not that in the tile. An item crossing a border has to be drawn in both
        // tiles, which is where a drawer's reach counts.
        QCOMPARE(differingPixels(tiled, whole), 0);
    }
};

// Supplies main() with an application object before the slots run. The moc output is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(LayerDrawersTest)
#include "tst_layerdrawers.moc"
