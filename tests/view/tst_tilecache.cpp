// SPDX-License-Identifier: MIT
// The view's tile cache: tiles put together give what the renderer draws in
// one go, the memory bound holds with the least recently used tiles going
// first, and a change draws again or drops only what it reaches.
#include <QPainter>
#include <QTest>

#include <hexmap/map.h>
#include <hexmap/maprenderer.h>

#include "hexmap/mapdocument.h"
#include "hexmap/tilecache.h"

using namespace HexMap;

namespace {

Map paintedMap(int columns, int rows, bool namesFitted = false)
{
    Map map(columns, rows);
    MapStyle style = map.style();
    style.showLabels = true;
    if (namesFitted) {
        style.labelLayout = MapStyle::LabelLayout::NumberAndName;
        style.labelContrast = MapStyle::LabelContrast::Halo;
    }
    map.setStyle(style);
    const QColor colors[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::yellow};
    for (int c = 1; c <= columns; c += 3) {
        for (int r = 1; r <= rows; r += 2) {
            Cell cell;
            cell.fill = colors[(c + r) % 4];
            if (namesFitted)
                cell.label = (c + r) % 3 ? QStringLiteral("Castle of the Seven Winds")
                                         : QStringLiteral("Ely");
            map.setCell(QPoint(c, r), cell);
        }
    }
    return map;
}

// The tiles meeting a device rectangle, put together into one image of it.
QImage assemble(const QVector<Tile> &tiles, const QRect &device)
{
    QImage image(device.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (const Tile &tile : tiles)
        painter.drawImage(tile.deviceRect.topLeft() - device.topLeft(), tile.image);
    return image;
}

// The same, of partial tiles: each drawn only where it meets device.
QImage assembleParts(const QVector<Tile> &tiles, const QRect &device)
{
    QImage image(device.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (const Tile &tile : tiles) {
        const QRect part = tile.deviceRect & device;
        painter.drawImage(part.topLeft() - device.topLeft(), tile.image,
                          part.translated(-tile.deviceRect.topLeft()));
    }
    return image;
}

QImage renderedAtOnce(const Map &map, const QRect &device, qreal scale, RenderLook look)
{
    QImage image(device.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.translate(-device.left(), -device.top());
    painter.scale(scale, scale);
    RenderOptions options;
    options.look = look;
    options.alignToPixels = true; // as the cache draws for screens
    MapRenderer renderer;
    renderer.render(painter, map,
                    QRectF(device.left() / scale, device.top() / scale, device.width() / scale,
                           device.height() / scale),
                    options);
    return image;
}

// Pixels whose colours differ by more than the rounding of antialiased
// edges where a tile's clip cuts them.
int differingPixels(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > 8 || qAbs(qGreen(p) - qGreen(q)) > 8
                || qAbs(qBlue(p) - qBlue(q)) > 8)
                ++differing;
        }
    }
    return differing;
}

constexpr qint64 tileBytes = qint64(TileCache::tileSize) * TileCache::tileSize * 4;

} // namespace

class TestTileCache : public QObject
{
    Q_OBJECT

private slots:
    void tilesPutTogetherAreTheRender_data();
    void tilesPutTogetherAreTheRender();
    void threadsDrawTheSameTiles_data();
    void threadsDrawTheSameTiles();
    void partialTilesFillInAsNeeded();
    void memoryStaysWithinTheBound();
    void cellChangeRedrawsOnlyWhatItReaches_data();
    void cellChangeRedrawsOnlyWhatItReaches();
    void itemEditDropsOnlyTheTilesItMeets();
    void layerChangesDropEveryTileOrNone();
    void styleChangeDropsEveryTile();
    void overviewHoldsTheColoursOfTheHexes();
};

void TestTileCache::tilesPutTogetherAreTheRender_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<RenderLook>("look");
    QTest::addColumn<QRect>("device");
    QTest::addColumn<bool>("namesFitted");
    QTest::addColumn<bool>("layered");
    // Rectangles that start and end inside tiles, over tile corners.
    for (const bool fitted : {false, true}) {
        const char *labels = fitted ? ", names fitted" : "";
        QTest::addRow("classic at 1%s", labels) << 1.0 << RenderLook::Classic << QRect(100, 60, 600, 400) << fitted << false;
        QTest::addRow("smooth at 1%s", labels) << 1.0 << RenderLook::Smooth << QRect(0, 0, 512, 300) << fitted << false;
        QTest::addRow("smooth at 2%s", labels) << 2.0 << RenderLook::Smooth << QRect(300, 200, 520, 300) << fitted << false;
    }
    // With layers over the hexes, at a zoom whose tiles start inside pixels
    // of the layout.
    QTest::newRow("classic at 1, layered") << 1.0 << RenderLook::Classic << QRect(100, 60, 600, 400)
                                           << false << true;
    QTest::newRow("classic at 0.83, layered") << 0.83 << RenderLook::Classic
                                              << QRect(50, 30, 500, 300) << false << true;
    QTest::newRow("smooth at 2, layered") << 2.0 << RenderLook::Smooth << QRect(300, 200, 520, 300)
                                          << false << true;
}

void TestTileCache::tilesPutTogetherAreTheRender()
{
    QFETCH(qreal, scale);
    QFETCH(RenderLook, look);
    QFETCH(QRect, device);
    QFETCH(bool, namesFitted);
    QFETCH(bool, layered);
    Map map = paintedMap(20, 12, namesFitted);
    if (layered) {
        const int layer = map.layerCount();
        map.insertLayer(layer, SymbolLayer(QStringLiteral("Symbols")));
        for (int i = 0; i < 12; ++i) {
            SymbolItem item;
            item.position = MapPosition::atHex({1 + i, 1 + i % 10});
            item.symbol = QStringLiteral("hexmap:town");
            map.addItem(layer, item);
        }
        TextItem name;
        name.position = MapPosition::atPoint({330, 200});
        name.text = QStringLiteral("Harrowdale");
        name.size = 24;
        name.haloColor = QColor(255, 255, 255);
        map.addItem(layer, name);
    }
    TileCache cache;
    cache.setMap(map);
    const QImage tiled = assemble(cache.tiles(device, scale, look), device);
    const QImage once = renderedAtOnce(map, device, scale, look);
    if (look == RenderLook::Classic && !layered) {
        QCOMPARE(tiled, once);
        return;
    }
    // Antialiased edges may differ by rounding where a tile's clip cuts them;
    // text over the hexes by a few levels at its glyphs' edges, as Qt's glyph
    // caches of each thread draw them.
    const int differing = differingPixels(tiled, once);
    QVERIFY2(differing < once.width() * once.height() / 1000,
             qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
}

void TestTileCache::threadsDrawTheSameTiles_data()
{
    QTest::addColumn<bool>("partial");
    QTest::newRow("whole tiles") << false;
    QTest::newRow("partial tiles") << true;
}

void TestTileCache::threadsDrawTheSameTiles()
{
    QFETCH(bool, partial);
    const Map map = paintedMap(30, 20);
    // Enough tiles that each thread draws several side by side at once.
    const QRect device(100, 70, 1200, 900);
    TileCache serial;
    serial.setThreadCount(1);
    serial.setPartialTiles(partial);
    serial.setMap(map);
    TileCache parallel;
    parallel.setThreadCount(4);
    parallel.setPartialTiles(partial);
    parallel.setMap(map);
    const QVector<Tile> one = serial.tiles(device, 1.0, RenderLook::Classic);
    const QVector<Tile> many = parallel.tiles(device, 1.0, RenderLook::Classic);
    QCOMPARE(many.size(), one.size());
    for (int i = 0; i < one.size(); ++i) {
        QCOMPARE(many[i].deviceRect, one[i].deviceRect);
        QCOMPARE(many[i].valid, one[i].valid);
        QCOMPARE(many[i].image.copy(many[i].valid.translated(-many[i].deviceRect.topLeft())),
                 one[i].image.copy(one[i].valid.translated(-one[i].deviceRect.topLeft())));
    }
    // However the tiles were cut into renders, together they are the render
    // in one go.
    QCOMPARE(assembleParts(many, device), renderedAtOnce(map, device, 1.0, RenderLook::Classic));
}

void TestTileCache::partialTilesFillInAsNeeded()
{
    const Map map = paintedMap(30, 20);
    TileCache cache;
    cache.setPartialTiles(true);
    cache.setMap(map);
    // A view's first paint, then pans right and down by 64 px.
    QRect view(100, 70, 700, 400);
    QVector<Tile> tiles = cache.tiles(view, 1.0, RenderLook::Classic);
    for (const Tile &tile : tiles)
        QCOMPARE(tile.valid, tile.deviceRect & view);
    const int count = cache.tileCount();
    for (int i = 0; i < 3; ++i) {
        view.translate(64, 40);
        tiles = cache.tiles(view, 1.0, RenderLook::Classic);
        for (const Tile &tile : tiles)
            QVERIFY(tile.valid.contains(tile.deviceRect & view));
    }
    QVERIFY(cache.tileCount() >= count);
    // Each tile counted once, however often it was drawn into.
    QCOMPARE(cache.memoryUsed(), cache.tileCount() * tileBytes);
    // What the tiles hold where they are valid is the render in one go.
    QCOMPARE(assembleParts(tiles, view), renderedAtOnce(map, view, 1.0, RenderLook::Classic));
}

void TestTileCache::memoryStaysWithinTheBound()
{
    TileCache cache;
    cache.setMap(paintedMap(60, 40));
    cache.setMemoryLimit(6 * tileBytes);
    const int side = TileCache::tileSize;
    const QRect first(0, 0, 2 * side, 2 * side); // 4 tiles
    cache.tiles(first, 1.0, RenderLook::Smooth);
    QCOMPARE(cache.tileCount(), 4);
    // Four more: the two least recently used of the first four go.
    cache.tiles(QRect(0, 0, side, side), 1.0, RenderLook::Smooth); // used again
    cache.tiles(QRect(2 * side, 0, 2 * side, 2 * side), 1.0, RenderLook::Smooth);
    QCOMPARE(cache.tileCount(), 6);
    QVERIFY(cache.memoryUsed() <= cache.memoryLimit());
    QCOMPARE(cache.cachedTiles(QRect(0, 0, side, side), 1.0, RenderLook::Smooth).size(), 1);
    QCOMPARE(cache.cachedTiles(first, 1.0, RenderLook::Smooth).size(), 2);

    // A screenful larger than the bound is still drawn whole.
    const QVector<Tile> big = cache.tiles(QRect(0, 0, 4 * side, 3 * side), 1.0, RenderLook::Smooth);
    QCOMPARE(big.size(), 12);
    for (const Tile &tile : big)
        QVERIFY(!tile.image.isNull());
    QVERIFY(cache.memoryUsed() <= cache.memoryLimit());

    cache.setMemoryLimit(2 * tileBytes);
    QCOMPARE(cache.tileCount(), 2);
}

void TestTileCache::cellChangeRedrawsOnlyWhatItReaches_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<RenderLook>("look");
    QTest::addColumn<bool>("partial");
    QTest::newRow("classic at 1") << 1.0 << RenderLook::Classic << false;
    QTest::newRow("classic at 1, partial tiles") << 1.0 << RenderLook::Classic << true;
    QTest::newRow("smooth at 1.5") << 1.5 << RenderLook::Smooth << false;
}

void TestTileCache::cellChangeRedrawsOnlyWhatItReaches()
{
    QFETCH(qreal, scale);
    QFETCH(RenderLook, look);
    QFETCH(bool, partial);
    Map map = paintedMap(40, 30);
    // One thread: text drawn through each thread's glyph cache may differ by
    // a level at its edges.
    TileCache cache;
    cache.setThreadCount(1);
    cache.setPartialTiles(partial);
    cache.setMap(map);
    const QRectF bounds = map.boundingRect();
    const QRect device =
        QRectF(bounds.topLeft() * scale, bounds.size() * scale).toAlignedRect().adjusted(0, 0, -300, -200);
    const QVector<Tile> before = cache.tiles(device, scale, look);
    const int tileCount = cache.tileCount();
    const qint64 memory = cache.memoryUsed();

    const QPoint hex(17, 13);
    Cell cell;
    cell.fill = QColor(Qt::magenta);
    map.setCell(hex, cell);
    cache.setMap(map);
    cache.invalidate(MapChange::cells(QRegion(QRect(hex, QSize(1, 1)))));
    QCOMPARE(cache.tileCount(), tileCount);

    const QRect reached = cache.deviceRectOfHexes(QRect(hex, QSize(1, 1)), scale);
    const QVector<Tile> after = cache.tiles(device, scale, look);
    QCOMPARE(cache.tileCount(), tileCount);
    QCOMPARE(cache.memoryUsed(), memory);
    QCOMPARE(after.size(), before.size());
    int redrawnTiles = 0;
    for (int i = 0; i < after.size(); ++i) {
        const bool kept = after[i].image.cacheKey() == before[i].image.cacheKey();
        QCOMPARE(kept, !after[i].deviceRect.intersects(reached));
        if (kept)
            continue;
        ++redrawnTiles;
        // Outside what the change reaches the pixels stay as they were.
        const QRect valid = after[i].valid & before[i].valid;
        for (int y = valid.top(); y <= valid.bottom(); ++y) {
            for (int x = valid.left(); x <= valid.right(); ++x) {
                if (reached.contains(x, y))
                    continue;
                const QPoint at = QPoint(x, y) - after[i].deviceRect.topLeft();
                if (after[i].image.pixel(at) != before[i].image.pixel(at))
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2 changed").arg(x).arg(y)));
            }
        }
    }
    QVERIFY(redrawnTiles >= 1 && redrawnTiles <= 4);
    const QPoint inside = ((map.layout().toPixel(hex) + QPointF(0, 16)) * scale).toPoint();
    for (const Tile &tile : after) {
        if (tile.deviceRect.contains(inside))
            QCOMPARE(tile.image.pixelColor(inside - tile.deviceRect.topLeft()), QColor(Qt::magenta));
    }
    // And the whole is what a cache that never saw the map before the
    // change shows (for the classic look, the render in one go).
    TileCache fresh;
    fresh.setThreadCount(1);
    fresh.setPartialTiles(partial);
    fresh.setMap(map);
    const QImage redrawn = assembleParts(after, device);
    const QImage drawnAfresh = assembleParts(fresh.tiles(device, scale, look), device);
    if (look == RenderLook::Classic) {
        QCOMPARE(redrawn, drawnAfresh);
        QCOMPARE(redrawn, renderedAtOnce(map, device, scale, look));
    } else {
        QVERIFY(differingPixels(redrawn, drawnAfresh) < device.width() * device.height() / 1000);
    }
}

// A symbol layer over paintedMap with one symbol at hex.
static Map mapWithSymbol(QPoint hex, ItemId *id)
{
    Map map = paintedMap(40, 30);
    const int layer = map.layerCount();
    map.insertLayer(layer, SymbolLayer(QStringLiteral("Symbols")));
    SymbolItem item;
    item.position = MapPosition::atHex(hex);
    item.symbol = QStringLiteral("hexmap:town");
    *id = map.addItem(layer, item);
    return map;
}

void TestTileCache::itemEditDropsOnlyTheTilesItMeets()
{
    ItemId id = 0;
    MapDocument document(mapWithSymbol({10, 8}, &id));
    QVector<MapChange> changes;
    connect(&document, &MapDocument::changed, this,
            [&](const MapChange &change) { changes.append(change); });
    TileCache cache;
    cache.setThreadCount(1);
    cache.setMap(document.map());
    const QRect device = document.map().boundingRect().toAlignedRect();
    const QVector<Tile> before = cache.tiles(device, 1.0, RenderLook::Classic);
    const int tileCount = cache.tileCount();
    const QRectF from = document.map().itemBounds(id);

    QVERIFY(document.moveItem(id, MapPosition::atHex({30, 20})));
    QCOMPARE(changes.size(), 1);
    const QRectF to = document.map().itemBounds(id);
    cache.setMap(document.map());
    cache.invalidate(changes.first());

    // The tiles under the symbol where it was and where it is now, and no
    // other: a symbol of one hex lies in one to four tiles each time.
    int meeting = 0;
    for (const Tile &tile : before)
        meeting += tile.deviceRect.intersects(from.toAlignedRect().adjusted(-2, -2, 2, 2))
            || tile.deviceRect.intersects(to.toAlignedRect().adjusted(-2, -2, 2, 2));
    const int dropped = tileCount - cache.tileCount();
    QCOMPARE(dropped, meeting);
    QVERIFY2(dropped >= 2 && dropped <= 8, qPrintable(QString::number(dropped)));
    // Redrawn, the tiles are the map as it is now.
    const QVector<Tile> after = cache.tiles(device, 1.0, RenderLook::Classic);
    QCOMPARE(assemble(after, device), renderedAtOnce(document.map(), device, 1.0, RenderLook::Classic));
}

void TestTileCache::layerChangesDropEveryTileOrNone()
{
    ItemId id = 0;
    MapDocument document(mapWithSymbol({10, 8}, &id));
    QVector<MapChange> changes;
    connect(&document, &MapDocument::changed, this,
            [&](const MapChange &change) { changes.append(change); });
    TileCache cache;
    cache.setMap(document.map());
    const QRect device = document.map().boundingRect().toAlignedRect();
    cache.tiles(device, 1.0, RenderLook::Classic);
    const int tileCount = cache.tileCount();
    // A rename or a lock draws nothing anew.
    document.renameLayer(1, QStringLiteral("Towns"));
    document.setLayerLocked(1, true);
    for (const MapChange &change : changes) {
        cache.setMap(document.map());
        cache.invalidate(change);
    }
    QCOMPARE(cache.tileCount(), tileCount);
    changes.clear();
    // Hidden, the layer is gone from every tile.
    document.setLayerVisible(1, false);
    QCOMPARE(changes.size(), 1);
    cache.setMap(document.map());
    cache.invalidate(changes.first());
    QCOMPARE(cache.tileCount(), 0);
}

void TestTileCache::styleChangeDropsEveryTile()
{
    Map map = paintedMap(10, 10);
    TileCache cache;
    cache.setMap(map);
    cache.tiles(QRect(0, 0, 500, 500), 1.0, RenderLook::Classic);
    QVERIFY(cache.tileCount() > 0);
    MapStyle style = map.style();
    style.lineColor = Qt::white;
    map.setStyle(style);
    cache.setMap(map);
    cache.invalidate(MapChange::whole(MapChange::Style));
    QCOMPARE(cache.tileCount(), 0);
    QCOMPARE(cache.memoryUsed(), 0);
}

void TestTileCache::overviewHoldsTheColoursOfTheHexes()
{
    // 4100 columns: more than the overview's side, so blocks of 3 x 3.
    Map map(4100, 7);
    Cell red;
    red.fill = QColor(255, 0, 0);
    for (int c = 4; c <= 6; ++c) {
        for (int r = 1; r <= 3; ++r)
            map.setCell(QPoint(c, r), red);
    }
    map.setCell(QPoint(7, 1), red);
    TileCache cache;
    cache.setMap(map);
    cache.buildOverview();
    QCOMPARE(cache.overviewBlock(), 3);
    QCOMPARE(cache.overview().size(), QSize(1367, 3));
    const QColor hex = map.style().hexColor;
    QCOMPARE(cache.overview().pixelColor(1, 0), QColor(255, 0, 0));
    QCOMPARE(cache.overview().pixelColor(0, 0), hex);
    // One red hex of nine: the average.
    const QColor mixed = cache.overview().pixelColor(2, 0);
    QCOMPARE(mixed.red(), (255 + 8 * hex.red()) / 9);

    // A change repaints its block of the overview.
    map.setCell(QPoint(5, 2), Cell());
    cache.setMap(map);
    cache.invalidate(MapChange::cells(QRegion(QRect(5, 2, 1, 1))));
    QCOMPARE(cache.overview().pixelColor(1, 0).green(), hex.green() / 9);

    // Hexes narrower than four device pixels come from the overview.
    QVERIFY(cache.usesOverview(3.0 / 60));
    QVERIFY(!cache.usesOverview(5.0 / 60));
}

QTEST_MAIN(TestTileCache)
#include "tst_tilecache.moc"
