#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "hexmap/hexmap_export.h"

namespace HexMap {

/// Reads a picture file. Raises EFOpenError when the file is missing or
/// cannot be read, and EInvalidGraphic when it holds no valid Windows bitmap
/// (a bitmap whose pixel data is shorter than its header says is not valid).
HEXMAP_EXPORT QImage ReadPictureFile(const QString &fileName);

/// Decodes a picture held in memory; raises EInvalidGraphic as above.
HEXMAP_EXPORT QImage DecodePicture(const QByteArray &data);

} // namespace HexMap
