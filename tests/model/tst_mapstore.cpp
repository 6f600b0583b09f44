// SPDX-License-Identifier: MIT
// Map's storage: cells set, read and cleared anywhere on the grid (chunk
// edges included), resizing that keeps what stays on the grid, copies that
// stay independent, and what the cells cost in memory, scattered or dense.

#include <QtTest>

#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>
#include <vector>

#include "hexmap/map.h"

using namespace HexMap;

// Writes cells into Map objects, then reads them back by position, by visiting and by count, so
// that one way of reading checks another. Small helpers build the cells, and cellsOf() turns a
// whole map into a hash that the larger tests compare with a model kept beside the map. Slots
// ending in _data fill the tables their tests fetch from; Cell is registered as a metatype because
// one of those tables carries it. The remaining tests cover resizing, copying, threads, equality
// and memory.
Q_DECLARE_METATYPE(HexMap::Cell)

namespace {

Cell filled(QRgb rgba)
{
    Cell cell;
    cell.fill = QColor::fromRgba(rgba);
    return cell;
}

// A cell with every field set, different for each seed.
Cell everything(quint32 seed)
{
    Cell cell;
    // The product wraps at 32 bits and the shift leaves 24, so the colour never reaches the alpha
    // byte: seed 1 gives 0xFF9E3779, always opaque.
    cell.fill = QColor::fromRgba(0xFF000000u | (seed * 2654435761u >> 8));
    cell.terrain = int(seed % 7);
    // Seed 8 gives 63352 - 1000000 = -936648, so small seeds store negative values and larger ones
    // positive.
    cell.value = qint32(seed * 7919u) - 1000000;
    cell.rivers = HexSides(seed % 64);
    cell.borders = HexSides((seed / 3) % 64);
    cell.roads = HexSides((seed / 5) % 64);
    // Only every fourth seed gets a label, so a run of seeds mixes cells with and without one.
    if (seed % 4 == 0)
        cell.label = QStringLiteral("L%1").arg(seed);
    return cell;
}

// Sets exactly one field and leaves the others at their defaults, so a map filled from here holds
// cells that differ in which part is present.
Cell randomCell(QRandomGenerator &random)
{
    Cell cell;
    switch (random.bounded(4)) {
    case 0: cell.fill = QColor::fromRgb(random.generate() | 0xFF000000u); break;
    case 1: cell.terrain = random.bounded(5); break;
    case 2: cell.value = qint32(random.generate()); break;
    default: cell.label = QString::number(random.bounded(1000)); break;
    }
    return cell;
}

// Every cell of the map, the way forEachCell reports them.
QHash<QPoint, Cell> cellsOf(const Map &map)
{
    // The hash forgets the order of visits; forEachCellInRectangle() is where the order is
    // checked.
    QHash<QPoint, Cell> cells;
    map.forEachCell([&](QPoint columnRow, const Cell &cell) { cells.insert(columnRow, cell); });
    return cells;
}

} // namespace

// The class has no data members: each slot builds its own maps, and the random generators start
// from fixed seeds, so a slot can run alone and repeats the same sequence each time.
class TestMapStore : public QObject
{
    Q_OBJECT

private slots:
    void setGetClear_data();
    void setGetClear();
    void offGridIsRefused();
    void storedForm();
    void labelAndFillColor();
    void stepCostFromTheTerrains_data();
    void stepCostFromTheTerrains();
    void sideFeaturesAgreeWithNeighbour_data();
    void sideFeaturesAgreeWithNeighbour();
    void manyCellsAgainstModel();
    void forEachCellInRectangle();
    void resizeKeepsCellsOnTheGrid();
    void resizeClampsToMaxima();
    void copiesAreIndependent();
    void copiesReadWhileAnotherWrites();
    void equalityLooksAtEveryPart();
    void sparseHugeMapIsSmall();
    void denseMapCostsAtMost16BytesAHex();
};

void TestMapStore::stepCostFromTheTerrains_data()
{
    QTest::addColumn<int>("terrain");
    QTest::addColumn<double>("expected");
    const double inf = std::numeric_limits<double>::infinity();
    // The palette: 0 plain, 1 dear, 2 walls, 3 chasm, 4 free.
    QTest::newRow("no terrain") << -1 << 1.0;
    QTest::newRow("plain") << 0 << 1.0;
    QTest::newRow("dear") << 1 << 2.5;
    QTest::newRow("negative: impassable") << 2 << -1.0;
    QTest::newRow("infinite: impassable") << 3 << inf;
    QTest::newRow("free") << 4 << 0.0;
    // The palette ends at index 4, so 9 names no entry and costs the same 1.0 as a hex without a
    // terrain.
    QTest::newRow("past the palette") << 9 << 1.0;
}

void TestMapStore::stepCostFromTheTerrains()
{
    QFETCH(int, terrain);
    QFETCH(double, expected);
    Map map(6, 5, HexLayout::regular(Orientation::PointyTop, Stagger::StaggerEven, 10));
    map.setTerrains({{QStringLiteral("Plain"), Qt::green, 1},
                     {QStringLiteral("Dear"), Qt::darkGreen, 2.5},
                     {QStringLiteral("Walls"), Qt::gray, -1},
                     {QStringLiteral("Chasm"), Qt::black, std::numeric_limits<double>::infinity()},
                     {QStringLiteral("Free"), Qt::white, 0}});
    // An inner hex of the 6 x 5 grid, so all six neighbours exist and the loop below enters it
    // from every side.
    const QPoint at(4, 2);
    Cell cell;
    cell.terrain = terrain;
    map.setCell(at, cell);
    const HexGrid grid = map.grid();
    const StepCost cost = map.stepCost();
    // Entering the hex costs its terrain's cost, from any neighbour; leaving
    // it costs what the neighbour costs.
    for (const Hex from : neighbours(grid.toHex(at), grid))
        QCOMPARE(cost(from, grid.toHex(at)), expected);
    // (3, 2) was never written and has no terrain, so stepping out to it costs 1.0 even when the
    // hex being left is impassable.
    QCOMPARE(cost(grid.toHex(at), grid.toHex(QPoint(3, 2))), 1.0);
    // The cost was taken from the map as it was.
    map.setCell(at, Cell());
    QCOMPARE(cost(grid.toHex(QPoint(3, 2)), grid.toHex(at)), expected);
    // And it is what reachable() walks by: one step in, within a budget of
    // its cost, when passable.
    const bool passable = expected >= 0 && expected < std::numeric_limits<double>::infinity();
    // The cell was cleared above to show that the earlier cost object is a snapshot; it has to be
    // put back before stepCost() is taken afresh for reachable().
    map.setCell(at, cell);
    // A passable hex gets a budget of exactly its cost, so the limit must be inclusive, and a free
    // hex must be reached with 0. An impassable one gets 100, so that it is missed for being
    // closed and not for want of budget.
    const QVector<ReachedHex> reached = reachable(grid, QPoint(3, 2), passable ? expected : 100,
                                                  map.stepCost());
    const bool found = std::any_of(reached.cbegin(), reached.cend(),
                                   [&](const ReachedHex &entry) { return entry.columnRow == at; });
    QCOMPARE(found, passable);
}

// Crosses seven places with seven cells, 49 rows in all. Columns and rows count from 1, so 32 is
// the last of the first chunk and 33 the first of the next; column 65 opens the third chunk, which
// is only 6 wide.
void TestMapStore::setGetClear_data()
{
    QTest::addColumn<QPoint>("columnRow");
    QTest::addColumn<Cell>("cell");
    // 70 x 45: chunks of 32 leave narrow ones at the right and bottom edges.
    const QVector<QPair<const char *, QPoint>> places{
        {"first", {1, 1}},          {"last", {70, 45}},         {"chunk edge", {32, 32}},
        {"next chunk", {33, 33}},   {"right edge", {70, 1}},    {"bottom edge", {1, 45}},
        {"edge chunk", {65, 40}},
    };
    Cell terrain;
    terrain.terrain = 3;
    Cell negativeValue;
    negativeValue.value = -123456;
    Cell sides;
    sides.rivers = hexSide(0) | hexSide(5);
    sides.borders = allHexSides;
    sides.roads = hexSide(2);
    Cell label;
    label.label = QStringLiteral("Rome");
    // A fill with alpha 0 is still a valid QColor, unlike the default one, so this cell must count
    // as set and not as empty.
    Cell transparent = filled(0x00000000u);
    const QVector<QPair<const char *, Cell>> cells{
        {"fill", filled(0xFF123456u)}, {"transparent fill", transparent},
        {"terrain", terrain},          {"value", negativeValue},
        {"sides", sides},              {"label only", label},
        {"everything", everything(8)},
    };
    for (const auto &place : places)
        for (const auto &cell : cells)
            QTest::addRow("%s, %s", place.first, cell.first) << place.second << cell.second;
}

void TestMapStore::setGetClear()
{
    QFETCH(QPoint, columnRow);
    QFETCH(Cell, cell);
    Map map(70, 45);
    // Taken before the first write, as the baseline that clearing the cell must return to exactly.
    const qint64 emptyBytes = map.cellMemoryBytes();
    QVERIFY(map.setCell(columnRow, cell));
    QCOMPARE(map.cell(columnRow), cell);
    QCOMPARE(map.cellCount(), 1);
    QVERIFY(map.cellMemoryBytes() > emptyBytes);
    // Its neighbours in the same chunk and across chunk edges stay empty.
    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
        QVERIFY(map.cell(columnRow + step).isEmpty());
    const QHash<QPoint, Cell> visited = cellsOf(map);
    QCOMPARE(visited.size(), 1);
    QCOMPARE(visited.value(columnRow), cell);

    // Storing an empty cell is how a hex is cleared: it succeeds like any other write, and the
    // count drops back to 0.
    QVERIFY(map.setCell(columnRow, Cell()));
    QVERIFY(map.cell(columnRow).isEmpty());
    QCOMPARE(map.cellCount(), 0);
    QCOMPARE(map.cellMemoryBytes(), emptyBytes);
    QVERIFY(cellsOf(map).isEmpty());
}

void TestMapStore::offGridIsRefused()
{
    Map map(5, 4);
    const Cell cell = filled(0xFFFF0000u);
    // Zero and one past each side test the nearest misses, since valid positions run from 1 to 5
    // and 1 to 4. With the INT_MAX and INT_MIN positions, index arithmetic done ahead of the
    // bounds check could overflow.
    for (const QPoint columnRow : {QPoint(0, 1), QPoint(1, 0), QPoint(6, 1), QPoint(1, 5),
                                   QPoint(-1, -1), QPoint(INT_MAX, INT_MAX), QPoint(INT_MIN, 1)}) {
        QVERIFY(!map.contains(columnRow));
        QVERIFY(!map.setCell(columnRow, cell));
        QVERIFY(map.cell(columnRow).isEmpty());
        QVERIFY(map.labelText(columnRow).isEmpty());
    }
    QCOMPARE(map.cellCount(), 0);
    // A grid with no columns has no rows either: 0 x 7 becomes 0 x 0.
    Map empty(0, 7);
    QCOMPARE(empty.columns(), 0);
    QCOMPARE(empty.rows(), 0);
    QVERIFY(!empty.setCell(QPoint(1, 1), cell));
}

// What the map keeps of a cell it is given.
void TestMapStore::storedForm()
{
    Map map(3, 3);
    Cell odd;
    odd.terrain = -7;
    odd.rivers = 0xFF;
    odd.fill = QColor::fromRgbF(0.5f, 0.25f, 0.125f);
    QVERIFY(map.setCell(QPoint(1, 1), odd));
    const Cell stored = map.cell(QPoint(1, 1));
    // Out-of-range input is brought into range here: any negative terrain is expected as -1, as -7
    // shows, river bits beyond the six sides are dropped, and the fill is kept at the precision of
    // rgba(), eight bits a channel.
    QCOMPARE(stored.terrain, -1);
    QCOMPARE(stored.rivers, allHexSides);
    QCOMPARE(stored.fill, QColor::fromRgba(odd.fill.rgba()));

    // A terrain index above the maximum is treated differently from a negative one: the whole
    // write is refused and the hex stays as it was. The maximum itself is accepted.
    Cell tooMany;
    tooMany.terrain = Map::maximumTerrainIndex + 1;
    QVERIFY(!map.setCell(QPoint(2, 2), tooMany));
    QVERIFY(map.cell(QPoint(2, 2)).isEmpty());
    tooMany.terrain = Map::maximumTerrainIndex;
    QVERIFY(map.setCell(QPoint(2, 2), tooMany));
    QCOMPARE(map.cell(QPoint(2, 2)).terrain, Map::maximumTerrainIndex);
}

void TestMapStore::labelAndFillColor()
{
    Map map(40, 40);
    MapStyle style;
    style.hexColor = QColor(1, 2, 3);
    map.setStyle(style);
    map.setTerrains({{QStringLiteral("Sea"), QColor(0, 0, 200), 1.0},
                     {QStringLiteral("Fog"), QColor(), 2.0}});

    // Without a label of its own a hex shows its position in the style's format, by default two
    // digits each: column 3, row 12 gives 0312.
    QCOMPARE(map.labelText(QPoint(3, 12)), QStringLiteral("0312"));
    Cell named;
    named.label = QStringLiteral("Rome");
    map.setCell(QPoint(3, 12), named);
    QCOMPARE(map.labelText(QPoint(3, 12)), QStringLiteral("Rome"));
    // The map works from the style last handed to it, so the changed local must be set again.
    // Generated labels follow the new format at once, while a cell's own label does not.
    style.labelFormat = QStringLiteral("{col}.{row}");
    map.setStyle(style);
    QCOMPARE(map.labelText(QPoint(33, 4)), QStringLiteral("33.4"));
    QCOMPARE(map.labelText(QPoint(3, 12)), QStringLiteral("Rome"));

    // The fill wins over the terrain, the terrain over the style.
    Cell cell;
    QCOMPARE(map.fillColor(QPoint(5, 5)), style.hexColor);
    cell.terrain = 0;
    map.setCell(QPoint(5, 5), cell);
    QCOMPARE(map.fillColor(QPoint(5, 5)), QColor(0, 0, 200));
    // The cell still has terrain 0 from the step before, so fill and terrain compete here and the
    // fill must win.
    cell.fill = QColor(9, 9, 9);
    map.setCell(QPoint(5, 5), cell);
    QCOMPARE(map.fillColor(QPoint(5, 5)), QColor(9, 9, 9));
    // A terrain without a colour, or beyond the palette, shows the style's.
    cell = Cell();
    cell.terrain = 1;
    map.setCell(QPoint(6, 6), cell);
    QCOMPARE(map.fillColor(QPoint(6, 6)), style.hexColor);
    cell.terrain = 9;
    map.setCell(QPoint(7, 7), cell);
    QCOMPARE(map.fillColor(QPoint(7, 7)), style.hexColor);
}

void TestMapStore::sideFeaturesAgreeWithNeighbour_data()
{
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<Stagger>("stagger");
    QTest::newRow("flat odd") << Orientation::FlatTop << Stagger::StaggerOdd;
    QTest::newRow("flat even") << Orientation::FlatTop << Stagger::StaggerEven;
    QTest::newRow("pointy odd") << Orientation::PointyTop << Stagger::StaggerOdd;
    QTest::newRow("pointy even") << Orientation::PointyTop << Stagger::StaggerEven;
}

// The neighbour is found from pixel centres here, not from the map's own
// neighbour steps: the one whose centre lies a pitch away across that side.
void TestMapStore::sideFeaturesAgreeWithNeighbour()
{
    QFETCH(Orientation, orientation);
    QFETCH(Stagger, stagger);
    const HexLayout layout = HexLayout::regular(orientation, stagger, 10);
    // The middle of a 7 x 7 grid, where every side has a neighbour; each write must therefore mark
    // exactly two hexes.
    const QPoint centre(4, 4);
    for (int direction = 0; direction < 6; ++direction) {
        // A fresh map for each direction, so that the only marked hexes are the centre and the
        // neighbour being looked for.
        Map map(7, 7, layout);
        QVERIFY(map.setSideFeature(centre, direction, SideFeature::River, true));
        QVERIFY(map.cell(centre).rivers == hexSide(direction));
        QVector<QPoint> marked;
        map.forEachCell([&](QPoint columnRow, const Cell &) { marked.append(columnRow); });
        QCOMPARE(marked.size(), 2);
        const QPoint neighbour = marked.first() == centre ? marked.last() : marked.first();
        // With a hex size of 10, centres of adjacent hexes lie 10 * sqrt(3), about 17.32, apart.
        const QLineF between(layout.toPixel(centre), layout.toPixel(neighbour));
        QVERIFY2(qAbs(between.length() - 10 * std::sqrt(3.0)) < 1e-6, "not a neighbour");
        // The shared side has the opposite number in the neighbour: side 4 of the centre is side
        // (4 + 3) % 6 = 1 over there.
        QVERIFY(map.cell(neighbour).rivers == hexSide((direction + 3) % 6));
        // Clearing from one hex must clear the neighbour's half as well, or a marked cell would
        // remain in the count.
        QVERIFY(map.setSideFeature(centre, direction, SideFeature::River, false));
        QCOMPARE(map.cellCount(), 0);
    }
    // On the edge there is nobody to agree with; the hex alone takes it.
    Map corner(3, 3, layout);
    for (int direction = 0; direction < 6; ++direction)
        QVERIFY(corner.setSideFeature(QPoint(1, 1), direction, SideFeature::Road, true));
    QCOMPARE(corner.cell(QPoint(1, 1)).roads, allHexSides);
    // Directions run from 0 to 5, so 6 is refused, as is a hex off the grid.
    QVERIFY(!corner.setSideFeature(QPoint(1, 1), 6, SideFeature::Road, true));
    QVERIFY(!corner.setSideFeature(QPoint(0, 1), 0, SideFeature::Road, true));
}

// Random writes, clears included, checked against a plain hash; enough of
// them in one corner that chunks there turn dense and back again.
void TestMapStore::manyCellsAgainstModel()
{
    QRandomGenerator random(11);
    Map map(100, 70);
    QHash<QPoint, Cell> model;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 20000; ++i) {
            const bool crowded = random.bounded(2) == 0;
            // Half of the writes fall on columns and rows 1 to 32, exactly one chunk of 1024
            // hexes, which gets about 10,000 writes a round. The rest spread over the whole grid.
            const QPoint columnRow = crowded
                ? QPoint(1 + random.bounded(32), 1 + random.bounded(32))
                : QPoint(1 + random.bounded(100), 1 + random.bounded(70));
            // Rounds 0 and 1 clear on one write in five, which settles the crowded chunk near 80%
            // full; round 2 clears on one in two and thins it to about half.
            const bool clear = random.bounded(round == 2 ? 2 : 5) == 0;
            const Cell cell = clear ? Cell() : randomCell(random);
            map.setCell(columnRow, cell);
            // The model goes by isEmpty() and not by the clear flag, so it drops whatever the map
            // itself would regard as empty.
            if (cell.isEmpty())
                model.remove(columnRow);
            else
                model.insert(columnRow, cell);
        }
        QCOMPARE(map.cellCount(), qint64(model.size()));
        QCOMPARE(cellsOf(map), model);
        // model.value() gives a default cell for a missing key, so this scan also proves that
        // hexes never written, or cleared since, read as empty.
        for (int column = 1; column <= 100; ++column)
            for (int row = 1; row <= 70; ++row)
                QCOMPARE(map.cell(QPoint(column, row)), model.value(QPoint(column, row)));
    }
}

void TestMapStore::forEachCellInRectangle()
{
    Map map(90, 80);
    QRandomGenerator random(5);
    for (int i = 0; i < 3000; ++i)
        map.setCell(QPoint(1 + random.bounded(90), 1 + random.bounded(80)), everything(i + 1));
    // In turn: the whole grid, a strip across chunk borders (columns 30 to 34), one overhanging at
    // the top left, a single hex, one overhanging at the right, and one entirely outside.
    for (const QRect &rect : {QRect(1, 1, 90, 80), QRect(30, 31, 5, 40), QRect(-5, -5, 20, 200),
                              QRect(64, 64, 1, 1), QRect(85, 10, 50, 3), QRect(200, 1, 5, 5)}) {
        QVector<QPoint> expected;
        // Collected row by row, left to right, so the comparison below demands that order from
        // forEachCellIn() even where a row runs through several chunks.
        for (int row = rect.top(); row <= rect.bottom(); ++row)
            for (int column = rect.left(); column <= rect.right(); ++column)
                if (!map.cell(QPoint(column, row)).isEmpty())
                    expected.append(QPoint(column, row));
        QVector<QPoint> visited;
        map.forEachCellIn(rect, [&](QPoint columnRow, const Cell &cell) {
            QCOMPARE(cell, map.cell(columnRow));
            visited.append(columnRow);
        });
        QCOMPARE(visited, expected);
    }
}

void TestMapStore::resizeKeepsCellsOnTheGrid()
{
    Map map(100, 70);
    QHash<QPoint, Cell> model;
    QRandomGenerator random(3);
    // Dense in the first chunks, scattered elsewhere.
    for (int i = 0; i < 6000; ++i) {
        // 3000 writes over 1600 hexes fill about 85% of that corner. Repeats are harmless: the
        // later write replaces the earlier in both map and model.
        const QPoint columnRow = i < 3000 ? QPoint(1 + random.bounded(40), 1 + random.bounded(40))
                                          : QPoint(1 + random.bounded(100), 1 + random.bounded(70));
        const Cell cell = everything(quint32(i + 1));
        map.setCell(columnRow, cell);
        model.insert(columnRow, cell);
    }
    const Map before = map;
    // Cuts through chunks on both sides.
    map.resize(37, 45);
    QCOMPARE(map.columns(), 37);
    QCOMPARE(map.rows(), 45);
    QHash<QPoint, Cell> kept;
    for (auto it = model.cbegin(); it != model.cend(); ++it)
        if (it.key().x() <= 37 && it.key().y() <= 45)
            kept.insert(it.key(), it.value());
    QCOMPARE(cellsOf(map), kept);
    QCOMPARE(map.cellCount(), qint64(kept.size()));
    // Growing again brings back nothing that was dropped.
    map.resize(130, 90);
    // A cut chunk could keep cells beyond the new edge, where bounds checks hide them. Growing
    // puts positions such as (38, 45) back on the grid and would expose them.
    QCOMPARE(cellsOf(map), kept);
    QVERIFY(map.cell(QPoint(100, 70)).isEmpty());
    QVERIFY(map.setCell(QPoint(130, 90), filled(0xFF00FF00u)));
    // The copy taken before is untouched.
    QCOMPARE(cellsOf(before), model);
    QCOMPARE(before.columns(), 100);
}

void TestMapStore::resizeClampsToMaxima()
{
    Map map(4, 4);
    // A negative side counts as zero, and again one empty side empties both.
    map.resize(-3, 10);
    QCOMPARE(map.columns(), 0);
    QCOMPARE(map.rows(), 0);
    map.resize(Map::maximumSide + 5, 3);
    QCOMPARE(map.columns(), Map::maximumSide);
    QCOMPARE(map.rows(), 3);
    map.resize(Map::maximumSide, Map::maximumSide);
    // Widened to qint64 before multiplying, so the product cannot wrap in int. Both sides at their
    // maximum must give exactly the permitted number of hexes.
    QCOMPARE(qint64(map.columns()) * map.rows(), Map::maximumHexes);
    const Map huge(Map::maximumSide, Map::maximumSide);
    QVERIFY(qint64(huge.columns()) * huge.rows() <= Map::maximumHexes);
}

void TestMapStore::copiesAreIndependent()
{
    Map original(64, 64);
    for (int i = 1; i <= 64; ++i)
        original.setCell(QPoint(i, i), everything(quint32(i)));
    const QHash<QPoint, Cell> originalCells = cellsOf(original);

    Map copy = original;
    QVERIFY(copy == original);
    // One write replaces a cell the original has at (1, 1), the other adds a cell where it has
    // none; neither may show through in the original.
    copy.setCell(QPoint(1, 1), filled(0xFFABCDEFu));
    copy.setCell(QPoint(2, 1), filled(0xFFABCDEFu));
    QCOMPARE(cellsOf(original), originalCells);
    QVERIFY(copy != original);

    Map third = copy;
    // Now the original is written after being copied, and so is the copy's copy. The map in the
    // middle must keep both cells that the others clear.
    original.setCell(QPoint(64, 64), Cell());
    third.setCell(QPoint(40, 40), Cell());
    QCOMPARE(copy.cell(QPoint(64, 64)), originalCells.value(QPoint(64, 64)));
    QCOMPARE(copy.cell(QPoint(40, 40)), originalCells.value(QPoint(40, 40)));
    QVERIFY(third.cell(QPoint(40, 40)).isEmpty());
    QVERIFY(original.cell(QPoint(64, 64)).isEmpty());

    MapStyle style = copy.style();
    style.bevel = false;
    copy.setStyle(style);
    QVERIFY(third.style().bevel);

    // A moved-from map can be assigned again.
    Map moved = std::move(third);
    QVERIFY(moved.cell(QPoint(40, 40)).isEmpty());
    third = moved;
    QVERIFY(third == moved);
}

// Readers on other threads see a shared map unchanged while its copy is
// written, detached chunk by chunk, copied and assigned: the sharing that
// lets views and exports draw one map from several threads.
void TestMapStore::copiesReadWhileAnotherWrites()
{
    Map writer(150, 120);
    QRandomGenerator random(17);
    for (int i = 0; i < 4000; ++i)
        writer.setCell(QPoint(1 + random.bounded(150), 1 + random.bounded(120)), everything(i + 1));
    const Map snapshot = writer;
    // Worked out before any thread starts and only read afterwards, so the readers can share it
    // without a lock.
    const QHash<QPoint, Cell> expected = cellsOf(snapshot);
    std::atomic<bool> stop{false};
    // Readers only count what differs; the checks wait until they have joined, since a failing
    // QtTest macro would return from the thread's lambda alone.
    std::atomic<int> mismatches{0};
    std::atomic<int> reads{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&, t] {
            int round = 0;
            // Each reader does at least two rounds even if the writer finishes first, which is
            // what guarantees the 8 reads checked at the end.
            while (!stop.load() || round < 2) {
                const QRect rect(1 + (round * 37 + t * 11) % 150, 1 + (round * 23) % 120, 40, 30);
                snapshot.forEachCellIn(rect, [&](QPoint columnRow, const Cell &cell) {
                    if (expected.value(columnRow) != cell)
                        ++mismatches;
                });
                // forEachCellIn() reports only cells that are set, so a vanished one would go
                // unnoticed there. Reading the top row position by position catches those too, and
                // past the edge both sides give an empty cell.
                for (int column = rect.left(); column <= rect.right(); ++column)
                    if (snapshot.cell(QPoint(column, rect.top())) != expected.value(QPoint(column, rect.top())))
                        ++mismatches;
                ++round;
                ++reads;
            }
        });
    // No check that could return may stand between here and the joins: leaving the function with
    // joinable threads would end the process through std::terminate().
    for (int i = 0; i < 30000; ++i) {
        writer.setCell(QPoint(1 + random.bounded(150), 1 + random.bounded(120)),
                       i % 3 ? everything(quint32(i) * 7) : Cell());
        // Assigning the copy back makes the writer let go of its former storage while readers may
        // be using parts still shared with the snapshot, so release is tried as well as detaching.
        if (i % 1000 == 0) {
            Map copy = writer;
            copy.resize(100 + i % 50, 120);
            writer = copy;
        }
    }
    // Must come before the joins, because the readers loop until they see it.
    stop = true;
    for (std::thread &reader : readers)
        reader.join();
    QCOMPARE(mismatches.load(), 0);
    QVERIFY(reads.load() >= 8);
    QCOMPARE(cellsOf(snapshot), expected);
}

void TestMapStore::equalityLooksAtEveryPart()
{
    const Map base(10, 10);
    // Each entry changes one part of a map, and its name becomes the failure message that tells
    // which part equality overlooked.
    const QVector<QPair<const char *, std::function<void(Map &)>>> changes{
        {"cell", [](Map &m) { m.setCell(QPoint(3, 3), filled(0xFF000001u)); }},
        {"label", [](Map &m) {
             Cell c;
             c.label = QStringLiteral("x");
             m.setCell(QPoint(3, 3), c);
         }},
        {"columns", [](Map &m) { m.resize(11, 10); }},
        {"rows", [](Map &m) { m.resize(10, 9); }},
        {"layout", [](Map &m) { m.setLayout(HexLayout::classic(20)); }},
        {"style", [](Map &m) {
             MapStyle s;
             s.labelFormat = QStringLiteral("{col}");
             m.setStyle(s);
         }},
        {"terrains", [](Map &m) { m.setTerrains({{QStringLiteral("Sea"), Qt::blue, 1}}); }},
        {"picture", [](Map &m) {
             MapPicture p;
             p.fileName = QStringLiteral("rome.png");
             m.setPicture(p);
         }},
    };
    for (const auto &change : changes) {
        Map other = base;
        change.second(other);
        QVERIFY2(other != base, change.first);
        // Equal content, built separately, compares equal.
        Map again = base;
        change.second(again);
        QVERIFY2(again == other, change.first);
    }
    Map twice = base;
    // Writing and clearing must leave a map equal to one never touched, so traces of former
    // storage may not count in the comparison.
    twice.setCell(QPoint(2, 2), filled(0xFF000001u));
    twice.setCell(QPoint(2, 2), Cell());
    QVERIFY(twice == base);
}

// A few thousand hexes scattered over 10,000 x 10,000: a few MB at most.
void TestMapStore::sparseHugeMapIsSmall()
{
    Map map(10000, 10000);
    const qint64 emptyBytes = map.cellMemoryBytes();
    // In chunks of 32 the grid is 313 x 313, or 97,969 chunks, so 1 MiB allows about 10 bytes for
    // each: room for little more than a pointer while they are empty.
    QVERIFY2(emptyBytes < 1024 * 1024, qPrintable(QString::number(emptyBytes)));
    QRandomGenerator random(1);
    for (int i = 0; i < 5000; ++i)
        map.setCell(QPoint(1 + random.bounded(10000), 1 + random.bounded(10000)),
                    filled(0xFF000000u | random.generate()));
    // Random positions may repeat, so a few cells fewer than 5000 are allowed for.
    QVERIFY(map.cellCount() > 4990);
    const qint64 bytes = map.cellMemoryBytes();
    qInfo("10,000 x 10,000, %lld cells scattered: %lld bytes", map.cellCount(), bytes);
    // Nearly every cell lands in a chunk of its own. At 16 bytes a hex a full chunk takes 16 KiB,
    // and 5000 of those about 80 MB, so the limit holds only if thinly filled chunks are stored
    // compactly.
    QVERIFY2(bytes < 3 * 1024 * 1024, qPrintable(QString::number(bytes)));
}

void TestMapStore::denseMapCostsAtMost16BytesAHex()
{
    // Sizes that leave partial chunks at the right and bottom edges.
    Map map(433, 301);
    // 433 columns make 13 full chunks and 17 over; 301 rows make 9 and 13 over.
    for (int row = 1; row <= map.rows(); ++row)
        for (int column = 1; column <= map.columns(); ++column) {
            Cell cell;
            // Rows stay below 977, so no two hexes share a colour, and the largest number, 433 *
            // 977 + 301 = 423,342, stays clear of the alpha byte.
            cell.fill = QColor::fromRgb(0xFF000000u | quint32(column * 977 + row));
            cell.terrain = column % 8;
            cell.value = row;
            cell.rivers = HexSides(column % 64);
            map.setCell(QPoint(column, row), cell);
        }
    const qint64 hexes = qint64(map.columns()) * map.rows();
    QCOMPARE(map.cellCount(), hexes);
    // The cost is spread over all 130,333 hexes, so whatever cellMemoryBytes() counts for the
    // partial edge chunks weighs in too.
    const double perHex = double(map.cellMemoryBytes()) / double(hexes);
    qInfo("dense: %.2f bytes a hex", perHex);
    QVERIFY2(perHex <= 16.0, qPrintable(QString::number(perHex)));
}

// Supplies a main() that creates no application object; these tests need no event loop.
QTEST_APPLESS_MAIN(TestMapStore)
#include "tst_mapstore.moc"
