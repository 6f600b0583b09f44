// SPDX-License-Identifier: MIT
// Reading a chunk: an item's values and its drawn bounds from its record,
// the layer's tables and the chunk's pool and extras.
#include "itemchunk.h"

#include <algorithm>

namespace HexMap {

namespace {

// Relies on the list's rising ids. The pointer leads into the list and holds until the list
// changes; it is null when the id is not held.
template <typename Record>
const Record *find(const std::vector<Record> &records, ItemId id)
{
    const auto it = std::lower_bound(records.begin(), records.end(), id,
                                     [](const Record &record, ItemId key) { return record.id < key; });
    return it != records.end() && it->id == id ? &*it : nullptr;
}

// One lasting empty polygon, so that boundsOf can choose between it and the extras' polygon by
// reference, without a copy or a dangling temporary.
const QPolygonF &noPolygon()
{
    static const QPolygonF none;
    return none;
}

// Serves objects without extras in the same way.
const QVector<QPoint> &noFootprint()
{
    static const QVector<QPoint> none;
    return none;
}

} // namespace

SymbolItem ItemChunk::symbolAt(const SymbolRecord &record, const ItemTables &tables) const
{
    SymbolItem item;
    item.id = record.id;
    // The packed position does not say which kind it is; the flag set on insertion decides whether
    // it is read as a hex or as a free point.
    item.position = record.position.position(record.flags & AtHex);
    // apartName is a mark and not a place in the table, so it must be tested before the table is
    // asked.
    item.symbol = record.symbol == apartName ? m_apartSymbols.value(record.id)
                                             : tables.symbols.name(record.symbol);
    item.scale = record.scale;
    item.rotation = record.rotation;
    // Without the flag the colour stays invalid, as it was when the item was inserted.
    if (record.flags & HasColor)
        item.color = QColor::fromRgba(record.color);
    return item;
}

TextItem ItemChunk::textAt(const TextRecord &record, const ItemTables &tables) const
{
    TextItem item;
    item.id = record.id;
    item.position = record.position.position(record.atHex());
    const ItemExtras *extras = record.hasExtras() ? extrasOf(record.id) : nullptr;
    const bool apart = record.styleIndex() == TextRecord::apartStyle;
    // insertText sets extrasBit whenever it uses apartStyle, so extras is not null here. Otherwise
    // the text is cut from the pool: offset 5 and length 3 give characters 5 to 7.
    item.text = apart ? extras->text : m_pool.mid(record.textOffset, record.textLength);
    const TextStyle &style = apart ? extras->style : tables.textStyles.style(record.styleIndex());
    item.font = style.font;
    item.size = record.size;
    item.color = style.color;
    item.haloColor = style.halo;
    item.rotation = record.rotation;
    item.alignment = Qt::Alignment(style.alignment);
    // Without extras the box and path keep their defaults, which is what their absence meant on
    // insertion.
    if (extras) {
        item.box = extras->box;
        item.path = extras->polygon;
    }
    return item;
}

MapObject ItemChunk::objectAt(const ObjectRecord &record, const ItemTables &tables) const
{
    MapObject item;
    item.id = record.id;
    item.position = record.position.position(record.flags() & AtHex);
    item.shape = record.shape();
    item.size = QSizeF(record.width, record.height);
    // With NamesApart the record's name, kind and symbol were left at 0 and mean nothing; the
    // strings come from the extras below, as insertObject sets HasExtras along with that flag.
    if (!(record.flags() & NamesApart)) {
        item.name = m_pool.mid(record.nameOffset(), record.nameLength());
        item.kind = tables.kinds.name(record.kind);
        item.symbol = tables.symbols.name(record.symbol);
    }
    if (record.flags() & HasExtras) {
        // Not checked for null: the flag and the entry are added together by insertObject and
        // dropped together by remove().
        const ItemExtras &extras = *extrasOf(record.id);
        item.rotation = extras.rotation;
        item.polygon = extras.polygon;
        item.footprint = extras.footprint;
        item.properties = extras.properties;
        item.image = extras.image;
        if (record.flags() & NamesApart) {
            item.name = extras.name;
            item.kind = extras.kind;
            item.symbol = extras.symbol;
        }
    }
    return item;
}

// An id not held under the given type gives a default SymbolItem, whatever type was asked for, so
// a caller expecting a text or object must not std::get it unchecked.
AnyItem ItemChunk::item(ItemId id, ItemType type, const ItemTables &tables) const
{
    if (type == ItemType::Symbol) {
        if (const SymbolRecord *record = find(m_symbols, id))
            return symbolAt(*record, tables);
    } else if (type == ItemType::Text) {
        if (const TextRecord *record = find(m_texts, id))
            return textAt(*record, tables);
    } else if (type == ItemType::Object) {
        if (const ObjectRecord *record = find(m_objects, id))
            return objectAt(*record, tables);
    }
    return SymbolItem();
}

QRectF ItemChunk::bounds(ItemId id, ItemType type, const HexLayout &layout,
                         const ItemTables &tables) const
{
    if (type == ItemType::Symbol) {
        if (const SymbolRecord *record = find(m_symbols, id))
            return boundsOf(*record, layout);
    } else if (type == ItemType::Text) {
        if (const TextRecord *record = find(m_texts, id))
            return boundsOf(*record, layout, tables);
    } else if (type == ItemType::Object) {
        if (const ObjectRecord *record = find(m_objects, id))
            return boundsOf(*record, layout);
    }
    // Not a rectangle that meets nothing: rectanglesMeet takes it as a point at the origin.
    return QRectF();
}

QRectF ItemChunk::boundsOf(const SymbolRecord &record, const HexLayout &layout) const
{
    // Ends in the same calculation as symbolItemBounds, so a stored item and its stored form get
    // equal bounds without building a SymbolItem.
    return symbolBounds(layout, centre(layout, record.position, record.flags & AtHex),
                        record.scale, record.rotation);
}

QRectF ItemChunk::boundsOf(const TextRecord &record, const HexLayout &layout,
                           const ItemTables &tables) const
{
    const ItemExtras *extras = record.hasExtras() ? extrasOf(record.id) : nullptr;
    const bool apart = record.styleIndex() == TextRecord::apartStyle;
    const TextStyle &style = apart ? extras->style : tables.textStyles.style(record.styleIndex());
    // A view avoids copying the text for each item tested in forEachMeeting. It is used only
    // within this call, while neither the pool nor the extras change.
    const QStringView text = apart ? QStringView(extras->text)
                                   : QStringView(m_pool).mid(record.textOffset, record.textLength);
    // The default size given without extras is invalid, which makes textBounds measure the lines
    // instead of using a box.
    return textBounds(layout, centre(layout, record.position, record.atHex()), text, record.size,
                      style.halo.isValid(), record.rotation, extras ? extras->box : QSizeF(),
                      Qt::Alignment(style.alignment), extras ? extras->polygon : noPolygon());
}

QRectF ItemChunk::boundsOf(const ObjectRecord &record, const HexLayout &layout) const
{
    const ItemExtras *extras = (record.flags() & HasExtras) ? extrasOf(record.id) : nullptr;
    // When the names are apart the record's symbol is an unset 0, so only the extras can tell.
    // Otherwise comparing with noName answers without fetching the string.
    const bool hasSymbol = (record.flags() & NamesApart) ? !extras->symbol.isEmpty()
                                                         : record.symbol != noName;
    // A missing entry means a rotation of 0, no corners and no footprint, matching the test
    // insertObject makes before adding extras.
    return objectBounds(layout, centre(layout, record.position, record.flags() & AtHex),
                        record.shape(), QSizeF(record.width, record.height),
                        extras ? extras->rotation : 0.0, extras ? extras->polygon : noPolygon(),
                        hasSymbol, extras ? extras->footprint : noFootprint());
}

} // namespace HexMap
