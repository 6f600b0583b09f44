// SPDX-License-Identifier: MIT
#pragma once

// The items of our symbol, text and object layers as TMX objects: symbols
// as tile objects of a tileset of their pictures (copied beside the map),
// or as points naming the symbol when its picture is not found; texts as
// text objects; objects by their shape. What TMX has no attribute for goes
// in "hexmap-" properties, which the reader takes back.

#include <QHash>
#include <QImage>
#include <QPair>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamWriter>

#include "hexmap/map.h"
#include "tmxtilesets.h"

namespace HexMap {

struct TmxItemWriteContext
{
    /// Added to the file's pixel coordinates, gives the map's layout
    /// coordinates.
    QPointF shift;
    TmxPictureTilesets *tilesets = nullptr;
    /// Where the map's relative symbol set folders start.
    QString mapFolder;
    /// The folder beside the map the symbols' pictures are copied to, as the
    /// map names it.
    QString symbolsFolder;
};

class TmxItemWriter
{
public:
    TmxItemWriter(const Map &map, const TmxItemWriteContext &context);

    /// Asks the tilesets for every tile the items show: before they are
    /// numbered.
    void collect();
    /// The <object> elements of the item layer at index.
    void writeObjects(QXmlStreamWriter &xml, int layer) const;

    /// Symbol pictures to save in the symbols' folder, by name there.
    QVector<QPair<QString, QImage>> pictures() const { return m_pictures; }
    QStringList warnings() const;

private:
    void writeSymbol(QXmlStreamWriter &xml, const SymbolItem &item) const;
    void writeText(QXmlStreamWriter &xml, const TextItem &item) const;
    void writeObject(QXmlStreamWriter &xml, const MapObject &object) const;
    /// A position in the file's pixels.
    QPointF filePoint(const MapPosition &position) const;
    /// What keeps position exactly: its hex, or its point when the reader
    /// would find it at readBack (in the file's pixels) instead.
    void addPositionProperty(const MapPosition &position, QPointF readBack, TmxProperties *extra) const;
    void addPositionProperty(const MapPosition &position, TmxProperties *extra) const;
    /// Which tile a symbol item is drawn with: its symbol's, or for a
    /// one-colour symbol in a colour, a tile of its own for that colour.
    QString symbolTileKey(const SymbolItem &item) const;

    const Map &m_map;
    TmxItemWriteContext m_context;
    qreal m_symbolSide = 1;
    /// symbolTileKey() -> tile handle, -1 for a symbol without a picture.
    QHash<QString, int> m_symbolTiles;
    mutable QHash<QString, bool> m_oneColor;
    /// Tile object id -> tile handle.
    QHash<ItemId, int> m_objectTiles;
    QVector<QPair<QString, QImage>> m_pictures;
    QStringList m_unresolved;
    mutable int m_leftOutTiles = 0;
};

} // namespace HexMap
