// SPDX-License-Identifier: MIT
#pragma once

// Numbers and packed cell records of the ".hexmap" document format, shared
// by its reader and writer. docs/hexmap-format.md describes the format.

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QtGlobal>

#include "hexmap/cell.h"
#include "hexmap/layer.h"
#include "hexmap/layeritems.h"

namespace HexMap::HexMapFormat {

/// Why map cannot be written as a document, or empty when it can: the
/// format keeps at least one column and one row, so a file of an empty map
/// would be one no reader takes back.
QString refusalToWrite(int columns, int rows);

/// The newest version this code writes and reads (docs/hexmap-format.md says
/// what each version added), and the one it writes for a map that uses
/// nothing of the newest, which earlier builds read.
constexpr quint64 version = 3;
constexpr quint64 plainVersion = 2;
/// The version that added layers, items, terrain art, the sheet, symbol
/// sets and side styles.
constexpr quint64 layersVersion = 3;
/// The text of the "format" key.
inline QString formatName() { return QStringLiteral("hexmap"); }
/// The style's label settings as the file names them, in the order of their
/// enums (MapStyle::LabelLayout, MapStyle::LabelContrast).
constexpr const char *labelLayoutNames[] = {"classic", "number-and-name"};
constexpr const char *labelContrastNames[] = {"none", "halo", "auto-color"};
/// Hexes along each side of a chunk in the file.
constexpr int chunkSide = 32;
/// CBOR's self-describing tag: the first three bytes of every file.
constexpr quint64 selfDescribeTag = 55799;

/// Which fields a packed record holds, one bit each, in the order they
/// follow the record's header.
enum Field : quint8 {
    FillField = 0x01,    // 4 bytes: 0xAARRGGBB
    TerrainField = 0x02, // 2 bytes: 0 .. 0x7FFF
    ValueField = 0x04,   // 4 bytes: two's complement
    RiversField = 0x08,  // 1 byte: six side bits
    BordersField = 0x10, // 1 byte
    RoadsField = 0x20,   // 1 byte
    SideStylesField = 0x40, // 6 bytes: river, border and road styles (version 3)
};
/// The fields of versions 1 and 2, and of version 3.
constexpr quint8 plainFields = 0x3F;
constexpr quint8 allFields = 0x7F;
/// The fields a file of that version may hold.
constexpr quint8 fieldsOfVersion(quint64 fileVersion)
{
    return fileVersion >= layersVersion ? allFields : plainFields;
}
/// Header: 2 bytes of place (y * chunkSide + x) and 1 of fields.
constexpr int recordHeaderBytes = 3;
constexpr int largestPlainRecordBytes = recordHeaderBytes + 4 + 2 + 4 + 3;
constexpr int largestRecordBytes = largestPlainRecordBytes + 6;
/// The longest byte string of a chunk's records in a file of that version.
constexpr int largestChunkBytes(quint64 fileVersion)
{
    return chunkSide * chunkSide
        * (fileVersion >= layersVersion ? largestRecordBytes : largestPlainRecordBytes);
}

// Limits of version 3, checked before anything is read into what they
// bound.
constexpr quint64 mostLayers = 4096;
constexpr quint64 mostItemsInALayer = quint64(1) << 22;
constexpr quint64 mostGroupsInAPath = 64;
constexpr quint64 mostPathPoints = 65536;
constexpr quint64 mostFootprintHexes = quint64(1) << 18;
constexpr quint64 mostTerrainImages = 1024;
constexpr quint64 mostSymbolSets = 1024;
/// How deep maps and arrays may nest in named values.
constexpr int deepestValue = 32;
/// Item ids run from 1 to this, so that the next id still fits.
constexpr quint64 largestItemId = 0xFFFFFFFEu;

// The words the file uses for a layer's kind, an object's shape and a
// terrain's pattern; an empty text for a value that has none.
QString layerKindName(LayerKind kind);
bool layerKindOfName(const QString &name, LayerKind &kind);
QString shapeName(MapObject::Shape shape);
bool shapeOfName(const QString &name, MapObject::Shape &shape);
QString patternName(Qt::BrushStyle pattern);
bool patternOfName(const QString &name, Qt::BrushStyle &pattern);

/// Appends the record of a hex at place x, y of its chunk; the label is no
/// part of it. An empty cell (but for its label) appends nothing.
void appendRecord(QByteArray &bytes, int x, int y, const Cell &cell);

/// Whether a cell has a side of a style other than the first (a record
/// that needs version 3).
bool hasSideStyles(const Cell &cell);

/// Reads the record at offset of bytes and moves offset past it; fields
/// outside knownFields are refused. On a damaged record: false, with what
/// is wrong in error.
bool readRecord(const QByteArray &bytes, qsizetype &offset, int &place, Cell &cell,
                QString &error, quint8 knownFields = allFields);

} // namespace HexMap::HexMapFormat
