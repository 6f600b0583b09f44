// SPDX-License-Identifier: MIT
#include "hexmap/layeritems.h"

namespace HexMap {

// Builds positions that are marked either as a hex or as a free point, and compares symbols, texts
// and objects field by field. Each factory starts from a default position and sets the kind
// together with the one coordinate that belongs to it, so the other coordinate keeps its default.
// The comparisons include the id, so two items that look the same but have different ids are not
// equal.
MapPosition MapPosition::atHex(QPoint columnRow)
{
    MapPosition position;
    position.m_kind = Kind::Hex;
    position.m_columnRow = columnRow;
    return position;
}

MapPosition MapPosition::atPoint(QPointF point)
{
    MapPosition position;
    position.m_kind = Kind::Point;
    position.m_point = point;
    return position;
}

bool operator==(const SymbolItem &a, const SymbolItem &b)
{
    return a.id == b.id && a.position == b.position && a.symbol == b.symbol && a.scale == b.scale
        && a.rotation == b.rotation && a.color == b.color;
}

bool operator==(const TextItem &a, const TextItem &b)
{
    return a.id == b.id && a.position == b.position && a.text == b.text && a.font == b.font
        && a.size == b.size && a.color == b.color && a.haloColor == b.haloColor
        && a.rotation == b.rotation && a.box == b.box && a.alignment == b.alignment
        && a.path == b.path;
}

bool operator==(const MapObject &a, const MapObject &b)
{
    return a.id == b.id && a.position == b.position && a.name == b.name && a.kind == b.kind
        && a.shape == b.shape && a.size == b.size && a.rotation == b.rotation
        && a.polygon == b.polygon && a.image == b.image && a.symbol == b.symbol
        && a.footprint == b.footprint && a.properties == b.properties;
}

} // namespace HexMap
