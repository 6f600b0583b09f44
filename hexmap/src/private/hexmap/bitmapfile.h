#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "hexmap/hexmap_export.h"

namespace HexMap {

/// Reads a picture file: a Windows bitmap, PNG or JPEG, told apart by its
/// content. Raises EFOpenError when the file is missing or cannot be read,
/// EInvalidGraphic when it holds none of them or a damaged one (a bitmap
/// whose pixel data is shorter than its header says, a cut-off JPEG), and
/// EMapTooLarge, before decoding anything, when its header gives a picture
/// beyond TBitmap::MaxSide or TBitmap::MaxPixels. Transparent parts of a PNG
/// come out white; pixels that a bitmap's run-length data skips come out in
/// its first palette colour.
HEXMAP_EXPORT QImage ReadPictureFile(const QString &fileName);

/// Decodes a picture held in memory; raises EInvalidGraphic and EMapTooLarge
/// as above.
HEXMAP_EXPORT QImage DecodePicture(const QByteArray &data);

} // namespace HexMap
