// SPDX-License-Identifier: MIT
#pragma once

// Reading the pictures a map is drawn over: Windows bitmaps, PNG and JPEG,
// told apart by their content, with the checks a picture from anywhere needs
// (sizes refused before anything is decoded, damaged data refused rather than
// shown).

#include <QByteArray>
#include <QImage>
#include <QString>

#include "hexmap/hexmap_export.h"

namespace HexMap {

/// Why a picture could not be read.
struct HEXMAP_EXPORT PictureReadError
{
    enum Kind {
        NoError,
        /// The file is missing, cannot be read or is not a regular file.
        CannotOpen,
        /// The data holds no picture we read, or a damaged one.
        NotValid,
        /// The picture is larger than maximumPictureSide or
        /// maximumPicturePixels, or would decode into more memory than allowed.
        TooLarge,
    };
    Kind kind = NoError;
    /// The file, for CannotOpen.
    QString fileName;
    /// The picture's size, for TooLarge.
    qint64 width = 0;
    qint64 height = 0;

    /// "Cannot open file NAME", "Bitmap image is not valid" or "Map of W x H
    /// pixels is too large"; empty for NoError.
    QString message() const;
};

/// The largest side and number of pixels of a picture that is read.
constexpr int maximumPictureSide = 32767;
constexpr qint64 maximumPicturePixels = 16384LL * 16384LL;

/// Reads a picture file. Transparent parts of a PNG come out white; pixels
/// that a bitmap's run-length data skips come out in its first palette
/// colour. A null image on failure, with the reason in error when given.
HEXMAP_EXPORT QImage readPictureFile(const QString &fileName, PictureReadError *error = nullptr);

/// Decodes a picture held in memory, as readPictureFile does a file.
HEXMAP_EXPORT QImage decodePicture(const QByteArray &data, PictureReadError *error = nullptr);

} // namespace HexMap
