// SPDX-License-Identifier: MIT
#pragma once

// What a Map holds, shared by the files that implement Map's parts (shape
// and cells, layers, items).

#include <QMap>
#include <QSharedData>

#include "hexmap/map.h"
#include "layerdata.h"

namespace HexMap {

class MapData : public QSharedData
{
public:
    HexLayout layout;
    int columns = 0;
    int rows = 0;
    MapStyle style;
    QVector<Terrain> terrains;
    MapSheet sheet;
    QVector<SymbolSetSource> symbolSets;
    /// Bottom first; always one cell layer at least.
    QVector<Layer> layers;
    /// The index of the first cell layer, which the cell API without a layer
    /// edits.
    int firstCellLayer = 0;
    /// Hex properties by hexPropertyKey(); only hexes that have some.
    QMap<quint64, QVariantMap> hexProperties;
    ItemId nextItemId = 1;

    bool isCellLayer(int index) const
    {
        return index >= 0 && index < layers.size() && layers.at(index).kind() == LayerKind::Cells;
    }
    bool isItemLayer(int index) const
    {
        return index >= 0 && index < layers.size() && layers.at(index).holdsItems();
    }
    const CellStore &cells(int index) const
    {
        return static_cast<const CellLayerData *>(layers.at(index).d.constData())->cells;
    }
    CellStore &writableCells(int index)
    {
        return static_cast<CellLayerData *>(layers[index].d.data())->cells;
    }
    const ItemStore &items(int index) const
    {
        return static_cast<const ItemLayerData *>(layers.at(index).d.constData())->items;
    }
    ItemStore &writableItems(int index)
    {
        return static_cast<ItemLayerData *>(layers[index].d.data())->items;
    }
    const CellStore &firstCells() const { return cells(firstCellLayer); }

    /// The store of an item layer (for tests of its sharing and memory).
    static const ItemStore &itemStoreOf(const Layer &layer)
    {
        Q_ASSERT(layer.holdsItems());
        return static_cast<const ItemLayerData *>(layer.d.constData())->items;
    }

    /// The index of the item layer holding id, or -1.
    int layerOfItem(ItemId id) const;
    void findFirstCellLayer();
    /// layer made ready to sit in this map: a cell layer in its shape, an
    /// item layer's bounds on its layout.
    Layer fitted(const Layer &layer) const;
    /// Whether an item layer's ids are all free, the layer at except aside.
    bool idsFree(const Layer &layer, int except) const;
    void noteIds(const Layer &layer);
};

// Row by row, then column by column: the order forEachHexProperties keeps.
inline quint64 hexPropertyKey(QPoint columnRow)
{
    return (quint64(quint32(columnRow.y())) << 32) | quint32(columnRow.x());
}

inline QPoint hexPropertyColumnRow(quint64 key)
{
    return QPoint(int(quint32(key)), int(quint32(key >> 32)));
}

} // namespace HexMap
