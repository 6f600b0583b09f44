// SPDX-License-Identifier: MIT
#include "itemvariants.h"

#include <QColor>
#include <QPoint>
#include <QPointF>

#include <array>
#include <utility>

#include "hexmap/map.h"

namespace HexMap {

namespace {

// Turns items, layers and terrains into variant maps and reads such maps back. Going out,
// variantOfItem writes id, layer, type and place, then picks the addFields overload for the type
// held. Coming back, itemWithFields settles the type, then the place, then calls the matching
// readFields overload. An absent key leaves the item's value as it was, and a field reader that
// returns false makes the whole result nullopt. The two name tables serve both directions, so a
// kind or type is written and read by the same word.
const std::array<std::pair<LayerKind, const char *>, 5> layerKindNames{{
    {LayerKind::Cells, "cells"},
    {LayerKind::Picture, "picture"},
    {LayerKind::Symbols, "symbols"},
    {LayerKind::Text, "text"},
    {LayerKind::Objects, "objects"},
}};

// ItemType::None has no entry, so nameOfItemType gives a null string for it and itemTypeNamed can
// never return it.
const std::array<std::pair<ItemType, const char *>, 3> itemTypeNames{{
    {ItemType::Symbol, "symbol"},
    {ItemType::Text, "text"},
    {ItemType::Object, "object"},
}};

QString nameOfItemType(ItemType type)
{
    for (const auto &[known, name] : itemTypeNames)
        if (known == type)
            return QLatin1String(name);
    return QString();
}

std::optional<ItemType> itemTypeNamed(const QString &name)
{
    // The match is exact, case included: "text" is found, "Text" is not.
    for (const auto &[type, known] : itemTypeNames)
        if (name == QLatin1String(known))
            return type;
    return std::nullopt;
}

bool isPoint(const QVariant &value)
{
    // The type test narrows the match to QPointF and QPoint, whatever else QVariant may be able to
    // convert.
    return value.canConvert<QPointF>()
        && (value.metaType() == QMetaType::fromType<QPointF>()
            || value.metaType() == QMetaType::fromType<QPoint>());
}

QVariantList variantOfColumnRows(const QVector<QPoint> &columnRows)
{
    QVariantList list;
    for (const QPoint columnRow : columnRows)
        list.append(columnRow);
    return list;
}

std::optional<QVector<QPoint>> columnRowsOfVariant(const QVariant &value)
{
    QVector<QPoint> columnRows;
    for (const QVariant &entry : value.toList()) {
        // One entry that is not a point rejects the whole list, so a footprint is never taken in
        // part.
        if (!isPoint(entry))
            return std::nullopt;
        // Fractions are rounded to the nearest whole hex: (2.6, 3.2) becomes column 3, row 3.
        columnRows.append(entry.toPointF().toPoint());
    }
    return columnRows;
}

AnyItem emptyItemOf(ItemType type)
{
    // Symbol and None both leave the switch for the SymbolItem below. The type comes from
    // itemTypeNamed in itemWithFields, so None does not arise there.
    switch (type) {
    case ItemType::Text: return TextItem();
    case ItemType::Object: return MapObject();
    case ItemType::Symbol:
    case ItemType::None: break;
    }
    return SymbolItem();
}

// The keys of each addFields overload must match those of the readFields overload for the same
// type. A key renamed on one side only would be written but then passed over on reading.
void addFields(QVariantMap &fields, const SymbolItem &item)
{
    fields.insert(QStringLiteral("symbol"), item.symbol);
    fields.insert(QStringLiteral("scale"), item.scale);
    fields.insert(QStringLiteral("rotation"), item.rotation);
    fields.insert(QStringLiteral("color"), item.color);
}

void addFields(QVariantMap &fields, const TextItem &item)
{
    fields.insert(QStringLiteral("text"), item.text);
    fields.insert(QStringLiteral("size"), item.size);
    fields.insert(QStringLiteral("color"), item.color);
    fields.insert(QStringLiteral("haloColor"), item.haloColor);
    fields.insert(QStringLiteral("rotation"), item.rotation);
}

void addFields(QVariantMap &fields, const MapObject &object)
{
    fields.insert(QStringLiteral("name"), object.name);
    fields.insert(QStringLiteral("kind"), object.kind);
    fields.insert(QStringLiteral("symbol"), object.symbol);
    fields.insert(QStringLiteral("rotation"), object.rotation);
    // Stored as a list of single points, the form columnRowsOfVariant takes apart again.
    fields.insert(QStringLiteral("footprint"), variantOfColumnRows(object.footprint));
    fields.insert(QStringLiteral("properties"), object.properties);
}

// Reads fields[key] into target when it is there; false when it is there
// and cannot be read as target's type.
template <typename Value>
bool readField(const QVariantMap &fields, const char *key, Value &target)
{
    const auto it = fields.constFind(QLatin1String(key));
    if (it == fields.cend())
        return true;
    // value() gives a default-made value when it cannot convert, so this test comes first to keep
    // target from being overwritten with one.
    if (!it->canConvert<Value>())
        return false;
    target = it->value<Value>();
    return true;
}

bool readColorField(const QVariantMap &fields, const char *key, QColor &target)
{
    const auto it = fields.constFind(QLatin1String(key));
    if (it == fields.cend())
        return true;
    // "transparent" and "" both mean none, as for a hex's fill.
    const QColor color = it->value<QColor>();
    // A null value passes even if it has no conversion to QColor; the colour is then invalid and
    // is read as none.
    if (!it->canConvert<QColor>() && !it->isNull())
        return false;
    // None is kept in one form, an invalid QColor: a colour with alpha 0 turns into that, while
    // one with alpha 1 is kept as it is.
    target = color.isValid() && color.alpha() > 0 ? color : QColor();
    return true;
}

bool readFields(const QVariantMap &fields, SymbolItem &item)
{
    // Reading stops at the first field that fails, with the earlier ones already changed. That
    // does no harm because itemWithFields works on its own copy and drops it.
    return readField(fields, "symbol", item.symbol) && readField(fields, "scale", item.scale)
        && readField(fields, "rotation", item.rotation)
        && readColorField(fields, "color", item.color);
}

bool readFields(const QVariantMap &fields, TextItem &item)
{
    // A text's colour is always drawn: only its halo may be none.
    QColor color = item.color;
    // The local colour starts as the item's own, so a missing key passes as long as that one is
    // valid. The item takes the colour only after the check.
    if (!readField(fields, "color", color) || !color.isValid())
        return false;
    item.color = color;
    return readField(fields, "text", item.text) && readField(fields, "size", item.size)
        && readField(fields, "rotation", item.rotation)
        && readColorField(fields, "haloColor", item.haloColor);
}

bool readFields(const QVariantMap &fields, MapObject &object)
{
    if (!readField(fields, "name", object.name) || !readField(fields, "kind", object.kind)
        || !readField(fields, "symbol", object.symbol)
        || !readField(fields, "rotation", object.rotation)
        || !readField(fields, "properties", object.properties))
        return false;
    const auto footprint = fields.constFind(QStringLiteral("footprint"));
    // The footprint is checked point by point, which readField cannot do. An empty list is
    // accepted and clears the footprint.
    if (footprint != fields.cend()) {
        const std::optional<QVector<QPoint>> columnRows = columnRowsOfVariant(*footprint);
        if (!columnRows)
            return false;
        object.footprint = *columnRows;
    }
    return true;
}

} // namespace

QVariantMap variantOfItem(const Map &map, ItemId id)
{
    const int layer = map.layerOfItem(id);
    // An id that is in no layer gives an empty map, before itemOf is asked for it.
    if (layer < 0)
        return {};
    const AnyItem item = itemOf(map, id);
    QVariantMap fields{
        {QStringLiteral("id"), id},
        {QStringLiteral("layer"), layer},
        {QStringLiteral("type"), nameOfItemType(typeOf(item))},
    };
    const MapPosition position = positionOf(item);
    // Just one of the two keys is written, so a reader can tell from the key whether the item sits
    // on a hex or at a free point.
    if (position.isHex())
        fields.insert(QStringLiteral("hex"), position.columnRow());
    else
        fields.insert(QStringLiteral("point"), position.point());
    // The overload is chosen at compile time for each type the variant can hold, so a new item
    // type needs its own addFields, and its own readFields for the way back.
    std::visit([&fields](const auto &value) { addFields(fields, value); }, item);
    return fields;
}

// Works on a copy, so the caller's item is untouched when the result is nullopt. Keys it does not
// look up, such as "id" and "layer", have no effect: an item cannot be renumbered or moved to
// another layer this way.
std::optional<AnyItem> itemWithFields(AnyItem item, const QVariantMap &fields)
{
    const auto typeField = fields.constFind(QStringLiteral("type"));
    if (typeField != fields.cend()) {
        const std::optional<ItemType> type = itemTypeNamed(typeField->toString());
        if (!type)
            return std::nullopt;
        // Only id and position cross over to the new type. A text turned into a symbol loses its
        // rotation and colour too, though both types have them, unless the fields give them again.
        // Naming the type it already has resets nothing.
        if (*type != typeOf(item)) {
            AnyItem other = emptyItemOf(*type);
            setIdOf(other, idOf(item));
            setPositionOf(other, positionOf(item));
            item = other;
        }
    }
    const auto hex = fields.constFind(QStringLiteral("hex"));
    const auto point = fields.constFind(QStringLiteral("point"));
    // "hex" wins when both keys are given, and "point" is then not even checked.
    if (hex != fields.cend()) {
        if (!isPoint(*hex))
            return std::nullopt;
        setPositionOf(item, MapPosition::atHex(hex->toPointF().toPoint()));
    } else if (point != fields.cend()) {
        if (!isPoint(*point))
            return std::nullopt;
        setPositionOf(item, MapPosition::atPoint(point->toPointF()));
    }
    // Must follow the type change, so that the fields are read by the overload for the new type.
    const bool read = std::visit([&fields](auto &value) { return readFields(fields, value); }, item);
    if (!read)
        return std::nullopt;
    return item;
}

ItemType itemTypeOfLayer(LayerKind kind)
{
    switch (kind) {
    case LayerKind::Text: return ItemType::Text;
    case LayerKind::Objects: return ItemType::Object;
    case LayerKind::Symbols: return ItemType::Symbol;
    // These kinds have no item type, so callers must be ready for None.
    case LayerKind::Cells:
    case LayerKind::Picture: break;
    }
    return ItemType::None;
}

QVariantMap variantOfLayer(const Layer &layer)
{
    QString kind;
    for (const auto &[known, name] : layerKindNames)
        if (known == layer.kind())
            kind = QLatin1String(name);
    // ItemLayer is made only for a layer that holds items; the others report a count of 0.
    return {
        {QStringLiteral("name"), layer.name()},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("visible"), layer.isVisible()},
        {QStringLiteral("locked"), layer.isLocked()},
        {QStringLiteral("opacity"), layer.opacity()},
        {QStringLiteral("itemCount"), layer.holdsItems() ? ItemLayer(layer).itemCount() : 0},
    };
}

std::optional<LayerKind> layerKindNamed(const QString &name)
{
    for (const auto &[kind, known] : layerKindNames)
        if (name == QLatin1String(known))
            return kind;
    return std::nullopt;
}

QVariantMap variantOfTerrain(const Terrain &terrain)
{
    return {{QStringLiteral("name"), terrain.name},
            {QStringLiteral("color"), terrain.color},
            {QStringLiteral("movementCost"), terrain.movementCost}};
}

// Has no failure result, unlike itemWithFields: a missing name becomes empty, a missing colour an
// invalid QColor and a missing movementCost 1.0.
Terrain terrainOfVariant(const QVariantMap &fields)
{
    return Terrain(fields.value(QStringLiteral("name")).toString(),
                   fields.value(QStringLiteral("color")).value<QColor>(),
                   fields.value(QStringLiteral("movementCost"), 1.0).toDouble());
}

} // namespace HexMap
