// SPDX-License-Identifier: MIT
#include "canvas/bitmapfile.h"

#include "hexmap/errors.h"
#include "hexmap/picturefile.h"

namespace HexMap {

namespace {

// Passes each request to the library's reader, which reports failure through an error record, and
// turns that record into an exception, so a caller gets either the image or a throw.
QImage OrRaise(const QImage &image, const PictureReadError &error)
{
    switch (error.kind) {
    case PictureReadError::NoError: return image;
    case PictureReadError::CannotOpen: throw EFOpenError(error.fileName);
    case PictureReadError::NotValid: throw EInvalidGraphic();
    case PictureReadError::TooLarge: throw EMapTooLarge(error.width, error.height);
    }
    // Reached only if kind holds a value with no case above, which then counts as an invalid
    // picture.
    throw EInvalidGraphic();
}

} // namespace

QImage ReadPictureFile(const QString &fileName)
{
    PictureReadError error;
    const QImage image = readPictureFile(fileName, &error);
    return OrRaise(image, error);
}

QImage DecodePicture(const QByteArray &data)
{
    PictureReadError error;
    const QImage image = decodePicture(data, &error);
    return OrRaise(image, error);
}

} // namespace HexMap
