// SPDX-License-Identifier: MIT
#pragma once

// Numbers and packed cell records of the ".hexmap" document format, shared
// by its reader and writer. docs/hexmap-format.md describes the format.

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QtGlobal>

#include "hexmap/cell.h"

namespace HexMap::HexMapFormat {

/// Why map cannot be written as a document, or empty when it can: the
/// format keeps at least one column and one row, so a file of an empty map
/// would be one no reader takes back.
QString refusalToWrite(int columns, int rows);

/// The version this code writes, and the newest it reads (docs/hexmap-format.md
/// says what each version added).
constexpr quint64 version = 2;
/// The text of the "format" key.
inline QString formatName() { return QStringLiteral("hexmap"); }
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
};
constexpr quint8 allFields = 0x3F;
/// Header: 2 bytes of place (y * chunkSide + x) and 1 of fields.
constexpr int recordHeaderBytes = 3;
constexpr int largestRecordBytes = recordHeaderBytes + 4 + 2 + 4 + 3;
constexpr int largestChunkBytes = chunkSide * chunkSide * largestRecordBytes;

/// Appends the record of a hex at place x, y of its chunk; the label is no
/// part of it. An empty cell (but for its label) appends nothing.
void appendRecord(QByteArray &bytes, int x, int y, const Cell &cell);

/// Reads the record at offset of bytes and moves offset past it. On a
/// damaged record: false, with what is wrong in error.
bool readRecord(const QByteArray &bytes, qsizetype &offset, int &place, Cell &cell,
                QString &error);

} // namespace HexMap::HexMapFormat
