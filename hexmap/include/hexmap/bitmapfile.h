#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "hexmap/hexmap_export.h"

namespace HexMap {

/// Reads a picture file: a Windows bitmap, PNG or JPEG, told apart by its
/// content. Raises EFOpenError when the file is missing or cannot be read,
/// and EInvalidGraphic when it holds none of them or a damaged one (a bitmap
/// whose pixel data is shorter than its header says, a cut-off JPEG).
/// Transparent parts of a PNG come out white.
HEXMAP_EXPORT QImage ReadPictureFile(const QString &fileName);

/// Decodes a picture held in memory; raises EInvalidGraphic as above.
HEXMAP_EXPORT QImage DecodePicture(const QByteArray &data);

} // namespace HexMap
