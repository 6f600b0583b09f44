#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "hexmap/hexmap_export.h"

namespace HexMap {

/// Reads a picture file. Raises EFOpenError when the file is missing or
/// cannot be read, EInvalidGraphic when it holds no valid Windows bitmap (a
/// bitmap whose pixel data is shorter than its header says is not valid), and
/// EMapTooLarge, before decoding anything, when its header gives a picture
/// beyond TBitmap::MaxSide or TBitmap::MaxPixels. Pixels that run-length data
/// skips come out in the first palette colour.
HEXMAP_EXPORT QImage ReadPictureFile(const QString &fileName);

/// Decodes a picture held in memory; raises EInvalidGraphic and EMapTooLarge
/// as above.
HEXMAP_EXPORT QImage DecodePicture(const QByteArray &data);

} // namespace HexMap
