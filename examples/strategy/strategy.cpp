// SPDX-License-Identifier: MIT
#include "strategy.h"

#include <QKeyEvent>

#include <cmath>

#include <hexmap/mapdecorations.h>
#include <hexmap/mapdocument.h>

using namespace HexMap;
using namespace Qt::StringLiterals;

namespace {

// The order is shared: these values index both the terrain list set in strategyMap and the symbols
// array, so all three must change together.
enum Land { Plains, Forest, Hills, Mountains, Water };

// A repeatable value in [0, 1] for a lattice point.
double lattice(int x, int y, quint32 seed)
{
    // Unsigned arithmetic wraps round, so large products and negative coordinates are well
    // defined. The shifts feed high bits back into the low ones, which multiplication alone leaves
    // poorly mixed. Dividing by the largest 32-bit value brings the result into 0 to 1.
    quint32 h = quint32(x) * 374761393u + quint32(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double(h ^ (h >> 16)) / 4294967295.0;
}

// Value noise: the lattice eased between its points, four octaves of it.
double noise(QPointF p, quint32 seed)
{
    double sum = 0, amplitude = 1;
    // Each octave doubles the detail, halves the weight and takes the next seed: 1 + 0.5 + 0.25 +
    // 0.125 = 1.875.
    for (int octave = 0; octave < 4; ++octave, p *= 2, amplitude /= 2, ++seed) {
        // floor, unlike a plain cast, also rounds down below zero, so the fractions always lie
        // between 0 and 1.
        const int x = int(std::floor(p.x())), y = int(std::floor(p.y()));
        const double fx = p.x() - x, fy = p.y() - y;
        const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const double top = lattice(x, y, seed) * (1 - sx) + lattice(x + 1, y, seed) * sx;
        const double bottom = lattice(x, y + 1, seed) * (1 - sx) + lattice(x + 1, y + 1, seed) * sx;
        sum += amplitude * (top * (1 - sy) + bottom * sy);
    }
    return sum / 1.875; // the amplitudes' sum
}

const char *const symbols[] = {"", "hexmap:trees", "hexmap:hills", "hexmap:mountains", ""};
const char *const unitKinds[] = {"infantry", "cavalry", "armour", "artillery"};
const int unitMoves[] = {4, 8, 6, 3}, unitSight[] = {4, 6, 5, 4};

// Six counters across the middle, each on the first free plains hex near its place.
void addUnits(Map &map, int layer)
{
    const HexGrid grid = map.grid();
    const qreal side = 2 * std::min(map.layout().size().width(), map.layout().size().height());
    // The places run from (94, 74) and (97, 76) to (109, 76), in two staggered rows. With i % 4
    // the kinds start over after four, so the last two are infantry 5 and cavalry 6.
    for (int i = 0; i < 6; ++i) {
        for (const Hex hex : spiral(grid.toHex(QPoint(94 + 3 * i, 74 + 2 * (i % 2))), 40)) {
            const QPoint at = grid.toColumnRow(hex);
            // Each counter is added before the next one is placed, so this test also sees the
            // earlier counters. If no hex of the spiral passes, the counter is left out.
            if (map.cell(at).terrain != Plains || !map.itemsAt(map.layout().toPixel(at)).isEmpty())
                continue;
            MapObject unit;
            unit.position = MapPosition::atHex(at);
            unit.name = u"%1 %2"_s.arg(QLatin1String(unitKinds[i % 4])).arg(i + 1);
            unit.shape = MapObject::Shape::Rectangle;
            unit.size = QSizeF(side * 0.8, side * 0.58);
            unit.symbol = "hexmap:unit-"_L1 + QLatin1String(unitKinds[i % 4]);
            // The moves and sight travel with the unit as properties; updateRange and refresh read
            // them back by these names.
            unit.properties = {{u"fill"_s, u"#e8d9a8"_s}, {u"color"_s, u"#1d2d5c"_s},
                               {u"moves"_s, unitMoves[i % 4]}, {u"sight"_s, unitSight[i % 4]}};
            map.addItem(layer, unit);
            break;
        }
    }
}

// Each name is a separate set of decorations, so the range and the way can be cleared without
// touching the fog.
const QString fog = u"fog"_s, rangeSet = u"range"_s, way = u"way"_s;
const QColor unexplored(14, 16, 24, 205), explored(14, 16, 24, 120), highlight(255, 214, 64);

} // namespace

Map strategyMap(quint32 seed)
{
    Map map(200, 150, HexLayout::regular(Orientation::PointyTop, Stagger::StaggerOdd, 24));
    map.setTerrains({{u"Plains"_s, QColor(0xb9c874), 1}, {u"Forest"_s, QColor(0x5e9450), 2},
                     {u"Hills"_s, QColor(0xc4a86c), 3}, {u"Mountains"_s, QColor(0x9c968e), -1},
                     {u"Water"_s, QColor(0x4a7eb5), -1}});
    MapStyle style = map.style();
    style.showLabels = style.bevel = false;
    map.setStyle(style);
    // The positions 1 and 2 are used again below when symbols and units are added, while units()
    // finds its layer by the name "Units".
    map.insertLayer(1, SymbolLayer(u"Symbols"_s));
    map.insertLayer(2, ObjectLayer(u"Units"_s));
    const qreal scale = 1.0 / (map.layout().size().width() * 24); // features some 12 hexes across
    for (int row = 1; row <= map.rows(); ++row) {
        for (int column = 1; column <= map.columns(); ++column) {
            const QPoint at(column, row);
            const QPointF p = map.layout().toPixel(at) * scale;
            // The noise uses four seeds in a row from the one given, so an offset of 101 keeps
            // moisture independent of height.
            const double height = noise(p, seed), moisture = noise(p, seed + 101);
            // Height decides first, and moisture counts only from 0.40 to 0.59: height 0.5 with
            // moisture 0.6 is Forest, but height 0.63 is Hills however moist.
            const Land terrain = height < 0.40 ? Water : height > 0.67 ? Mountains
                : height > 0.59 ? Hills : moisture > 0.54 ? Forest : Plains;
            Cell cell;
            cell.terrain = terrain;
            map.setCell(at, cell);
            SymbolItem symbol{0, MapPosition::atHex(at), QLatin1String(symbols[terrain]), 0.7, 0,
                              QColor(0, 0, 0, 110)}; // a shade darker than the land
            // One value serves both choices. On plains 0.002 gives a town and 0.008 a village, and
            // both pass the 0.6 test below; on forest, hills and mountains it leaves some four
            // hexes in ten without a symbol.
            const double chance = lattice(column, row, seed + 7);
            if (terrain == Plains && chance < 0.012)
                symbol.symbol = QLatin1String(chance < 0.003 ? "hexmap:town" : "hexmap:village");
            if (!symbol.symbol.isEmpty() && chance < 0.6)
                map.addItem(1, symbol);
        }
    }
    // The units come last because their placing reads the finished terrain and the items already
    // there.
    addUnits(map, 2);
    return map;
}

StrategyView::StrategyView(MapDocument *document, QWidget *parent) : MapView(document, parent)
{
    setToolTipsEnabled(false);
    connect(this, &MapView::selectionChanged, this, &MapView::clearSelection); // units, not hexes
    // Sets are drawn in the order they are first written: the fog first.
    decorations()->setTint(fog, QRegion(1, 1, document->columns(), document->rows()), unexplored);
    connect(document, &MapDocument::changed, this, &StrategyView::refresh); // moves, undo, redo
    connect(this, &MapView::hexHovered, this, &StrategyView::showWay);
    connect(this, &MapView::currentHexChanged, this, &StrategyView::showWay);
    connect(this, &MapView::hexClicked, this, [this](QPoint columnRow, Qt::MouseButton button) {
        // A move is tried before a selection. Hexes holding a unit are never a valid target, so a
        // click on a unit falls through and selects it, and a click on an empty hex out of range
        // deselects.
        if (button != Qt::LeftButton || moveSelectedUnit(columnRow))
            return;
        ItemId unitThere = 0;
        for (const MapObject &unit : units())
            unitThere = unit.position.columnRow() == columnRow ? unit.id : unitThere;
        selectUnit(unitThere);
    });
    // No change has been signalled yet, so this call opens the fog around the units at the start.
    refresh();
}

QVector<MapObject> StrategyView::units() const
{
    QVector<MapObject> units;
    for (const ItemId id : ItemLayer(document()->map().layer(u"Units"_s)).ids())
        units.append(document()->map().object(id));
    return units;
}

// An id of 0 means no unit. The range is updated before the current hex is set, because that
// change calls showWay, which reads m_reach.
void StrategyView::selectUnit(ItemId unit)
{
    m_selected = unit;
    updateRange();
    if (unit != 0) {
        setCurrentHex(document()->map().object(unit).position.columnRow());
        centerOn(currentHex());
    }
}

void StrategyView::selectNextUnit()
{
    const QVector<MapObject> all = units();
    ItemId next = all.isEmpty() ? 0 : all.first().id; // after the last, the first
    // Walks back from the end while the ids are above the selected one, so next ends as the
    // smallest of them. With ids 1, 2, 3 and 1 selected it passes 3 and 2 and picks 2. This relies
    // on the ids being in ascending order.
    for (auto unit = all.rbegin(); unit != all.rend() && unit->id > m_selected; ++unit)
        next = unit->id;
    selectUnit(next);
}

// A hex missing from m_reach gives a default entry, which is taken to cost 0 like the unit's own
// hex, so one test rules out both.
bool StrategyView::moveSelectedUnit(QPoint columnRow)
{
    return m_reach.value(columnRow).cost > 0
        && document()->moveItem(m_selected, MapPosition::atHex(columnRow));
}

// Works everything out again from the map instead of following single moves, so undo and redo need
// no handling of their own.
void StrategyView::refresh()
{
    const Map &map = document()->map();
    const HexGrid grid = map.grid();
    const auto blocksSight = [&map, &grid](Hex hex) {
        const int terrain = map.cell(grid.toColumnRow(hex)).terrain;
        // Hills do not block sight; they only cost more to enter.
        return terrain == Forest || terrain == Mountains;
    };
    QSet<QPoint> seen;
    // This set must be complete before updateRange runs, since its step cost looks up occupied
    // hexes here.
    m_occupied.clear();
    for (const MapObject &unit : units()) {
        const QPoint at = unit.position.columnRow();
        m_occupied.insert(at);
        const int sight = unit.properties[u"sight"_s].toInt();
        for (const Hex hex : fieldOfView(grid, grid.toHex(at), sight, blocksSight))
            seen.insert(grid.toColumnRow(hex));
    }
    // Only the hexes whose fog changed, so that the view redraws only their tiles.
    decorations()->setTint(fog, QSet<QPoint>(m_seen).subtract(seen).values(), explored);
    // If A, B, C were seen before and B, C, D are seen now, A gets the explored tint, D loses its
    // fog, and B and C stay as they are.
    decorations()->clear(fog, QSet<QPoint>(seen).subtract(m_seen).values());
    // Both differences above need the old set, so it is replaced only after them.
    m_seen = seen;
    updateRange();
    showWay(currentHex()); // after a click or Enter, the hex the way led to
}

void StrategyView::updateRange()
{
    decorations()->clearSet(rangeSet);
    m_reach.clear();
    const MapObject selected = document()->map().object(m_selected);
    // With no such unit the range stays empty, which also makes moveSelectedUnit and showWay do
    // nothing.
    if (selected.id == 0)
        return;
    const HexGrid grid = document()->map().grid();
    // A negative cost means no entry, so units can be neither entered nor passed through. The
    // selected unit's own hex is in the set as well, but leaving it is not priced.
    const StepCost cost = [terrain = document()->map().stepCost(), this, grid](Hex from, Hex to) {
        return m_occupied.contains(grid.toColumnRow(to)) ? -1.0 : terrain(from, to); // units block
    };
    const double moves = selected.properties[u"moves"_s].toDouble();
    // The whole entries are kept, not just the positions, because showWay traces its path through
    // them.
    for (const ReachedHex &hex : reachable(grid, selected.position.columnRow(), moves, cost))
        m_reach.insert(hex.columnRow, hex);
    decorations()->setTint(rangeSet, m_reach.keys(), QColor(255, 255, 255, 70));
    decorations()->setOutline(rangeSet, m_reach.keys(), QPen(highlight, 3));
    window()->setWindowTitle(tr("%1, %2 moves").arg(selected.name).arg(moves));
}

void StrategyView::showWay(QPoint to)
{
    decorations()->clearSet(way);
    // The old way is already gone by now, so pointing at a hex out of range leaves none on show.
    if (m_reach.value(to).cost == 0)
        return;
    // The way is read back from the search that updateRange already made, so it keeps to the same
    // costs and blocked hexes as the range.
    const QVector<Hex> path = pathTo(m_reach.values(), m_reach.value(to).hex);
    const QVector<QPoint> hexes = document()->map().grid().toColumnRows(path);
    // mid(1) leaves the path's first hex without a dot.
    decorations()->setMark(way, hexes.mid(1), MapDecorations::Mark::Dot, highlight);
    decorations()->setMark(way, QList<QPoint>{to}, MapDecorations::Mark::Cross, highlight);
}

void StrategyView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Tab)
        selectNextUnit();
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        moveSelectedUnit(currentHex());
    else
        MapView::keyPressEvent(event);
}
