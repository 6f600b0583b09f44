// SPDX-License-Identifier: MIT
#pragma once

// A map as the bytes of a .hexmap document and back, and the document as a
// CBOR map for a test to spoil, all in memory.

#include <QBuffer>
#include <QCborMap>
#include <QCborValue>
#include <QtGlobal>

#include "hexmap/documentformat.h"

namespace DocumentBytes {

inline QByteArray bytesOf(const HexMap::Map &map)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!HexMap::writeHexMapDocument(map, buffer, &error))
        qFatal("write failed: %s", qPrintable(error));
    return buffer.data();
}

inline HexMap::MapReadResult readBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return HexMap::readHexMapDocument(buffer);
}

/// A valid document as a CBOR map.
inline QCborMap documentOf(const HexMap::Map &map)
{
    return QCborValue::fromCbor(bytesOf(map)).taggedValue().toMap();
}

/// A document map as a file's bytes, tagged as every file is.
inline QByteArray encode(const QCborMap &document)
{
    return QCborValue(QCborKnownTags::Signature, document).toCbor();
}

} // namespace DocumentBytes
