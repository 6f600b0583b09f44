// SPDX-License-Identifier: MIT
#include "hexmap/layer.h"

#include "hexmap/map.h"

#include "layerdata.h"

namespace HexMap {

// Gives a layer of cells its public face by passing each call to the CellStore inside the shared
// layer data. Reads go through cellsOf, which substitutes an empty 0 x 0 store when there is no
// data, so they need no null checks. Only setCell takes writable access.
CellLayer::CellLayer(const QString &name)
    : Layer(new CellLayerData)
{
    d->name = name;
}

CellLayer::CellLayer(const Layer &layer)
    : Layer(ofKind(layer, LayerKind::Cells))
{
}

namespace {

const CellStore &noCells()
{
    static const CellStore none;
    return none;
}

const CellStore &cellsOf(const QSharedDataPointer<LayerData> &d)
{
    return d ? static_cast<const CellLayerData *>(d.constData())->cells : noCells();
}

} // namespace

int CellLayer::columns() const
{
    return cellsOf(d).columns();
}

int CellLayer::rows() const
{
    return cellsOf(d).rows();
}

bool CellLayer::contains(QPoint columnRow) const
{
    return cellsOf(d).contains(columnRow);
}

Cell CellLayer::cell(QPoint columnRow) const
{
    return cellsOf(d).cell(columnRow);
}

bool CellLayer::setCell(QPoint columnRow, const Cell &cell)
{
    // Without data contains() is false, so the write below never meets a null d.
    if (!contains(columnRow) || cell.terrain > Map::maximumTerrainIndex)
        return false;
    // Tested through const access because the non-const d.data() below copies shared data; an
    // unchanged cell still counts as success, unlike in CellStore::setCell.
    if (cellsOf(d).cell(columnRow) == CellRecord::normalized(cell))
        return true;
    static_cast<CellLayerData *>(d.data())->cells.setCell(columnRow, cell);
    return true;
}

void CellLayer::forEachCell(const std::function<void(QPoint, const Cell &)> &visit) const
{
    // The record lacks label text and side styles, so the chunk rebuilds the whole cell.
    cellsOf(d).forEach([&](QPoint columnRow, const CellRecord &record, const CellChunk &chunk,
                           int x, int y) { visit(columnRow, chunk.cell(x, y, record)); });
}

void CellLayer::forEachCellIn(const QRect &columnRows,
                              const std::function<void(QPoint, const Cell &)> &visit) const
{
    cellsOf(d).forEachIn(columnRows, [&](QPoint columnRow, const CellRecord &record,
                                         const CellChunk &chunk, int x, int y) {
        visit(columnRow, chunk.cell(x, y, record));
    });
}

qint64 CellLayer::cellCount() const
{
    return cellsOf(d).count();
}

qint64 CellLayer::cellMemoryBytes() const
{
    return cellsOf(d).memoryBytes();
}

} // namespace HexMap
