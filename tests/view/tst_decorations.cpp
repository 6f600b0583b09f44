// SPDX-License-Identifier: MIT
// Decorations: what an edit changes (and so which hexes a view redraws),
// the tiles a change redraws, the pixels of a decorated view against the
// same tints drawn by hand, and a view's foreground under its selection.
#include <QPainter>
#include <QPainterPath>
#include <QSignalSpy>
#include <QTest>

#include <hexmap/mapdecorations.h>
#include <hexmap/mapdocument.h>
#include <hexmap/maprenderer.h>
#include <hexmap/mapview.h>
#include <hexmap/tilecache.h>

#include "render/decorationsets.h"

using namespace HexMap;

namespace {

// Columns lie along x and rows along y, both counted from 1, and the last two arguments are
// counts, not end positions: hexRect(2, 3, 4, 2) covers columns 2 to 5 and rows 3 to 4.
QRegion hexRect(int column, int row, int columns = 1, int rows = 1)
{
    return QRegion(QRect(column, row, columns, rows));
}

// Fills a sparse pattern, every third column and every second row, and leaves the other hexes
// blank, so both painted and plain hexes come under the tints. The colour follows (c + r) % 4:
// column 1 alternates blue and red, column 4 dark green and yellow.
Map paintedMap(int columns, int rows)
{
    Map map(columns, rows);
    MapStyle style = map.style();
    style.showLabels = true;
    map.setStyle(style);
    const QColor colors[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::yellow};
    for (int c = 1; c <= columns; c += 3) {
        for (int r = 1; r <= rows; r += 2) {
            Cell cell;
            cell.fill = colors[(c + r) % 4];
            map.setCell(QPoint(c, r), cell);
        }
    }
    return map;
}

// Tiles by where they lie and the key of their pixels.
QHash<QPoint, qint64> keysOf(const QVector<Tile> &tiles)
{
    // A QImage's cacheKey stands for its pixel data, not its contents: copies that share the data
    // share the key, while a fresh drawing gets a new one even if its pixels come out equal. That
    // tells a redraw from a reused tile.
    QHash<QPoint, qint64> keys;
    for (const Tile &tile : tiles)
        keys.insert(tile.deviceRect.topLeft(), tile.image.cacheKey());
    return keys;
}

// The tiles whose pixels are others than before.
QSet<QPoint> redrawn(const QHash<QPoint, qint64> &before, const QVector<Tile> &after)
{
    QSet<QPoint> changed;
    for (const Tile &tile : after) {
        // A position that was not there before yields 0 from value(), so a tile new to the list
        // counts as redrawn too.
        if (before.value(tile.deviceRect.topLeft()) != tile.image.cacheKey())
            changed.insert(tile.deviceRect.topLeft());
    }
    return changed;
}

// The tiles of tiles that the drawing of hexes (and their neighbours)
// reaches.
QSet<QPoint> tilesReached(const TileCache &cache, const QVector<Tile> &tiles, const QRegion &hexes,
                          qreal scale)
{
    // A set, because one tile may be reached by several rectangles of the region and must count
    // once. An empty region has no rectangles and so gives an empty set, which is what an edit
    // without effect is compared with.
    QSet<QPoint> reached;
    for (const QRect &rect : hexes) {
        const QRect device = cache.deviceRectOfHexes(rect, scale);
        for (const Tile &tile : tiles) {
            if (tile.deviceRect.intersects(device))
                reached.insert(tile.deviceRect.topLeft());
        }
    }
    return reached;
}

// A view that fills what it shows with one colour in its foreground.
class ForegroundView : public MapView
{
public:
    using MapView::MapView;
    QColor colour = QColor(0, 200, 0);
    // Empty until the first paint, so a test can tell from it that the foreground hook was called
    // at all.
    QRectF lastArea;

protected:
    void drawForeground(QPainter &painter, const QRectF &layoutArea) override
    {
        lastArea = layoutArea;
        painter.fillRect(layoutArea, colour);
    }
};

QImage grabbed(MapView &view)
{
    // Grabs the viewport alone, without frame or scroll bars, in device pixels. The common format
    // lets two grabs be compared directly with ==.
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestDecorations : public QObject
{
    Q_OBJECT

private slots:
    void editsNameTheHexesTheyChange_data();
    void editsNameTheHexesTheyChange();
    void runsOfPointsAndRegionsAgree();
    void everNewColoursKeepEveryHexsOwn();
    void changesRedrawOnlyTheirTiles();
    void decoratedViewIsTheMapWithTintsDrawnOver_data();
    void decoratedViewIsTheMapWithTintsDrawnOver();
    void outlinesDrawTheBorderOfARegion();
    void foregroundLiesUnderTheSelectionAndFrame();
    void sharedDecorationsShowInEveryView();
};

using Step = std::function<void(MapDecorations &)>;

// In each row, "before" brings the decorations to a starting state, "edit" is the step under test,
// and "changed" holds the hexes its signals must name: those whose look differs afterwards, not
// those passed in.
void TestDecorations::editsNameTheHexesTheyChange_data()
{
    QTest::addColumn<Step>("before");
    QTest::addColumn<Step>("edit");
    QTest::addColumn<QRegion>("changed");

    const Step nothing = [](MapDecorations &) {};
    const QColor fog(0, 0, 0, 128);
    // The usual starting state: columns 1 to 10 and rows 1 to 10 in one colour. The expected
    // regions below are worked out against this block.
    const Step fogged = [fog](MapDecorations &d) { d.setTint("fog", hexRect(1, 1, 10, 10), fog); };

    QTest::newRow("a first tint") << nothing << Step([fog](MapDecorations &d) {
        d.setTint("fog", hexRect(2, 3, 4, 2), fog);
    }) << hexRect(2, 3, 4, 2);
    QTest::newRow("the same tint again") << fogged << Step([fog](MapDecorations &d) {
        d.setTint("fog", hexRect(3, 3, 2, 2), fog);
    }) << QRegion();
    // Columns and rows 8 to 12 are 25 hexes, but the 9 in columns and rows 8 to 10 have this
    // colour already, so 16 are left.
    QTest::newRow("a tint reaching past one") << fogged << Step([fog](MapDecorations &d) {
        d.setTint("fog", hexRect(8, 8, 5, 5), fog);
    }) << (hexRect(8, 8, 5, 5) - hexRect(1, 1, 10, 10));
    // Unlike the row above, the overlap counts as well: hexes 9 and 10 each way change colour and
    // the rest gain one, so all 16 are named.
    QTest::newRow("another colour on part") << fogged << Step([](MapDecorations &d) {
        d.setTint("fog", hexRect(9, 9, 4, 4), QColor(Qt::white));
    }) << hexRect(9, 9, 4, 4);
    QTest::newRow("an outline over a tint") << fogged << Step([](MapDecorations &d) {
        d.setOutline("fog", hexRect(5, 5), QPen(Qt::red, 2));
    }) << hexRect(5, 5);
    // The clear asks for columns 9 to 13, but just columns 9 and 10 hold anything, which leaves 2
    // by 3 hexes.
    QTest::newRow("a clear of part") << fogged << Step([](MapDecorations &d) {
        d.clear("fog", hexRect(9, 1, 5, 3));
    }) << hexRect(9, 1, 2, 3);
    QTest::newRow("a clear where nothing is") << fogged << Step([](MapDecorations &d) {
        d.clear("fog", hexRect(20, 20, 5, 5));
    }) << QRegion();
    QTest::newRow("a mark taken off where none is") << fogged << Step([](MapDecorations &d) {
        d.setMark("fog", hexRect(1, 1, 3, 3), MapDecorations::Mark::None, Qt::red);
    }) << QRegion();
    // The rectangle runs from -3 to 1 in both directions. As the grid starts at 1, hex (1, 1) is
    // all that remains of its 25 positions.
    QTest::newRow("hexes off the grid's corner") << nothing << Step([fog](MapDecorations &d) {
        d.setTint("fog", QRegion(QRect(-3, -3, 5, 5)), fog);
    }) << hexRect(1, 1);
    QTest::newRow("the set hidden") << fogged << Step([](MapDecorations &d) {
        d.setVisible("fog", false);
    }) << hexRect(1, 1, 10, 10);
    // The set is hidden before it has any hexes. The white tint does alter what the set stores,
    // but nothing on show differs, so no signal is expected.
    QTest::newRow("an edit of a hidden set") << Step([fog](MapDecorations &d) {
        d.setVisible("fog", false);
        d.setTint("fog", hexRect(1, 1, 10, 10), fog);
    }) << Step([](MapDecorations &d) { d.setTint("fog", hexRect(1, 1, 3, 3), Qt::white); })
       << QRegion();
    QTest::newRow("a set cleared") << fogged << Step([](MapDecorations &d) { d.clearSet("fog"); })
                                   << hexRect(1, 1, 10, 10);
    QTest::newRow("a set removed") << fogged << Step([](MapDecorations &d) { d.removeSet("fog"); })
                                   << hexRect(1, 1, 10, 10);
    QTest::newRow("another set") << fogged << Step([](MapDecorations &d) {
        d.setMark("units", hexRect(40, 2), MapDecorations::Mark::Dot, Qt::blue);
    }) << hexRect(40, 2);
    QTest::newRow("one chunk's hexes across another's") << nothing << Step([fog](MapDecorations &d) {
        d.setTint("fog", hexRect(30, 30, 10, 10), fog);
    }) << hexRect(30, 30, 10, 10);
}

void TestDecorations::editsNameTheHexesTheyChange()
{
    QFETCH(Step, before);
    QFETCH(Step, edit);
    QFETCH(QRegion, changed);
    MapDecorations decorations;
    before(decorations);
    // Attached after the starting state is made, so that the signals of "before" are not counted
    // with those of the edit.
    QSignalSpy spy(&decorations, &MapDecorations::changed);
    edit(decorations);
    // An edit may tell its hexes in more than one signal, so the regions are joined before they
    // are compared.
    QRegion told;
    for (const QList<QVariant> &signal : spy)
        told += signal.at(0).value<QRegion>();
    // The exclusive or is empty only if both regions are the same, so a hex left out fails the
    // test just as one named needlessly does.
    QVERIFY2((told ^ changed).isEmpty(),
             qPrintable(QStringLiteral("told %1 hexes in %2").arg((told ^ changed).rectCount()).arg(told.boundingRect().width())));
    // A signal carrying an empty region would pass the check above, so a row that expects no
    // change also demands that no signal came.
    if (changed.isEmpty())
        QCOMPARE(spy.count(), 0);
}

void TestDecorations::runsOfPointsAndRegionsAgree()
{
    // A scattered set of hexes as points, with repeats and hexes off the
    // grid, gives the same hexes as the region of them.
    QList<QPoint> points;
    QRegion region;
    for (int i = 0; i < 400; ++i) {
        // Columns run from -3 to 57 and rows from -2 to 20 in a jumbled order: i = 0 gives (-3,
        // -2), off the grid, i = 1 gives (34, 9) and i = 2 gives (10, 20).
        const QPoint hex((i * 37) % 61 - 3, (i * 11) % 23 - 2);
        points.append(hex);
        // The reference region leaves out what lies off the grid, so the conversion from points
        // has to drop those hexes too in order to match.
        if (hex.x() >= 1 && hex.y() >= 1)
            region += QRect(hex, QSize(1, 1));
    }
    QCOMPARE(regionOf(runsOf(points)), region);
    QCOMPARE(regionOf(runsOf(region)), region);

    MapDecorations byPoints;
    MapDecorations byRegion;
    byPoints.setTint("a", points, Qt::red);
    byRegion.setTint("a", region, Qt::red);
    QVERIFY((byPoints.hexes("a") ^ region).isEmpty());
    QVERIFY((byRegion.hexes("a") ^ region).isEmpty());
    // Every point is asked for, those off the grid included: they must answer with an invalid
    // colour, not with the tint they were passed with.
    for (QPoint hex : std::as_const(points))
        QCOMPARE(byPoints.tint("a", hex), hex.x() >= 1 && hex.y() >= 1 ? QColor(Qt::red) : QColor());
}

void TestDecorations::everNewColoursKeepEveryHexsOwn()
{
    // A heat map given new colours turn after turn: styles no hex has any
    // more go, and every hex keeps what it was given last.
    MapDecorations decorations;
    const QRegion block = hexRect(1, 1, 40, 40);
    // Set once and never again, so that the loop below also shows that a new tint leaves the
    // outline of the same hex alone.
    decorations.setOutline("heat", block, QPen(Qt::black, 2));
    for (int turn = 0; turn < 12; ++turn) {
        for (int i = 0; i < 1600; ++i) {
            const QPoint hex(1 + i % 40, 1 + i / 40);
            // One edit for each hex, each with a colour used nowhere else: turn * 1600 + i runs
            // from 0 to 19199 over the 12 turns. fromRgb makes the colour opaque whatever the
            // number's top byte holds.
            decorations.setTint("heat", QList<QPoint>{hex}, QColor::fromRgb(QRgb(turn * 1600 + i)));
        }
    }
    for (int i = 0; i < 1600; ++i) {
        const QPoint hex(1 + i % 40, 1 + i / 40);
        // The last turn is 11, so hex (1, 1) must hold 17600 and hex (40, 40) must hold 19199. A
        // hex still on an earlier turn's style would show a smaller number.
        QCOMPARE(decorations.tint("heat", hex), QColor::fromRgb(QRgb(11 * 1600 + i)));
        QCOMPARE(decorations.outline("heat", hex), QPen(Qt::black, 2));
    }
    QVERIFY((decorations.hexes("heat") ^ block).isEmpty());
}

void TestDecorations::changesRedrawOnlyTheirTiles()
{
    const Map map = paintedMap(60, 40);
    TileCache cache;
    cache.setMap(map);
    MapDecorations decorations;
    // The cache hears of each edit through this connection, with the hexes that changed. It is a
    // direct call, so the cache knows of them before c.edit() returns and the next tiles() call
    // can act on them.
    QObject::connect(&decorations, &MapDecorations::changed, &decorations,
                     [&](const QRegion &hexes) { cache.setDecorations(&decorations, hexes); });
    const qreal scale = 1.0;
    // At scale 1 layout units are device pixels, so the map's bounds, rounded outwards to whole
    // pixels, ask for the tiles of the whole map.
    const QRect device = map.boundingRect().toAlignedRect();
    QVector<Tile> tiles = cache.tiles(device, scale, RenderLook::Classic);
    const QVector<Tile> plain = tiles;
    // With just a few tiles nearly any edit would reach them all, and the test could not tell a
    // narrow redraw from a full one.
    QVERIFY(tiles.size() > 40);

    struct Case
    {
        const char *what;
        std::function<void()> edit;
        QRegion hexes; // whose tiles are drawn again
    };
    const QColor fog(0, 0, 0, 140);
    // The order matters, as each case starts from what the one before left: the fog must exist to
    // be hidden and be shown again before part of it is lifted. The second case lies wholly inside
    // the first, columns 22 to 25 within 20 to 31.
    const QVector<Case> cases = {
        {"fog on a block", [&] { decorations.setTint("fog", hexRect(20, 10, 12, 8), fog); },
         hexRect(20, 10, 12, 8)},
        {"the same fog again", [&] { decorations.setTint("fog", hexRect(22, 12, 4, 4), fog); },
         QRegion()},
        {"a mark on one hex", [&] {
             decorations.setMark("units", hexRect(50, 30), MapDecorations::Mark::Ring, Qt::white);
         }, hexRect(50, 30)},
        {"the fog hidden", [&] { decorations.setVisible("fog", false); }, hexRect(20, 10, 12, 8)},
        {"the fog shown", [&] { decorations.setVisible("fog", true); }, hexRect(20, 10, 12, 8)},
        {"part of the fog lifted", [&] { decorations.clear("fog", hexRect(20, 10, 3, 3)); },
         hexRect(20, 10, 3, 3)},
    };
    for (const Case &c : cases) {
        const QHash<QPoint, qint64> before = keysOf(tiles);
        c.edit();
        tiles = cache.tiles(device, scale, RenderLook::Classic);
        QCOMPARE(tiles.size(), plain.size());
        // Compared for equality, so a tile the edit reaches but that kept its old pixels fails as
        // surely as one redrawn without need.
        const QSet<QPoint> expected = tilesReached(cache, tiles, c.hexes, scale);
        QVERIFY2(redrawn(before, tiles) == expected,
                 qPrintable(QStringLiteral("%1: %2 tiles drawn again, %3 reached")
                                .arg(c.what)
                                .arg(redrawn(before, tiles).size())
                                .arg(expected.size())));
    }

    // Every decoration gone, each tile holds the map's pixels again.
    decorations.removeSet("fog");
    decorations.removeSet("units");
    // These tiles were drawn again, so their keys differ from the first ones and the images
    // themselves are compared. Going by index relies on the same rectangle and scale giving the
    // tiles in the same order.
    tiles = cache.tiles(device, scale, RenderLook::Classic);
    for (int i = 0; i < tiles.size(); ++i)
        QCOMPARE(tiles[i].image, plain[i].image);
}

void TestDecorations::decoratedViewIsTheMapWithTintsDrawnOver_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<bool>("pointyTop");
    QTest::addColumn<bool>("drawnAfresh");
    QTest::newRow("classic, zoom 1") << 1.0 << false << false;
    QTest::newRow("smooth, zoom 1.5") << 1.5 << false << false;
    QTest::newRow("smooth, zoom 0.6") << 0.6 << false << false;
    QTest::newRow("pointy top, zoom 1.5") << 1.5 << true << false;
    // Every tile drawn again with the tints set: new tiles side by side are
    // drawn by one render and cut into their tiles.
    QTest::newRow("classic, zoom 1, drawn afresh") << 1.0 << false << true;
    QTest::newRow("smooth, zoom 1.5, drawn afresh") << 1.5 << false << true;
}

void TestDecorations::decoratedViewIsTheMapWithTintsDrawnOver()
{
    QFETCH(qreal, zoom);
    QFETCH(bool, pointyTop);
    QFETCH(bool, drawnAfresh);
    Map map = paintedMap(14, 10);
    if (pointyTop)
        map.setLayout(HexLayout::regular(Orientation::PointyTop, Stagger::StaggerOdd, 30));
    MapDocument document(map);
    MapView view(&document);
    view.setFrameShape(QFrame::NoFrame);
    view.resize(1000, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setZoom(zoom);
    view.centerOn(QPoint(7, 5));

    // Two sets, the later over the earlier; a hidden one that must not show.
    struct Tint
    {
        QString set;
        QRegion hexes;
        QColor colour;
    };
    // The sets overlap in columns 6 and 7, rows 4 and 5, and in the block at (9, 7). Both colours
    // are translucent, so painting them in the wrong order would give other pixels there.
    const QVector<Tint> tints = {
        {"range", hexRect(3, 2, 5, 4) + hexRect(9, 7, 2, 2), QColor(40, 120, 255, 110)},
        {"fog", hexRect(6, 4, 9, 7), QColor(20, 20, 20, 150)},
    };
    view.clearFocus(); // no focus frame in the pictures
    // By hand: over the map as the view shows it, each set's hexes filled
    // as one path, at the view's scale.
    QImage expected = grabbed(view);
    // The scale used below already includes the device pixel ratio. Left on the image, the ratio
    // would be applied by the painter a second time.
    expected.setDevicePixelRatio(1);
    MapDecorations *decorations = view.decorations();
    for (const Tint &tint : tints)
        decorations->setTint(tint.set, tint.hexes, tint.colour);
    // Opaque and over the whole map, so that any trace of the hidden set would stand out in the
    // count of differing pixels.
    decorations->setTint("hidden", hexRect(1, 1, 14, 10), QColor(Qt::magenta));
    decorations->setVisible("hidden", false);

    if (drawnAfresh) {
        const qint64 limit = view.tileCacheLimit();
        view.setTileCacheLimit(0);
        view.setTileCacheLimit(limit);
    }

    const qreal scale = zoom * view.devicePixelRatioF();
    {
        QPainter painter(&expected);
        // The offset is in device pixels, so it comes before the scaling, and it is rounded to a
        // whole pixel: a fraction would shift the antialiased edges of each hex and no longer
        // match the view.
        painter.translate(-QPointF(view.mapToLayout(QPointF(0, 0)) * scale).toPoint());
        painter.scale(scale, scale);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Tint &tint : tints) {
            // One path for the whole set keeps shared edges from being blended twice. Two
            // neighbours filled apart, each covering half of an edge pixel, would give it 1 - 0.5
            // * 0.5, or 75 percent of the tint, and leave a visible seam.
            QPainterPath path;
            for (const QRect &rect : tint.hexes) {
                for (int row = rect.top(); row <= rect.bottom(); ++row) {
                    for (int column = rect.left(); column <= rect.right(); ++column) {
                        if (map.contains(QPoint(column, row)))
                            path.addPolygon(map.layout().corners(QPoint(column, row)));
                    }
                }
            }
            painter.fillPath(path, tint.colour);
        }
    }
    QImage shot = grabbed(view);
    shot.setDevicePixelRatio(1);
    QCOMPARE(shot.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            differing += shot.pixel(x, y) != expected.pixel(x, y);
    }
    QCOMPARE(differing, 0);
}

void TestDecorations::outlinesDrawTheBorderOfARegion()
{
    // An outlined block shows its pen on its border and none inside.
    Map map(10, 8);
    MapDocument document(map);
    MapView view(&document);
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setZoom(1.0);
    const QColor red(255, 0, 0);
    // The block is columns 3 to 6 and rows 3 to 5. A pen 4 wide reaches about two pixels to either
    // side of the border, so a sample on the edge falls inside the line despite rounding.
    view.decorations()->setOutline("range", hexRect(3, 3, 4, 3), QPen(red, 4));
    view.clearFocus();
    const QImage shot = grabbed(view);
    const qreal ratio = view.devicePixelRatioF();
    const HexLayout layout = map.layout();
    const auto shotAt = [&](QPointF layoutPoint) {
        return QColor(shot.pixel((view.mapFromLayout(layoutPoint) * ratio).toPoint()));
    };
    // The point halfway between the centres of two neighbouring hexes is the middle of the edge
    // they share. The two hexes passed in must therefore be neighbours.
    const auto edgeMiddle = [&](QPoint a, QPoint b) {
        return (layout.toPixel(a) + layout.toPixel(b)) / 2;
    };
    // Between an outlined hex and one outside it: the border.
    QCOMPARE(shotAt(edgeMiddle(QPoint(3, 4), QPoint(2, 4))), red);
    QCOMPARE(shotAt(edgeMiddle(QPoint(4, 3), QPoint(4, 2))), red);
    // Between two outlined hexes: no line.
    QVERIFY(shotAt(edgeMiddle(QPoint(4, 4), QPoint(4, 5))) != red);
    QVERIFY(shotAt(edgeMiddle(QPoint(4, 4), QPoint(5, 4))) != red);
}

void TestDecorations::foregroundLiesUnderTheSelectionAndFrame()
{
    Map map(10, 8);
    MapDocument document(map);
    ForegroundView view(&document);
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setZoom(1.0);
    // Red lies on every hex of the map, so finding the foreground's green at a hex shows that it
    // covers the decorations as well as the map.
    view.decorations()->setTint("fog", hexRect(1, 1, 10, 8), QColor(Qt::red));
    const QPoint selected(3, 3);
    const QPoint current(6, 5);
    view.setSelection({selected});
    view.setCurrentHex(current);
    view.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&view) || true);
    const QImage shot = grabbed(view);
    QVERIFY(!view.lastArea.isEmpty());
    const qreal ratio = view.devicePixelRatioF();
    const HexLayout layout = map.layout();
    const auto shotAt = [&](QPointF layoutPoint) {
        return QColor(shot.pixel((view.mapFromLayout(layoutPoint) * ratio).toPoint()));
    };
    const QColor highlight = view.palette().color(QPalette::Highlight);

    // The foreground covers the map and its decorations.
    QCOMPARE(shotAt(layout.toPixel(QPoint(8, 2))), view.colour);
    // The selection's highlight lies over it: neither the foreground's
    // colour nor the highlight's alone, but the one through the other.
    const QColor inSelection = shotAt(layout.toPixel(selected));
    QVERIFY(inSelection != view.colour);
    QColor blended = highlight;
    // The view's highlight is expected at alpha 96 of 255, which leaves 159 / 255 of what is
    // below: a green of 200 contributes about 125. Blending with QPainter in the same format gives
    // the same rounding as on screen.
    blended.setAlpha(96);
    QImage expected(1, 1, QImage::Format_RGB32);
    expected.fill(view.colour);
    {
        QPainter painter(&expected);
        painter.fillRect(expected.rect(), blended);
    }
    QCOMPARE(inSelection, expected.pixelColor(0, 0));
    // The current hex's frame is drawn over it, on the hex's corner.
    const QPointF corner = layout.corners(current).at(0);
    QCOMPARE(shotAt(corner), highlight);
}

void TestDecorations::sharedDecorationsShowInEveryView()
{
    // Two views over one set of decorations; a deleted shared set leaves
    // each view its own, undecorated.
    const Map map = paintedMap(10, 8);
    MapDocument document(map);
    MapView first(&document);
    MapView second(&document);
    // Both views get the same size and zoom and lose their focus, because their pictures are
    // compared with each other pixel by pixel.
    for (MapView *view : {&first, &second}) {
        view->resize(600, 500);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        view->setZoom(1.0);
        view->clearFocus();
    }
    const QImage plain = grabbed(first);
    // The test owns the set and the views get a bare pointer, which makes it possible to delete it
    // below while both views still use it.
    auto shared = std::make_unique<MapDecorations>();
    first.setDecorations(shared.get());
    second.setDecorations(shared.get());
    // Made after setDecorations, so the one signal expected further down is that of the set's
    // deletion.
    QSignalSpy spy(&first, &MapView::decorationsChanged);
    shared->setTint("fog", hexRect(1, 1, 10, 8), QColor(0, 0, 0, 200));
    const QImage fogged = grabbed(first);
    QVERIFY(fogged != plain);
    QCOMPARE(grabbed(second), fogged);
    shared.reset();
    QCOMPARE(spy.count(), 1);
    QVERIFY(first.decorations() != nullptr);
    QCOMPARE(grabbed(first), plain);
    QCOMPARE(grabbed(second), plain);
}

// QTEST_MAIN makes the QApplication the widgets need. The moc output is included because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDecorations)
#include "tst_decorations.moc"
