// SPDX-License-Identifier: MIT
// The strategy example: its map is the same for a seed and playable, and a
// player selects a unit, sees its range and the way, and moves it, with the
// fog following the units.
#include <QTest>
#include <QUndoStack>

#include <hexmap/mapdecorations.h>
#include <hexmap/mapdocument.h>

#include "strategy.h"

using namespace HexMap;

namespace {

// The tests look decorations up by these names, so they have to be the ones the view files its
// fog, range and way under.
const QString fogSet = QStringLiteral("fog"), rangeSet = QStringLiteral("range"),
              waySet = QStringLiteral("way");

// Treats a region as a set of hexes, one unit square per hex with x as column and y as row. The
// rectangles of a QRegion do not overlap, so no hex comes out twice.
QList<QPoint> hexesOf(const QRegion &region)
{
    QList<QPoint> hexes;
    for (const QRect &rect : region) {
        // QRect's bottom() and right() are the last row and column inside it, hence <=. A
        // rectangle at column 3, row 2, two wide and one high gives (3, 2) and (4, 2).
        for (int row = rect.top(); row <= rect.bottom(); ++row) {
            for (int column = rect.left(); column <= rect.right(); ++column)
                hexes.append(QPoint(column, row));
        }
    }
    return hexes;
}

// The fog's alpha on every hex of the map (0 where there is none).
QHash<QPoint, int> fogAlphas(const StrategyView &view, const Map &map)
{
    // Every hex gets an entry, clear ones too, so two of these tables taken from the same map can
    // be compared key by key.
    QHash<QPoint, int> alphas;
    for (int row = 1; row <= map.rows(); ++row) {
        for (int column = 1; column <= map.columns(); ++column) {
            const QColor tint = view.decorations()->tint(fogSet, QPoint(column, row));
            // Validity is asked first because an invalid QColor reports itself as opaque, which
            // would turn a clear hex into the darkest fog.
            alphas.insert(QPoint(column, row), tint.isValid() ? tint.alpha() : 0);
        }
    }
    return alphas;
}

} // namespace

// The tests that need a view build their own document and view, so undo counts start from zero and
// no test leans on another.
class TestStrategy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mapIsRepeatableAndPlayable_data();
    void mapIsRepeatableAndPlayable();
    void tabSelectsAUnitAndShowsItsRange();
    void enterMovesTheUnitAndTheFogFollows();
    void noMoveOffTheRange();
    void clickSelectsTheUnitThere();
};

void TestStrategy::mapIsRepeatableAndPlayable_data()
{
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : {7u, 1u, 12u, 99u, 123456u})
        QTest::addRow("seed %u", seed) << seed;
}

void TestStrategy::mapIsRepeatableAndPlayable()
{
    QFETCH(quint32, seed);
    const Map map = strategyMap(seed);
    QCOMPARE(map.columns(), 200);
    QCOMPARE(map.rows(), 150);
    QCOMPARE(map.layout().orientation(), Orientation::PointyTop);
    QVERIFY(map == strategyMap(seed));
    // A neighbouring seed must give another map; without this a generator that ignored its seed
    // would pass.
    QVERIFY(map != strategyMap(seed + 1));
    QHash<int, int> terrains;
    // Only the number of distinct terrain indices matters below, not how often each occurs.
    map.forEachCell([&terrains](QPoint, const Cell &cell) { ++terrains[cell.terrain]; });
    QCOMPARE(terrains.size(), 5); // plains, forest, hills, mountains and water all there
    QVERIFY(ItemLayer(map.layer(QStringLiteral("Symbols"))).itemCount() > 1000);

    MapDocument document(map);
    StrategyView view(&document);
    const QVector<MapObject> units = view.units();
    QCOMPARE(units.size(), 6);
    // A set drops duplicates, so six places for six units means that no two share a hex.
    QSet<QPoint> places;
    for (const MapObject &unit : units) {
        places.insert(unit.position.columnRow());
        const Hex hex = map.grid().toHex(unit.position.columnRow());
        // A step from the hex to itself asks for the cost of the ground under the unit without
        // choosing a neighbour.
        QCOMPARE(map.stepCost()(hex, hex), 1.0); // on plains
    }
    QCOMPARE(places.size(), 6);
}

void TestStrategy::tabSelectsAUnitAndShowsItsRange()
{
    MapDocument document(strategyMap());
    StrategyView view(&document);
    QVERIFY(view.decorations()->hexes(rangeSet).isEmpty());
    QTest::keyClick(&view, Qt::Key_Tab);
    const MapObject first = view.units().first();
    QCOMPARE(view.currentHex(), first.position.columnRow());
    const QList<QPoint> shown = hexesOf(view.decorations()->hexes(rangeSet));
    QVERIFY(shown.contains(first.position.columnRow()));
    // The unit's own hex is part of the range, so a single hex would mean that it cannot move.
    QVERIFY(shown.size() > 1);
    // The range is what reachable() gives from the unit with the terrain's
    // costs, less the hexes other units stand on.
    QSet<QPoint> others;
    for (const MapObject &unit : view.units())
        others.insert(unit.position.columnRow());
    // The loop put in the selected unit's hex as well; it is taken out again so that only the
    // other units block.
    others.remove(first.position.columnRow());
    const StepCost terrain = document.map().stepCost();
    const HexGrid grid = document.map().grid();
    // A negative cost bars a hex. The lambda holds its surroundings by reference, so others, grid
    // and terrain must outlive it.
    const StepCost cost = [&](Hex from, Hex to) {
        return others.contains(grid.toColumnRow(to)) ? -1.0 : terrain(from, to);
    };
    const double moves = first.properties.value(QStringLiteral("moves")).toDouble();
    QSet<QPoint> expected;
    for (const ReachedHex &hex : reachable(grid, first.position.columnRow(), moves, cost))
        expected.insert(hex.columnRow);
    // Compared as sets, since the region and reachable() list their hexes in different orders.
    QCOMPARE(QSet<QPoint>(shown.begin(), shown.end()), expected);
    for (const MapObject &unit : view.units())
        QVERIFY(!view.decorations()->tint(fogSet, unit.position.columnRow()).isValid());

    QTest::keyClick(&view, Qt::Key_Tab);
    QCOMPARE(view.currentHex(), view.units().at(1).position.columnRow());
}

void TestStrategy::enterMovesTheUnitAndTheFogFollows()
{
    MapDocument document(strategyMap());
    StrategyView view(&document);
    view.resize(800, 600);
    QTest::keyClick(&view, Qt::Key_Tab);
    QTest::keyClick(&view, Qt::Key_Tab); // the cavalry: the widest range
    // A copy taken before the move: its position stays the old one, while its id still finds the
    // unit afterwards.
    const MapObject unit = view.units().at(1);
    const QPoint from = unit.position.columnRow();
    const HexGrid grid = document.map().grid();
    // Looks for the hex of the range farthest from the unit, so that its sight shifts enough to
    // both clear and leave hexes. Columns and rows count from 1, so the null point (0, 0) can
    // stand for "none yet". Of distances 0, 3, 5 and 5 the first 5 wins.
    QPoint to;
    for (const QPoint hex : hexesOf(view.decorations()->hexes(rangeSet))) {
        const int steps = distance(grid.toHex(hex), grid.toHex(from));
        if (to.isNull() || steps > distance(grid.toHex(to), grid.toHex(from)))
            to = hex;
    }
    // Fog and range have to be recorded before Enter, which changes both.
    const QHash<QPoint, int> before = fogAlphas(view, document.map());
    const QRegion rangeBefore = view.decorations()->hexes(rangeSet);
    // The way is shown to the current hex, then Enter moves the unit there.
    view.setCurrentHex(to);
    QCOMPARE(view.decorations()->mark(waySet, to), MapDecorations::Mark::Cross);
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(document.undoStack()->count(), 1);
    QVERIFY(document.isModified());
    QCOMPARE(document.map().object(unit.id).position.columnRow(), to);
    QVERIFY(view.decorations()->hexes(rangeSet).contains(to));
    QVERIFY(view.decorations()->hexes(rangeSet) != rangeBefore);
    QCOMPARE(view.decorations()->mark(waySet, to), MapDecorations::Mark::None);

    // What the units saw before and see no more is fogged lightly; what they
    // never saw stays dark; what they see now is clear.
    const QHash<QPoint, int> after = fogAlphas(view, document.map());
    int cleared = 0, leftBehind = 0;
    // Alpha tells the three states apart: 0 is in sight, below 200 seen earlier, above 200 never
    // seen. A hex going from 0 to a light fog counts as left behind, one going from dark to 0 as
    // cleared, and one that stays dark must keep its exact alpha.
    for (auto hex = after.begin(); hex != after.end(); ++hex) {
        const int was = before.value(hex.key());
        if (was != 0 && hex.value() == 0)
            ++cleared;
        if (was == 0 && hex.value() != 0) {
            ++leftBehind;
            QVERIFY2(hex.value() < 200, "a hex seen before is fogged as never seen");
        }
        if (was > 200 && hex.value() != 0)
            QCOMPARE(hex.value(), was);
    }
    // Without these two counts the loop would also pass if the fog had not changed at all.
    QVERIFY(cleared > 0);
    QVERIFY(leftBehind > 0);
    QCOMPARE(after.value(to), 0);

    // The undo goes through the document, not the view, so range and fog must follow the
    // document's own changes.
    document.undoStack()->undo();
    QCOMPARE(document.map().object(unit.id).position.columnRow(), from);
    QVERIFY(view.decorations()->hexes(rangeSet).contains(from));
    QCOMPARE(fogAlphas(view, document.map()).value(from), 0);
}

void TestStrategy::noMoveOffTheRange()
{
    MapDocument document(strategyMap());
    StrategyView view(&document);
    // Has to come before selectNextUnit(), while there is still nothing to move.
    QVERIFY(!view.moveSelectedUnit(QPoint(100, 75))); // no unit selected
    view.selectNextUnit();
    const MapObject unit = view.units().first();
    const QPoint at = unit.position.columnRow();
    QVERIFY(!view.moveSelectedUnit(at)); // where it stands
    QVERIFY(!view.moveSelectedUnit(QPoint(1, 1))); // far away
    QVERIFY(!view.moveSelectedUnit(view.units().at(1).position.columnRow())); // onto another unit
    // A refused move must leave no undo step behind, not even an empty one.
    QCOMPARE(document.undoStack()->count(), 0);
    QCOMPARE(document.map().object(unit.id).position.columnRow(), at);
}

void TestStrategy::clickSelectsTheUnitThere()
{
    MapDocument document(strategyMap());
    StrategyView view(&document);
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Another unit is selected first, so the click has to switch the selection to the third.
    view.selectNextUnit();
    const MapObject other = view.units().at(2);
    view.centerOn(other.position.columnRow());
    // The click is in viewport coordinates, so the hex is scrolled into sight before its centre is
    // asked for.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.hexCenter(other.position.columnRow()).toPoint());
    QCOMPARE(view.currentHex(), other.position.columnRow());
    QVERIFY(view.decorations()->hexes(rangeSet).contains(other.position.columnRow()));
    QCOMPARE(document.undoStack()->count(), 0);
    // Clicking picks the unit without selecting hexes in the view's own selection.
    QVERIFY(view.selection().isEmpty());
}

QTEST_MAIN(TestStrategy)
#include "tst_strategy.moc"
