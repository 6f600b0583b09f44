// SPDX-License-Identifier: MIT
#include "sheetlegend.h"

#include <QSet>

#include <algorithm>

#include "hexmap/map.h"
#include "hexmap/symbolset.h"

namespace HexMap {

namespace {

// The palette indexes and side bits found on visible cell layers. terrains holds one flag per
// palette entry, by index; the three masks join the sides of every hex, and only whether they are
// zero matters to legendEntries.
struct CellsInUse
{
    QVector<bool> terrains;
    HexSides rivers = 0;
    HexSides roads = 0;
    HexSides borders = 0;
};

CellsInUse cellsInUse(const Map &map)
{
    CellsInUse used;
    // One flag per palette entry, so that legendEntries can use a palette index here without a
    // check of its own.
    used.terrains.fill(false, map.terrains().size());
    for (const Layer &layer : map.layers()) {
        if (layer.kind() != LayerKind::Cells || !layer.isVisible())
            continue;
        CellLayer(layer).forEachCell([&used](QPoint, const Cell &cell) {
            // A hex may carry a negative index or one past the palette; it adds no entry, and the
            // test keeps the write in range.
            if (cell.terrain >= 0 && cell.terrain < used.terrains.size())
                used.terrains[cell.terrain] = true;
            used.rivers |= cell.rivers;
            used.roads |= cell.roads;
            used.borders |= cell.borders;
        });
    }
    return used;
}

// Symbol ids placed on visible item layers, sorted by what people read.
QVector<LegendEntry> symbolsInUse(const Map &map)
{
    QSet<QString> seen;
    QVector<LegendEntry> entries;
    for (const Layer &layer : map.layers()) {
        if (!layer.holdsItems() || !layer.isVisible())
            continue;
        const ItemLayer items(layer);
        for (const ItemId id : items.ids()) {
            if (items.itemType(id) != ItemType::Symbol)
                continue;
            const QString symbol = items.symbol(id).symbol;
            // seen spans all layers, so a symbol placed many times, or on several layers, is
            // listed once.
            if (symbol.isEmpty() || seen.contains(symbol))
                continue;
            seen.insert(symbol);
            LegendEntry entry;
            entry.kind = LegendEntry::Kind::Symbol;
            entry.symbol = symbol;
            entry.name = symbolDisplayName(symbol);
            entries << entry;
        }
    }
    std::sort(entries.begin(), entries.end(), [](const LegendEntry &a, const LegendEntry &b) {
        return a.name.localeAwareCompare(b.name) < 0;
    });
    return entries;
}

} // namespace

QString symbolDisplayName(const QString &symbolId)
{
    const SymbolInfo info = SymbolSet::builtIn().symbol(symbolId);
    if (info.isValid() && !info.name.isEmpty())
        return info.name;
    // Without a colon indexOf gives -1, so mid(0) keeps the whole id. In "forest:old-oak" the
    // colon is at 6 and mid(7) leaves "old-oak".
    QString name = symbolId.mid(symbolId.indexOf(QLatin1Char(':')) + 1);
    name.replace(QLatin1Char('-'), QLatin1Char(' '));
    // An id that ends in its colon leaves no name, and there is then no first letter to change.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

QVector<LegendEntry> legendEntries(const Map &map)
{
    const CellsInUse used = cellsInUse(map);
    const QVector<Terrain> terrains = map.terrains();
    QVector<LegendEntry> entries;
    for (int index = 0; index < terrains.size(); ++index) {
        if (!used.terrains[index])
            continue;
        LegendEntry entry;
        entry.terrain = terrains[index];
        entry.name = terrains[index].name;
        entries << entry;
    }
    // Adds a side feature once if any hex has it; its terrain and symbol stay at their defaults,
    // so readers must look at kind first.
    const auto addFeature = [&entries](bool inUse, LegendEntry::Kind kind, const QString &name) {
        if (!inUse)
            return;
        LegendEntry entry;
        entry.kind = kind;
        entry.name = name;
        entries << entry;
    };
    addFeature(used.rivers, LegendEntry::Kind::River, QStringLiteral("River"));
    addFeature(used.roads, LegendEntry::Kind::Road, QStringLiteral("Road"));
    addFeature(used.borders, LegendEntry::Kind::Border, QStringLiteral("Border"));
    // Symbols come already sorted among themselves and stay behind the terrains and features.
    entries << symbolsInUse(map);
    return entries;
}

} // namespace HexMap
