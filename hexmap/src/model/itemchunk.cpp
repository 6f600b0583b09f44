// SPDX-License-Identifier: MIT
#include "itemchunk.h"

#include <algorithm>

namespace HexMap {

namespace {

/// Room for one more, growing by a sixteenth: a list's slack stays small.
template <typename Record>
void makeRoom(std::vector<Record> &records)
{
    // Only a full list grows: 320 records get room for 20 more, 16 records for 2. Reserving moves
    // the records, so iterators taken before this call are no longer valid.
    if (records.size() == records.capacity())
        records.reserve(records.size() + std::max<size_t>(2, records.size() / 16));
}

// Gives the first record whose id is not below id, which may be the end or another item's record;
// a caller looking for a held item must compare the id.
template <typename Record>
typename std::vector<Record>::iterator lowerBound(std::vector<Record> &records, ItemId id)
{
    return std::lower_bound(records.begin(), records.end(), id,
                            [](const Record &record, ItemId key) { return record.id < key; });
}

template <typename Record>
void insertSorted(std::vector<Record> &records, const Record &record)
{
    // Room comes first, since it may move the list and so invalidate the insertion point found
    // next.
    makeRoom(records);
    records.insert(lowerBound(records, record.id), record);
}

// Whether the position was a hex must be kept in the record's flags as well: the readers hand it
// back in to unpack the position.
PackedPosition packed(const MapPosition &position)
{
    return position.isHex() ? PackedPosition::ofHex(position.columnRow())
                            : PackedPosition::ofPoint(position.point());
}

qint64 stringBytes(const QString &text)
{
    // Two bytes for each UTF-16 unit of capacity and for one more, plus 16: a capacity of 10
    // counts as 38. An empty string counts as nothing, even if it holds a buffer.
    return text.isEmpty() ? 0 : qint64(text.capacity() + 1) * 2 + 16;
}

} // namespace

AnyItem storedForm(const AnyItem &item)
{
    // Works on a copy and must narrow the same fields as the insert methods do, or an item would
    // differ from what the chunk later returns.
    AnyItem stored = item;
    if (auto *symbol = std::get_if<SymbolItem>(&stored)) {
        symbol->scale = float(symbol->scale);
        symbol->rotation = float(symbol->rotation);
        symbol->color = storedColor(symbol->color);
    } else if (auto *text = std::get_if<TextItem>(&stored)) {
        text->size = float(text->size);
        text->rotation = float(text->rotation);
        text->color = storedColor(text->color);
        text->haloColor = storedColor(text->haloColor);
    } else if (auto *object = std::get_if<MapObject>(&stored)) {
        // An object's rotation is left alone because ItemExtras keeps it as a double.
        object->size = QSizeF(float(object->size.width()), float(object->size.height()));
    }
    return stored;
}

// Returns where the text starts in the pool, which the caller must keep with the length, as the
// pool has no separators. An empty text takes no room and gets the current end as its offset.
quint32 ItemChunk::addString(const QString &text)
{
    const quint32 offset = quint32(m_pool.size());
    if (text.isEmpty())
        return offset;
    const qsizetype needed = m_pool.size() + text.size();
    if (needed > m_pool.capacity())
        m_pool.reserve(needed + std::max<qsizetype>(16, needed / 16));
    m_pool.append(text);
    return offset;
}

// Only counts the characters as unused; they stay in the pool until more than 64 and more than
// half of it are unused. In a pool of 200 that is at 101, in one of 100 at 65. Erase the owning
// record first: compactPool copies the strings of all records still listed.
void ItemChunk::dropString(quint32 length)
{
    m_poolGarbage += length;
    if (m_poolGarbage > 64 && m_poolGarbage > m_pool.size() / 2)
        compactPool();
}

void ItemChunk::compactPool()
{
    QString pool;
    // Exact, as long as every dropped string was counted once in m_poolGarbage.
    pool.reserve(m_pool.size() - m_poolGarbage);
    for (TextRecord &record : m_texts) {
        // The offset is taken before appending, and the old one is read before it is overwritten.
        // A record whose strings are in the extras has length 0 and copies nothing.
        const quint32 offset = quint32(pool.size());
        pool.append(QStringView(m_pool).mid(record.textOffset, record.textLength));
        record.textOffset = offset;
    }
    for (ObjectRecord &record : m_objects) {
        const quint32 offset = quint32(pool.size());
        pool.append(QStringView(m_pool).mid(record.nameOffset(), record.nameLength()));
        record.name = (offset << 12) | record.nameLength();
    }
    m_pool = pool;
    m_poolGarbage = 0;
}

// Keeps the extras sorted by owner, which the binary searches of dropExtras and extrasOf rely on.
// An owner has at most one entry, as ids are not inserted twice.
void ItemChunk::addExtras(ItemExtras extras)
{
    makeRoom(m_extras);
    const auto at = std::lower_bound(m_extras.begin(), m_extras.end(), extras.owner,
                                     [](const ItemExtras &held, ItemId id) { return held.owner < id; });
    m_extras.insert(at, std::move(extras));
}

void ItemChunk::dropExtras(ItemId owner)
{
    const auto at = std::lower_bound(m_extras.begin(), m_extras.end(), owner,
                                     [](const ItemExtras &held, ItemId id) { return held.owner < id; });
    if (at != m_extras.end() && at->owner == owner)
        m_extras.erase(at);
}

// The pointer leads into m_extras, so it holds only until extras are next added or dropped; it is
// null for an item without extras.
const ItemExtras *ItemChunk::extrasOf(ItemId owner) const
{
    const auto at = std::lower_bound(m_extras.begin(), m_extras.end(), owner,
                                     [](const ItemExtras &held, ItemId id) { return held.owner < id; });
    return at != m_extras.end() && at->owner == owner ? &*at : nullptr;
}

void ItemChunk::insert(const AnyItem &item, ItemTables &tables)
{
    switch (typeOf(item)) {
    case ItemType::Symbol:
        insertSymbol(std::get<SymbolItem>(item), tables);
        break;
    case ItemType::Text:
        insertText(std::get<TextItem>(item), tables);
        break;
    default:
        insertObject(std::get<MapObject>(item), tables);
        break;
    }
}

void ItemChunk::insertSymbol(const SymbolItem &item, ItemTables &tables)
{
    SymbolRecord record{};
    record.id = item.id;
    record.position = packed(item.position);
    record.scale = float(item.scale);
    record.rotation = float(item.rotation);
    record.flags = item.position.isHex() ? AtHex : 0;
    // The flag keeps "no colour" apart from a colour whose packed value is 0.
    if (item.color.isValid()) {
        record.color = item.color.rgba();
        record.flags |= HasColor;
    }
    record.symbol = tables.symbols.indexOf(item.symbol);
    // The table had no room for the name, so it is kept by id; remove() and symbolAt() test for
    // the same mark.
    if (record.symbol == apartName)
        m_apartSymbols.insert(item.id, item.symbol);
    insertSorted(m_symbols, record);
}

void ItemChunk::insertText(const TextItem &item, ItemTables &tables)
{
    TextRecord record{};
    record.id = item.id;
    record.position = packed(item.position);
    record.size = float(item.size);
    record.rotation = float(item.rotation);
    const TextStyle style{item.font, storedColor(item.color), storedColor(item.haloColor),
                          quint16(item.alignment)};
    // The record has 16 bits for the length, so a text of more than 65535 characters goes to the
    // extras without asking the table for a style.
    const quint32 index = item.text.size() <= 0xFFFF ? tables.textStyles.indexOf(style)
                                                     : TextRecord::apartStyle;
    // Also catches indexes above the mark: the index shares its 16 bits with atHexBit and
    // extrasBit, which are set on top of it.
    const bool apart = index >= TextRecord::apartStyle;
    record.style = apart ? TextRecord::apartStyle : quint16(index);
    if (item.position.isHex())
        record.style |= TextRecord::atHexBit;
    record.textOffset = quint32(m_pool.size());
    // A text kept apart leaves textLength at 0, so removing it later adds nothing to the pool's
    // unused count.
    if (!apart) {
        record.textOffset = addString(item.text);
        record.textLength = quint16(item.text.size());
    }
    // Being apart must always set extrasBit, because textAt and boundsOf then use the extras
    // without a null check.
    if (apart || item.box != QSizeF() || !item.path.isEmpty()) {
        record.style |= TextRecord::extrasBit;
        ItemExtras extras;
        extras.owner = item.id;
        extras.ownerType = ItemType::Text;
        extras.box = item.box;
        extras.polygon = item.path;
        if (apart) {
            extras.text = item.text;
            extras.style = style;
        }
        addExtras(std::move(extras));
    }
    insertSorted(m_texts, record);
}

void ItemChunk::insertObject(const MapObject &item, ItemTables &tables)
{
    ObjectRecord record{};
    record.id = item.id;
    record.position = packed(item.position);
    quint8 flags = item.position.isHex() ? AtHex : 0;
    record.width = float(item.size.width());
    record.height = float(item.size.height());
    // The pool's present size is the offset the name would get, so it is tested before the name is
    // added.
    const bool fits = quint32(item.name.size()) < ObjectRecord::lengthLimit
        && quint32(m_pool.size()) < ObjectRecord::offsetLimit;
    const quint8 kind = fits ? quint8(tables.kinds.indexOf(item.kind)) : ObjectRecord::apartKind;
    // The symbol is looked up only once the kind has its place, since one string that does not fit
    // sends all three to the extras.
    const quint16 symbol = kind != ObjectRecord::apartKind ? tables.symbols.indexOf(item.symbol)
                                                           : apartName;
    const bool apart = kind == ObjectRecord::apartKind || symbol == apartName;
    if (apart) {
        flags |= NamesApart;
    } else {
        // The length takes the low 12 bits and the offset those above: offset 5 and length 3 give
        // 5 * 4096 + 3 = 20483.
        record.name = (addString(item.name) << 12) | quint32(item.name.size());
        record.kind = kind;
        record.symbol = symbol;
    }
    // Only values that differ from the defaults cost an entry. A new field in ItemExtras needs its
    // test here, or objects with only that field set would lose it.
    if (apart || item.rotation != 0 || !item.polygon.isEmpty() || !item.footprint.isEmpty()
        || !item.properties.isEmpty() || item.image != TileImage()) {
        flags |= HasExtras;
        ItemExtras extras;
        extras.owner = item.id;
        extras.ownerType = ItemType::Object;
        extras.rotation = item.rotation;
        extras.polygon = item.polygon;
        extras.footprint = item.footprint;
        extras.properties = item.properties;
        extras.image = item.image;
        if (apart) {
            extras.name = item.name;
            extras.kind = item.kind;
            extras.symbol = item.symbol;
        }
        addExtras(std::move(extras));
    }
    // The shape takes the low bits and the flags sit above it, so both share one byte.
    record.shapeAndFlags = quint8(quint8(item.shape) | (flags << ObjectRecord::flagShift));
    insertSorted(m_objects, record);
}

// An id not held under that type changes nothing. The order of steps matters for texts and
// objects: record, extras, then string.
void ItemChunk::remove(ItemId id, ItemType type)
{
    if (type == ItemType::Symbol) {
        const auto it = lowerBound(m_symbols, id);
        if (it == m_symbols.end() || it->id != id)
            return;
        if (it->symbol == apartName)
            m_apartSymbols.remove(id);
        m_symbols.erase(it);
    } else if (type == ItemType::Text) {
        const auto it = lowerBound(m_texts, id);
        if (it == m_texts.end() || it->id != id)
            return;
        // Copied because erasing ends the life of what the iterator points to, while its flags and
        // length are still needed.
        const TextRecord record = *it;
        m_texts.erase(it);
        if (record.hasExtras())
            dropExtras(id);
        dropString(record.textLength);
    } else {
        const auto it = lowerBound(m_objects, id);
        if (it == m_objects.end() || it->id != id)
            return;
        const ObjectRecord record = *it;
        m_objects.erase(it);
        if (record.flags() & HasExtras)
            dropExtras(id);
        dropString(record.nameLength());
    }
    // Swapping with a temporary frees the memory, where clear() would keep the vectors' capacity.
    if (isEmpty()) {
        // Nothing left: give the lists back.
        std::vector<SymbolRecord>().swap(m_symbols);
        std::vector<TextRecord>().swap(m_texts);
        std::vector<ObjectRecord>().swap(m_objects);
        std::vector<ItemExtras>().swap(m_extras);
        m_pool = QString();
        m_poolGarbage = 0;
    }
}

// An estimate that counts capacities rather than sizes, so slack is included. Buffers that Qt
// shares with other copies are counted in full.
qint64 ItemChunk::memoryBytes() const
{
    qint64 bytes = sizeof(ItemChunk);
    bytes += qint64(m_symbols.capacity() * sizeof(SymbolRecord));
    bytes += qint64(m_texts.capacity() * sizeof(TextRecord));
    bytes += qint64(m_objects.capacity() * sizeof(ObjectRecord));
    bytes += stringBytes(m_pool);
    bytes += qint64(m_extras.capacity() * sizeof(ItemExtras));
    for (const ItemExtras &extras : m_extras) {
        bytes += qint64(extras.polygon.capacity()) * qint64(sizeof(QPointF));
        bytes += qint64(extras.footprint.capacity()) * qint64(sizeof(QPoint));
        // A map node holds a key and a variant.
        bytes += qint64(extras.properties.size()) * qint64(sizeof(QString) + sizeof(QVariant) + 32);
        bytes += stringBytes(extras.image.fileName) + stringBytes(extras.name)
            + stringBytes(extras.kind) + stringBytes(extras.symbol) + stringBytes(extras.text);
    }
    if (!m_apartSymbols.isEmpty())
        bytes += hashBytes(m_apartSymbols.capacity(), m_apartSymbols.size(),
                           qint64(sizeof(ItemId) + sizeof(QString) + 4));
    return bytes;
}

} // namespace HexMap
