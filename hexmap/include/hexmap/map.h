// SPDX-License-Identifier: MIT
#pragma once

// A hex map as data: its shape (columns x rows on a layout), its style, its
// terrain palette and its layers (layer.h), drawn in order: cell layers with
// what each hex holds, picture layers, and layers of symbols, texts and
// objects. A map always has at least one cell layer; the cell functions that
// take no layer work on the first cell layer, and picture() on the first
// picture layer. Cells are kept in chunks allocated on the first write, so
// storage follows what is set, not the size of the grid; items are kept in
// chunks of the map's area with an index, so a rectangle reads only the
// items in it. Map is implicitly shared: copies are cheap
// and a copy's chunks are only duplicated when one of the two changes them.
// Reentrant: any number of threads may call the const functions of one map,
// or of copies of it, while another thread writes to a copy of its own.

#include <QPoint>
#include <QRect>
#include <QSharedDataPointer>
#include <QVariantMap>
#include <QVector>

#include <functional>

#include "hexmap/cell.h"
#include "hexmap/hexalgorithms.h"
#include "hexmap/hexlayout.h"
#include "hexmap/hexmap_export.h"
#include "hexmap/layer.h"
#include "hexmap/layeritems.h"
#include "hexmap/mapstyle.h"

namespace HexMap {

class MapData;

class HEXMAP_EXPORT Map
{
public:
    /// 8 x 8 hexes on HexLayout::classic(30) with the default style: the
    /// map THexMap shows at first.
    Map();
    /// columns and rows below 0 count as 0.
    Map(int columns, int rows, const HexLayout &layout = HexLayout::classic(30));
    Map(const Map &other);
    Map(Map &&other) noexcept;
    Map &operator=(const Map &other);
    Map &operator=(Map &&other) noexcept;
    ~Map();

    /// Largest number of columns, of rows, and of hexes in all a map may
    /// have (a map larger than this is refused by the readers).
    static constexpr int maximumSide = 1 << 20;
    static constexpr qint64 maximumHexes = qint64(1) << 30;
    /// Largest terrain index a cell may hold.
    static constexpr int maximumTerrainIndex = 0x7FFF;

    int columns() const;
    int rows() const;
    /// Keeps the cells that stay on the grid and drops the others; sizes
    /// beyond the maxima are clamped to them.
    void resize(int columns, int rows);

    HexLayout layout() const;
    void setLayout(const HexLayout &layout);
    /// Columns, rows, orientation and stagger.
    HexGrid grid() const;
    /// The bounding rectangle of every hex, in layout coordinates.
    QRectF boundingRect() const;

    MapStyle style() const;
    void setStyle(const MapStyle &style);

    QVector<Terrain> terrains() const;
    void setTerrains(const QVector<Terrain> &terrains);

    /// What stepping onto a hex costs by the terrain palette, for
    /// findPath() and reachable(): the movementCost of the hex's terrain in
    /// the first cell layer, 1 for a hex with no terrain (or one the palette
    /// does not have); a negative or infinite cost makes the hex impassable.
    /// It holds a copy of the map as it is now (a cheap one: the map is
    /// shared), so later edits do not reach it.
    StepCost stepCost() const;

    /// The first picture layer's picture; MapPicture() when there is none.
    MapPicture picture() const;
    /// Sets the first picture layer's picture; with none, adds a picture
    /// layer named "Picture" at the bottom, unless picture is MapPicture().
    void setPicture(const MapPicture &picture);

    MapSheet sheet() const;
    void setSheet(const MapSheet &sheet);
    QVector<SymbolSetSource> symbolSets() const;
    void setSymbolSets(const QVector<SymbolSetSource> &symbolSets);

    // Layers, from the bottom (index 0) to the top.
    QVector<Layer> layers() const;
    int layerCount() const;
    /// An invalid Layer out of range.
    Layer layer(int index) const;
    /// The first layer of that name; an invalid Layer when there is none.
    Layer layer(const QString &name) const;
    /// Index of the first layer of that name, or -1.
    int indexOfLayer(const QString &name) const;
    /// Index of the first layer of that kind, or -1.
    int indexOfFirstLayer(LayerKind kind) const;
    /// Puts layer at index (0 .. layerCount(); out of range: on top). A cell
    /// layer takes the map's shape. Refused (false, nothing changes) for an
    /// invalid layer, or an item layer holding an id another layer holds.
    bool insertLayer(int index, const Layer &layer);
    /// Refused out of range and for the map's last cell layer.
    bool removeLayer(int index);
    /// Moves the layer at from to index to (both 0 .. layerCount() - 1).
    bool moveLayer(int from, int to);
    /// Replaces the layer at index, with insertLayer's rules; a cell layer
    /// may not be replaced by another kind when it is the last one.
    bool replaceLayer(int index, const Layer &layer);
    bool setLayerName(int index, const QString &name);
    bool setLayerVisible(int index, bool visible);
    bool setLayerLocked(int index, bool locked);
    bool setLayerOpacity(int index, double opacity);

    /// Whether column/row is on the grid (1 .. columns, 1 .. rows).
    bool contains(QPoint columnRow) const;

    /// The cell at column/row; an empty Cell off the grid or where nothing
    /// was set.
    Cell cell(QPoint columnRow) const;
    /// Stores cell (an empty one clears the hex). Off the grid, or with a
    /// terrain above maximumTerrainIndex: false and nothing changes. The map
    /// keeps fills as 8-bit RGBA, any negative terrain as -1 and the six side
    /// bits only; cell() gives the cell back in that form.
    bool setCell(QPoint columnRow, const Cell &cell);

    /// The label shown on a hex: its cell's label, else the style's format.
    QString labelText(QPoint columnRow) const;
    /// The colour a hex is filled with: its fill, else its terrain's colour,
    /// else the style's hex colour.
    QColor fillColor(QPoint columnRow) const;

    /// Sets or clears one side feature on a hex and the same side seen from
    /// its neighbour (when that is on the grid), so both agree.
    bool setSideFeature(QPoint columnRow, int direction, SideFeature feature, bool on);

    // The same for any cell layer: false, changing nothing, when layer is
    // not the index of a cell layer.
    Cell cell(int layer, QPoint columnRow) const;
    bool setCell(int layer, QPoint columnRow, const Cell &cell);
    bool setSideFeature(int layer, QPoint columnRow, int direction, SideFeature feature, bool on);

    // Items. Ids are unique in the map; an item added with id 0 gets the
    // next free one, and one added with an id in use is refused. Adding or
    // changing an item with a null position, a NaN or infinite number, or a
    // scale or size not above 0 is refused. The functions that return an
    // id return 0 when refused.
    ItemId addItem(int layer, const SymbolItem &item);
    ItemId addItem(int layer, const TextItem &item);
    ItemId addItem(int layer, const MapObject &object);
    /// Replaces the item of item.id, in the layer that holds it, by item
    /// (which may be of another type).
    bool changeItem(const SymbolItem &item);
    bool changeItem(const TextItem &item);
    bool changeItem(const MapObject &object);
    bool moveItem(ItemId id, const MapPosition &position);
    bool removeItem(ItemId id);
    /// The index of the layer holding id, or -1.
    int layerOfItem(ItemId id) const;
    ItemType itemType(ItemId id) const;
    /// The item of that id, or a default value (id 0).
    SymbolItem symbolItem(ItemId id) const;
    TextItem textItem(ItemId id) const;
    MapObject object(ItemId id) const;
    /// The next id addItem gives: above every id the map ever held, so that
    /// an id a program once knew is not given to another item; 0 when every
    /// id is taken.
    ItemId nextItemId() const;
    /// Sets the next id addItem gives; raised to one above the highest id in
    /// use when it is not above it.
    void setNextItemId(ItemId next);
    /// Where the item is drawn, in layout units: the rectangle that holds
    /// its symbol, text (estimated from its size, generously), shape and
    /// footprint; a null rectangle for no such item.
    QRectF itemBounds(ItemId id) const;
    /// The layout position of an item's position (a hex's centre or the
    /// point).
    QPointF layoutPoint(const MapPosition &position) const;
    /// The items whose bounds meet area (layout coordinates), of one layer,
    /// or of every item layer when layer is -1; layer by layer from the
    /// bottom, each layer's in rising id order.
    QVector<ItemReference> itemsIn(const QRectF &area, int layer = -1) const;
    /// The items of visible layers whose bounds hold point, the topmost
    /// first (the last layer's, the highest id of a layer first).
    QVector<ItemReference> itemsAt(QPointF point) const;
    /// Items in all item layers.
    qint64 itemCount() const;

    /// Calls visit for every hex with a non-empty cell, chunk by chunk.
    void forEachCell(const std::function<void(QPoint columnRow, const Cell &cell)> &visit) const;
    /// The same, for the hexes of one rectangle of column/rows, row by row.
    void forEachCellIn(const QRect &columnRows,
                       const std::function<void(QPoint columnRow, const Cell &cell)> &visit) const;
    /// Named values a hex carries besides its Cell: what another format
    /// has for a hex and a Cell cannot hold (a HexJSON hex's id and further
    /// fields), kept so that the program can read them and writing the map
    /// back keeps them. Stored apart from the cells, in a table of only the
    /// hexes that have any; empty for most maps.
    QVariantMap hexProperties(QPoint columnRow) const;
    /// Replaces a hex's properties (an empty map clears them). Off the
    /// grid: false and nothing changes.
    bool setHexProperties(QPoint columnRow, const QVariantMap &properties);
    /// Calls visit for every hex that has properties, row by row.
    void forEachHexProperties(
        const std::function<void(QPoint columnRow, const QVariantMap &properties)> &visit) const;

    /// Number of non-empty cells.
    qint64 cellCount() const;
    /// Bytes held for the cells (chunks and label overrides).
    qint64 cellMemoryBytes() const;

    /// Same shape, layout, style, terrains, sheet, symbol sets, layers and
    /// hex properties.
    friend HEXMAP_EXPORT bool operator==(const Map &a, const Map &b);
    friend bool operator!=(const Map &a, const Map &b) { return !(a == b); }

private:
    QSharedDataPointer<MapData> d;
};

} // namespace HexMap
