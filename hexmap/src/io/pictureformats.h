// SPDX-License-Identifier: MIT
#pragma once

// The picture kinds a map reads besides the Windows bitmap. A file's kind is
// told by its first bytes rather than its name: a map saved as "map.png"
// that really holds a bitmap still loads.

#include <QByteArray>
#include <QImage>

namespace HexMap {

enum class PictureKind { Unknown, Bitmap, Png, Jpeg };

PictureKind PictureKindOf(const QByteArray &data);

/// The image reader's format name for a kind ("bmp", "png", "jpeg").
const char *ReaderFormat(PictureKind kind);

/// Whether a JPEG ends its last scan with the end-of-image marker. The
/// decoder fills a cut-off JPEG with grey and calls it good; we do not.
bool JpegIsComplete(const QByteArray &data);

/// The picture over white, without alpha. The map copies its picture
/// unchanged and keeps no alpha, so transparent parts of a PNG would
/// otherwise show whatever colour the encoder left in them.
QImage FlattenedOnWhite(const QImage &image);

} // namespace HexMap
