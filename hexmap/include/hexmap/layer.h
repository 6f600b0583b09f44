// SPDX-License-Identifier: MIT
#pragma once

// The layers of a map, drawn in order from the first (at the bottom) to the
// last. Every layer has a name, visibility, a lock, an opacity and
// properties; what else it holds depends on its kind:
//   CellLayer     a record per hex (fill, terrain, value, sides, label)
//   PictureLayer  a picture and its placement under or over the grid
//   SymbolLayer, TextLayer, ObjectLayer
//                 items at hexes or free points (layeritems.h), kept in chunks
//                 of the map's area with an index, so that a rectangle reads
//                 only the items in it
// Layers are implicitly shared values, as Map is: copies are cheap and a
// copy's data is duplicated (chunk by chunk) only when one of them changes.
// A layer of one kind converts to its class (CellLayer(layer)); converting a
// layer of another kind gives an invalid layer.
//
// Items are added, changed and found through the Map that holds their
// layer (map.h): where an item is drawn depends on the map's layout.

#include <QPointF>
#include <QRect>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <functional>

#include "hexmap/cell.h"
#include "hexmap/hexmap_export.h"
#include "hexmap/layeritems.h"
#include "hexmap/mapstyle.h"

namespace HexMap {

enum class LayerKind : quint8 {
    Cells,
    Picture,
    Symbols,
    Text,
    Objects,
};

/// What kind of item an item layer holds under an id.
enum class ItemType : quint8 {
    None,
    Symbol,
    Text,
    Object,
};

class LayerData;

class HEXMAP_EXPORT Layer
{
public:
    /// An invalid layer: a map refuses it.
    Layer();
    Layer(const Layer &other);
    Layer(Layer &&other) noexcept;
    Layer &operator=(const Layer &other);
    Layer &operator=(Layer &&other) noexcept;
    ~Layer();

    bool isValid() const;
    LayerKind kind() const;
    /// Symbol, text and object layers: the kinds that hold items.
    bool holdsItems() const;

    QString name() const;
    void setName(const QString &name);
    bool isVisible() const;
    void setVisible(bool visible);
    /// A locked layer is one the editor keeps from edits; the map and the
    /// document still change it when asked.
    bool isLocked() const;
    void setLocked(bool locked);
    /// 0 to 1; values outside are clamped, NaN is taken as 1.
    double opacity() const;
    void setOpacity(double opacity);
    /// How far the layer is drawn from where its content lies, in layout
    /// units (a TMX layer's offset).
    QPointF offset() const;
    void setOffset(QPointF offset);
    /// The names of the groups the layer sits in, outermost first (a TMX
    /// group layer's nesting); empty for none.
    QStringList groupPath() const;
    void setGroupPath(const QStringList &groupPath);
    /// Named values for the program and for other formats.
    QVariantMap properties() const;
    void setProperties(const QVariantMap &properties);

    /// Same kind, attributes and content.
    friend HEXMAP_EXPORT bool operator==(const Layer &a, const Layer &b);
    friend bool operator!=(const Layer &a, const Layer &b) { return !(a == b); }

protected:
    explicit Layer(LayerData *data);
    /// This layer when it is of kind, else an invalid one.
    static Layer ofKind(const Layer &layer, LayerKind kind);
    static Layer holdingItems(const Layer &layer);

    QSharedDataPointer<LayerData> d;

    friend class Map;
    friend class MapData;
};

/// Cells in the map's columns x rows, in chunks allocated on the first write.
/// A cell layer takes the map's shape when it is put in a map.
class HEXMAP_EXPORT CellLayer : public Layer
{
public:
    explicit CellLayer(const QString &name = QString());
    explicit CellLayer(const Layer &layer);

    int columns() const;
    int rows() const;
    bool contains(QPoint columnRow) const;
    Cell cell(QPoint columnRow) const;
    /// As Map::setCell: off the grid, or with a terrain above
    /// Map::maximumTerrainIndex, false and nothing changes.
    bool setCell(QPoint columnRow, const Cell &cell);

    void forEachCell(const std::function<void(QPoint columnRow, const Cell &cell)> &visit) const;
    void forEachCellIn(const QRect &columnRows,
                       const std::function<void(QPoint columnRow, const Cell &cell)> &visit) const;

    qint64 cellCount() const;
    qint64 cellMemoryBytes() const;
};

/// A picture placed in layout coordinates. The layer's visibility and
/// opacity are the picture's (MapPicture::visible, MapPicture::opacity).
class HEXMAP_EXPORT PictureLayer : public Layer
{
public:
    explicit PictureLayer(const MapPicture &picture = MapPicture(), const QString &name = QString());
    explicit PictureLayer(const Layer &layer);

    MapPicture picture() const;
    /// Sets the placement and file, and the layer's visibility and opacity.
    void setPicture(const MapPicture &picture);
};

/// The items of a symbol, text or object layer. Any item layer may hold any
/// kind of item (a TMX object layer mixes them); the layer's kind says what
/// it is for, and the editor's tools follow it.
class HEXMAP_EXPORT ItemLayer : public Layer
{
public:
    /// An invalid layer unless layer holds items.
    explicit ItemLayer(const Layer &layer);

    int itemCount() const;
    bool contains(ItemId id) const;
    ItemType itemType(ItemId id) const;
    /// Every item's id, rising.
    QVector<ItemId> ids() const;
    /// The item of that id; a default value (id 0) when the layer has no
    /// item of that id and type.
    SymbolItem symbol(ItemId id) const;
    TextItem text(ItemId id) const;
    MapObject object(ItemId id) const;

    /// Bytes held for the items: records, strings, tables and index.
    qint64 itemMemoryBytes() const;

protected:
    explicit ItemLayer(LayerKind kind, const QString &name);
};

class HEXMAP_EXPORT SymbolLayer : public ItemLayer
{
public:
    explicit SymbolLayer(const QString &name = QString());
};

class HEXMAP_EXPORT TextLayer : public ItemLayer
{
public:
    explicit TextLayer(const QString &name = QString());
};

class HEXMAP_EXPORT ObjectLayer : public ItemLayer
{
public:
    explicit ObjectLayer(const QString &name = QString());
};

} // namespace HexMap

Q_DECLARE_METATYPE(HexMap::Layer)
