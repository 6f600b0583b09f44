// SPDX-License-Identifier: MIT
#pragma once

// The payload of a TMX <data> element: global tile ids as CSV or as
// little-endian 32-bit words in base64, raw or compressed with zlib, gzip or
// zstd. Decoding never makes more than the expected number of ids: a blob
// that would inflate further is refused as soon as it passes that size.

#include <QByteArray>
#include <QString>
#include <QVector>

namespace HexMap {

/// The top bits of a global tile id that flip or rotate the tile; the rest
/// is the id.
constexpr quint32 tmxFlippedHorizontally = 0x80000000u;
constexpr quint32 tmxFlippedVertically = 0x40000000u;
constexpr quint32 tmxFlippedDiagonally = 0x20000000u;
constexpr quint32 tmxRotatedHexagonal120 = 0x10000000u;
constexpr quint32 tmxFlipBits = 0xF0000000u;

enum class TmxEncoding { Xml, Csv, Base64 };
enum class TmxCompression { None, Zlib, Gzip, Zstd };

/// Names as the encoding and compression attributes give them (an empty
/// name is Xml, respectively None); false for an unknown name.
bool tmxEncodingFromName(const QString &name, TmxEncoding *encoding);
bool tmxCompressionFromName(const QString &name, TmxCompression *compression);
/// Whether this build can inflate the compression (zstd needs libzstd).
bool tmxCompressionAvailable(TmxCompression compression);

/// Exactly count ids from text; false with error set otherwise.
bool decodeTmxCsv(const QByteArray &text, qint64 count, QVector<quint32> *ids, QString *error);
bool decodeTmxBase64(const QByteArray &text, TmxCompression compression, qint64 count,
                     QVector<quint32> *ids, QString *error);

/// Rows of ids as CSV, one line a row of width ids, as the other editor
/// writes them.
QByteArray encodeTmxCsv(const QVector<quint32> &ids, int width);
/// Base64 of the words, compressed first when asked (None, Zlib, Gzip).
QByteArray encodeTmxBase64(const QVector<quint32> &ids, TmxCompression compression);

} // namespace HexMap
