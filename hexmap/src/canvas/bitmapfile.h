// SPDX-License-Identifier: MIT
#pragma once

// The control's picture reading: the library's reader, its failures raised
// as the control's errors.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace HexMap {

/// Reads a picture file as readPictureFile() does. Raises EFOpenError when
/// the file is missing or cannot be read, EInvalidGraphic when it holds no
/// picture or a damaged one, and EMapTooLarge, before decoding anything,
/// when its header gives a picture beyond TBitmap::MaxSide or
/// TBitmap::MaxPixels.
QImage ReadPictureFile(const QString &fileName);

/// Decodes a picture held in memory; raises EInvalidGraphic and EMapTooLarge
/// as above.
QImage DecodePicture(const QByteArray &data);

} // namespace HexMap
