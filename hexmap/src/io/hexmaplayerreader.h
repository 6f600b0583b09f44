// SPDX-License-Identifier: MIT
#pragma once

// The "layers" of a ".hexmap" document of version 3: each layer's kind,
// attributes and content, appended to a map that already has its shape.

#include "hexmap/map.h"

#include "cborcursor.h"
#include "hexmapvaluereader.h"

namespace HexMap {

class HexMapLayerReader
{
public:
    HexMapLayerReader(CborCursor &cursor, Map &map, quint64 fileVersion);

    /// Reads the array of layers and puts them above the map's layers.
    bool readLayers();
    int cellLayersRead() const { return m_cellLayers; }
    ItemId highestItemId() const { return m_highestItemId; }

private:
    /// One layer map: a layer being read, put in the map at its first
    /// content key or at its end.
    struct Pending
    {
        Layer layer;
        bool inMap = false;
        int index = -1;
    };

    bool readLayer();
    bool readKind(Pending &pending);
    /// An attribute handler: fails unless the kind was read and the layer's
    /// content has not begun.
    bool attribute(Pending &pending, const char *name, const std::function<bool(Layer &)> &read);
    /// A content handler for layers of the kinds accepted.
    bool content(Pending &pending, const char *name, bool accepted, const std::function<bool(int index)> &read);
    bool putInMap(Pending &pending, qint64 at);
    bool readGroupPath(Layer &layer);

    CborCursor &c;
    HexMapValueReader v;
    Map &m_map;
    quint64 m_version;
    int m_cellLayers = 0;
    ItemId m_highestItemId = 0;
};

} // namespace HexMap
