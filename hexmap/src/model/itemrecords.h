// SPDX-License-Identifier: MIT
#pragma once

// The packed forms of items in a chunk. Numbers that need no more than
// seven digits (scales, sizes, rotations of symbols and texts) are floats;
// positions keep full doubles; strings live in the chunk's pool; fonts,
// colours and names that repeat live in the layer's tables; what few items
// have (a text's box or path, an object's polygon, footprint, properties,
// picture, rotation) lives in the chunk's extras. Records are four-byte
// aligned so that they pack without padding.

#include <QPointF>
#include <QRgb>
#include <QtGlobal>

#include <cstring>

#include "hexmap/layeritems.h"

namespace HexMap {

/// A hex's column and row, or a point's two doubles, in 16 bytes.
struct PackedPosition
{
    quint32 words[4] = {};

    static PackedPosition ofPoint(QPointF point)
    {
        PackedPosition packed;
        const double xy[2] = {point.x(), point.y()};
        std::memcpy(packed.words, xy, sizeof xy);
        return packed;
    }
    static PackedPosition ofHex(QPoint columnRow)
    {
        PackedPosition packed;
        packed.words[0] = quint32(columnRow.x());
        packed.words[1] = quint32(columnRow.y());
        return packed;
    }
    QPointF point() const
    {
        double xy[2];
        std::memcpy(xy, words, sizeof xy);
        return QPointF(xy[0], xy[1]);
    }
    QPoint columnRow() const { return QPoint(int(words[0]), int(words[1])); }
    MapPosition position(bool atHex) const
    {
        return atHex ? MapPosition::atHex(columnRow()) : MapPosition::atPoint(point());
    }
};

/// Flags of symbol and object records.
enum RecordFlag : quint8 {
    AtHex = 0x01,
    HasColor = 0x02,  // a symbol's own colour
    HasExtras = 0x04, // an object's extras
    NamesApart = 0x08, // an object's strings too long or too many for the tables: in its extras
};

/// Index 0 of every table of names: none.
constexpr quint16 noName = 0;
/// A table index that says: kept apart.
constexpr quint16 apartName = 0xFFFF;

struct SymbolRecord
{
    ItemId id;
    PackedPosition position;
    float scale;
    float rotation;
    QRgb color;
    quint16 symbol; // into the layer's symbol names
    quint8 flags;
    quint8 spare;
};
static_assert(sizeof(SymbolRecord) == 36, "a symbol record packs into 36 bytes");

struct TextRecord
{
    // Bits of style beside the style's index.
    static constexpr quint16 styleIndexMask = 0x1FFF;
    static constexpr quint16 apartStyle = styleIndexMask; // text and style in the extras
    static constexpr quint16 atHexBit = 0x2000;
    static constexpr quint16 extrasBit = 0x4000;

    ItemId id;
    PackedPosition position;
    quint32 textOffset; // into the chunk's pool
    quint16 textLength;
    quint16 style; // into the layer's text styles, and flags
    float size;
    float rotation;

    bool atHex() const { return style & atHexBit; }
    bool hasExtras() const { return style & extrasBit; }
    quint16 styleIndex() const { return style & styleIndexMask; }
};
static_assert(sizeof(TextRecord) == 36, "a text record packs into 36 bytes");

struct ObjectRecord
{
    // The name's place in the pool: 20 bits of offset, 12 of length.
    static constexpr quint32 offsetLimit = 1u << 20;
    static constexpr quint32 lengthLimit = 1u << 12;
    // The shape in the low bits of shapeAndFlags, RecordFlags above.
    static constexpr quint8 shapeMask = 0x07;
    static constexpr quint8 flagShift = 3;
    /// kind when the table has no room: the strings are in the extras.
    static constexpr quint8 apartKind = 0xFF;

    ItemId id;
    PackedPosition position;
    quint32 name;
    quint8 kind; // into the layer's kinds
    quint8 shapeAndFlags;
    quint16 symbol; // into the layer's symbol names
    float width;
    float height;

    quint32 nameOffset() const { return name >> 12; }
    quint32 nameLength() const { return name & (lengthLimit - 1); }
    MapObject::Shape shape() const { return MapObject::Shape(shapeAndFlags & shapeMask); }
    quint8 flags() const { return shapeAndFlags >> flagShift; }
};
static_assert(sizeof(ObjectRecord) == 36, "an object record packs into 36 bytes");

} // namespace HexMap
