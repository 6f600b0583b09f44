// SPDX-License-Identifier: MIT
#include "hexmap/map.h"

#include "hexmap/labelformat.h"

#include <QMap>

#include <iterator>

#include "cellediting.h"
#include "cellstore.h"

namespace HexMap {

class MapData : public QSharedData
{
public:
    HexLayout layout;
    MapStyle style;
    QVector<Terrain> terrains;
    MapPicture picture;
    CellStore cells;
    /// Hex properties by hexPropertyKey(); only hexes that have some.
    QMap<quint64, QVariantMap> hexProperties;
};

namespace {

// Row by row, then column by column: the order forEachHexProperties keeps.
quint64 hexPropertyKey(QPoint columnRow)
{
    return (quint64(quint32(columnRow.y())) << 32) | quint32(columnRow.x());
}

QPoint hexPropertyColumnRow(quint64 key)
{
    return QPoint(int(quint32(key)), int(quint32(key >> 32)));
}

} // namespace

Map::Map()
    : Map(8, 8, HexLayout::classic(30))
{
}

Map::Map(int columns, int rows, const HexLayout &layout)
    : d(new MapData)
{
    const QSize shape = clampedMapShape(columns, rows);
    d->layout = layout;
    d->cells = CellStore(shape.width(), shape.height());
}

Map::Map(const Map &other) = default;
Map::Map(Map &&other) noexcept = default;
Map &Map::operator=(const Map &other) = default;
Map &Map::operator=(Map &&other) noexcept = default;
Map::~Map() = default;

int Map::columns() const
{
    return d->cells.columns();
}

int Map::rows() const
{
    return d->cells.rows();
}

void Map::resize(int columns, int rows)
{
    const QSize shape = clampedMapShape(columns, rows);
    if (shape == QSize(this->columns(), this->rows()))
        return;
    d->cells = d.constData()->cells.resized(shape.width(), shape.height());
    for (auto it = d->hexProperties.begin(); it != d->hexProperties.end();)
        it = d->cells.contains(hexPropertyColumnRow(it.key())) ? std::next(it)
                                                               : d->hexProperties.erase(it);
}

HexLayout Map::layout() const
{
    return d->layout;
}

void Map::setLayout(const HexLayout &layout)
{
    // Compare before detaching: a copy that changes nothing stays shared.
    if (d.constData()->layout != layout)
        d->layout = layout;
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

void Map::setTerrains(const QVector<Terrain> &terrains)
{
    if (d.constData()->terrains != terrains)
        d->terrains = terrains;
}

MapPicture Map::picture() const
{
    return d->picture;
}

void Map::setPicture(const MapPicture &picture)
{
    if (d.constData()->picture != picture)
        d->picture = picture;
}

bool Map::contains(QPoint columnRow) const
{
    return d->cells.contains(columnRow);
}

Cell Map::cell(QPoint columnRow) const
{
    return d->cells.cell(columnRow);
}

bool Map::setCell(QPoint columnRow, const Cell &cell)
{
    if (!contains(columnRow) || cell.terrain > maximumTerrainIndex)
        return false;
    // Look before detaching: a write that changes nothing leaves shared data
    // shared.
    if (d.constData()->cells.cell(columnRow) == CellRecord::normalized(cell))
        return true;
    d->cells.setCell(columnRow, cell);
    return true;
}

QString Map::labelText(QPoint columnRow) const
{
    if (!contains(columnRow))
        return QString();
    if (d->cells.record(columnRow).hasLabel())
        return d->cells.label(columnRow);
    return formatHexLabel(d->style.labelFormat, columnRow.x(), columnRow.y());
}

QColor Map::fillColor(QPoint columnRow) const
{
    const CellRecord stored = d->cells.record(columnRow);
    if (stored.flags & CellRecord::HasFill)
        return QColor::fromRgba(stored.fill());
    if (stored.terrain >= 0 && stored.terrain < d->terrains.size()) {
        const QColor terrainColor = d->terrains.at(stored.terrain).color;
        if (terrainColor.isValid())
            return terrainColor;
    }
    return d->style.hexColor;
}

bool Map::setSideFeature(QPoint columnRow, int direction, SideFeature feature, bool on)
{
    if (!contains(columnRow) || direction < 0 || direction > 5)
        return false;
    setCell(columnRow, withSideFeature(cell(columnRow), direction, feature, on));
    const QPoint neighbour = neighbourColumnRow(grid(), columnRow, direction);
    if (contains(neighbour))
        setCell(neighbour,
                withSideFeature(cell(neighbour), oppositeDirection(direction), feature, on));
    return true;
}

void Map::forEachCell(const std::function<void(QPoint, const Cell &)> &visit) const
{
    d->cells.forEach([&](QPoint columnRow, const CellRecord &record, const CellChunk &chunk, int x,
                         int y) {
        Cell cell = record.toCell();
        if (record.hasLabel())
            cell.label = chunk.label(x, y);
        visit(columnRow, cell);
    });
}

void Map::forEachCellIn(const QRect &columnRows,
                        const std::function<void(QPoint, const Cell &)> &visit) const
{
    d->cells.forEachIn(columnRows, [&](QPoint columnRow, const CellRecord &record,
                                       const CellChunk &chunk, int x, int y) {
        Cell cell = record.toCell();
        if (record.hasLabel())
            cell.label = chunk.label(x, y);
        visit(columnRow, cell);
    });
}

QVariantMap Map::hexProperties(QPoint columnRow) const
{
    return d->hexProperties.value(hexPropertyKey(columnRow));
}

bool Map::setHexProperties(QPoint columnRow, const QVariantMap &properties)
{
    if (!contains(columnRow))
        return false;
    const quint64 key = hexPropertyKey(columnRow);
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
    for (auto it = d->hexProperties.cbegin(); it != d->hexProperties.cend(); ++it)
        visit(hexPropertyColumnRow(it.key()), it.value());
}

qint64 Map::cellCount() const
{
    return d->cells.count();
}

qint64 Map::cellMemoryBytes() const
{
    return d->cells.memoryBytes();
}

bool operator==(const Map &a, const Map &b)
{
    if (a.d == b.d)
        return true;
    return a.d->layout == b.d->layout && a.d->style == b.d->style
        && a.d->terrains == b.d->terrains && a.d->picture == b.d->picture
        && a.d->cells == b.d->cells && a.d->hexProperties == b.d->hexProperties;
}

} // namespace HexMap
