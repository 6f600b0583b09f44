// SPDX-License-Identifier: MIT
#pragma once

// The items of one square of a layer's area (or the layer's wide items):
// packed records by type, each list in rising id order, a pool of their
// strings and the extras few items have. Chunks are shared between copies of
// a layer until one of them writes to the chunk.

#include <QHash>
#include <QRectF>
#include <QSharedData>
#include <QString>

#include <vector>

#include "hexmap/hexlayout.h"
#include "anyitem.h"
#include "itembounds.h"
#include "itemrecords.h"
#include "itemtables.h"

namespace HexMap {

/// The tables a layer's chunks share.
struct ItemTables
{
    NameTable symbols{apartName};
    NameTable kinds{ObjectRecord::apartKind};
    TextStyleTable textStyles;
};

/// What only some items have, kept apart from the records, in rising order
/// of their items' ids.
struct ItemExtras
{
    ItemId owner = 0;
    ItemType ownerType = ItemType::None;
    double rotation = 0; // an object's
    QSizeF box;          // a text's
    // A text's text and style when the record and tables cannot hold them.
    QString text;
    TextStyle style;
    QPolygonF polygon;   // a text's path, an object's corners
    QVector<QPoint> footprint;
    QVariantMap properties;
    TileImage image;
    // An object's strings when the record and tables cannot hold them.
    QString name;
    QString kind;
    QString symbol;
};

class ItemChunk : public QSharedData
{
public:
    int count() const { return int(m_symbols.size() + m_texts.size() + m_objects.size()); }
    bool isEmpty() const { return count() == 0; }

    /// item is in stored form and its id is not held here.
    void insert(const AnyItem &item, ItemTables &tables);
    void remove(ItemId id, ItemType type);
    AnyItem item(ItemId id, ItemType type, const ItemTables &tables) const;
    QRectF bounds(ItemId id, ItemType type, const HexLayout &layout,
                  const ItemTables &tables) const;

    /// Calls visit(id) for each item whose bounds meet area.
    template <typename Visit>
    void forEachMeeting(const QRectF &area, const HexLayout &layout, const ItemTables &tables,
                        Visit &&visit) const;
    /// Calls visit(id, type) for every item.
    template <typename Visit>
    void forEachItem(Visit &&visit) const
    {
        for (const SymbolRecord &record : m_symbols)
            visit(record.id, ItemType::Symbol);
        for (const TextRecord &record : m_texts)
            visit(record.id, ItemType::Text);
        for (const ObjectRecord &record : m_objects)
            visit(record.id, ItemType::Object);
    }

    qint64 memoryBytes() const;

private:
    static QPointF centre(const HexLayout &layout, const PackedPosition &position, bool atHex)
    {
        return atHex ? layout.toPixel(position.columnRow()) : position.point();
    }
    QRectF boundsOf(const SymbolRecord &record, const HexLayout &layout) const;
    QRectF boundsOf(const TextRecord &record, const HexLayout &layout,
                    const ItemTables &tables) const;
    QRectF boundsOf(const ObjectRecord &record, const HexLayout &layout) const;

    quint32 addString(const QString &text);
    void dropString(quint32 length);
    void compactPool();
    void addExtras(ItemExtras extras);
    void dropExtras(ItemId owner);
    const ItemExtras *extrasOf(ItemId owner) const;

    void insertSymbol(const SymbolItem &item, ItemTables &tables);
    void insertText(const TextItem &item, ItemTables &tables);
    void insertObject(const MapObject &item, ItemTables &tables);
    SymbolItem symbolAt(const SymbolRecord &record, const ItemTables &tables) const;
    TextItem textAt(const TextRecord &record, const ItemTables &tables) const;
    MapObject objectAt(const ObjectRecord &record, const ItemTables &tables) const;

    std::vector<SymbolRecord> m_symbols;
    std::vector<TextRecord> m_texts;
    std::vector<ObjectRecord> m_objects;
    QString m_pool;
    qsizetype m_poolGarbage = 0;
    std::vector<ItemExtras> m_extras;
    QHash<ItemId, QString> m_apartSymbols; // symbols' names the table had no room for
};

template <typename Visit>
void ItemChunk::forEachMeeting(const QRectF &area, const HexLayout &layout,
                               const ItemTables &tables, Visit &&visit) const
{
    for (const SymbolRecord &record : m_symbols)
        if (rectanglesMeet(boundsOf(record, layout), area))
            visit(record.id);
    for (const TextRecord &record : m_texts)
        if (rectanglesMeet(boundsOf(record, layout, tables), area))
            visit(record.id);
    for (const ObjectRecord &record : m_objects)
        if (rectanglesMeet(boundsOf(record, layout), area))
            visit(record.id);
}

/// item as a chunk gives it back: floats where records keep floats,
/// colours in 8 bits a channel.
AnyItem storedForm(const AnyItem &item);

} // namespace HexMap
