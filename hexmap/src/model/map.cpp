// SPDX-License-Identifier: MIT
#include "hexmap/map.h"

#include "hexmap/labelformat.h"

#include <iterator>
#include <vector>

#include "cellediting.h"
#include "mapdata.h"

namespace HexMap {

// Holds a map's shape, layout, style, cells and hex properties behind a shared data pointer, and
// reads or edits them. Copies share one MapData until one of them is opened for writing, which is
// why plain setters compare through constData() before they assign. Columns and rows count from 1,
// and the cell calls that name no layer work on the first cell layer. A new shape is passed on to
// the cell layers, a new layout to the item layers.
Map::Map()
    : Map(8, 8, HexLayout::classic(30))
{
}

Map::Map(int columns, int rows, const HexLayout &layout)
    : d(new MapData)
{
    const QSize shape = clampedMapShape(columns, rows);
    d->layout = layout;
    d->columns = shape.width();
    d->rows = shape.height();
    // fitted() reads the layout, columns and rows from d, so they have to be set before this call.
    // The layer lands at index 0, which is what firstCellLayer starts with.
    d->layers.append(d->fitted(CellLayer(QStringLiteral("Cells"))));
}

Map::Map(const Map &other) = default;
Map::Map(Map &&other) noexcept = default;
Map &Map::operator=(const Map &other) = default;
Map &Map::operator=(Map &&other) noexcept = default;
Map::~Map() = default;

int Map::columns() const
{
    return d->columns;
}

int Map::rows() const
{
    return d->rows;
}

void Map::resize(int columns, int rows)
{
    // The wanted shape is clamped before it is compared, so a request that clamps to the present
    // shape changes nothing.
    const QSize shape = clampedMapShape(columns, rows);
    if (shape == QSize(this->columns(), this->rows()))
        return;
    d->columns = shape.width();
    d->rows = shape.height();
    // Every cell layer must have the map's shape, because contains() checks a hex against columns
    // and rows alone and not against the layer's own store.
    for (int index = 0; index < d->layers.size(); ++index)
        if (d->isCellLayer(index))
            d->writableCells(index) = d->cells(index).resized(shape.width(), shape.height());
    // Properties outside the new shape are dropped. On a map cut to 5 by 4, those at (6, 2) and
    // (3, 5) go and those at (5, 4) stay, since this rectangle includes column 5 and row 4.
    // erase() returns the entry after the removed one, so only kept entries need std::next().
    const QRect grid(1, 1, shape.width(), shape.height());
    for (auto it = d->hexProperties.begin(); it != d->hexProperties.end();)
        it = grid.contains(hexPropertyColumnRow(it.key())) ? std::next(it)
                                                           : d->hexProperties.erase(it);
}

HexLayout Map::layout() const
{
    return d->layout;
}

void Map::setLayout(const HexLayout &layout)
{
    // Compare before detaching: a copy that changes nothing stays shared.
    if (d.constData()->layout == layout)
        return;
    d->layout = layout;
    // Item stores keep a layout of their own for their bounds, so they have to follow the map's.
    for (int index = 0; index < d->layers.size(); ++index)
        if (d->isItemLayer(index))
            d->writableItems(index).setLayout(layout);
}

HexGrid Map::grid() const
{
    return HexGrid{columns(), rows(), d->layout.orientation(), d->layout.stagger()};
}

QRectF Map::boundingRect() const
{
    return d->layout.boundingRect(columns(), rows());
}

MapStyle Map::style() const
{
    return d->style;
}

void Map::setStyle(const MapStyle &style)
{
    if (d.constData()->style != style)
        d->style = style;
}

QVector<Terrain> Map::terrains() const
{
    return d->terrains;
}

// The returned function holds its own copy of the map and of the costs, so it goes on answering
// for the map as it is now, even after this one is edited or destroyed. Only the hex being entered
// decides the cost; the one being left is ignored.
StepCost Map::stepCost() const
{
    std::vector<double> costs;
    costs.reserve(std::size_t(d->terrains.size()));
    for (const Terrain &terrain : std::as_const(d->terrains))
        costs.push_back(terrain.movementCost);
    const HexGrid shape = grid();
    return [map = *this, shape, costs = std::move(costs)](Hex, Hex to) {
        // A negative terrain index, or one past the end of the list, costs 1. With the costs 1 and
        // 2.5, entering terrain 1 costs 2.5 and entering terrain 2 costs 1.
        const int terrain = map.d->firstCells().record(shape.toColumnRow(to)).terrain;
        return terrain >= 0 && std::size_t(terrain) < costs.size() ? costs[std::size_t(terrain)]
                                                                   : 1.0;
    };
}

void Map::setTerrains(const QVector<Terrain> &terrains)
{
    if (d.constData()->terrains != terrains)
        d->terrains = terrains;
}

MapSheet Map::sheet() const
{
    return d->sheet;
}

void Map::setSheet(const MapSheet &sheet)
{
    if (d.constData()->sheet != sheet)
        d->sheet = sheet;
}

QVector<SymbolSetSource> Map::symbolSets() const
{
    return d->symbolSets;
}

void Map::setSymbolSets(const QVector<SymbolSetSource> &symbolSets)
{
    if (d.constData()->symbolSets != symbolSets)
        d->symbolSets = symbolSets;
}

bool Map::contains(QPoint columnRow) const
{
    // Both ends count: on an 8 by 8 map (1, 1) and (8, 8) are inside, (0, 4) and (9, 4) are not.
    return columnRow.x() >= 1 && columnRow.y() >= 1 && columnRow.x() <= d->columns
        && columnRow.y() <= d->rows;
}

Cell Map::cell(QPoint columnRow) const
{
    return d->firstCells().cell(columnRow);
}

bool Map::setCell(QPoint columnRow, const Cell &cell)
{
    return setCell(d->firstCellLayer, columnRow, cell);
}

Cell Map::cell(int layer, QPoint columnRow) const
{
    // The kind is tested first because cells() casts the layer's data without a check.
    return d->isCellLayer(layer) ? d->cells(layer).cell(columnRow) : Cell();
}

bool Map::setCell(int layer, QPoint columnRow, const Cell &cell)
{
    // False means that the layer, the hex or the terrain was refused; a write that changes nothing
    // still returns true. Only the upper end of the terrain index is tested, as negative values
    // stand for no terrain in fillColor() and stepCost().
    if (!d->isCellLayer(layer) || !contains(columnRow) || cell.terrain > maximumTerrainIndex)
        return false;
    // Look before detaching: a write that changes nothing leaves shared data
    // shared.
    if (d.constData()->cells(layer).cell(columnRow) == CellRecord::normalized(cell))
        return true;
    d->writableCells(layer).setCell(columnRow, cell);
    return true;
}

QString Map::labelText(QPoint columnRow) const
{
    if (!contains(columnRow))
        return QString();
    // A label stored in the first cell layer wins over the one made from the style's format.
    if (d->firstCells().record(columnRow).hasLabel())
        return d->firstCells().label(columnRow);
    return formatHexLabel(d->style.labelFormat, columnRow.x(), columnRow.y());
}

QColor Map::fillColor(QPoint columnRow) const
{
    const CellRecord stored = d->firstCells().record(columnRow);
    if (stored.flags & CellRecord::HasFill)
        return QColor::fromRgba(stored.fill());
    // The cell's own fill comes first, then its terrain's colour, then the style's. A terrain
    // index outside the list, or a terrain without a valid colour, falls through to the style.
    if (stored.terrain >= 0 && stored.terrain < d->terrains.size()) {
        const QColor terrainColor = d->terrains.at(stored.terrain).color;
        if (terrainColor.isValid())
            return terrainColor;
    }
    return d->style.hexColor;
}

bool Map::setSideFeature(QPoint columnRow, int direction, SideFeature feature, bool on)
{
    return setSideFeature(d->firstCellLayer, columnRow, direction, feature, on);
}

// A side belongs to two hexes, so the feature is written to both cells, in the neighbour under the
// opposite direction. Writing only one would leave them disagreeing about their common side. At
// the edge of the map there is no neighbour, and the one cell is enough.
bool Map::setSideFeature(int layer, QPoint columnRow, int direction, SideFeature feature, bool on)
{
    if (!d->isCellLayer(layer) || !contains(columnRow) || direction < 0 || direction > 5)
        return false;
    setCell(layer, columnRow, withSideFeature(cell(layer, columnRow), direction, feature, on));
    const QPoint neighbour = neighbourColumnRow(grid(), columnRow, direction);
    if (contains(neighbour))
        setCell(layer, neighbour,
                withSideFeature(cell(layer, neighbour), oppositeDirection(direction), feature, on));
    return true;
}

void Map::forEachCell(const std::function<void(QPoint, const Cell &)> &visit) const
{
    d->firstCells().forEach([&](QPoint columnRow, const CellRecord &record,
                                const CellChunk &chunk, int x,
                                int y) { visit(columnRow, chunk.cell(x, y, record)); });
}

void Map::forEachCellIn(const QRect &columnRows,
                        const std::function<void(QPoint, const Cell &)> &visit) const
{
    d->firstCells().forEachIn(columnRows, [&](QPoint columnRow, const CellRecord &record,
                                              const CellChunk &chunk, int x, int y) {
        visit(columnRow, chunk.cell(x, y, record));
    });
}

QVariantMap Map::hexProperties(QPoint columnRow) const
{
    return d->hexProperties.value(hexPropertyKey(columnRow));
}

// Empty properties remove the hex's entry instead of storing an empty one, so a map whose
// properties were set and cleared again compares equal to one that never had them.
bool Map::setHexProperties(QPoint columnRow, const QVariantMap &properties)
{
    if (!contains(columnRow))
        return false;
    const quint64 key = hexPropertyKey(columnRow);
    // found points into the data as it was before any detach, so the writes below go by key and
    // not through this iterator.
    const auto found = d.constData()->hexProperties.constFind(key);
    if (properties.isEmpty()) {
        if (found != d.constData()->hexProperties.cend())
            d->hexProperties.remove(key);
    } else if (found == d.constData()->hexProperties.cend() || *found != properties) {
        d->hexProperties.insert(key, properties);
    }
    return true;
}

void Map::forEachHexProperties(
    const std::function<void(QPoint, const QVariantMap &)> &visit) const
{
    // QMap runs by rising key and the key has the row in its upper half, so (9, 1) is visited
    // before (1, 2).
    for (auto it = d->hexProperties.cbegin(); it != d->hexProperties.cend(); ++it)
        visit(hexPropertyColumnRow(it.key()), it.value());
}

qint64 Map::cellCount() const
{
    return d->firstCells().count();
}

qint64 Map::cellMemoryBytes() const
{
    return d->firstCells().memoryBytes();
}

// Maps that share their data are equal without a look at the cells. nextItemId is left out, so
// equal maps may still give different ids to their next items.
bool operator==(const Map &a, const Map &b)
{
    if (a.d == b.d)
        return true;
    return a.d->columns == b.d->columns && a.d->rows == b.d->rows && a.d->layout == b.d->layout
        && a.d->style == b.d->style && a.d->terrains == b.d->terrains
        && a.d->sheet == b.d->sheet && a.d->symbolSets == b.d->symbolSets
        && a.d->layers == b.d->layers && a.d->hexProperties == b.d->hexProperties;
}

} // namespace HexMap
