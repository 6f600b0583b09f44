// SPDX-License-Identifier: MIT
// Map's layers: the list, its edits, and the picture of the first picture
// layer.
#include "hexmap/map.h"

#include "mapdata.h"

namespace HexMap {

// Keeps a map's layers in order, bottom first, along with what their edits must preserve: at least
// one cell layer, item ids that are unique across layers, and layers that fit the map's shape and
// layout. Inserting and replacing check first, then store a fitted copy, note its highest id and
// look up the first cell layer again. Refused edits return false and leave the list as it was. The
// picture calls work on the lowest picture layer, which setPicture() adds at the bottom when there
// is none.
int MapData::layerOfItem(ItemId id) const
{
    if (id == 0)
        return -1;
    for (int index = 0; index < layers.size(); ++index)
        if (isItemLayer(index) && items(index).contains(id))
            return index;
    return -1;
}

void MapData::findFirstCellLayer()
{
    // firstCellLayer is a plain index, so it has to be found again after every edit that inserts,
    // removes, replaces or moves a layer. A stale one could make firstCells() cast the data of a
    // layer of another kind.
    for (int index = 0; index < layers.size(); ++index)
        if (isCellLayer(index)) {
            firstCellLayer = index;
            return;
        }
    Q_ASSERT(false && "a map keeps a cell layer");
}

Layer MapData::fitted(const Layer &layer) const
{
    // The copy shares its data with the given layer. It is looked at through constData() first, so
    // a layer that fits already stays shared; data() detaches the copy, and the caller's layer
    // keeps its own shape or layout.
    Layer fit = layer;
    if (fit.kind() == LayerKind::Cells) {
        const CellStore &cells = static_cast<const CellLayerData *>(fit.d.constData())->cells;
        if (cells.columns() != columns || cells.rows() != rows)
            static_cast<CellLayerData *>(fit.d.data())->cells = cells.resized(columns, rows);
    } else if (fit.holdsItems()) {
        const ItemStore &items = static_cast<const ItemLayerData *>(fit.d.constData())->items;
        if (items.layout() != layout)
            static_cast<ItemLayerData *>(fit.d.data())->items.setLayout(layout);
    }
    return fit;
}

bool MapData::idsFree(const Layer &layer, int except) const
{
    if (!layer.holdsItems())
        return true;
    const ItemStore &given = static_cast<const ItemLayerData *>(layer.d.constData())->items;
    if (given.count() == 0)
        return true;
    for (int index = 0; index < layers.size(); ++index) {
        // replaceLayer() passes the index it is about to overwrite, since the new layer may keep
        // ids of the old one. insertLayer() passes -1, which matches no index.
        if (index == except || !isItemLayer(index) || items(index).count() == 0)
            continue;
        const ItemStore &held = items(index);
        // Look up the smaller list's ids in the larger one.
        const bool givenSmaller = given.count() <= held.count();
        const ItemStore &small = givenSmaller ? given : held;
        const ItemStore &large = givenSmaller ? held : given;
        // Three given ids against 10000 held ones take three lookups, not 10000.
        for (const ItemId id : small.ids())
            if (large.contains(id))
                return false;
    }
    return true;
}

void MapData::noteIds(const Layer &layer)
{
    if (!layer.holdsItems())
        return;
    const ItemId highest = static_cast<const ItemLayerData *>(layer.d.constData())->items.highestId();
    // For the highest possible id, highest + 1 wraps to 0, fails this test and reaches the second
    // one. A highest id of 9 moves nextItemId from 4 to 10, but leaves a nextItemId of 12 alone.
    if (highest != 0 && highest + 1 > nextItemId)
        nextItemId = highest + 1;
    else if (highest == 0xFFFFFFFFu)
        nextItemId = 0; // no id is left to give
}

QVector<Layer> Map::layers() const
{
    return d->layers;
}

int Map::layerCount() const
{
    return int(d->layers.size());
}

Layer Map::layer(int index) const
{
    return index >= 0 && index < d->layers.size() ? d->layers.at(index) : Layer();
}

Layer Map::layer(const QString &name) const
{
    // An unknown name gives -1, which layer(int) answers with a default Layer.
    return layer(indexOfLayer(name));
}

int Map::indexOfLayer(const QString &name) const
{
    // Names may repeat, as no edit here checks them; the lowest layer with the name is the one
    // found.
    for (int index = 0; index < d->layers.size(); ++index)
        if (d->layers.at(index).name() == name)
            return index;
    return -1;
}

int Map::indexOfFirstLayer(LayerKind kind) const
{
    for (int index = 0; index < d->layers.size(); ++index)
        if (d->layers.at(index).kind() == kind)
            return index;
    return -1;
}

bool Map::insertLayer(int index, const Layer &layer)
{
    if (!layer.isValid() || !d->idsFree(layer, -1))
        return false;
    // An index out of range is not refused: the layer goes on top.
    if (index < 0 || index > d->layers.size())
        index = int(d->layers.size());
    d->layers.insert(index, d->fitted(layer));
    d->noteIds(layer);
    d->findFirstCellLayer();
    return true;
}

bool Map::removeLayer(int index)
{
    if (index < 0 || index >= d->layers.size())
        return false;
    // Only removing the first cell layer can take away the last one, so the cell layers are
    // counted just in that case.
    if (d->isCellLayer(index) && index == d->firstCellLayer) {
        int cellLayers = 0;
        for (const Layer &layer : qAsConst(d->layers))
            cellLayers += layer.kind() == LayerKind::Cells;
        if (cellLayers == 1)
            return false;
    }
    d->layers.remove(index);
    d->findFirstCellLayer();
    return true;
}

bool Map::moveLayer(int from, int to)
{
    const int count = layerCount();
    if (from < 0 || from >= count || to < 0 || to >= count)
        return false;
    if (from != to) {
        // to is the index the layer has afterwards: moving 0 to 2 in A, B, C gives B, C, A.
        d->layers.move(from, to);
        d->findFirstCellLayer();
    }
    return true;
}

bool Map::replaceLayer(int index, const Layer &layer)
{
    if (index < 0 || index >= d->layers.size() || !layer.isValid() || !d->idsFree(layer, index))
        return false;
    // A cell layer may replace a cell layer freely; the count matters only when the new layer is
    // of another kind.
    if (d->isCellLayer(index) && layer.kind() != LayerKind::Cells) {
        int cellLayers = 0;
        for (const Layer &held : qAsConst(d->layers))
            cellLayers += held.kind() == LayerKind::Cells;
        if (cellLayers == 1)
            return false;
    }
    if (d.constData()->layers.at(index) == layer)
        return true;
    d->layers[index] = d->fitted(layer);
    d->noteIds(layer);
    d->findFirstCellLayer();
    return true;
}

bool Map::setLayerName(int index, const QString &name)
{
    if (index < 0 || index >= d->layers.size())
        return false;
    // In this and the next three setters true means that the index exists, whether or not the
    // value changed.
    if (d.constData()->layers.at(index).name() != name)
        d->layers[index].setName(name);
    return true;
}

bool Map::setLayerVisible(int index, bool visible)
{
    if (index < 0 || index >= d->layers.size())
        return false;
    if (d.constData()->layers.at(index).isVisible() != visible)
        d->layers[index].setVisible(visible);
    return true;
}

bool Map::setLayerLocked(int index, bool locked)
{
    if (index < 0 || index >= d->layers.size())
        return false;
    if (d.constData()->layers.at(index).isLocked() != locked)
        d->layers[index].setLocked(locked);
    return true;
}

bool Map::setLayerOpacity(int index, double opacity)
{
    if (index < 0 || index >= d->layers.size())
        return false;
    // The comparison uses the value layerOpacity() makes of the request, so one that comes out at
    // the opacity already held writes nothing.
    if (d.constData()->layers.at(index).opacity() != layerOpacity(opacity))
        d->layers[index].setOpacity(opacity);
    return true;
}

MapPicture Map::picture() const
{
    const int index = indexOfFirstLayer(LayerKind::Picture);
    return index < 0 ? MapPicture() : PictureLayer(d->layers.at(index)).picture();
}

void Map::setPicture(const MapPicture &picture)
{
    const int index = indexOfFirstLayer(LayerKind::Picture);
    if (index < 0) {
        // A default picture on a map without a picture layer leaves nothing to store, so no layer
        // is added. An insertion at 0 shifts every other layer up by one: a first cell layer at 0
        // is then at 1.
        if (picture != MapPicture()) {
            d->layers.insert(0, PictureLayer(picture, QStringLiteral("Picture")));
            d->findFirstCellLayer();
        }
        return;
    }
    if (PictureLayer(d.constData()->layers.at(index)).picture() == picture)
        return;
    // The picture is set on a copy of the layer, which then replaces it, so the layer's name and
    // lock stay.
    PictureLayer changed(d->layers.at(index));
    changed.setPicture(picture);
    d->layers[index] = changed;
}

} // namespace HexMap
