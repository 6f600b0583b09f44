// SPDX-License-Identifier: MIT
#pragma once

// The items of one item layer of a ".hexmap" document: its symbols, texts
// and objects, each with an id unique in the map, added to the layer as
// they are read.

#include "hexmap/map.h"

#include "cborcursor.h"
#include "hexmapvaluereader.h"

namespace HexMap {

class HexMapItemReader
{
public:
    /// Reads into the item layer at index layer of map.
    HexMapItemReader(CborCursor &cursor, Map &map, int layer);

    bool readSymbols();
    bool readTexts();
    bool readObjects();

    /// The highest id read so far (0 for none).
    ItemId highestId() const { return m_highestId; }

private:
    /// What every item has: an id and one position.
    struct Common
    {
        ItemId id = 0;
        qint64 idAt = -1;
        MapPosition position;
        bool twoPositions = false;
    };

    bool readArray(bool (HexMapItemReader::*item)());
    bool readSymbol();
    bool readText();
    bool readObject();
    /// The fields of Common, for an item's field table.
    CborCursor::Fields commonFields(Common &common);
    bool readId(Common &common);
    /// Checks what Common needs once an item's map was read.
    bool checkCommon(const Common &common, qint64 at);
    /// Fails when the map refused the item (id 0).
    bool added(ItemId id, qint64 at);
    bool readAlignment(Qt::Alignment &alignment);

    CborCursor &c;
    HexMapValueReader v;
    Map &m_map;
    int m_layer;
    quint64 m_count = 0;
    ItemId m_highestId = 0;
};

} // namespace HexMap
