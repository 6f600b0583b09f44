// SPDX-License-Identifier: MIT
#include "hexmap/layer.h"

#include "hexmap/map.h"

#include "layerdata.h"

namespace HexMap {

namespace {

const CellStore &noCells()
{
    static const CellStore none;
    return none;
}

const ItemStore &noItems()
{
    static const ItemStore none;
    return none;
}

} // namespace

Layer::Layer() = default;
Layer::Layer(LayerData *data)
    : d(data)
{
}
Layer::Layer(const Layer &other) = default;
Layer::Layer(Layer &&other) noexcept = default;
Layer &Layer::operator=(const Layer &other) = default;
Layer &Layer::operator=(Layer &&other) noexcept = default;
Layer::~Layer() = default;

Layer Layer::ofKind(const Layer &layer, LayerKind kind)
{
    return layer.isValid() && layer.kind() == kind ? layer : Layer();
}

Layer Layer::holdingItems(const Layer &layer)
{
    return layer.holdsItems() ? layer : Layer();
}

bool Layer::isValid() const
{
    return d;
}

LayerKind Layer::kind() const
{
    return d ? d->kind : LayerKind::Cells;
}

bool Layer::holdsItems() const
{
    return d
        && (d->kind == LayerKind::Symbols || d->kind == LayerKind::Text
            || d->kind == LayerKind::Objects);
}

QString Layer::name() const
{
    return d ? d->name : QString();
}

void Layer::setName(const QString &name)
{
    if (d && d.constData()->name != name)
        d->name = name;
}

bool Layer::isVisible() const
{
    return d && d->visible;
}

void Layer::setVisible(bool visible)
{
    if (d && d.constData()->visible != visible)
        d->visible = visible;
}

bool Layer::isLocked() const
{
    return d && d->locked;
}

void Layer::setLocked(bool locked)
{
    if (d && d.constData()->locked != locked)
        d->locked = locked;
}

double Layer::opacity() const
{
    return d ? d->opacity : 1.0;
}

void Layer::setOpacity(double opacity)
{
    opacity = layerOpacity(opacity);
    if (d && d.constData()->opacity != opacity)
        d->opacity = opacity;
}

QPointF Layer::offset() const
{
    return d ? d->offset : QPointF();
}

void Layer::setOffset(QPointF offset)
{
    if (d && d.constData()->offset != offset)
        d->offset = offset;
}

QStringList Layer::groupPath() const
{
    return d ? d->groupPath : QStringList();
}

void Layer::setGroupPath(const QStringList &groupPath)
{
    if (d && d.constData()->groupPath != groupPath)
        d->groupPath = groupPath;
}

QVariantMap Layer::properties() const
{
    return d ? d->properties : QVariantMap();
}

void Layer::setProperties(const QVariantMap &properties)
{
    if (d && d.constData()->properties != properties)
        d->properties = properties;
}

bool operator==(const Layer &a, const Layer &b)
{
    if (a.d == b.d)
        return true;
    if (!a.d || !b.d)
        return false;
    const LayerData &x = *a.d;
    const LayerData &y = *b.d;
    return x.kind == y.kind && x.name == y.name && x.visible == y.visible
        && x.locked == y.locked && x.opacity == y.opacity && x.offset == y.offset
        && x.groupPath == y.groupPath && x.properties == y.properties && x.sameContent(y);
}

// Cell layers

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
    if (!contains(columnRow) || cell.terrain > Map::maximumTerrainIndex)
        return false;
    if (cellsOf(d).cell(columnRow) == CellRecord::normalized(cell))
        return true;
    static_cast<CellLayerData *>(d.data())->cells.setCell(columnRow, cell);
    return true;
}

void CellLayer::forEachCell(const std::function<void(QPoint, const Cell &)> &visit) const
{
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

// Picture layers

PictureLayer::PictureLayer(const MapPicture &picture, const QString &name)
    : Layer(new PictureLayerData)
{
    d->name = name;
    setPicture(picture);
}

PictureLayer::PictureLayer(const Layer &layer)
    : Layer(ofKind(layer, LayerKind::Picture))
{
}

MapPicture PictureLayer::picture() const
{
    if (!d)
        return MapPicture();
    MapPicture picture = static_cast<const PictureLayerData *>(d.constData())->picture;
    picture.visible = d->visible;
    picture.opacity = d->opacity;
    return picture;
}

void PictureLayer::setPicture(const MapPicture &given)
{
    if (!d || picture() == given)
        return;
    MapPicture kept = given;
    setVisible(kept.visible);
    setOpacity(kept.opacity);
    // One truth: the layer's own visibility and opacity.
    kept.visible = MapPicture().visible;
    kept.opacity = MapPicture().opacity;
    if (static_cast<const PictureLayerData *>(d.constData())->picture != kept)
        static_cast<PictureLayerData *>(d.data())->picture = kept;
}

// Item layers

ItemLayer::ItemLayer(const Layer &layer)
    : Layer(holdingItems(layer))
{
}

ItemLayer::ItemLayer(LayerKind kind, const QString &name)
    : Layer(new ItemLayerData(kind))
{
    d->name = name;
}

namespace {

const ItemStore &itemsOf(const QSharedDataPointer<LayerData> &d)
{
    return d ? static_cast<const ItemLayerData *>(d.constData())->items : noItems();
}

} // namespace

int ItemLayer::itemCount() const
{
    return itemsOf(d).count();
}

bool ItemLayer::contains(ItemId id) const
{
    return itemsOf(d).contains(id);
}

ItemType ItemLayer::itemType(ItemId id) const
{
    return itemsOf(d).type(id);
}

QVector<ItemId> ItemLayer::ids() const
{
    return itemsOf(d).ids();
}

SymbolItem ItemLayer::symbol(ItemId id) const
{
    return itemType(id) == ItemType::Symbol ? std::get<SymbolItem>(itemsOf(d).item(id))
                                            : SymbolItem();
}

TextItem ItemLayer::text(ItemId id) const
{
    return itemType(id) == ItemType::Text ? std::get<TextItem>(itemsOf(d).item(id)) : TextItem();
}

MapObject ItemLayer::object(ItemId id) const
{
    return itemType(id) == ItemType::Object ? std::get<MapObject>(itemsOf(d).item(id))
                                            : MapObject();
}

qint64 ItemLayer::itemMemoryBytes() const
{
    return itemsOf(d).memoryBytes();
}

SymbolLayer::SymbolLayer(const QString &name)
    : ItemLayer(LayerKind::Symbols, name)
{
}

TextLayer::TextLayer(const QString &name)
    : ItemLayer(LayerKind::Text, name)
{
}

ObjectLayer::ObjectLayer(const QString &name)
    : ItemLayer(LayerKind::Objects, name)
{
}

} // namespace HexMap
