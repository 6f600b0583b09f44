// SPDX-License-Identifier: MIT
#include "hexmap/picturefile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "io/boundedread.h"
#include "io/pictureformats.h"
#include "io/platform.h"

namespace HexMap {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12; // the old OS/2 layout
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

std::uint16_t U16(const QByteArray &data, int at)
{
    return qFromLittleEndian<std::uint16_t>(data.constData() + at);
}

std::uint32_t U32(const QByteArray &data, int at)
{
    return qFromLittleEndian<std::uint32_t>(data.constData() + at);
}

std::int32_t I32(const QByteArray &data, int at)
{
    return qFromLittleEndian<std::int32_t>(data.constData() + at);
}

struct BitmapHeader
{
    qint64 Width = 0;
    qint64 Height = 0; // rows, whichever way they are stored
    std::uint32_t Compression = kRgb;
};

PictureReadError Failure(PictureReadError::Kind kind)
{
    PictureReadError error;
    error.kind = kind;
    return error;
}

PictureReadError TooLarge(qint64 width, qint64 height)
{
    PictureReadError error = Failure(PictureReadError::TooLarge);
    error.width = width;
    error.height = height;
    return error;
}

// Checks what the decoder does not: a sane header, and uncompressed pixel
// data as long as the header promises (the decoder would otherwise fill the
// missing rows with whatever memory held). Nothing for a header that fails.
std::optional<BitmapHeader> ReadValidHeader(const QByteArray &data)
{
    if (data.size() < kFileHeaderSize + int(kCoreHeaderSize) || data[0] != 'B' || data[1] != 'M')
        return std::nullopt;
    const std::uint32_t pixelOffset = U32(data, 10);
    const std::uint32_t infoSize = U32(data, kFileHeaderSize);
    if (infoSize < kCoreHeaderSize || kFileHeaderSize + qint64(infoSize) > data.size())
        return std::nullopt;

    BitmapHeader header;
    std::uint32_t bitsPerPixel = 0;
    if (infoSize == kCoreHeaderSize) {
        header.Width = U16(data, 18);
        header.Height = U16(data, 20);
        bitsPerPixel = U16(data, 24);
    } else {
        if (infoSize < 40)
            return std::nullopt;
        header.Width = I32(data, 18);
        header.Height = I32(data, 22);
        bitsPerPixel = U16(data, 28);
        header.Compression = U32(data, 30);
    }
    if (header.Height < 0)
        header.Height = -header.Height; // top-down rows
    if (header.Width <= 0 || header.Height <= 0)
        return std::nullopt;
    switch (bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return std::nullopt;
    }
    if (pixelOffset > quint64(data.size()))
        return std::nullopt;
    if (header.Compression == kRgb || header.Compression == kBitFields) {
        const qint64 stride = ((header.Width * bitsPerPixel + 31) / 32) * 4;
        if (header.Height > (data.size() - qint64(pixelOffset)) / stride)
            return std::nullopt;
    }
    return header;
}

// A picture beyond what a bitmap may hold is refused before the decoder
// allocates anything for it.
bool IsOversized(qint64 width, qint64 height)
{
    return width > maximumPictureSide || height > maximumPictureSide
        || width * height > maximumPicturePixels;
}

// The decoder's own cap on one image (128 MiB by default) would refuse
// pictures that a bitmap holds; allow the largest one in 32 bits a pixel.
constexpr int kAllocationLimitMiB = int(maximumPicturePixels * 4 / (1024 * 1024)) + 1;

// A picture within the size limits may still decode into more memory than
// the decoder is allowed, with 16 bits a channel (8 bytes a pixel): it is
// too large for us as well, not damaged.
bool IsBeyondDecoderLimit(const QSize &size, QImage::Format format)
{
    const int bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytes = qint64(size.width()) * size.height() * std::max(bitsPerPixel, 32) / 8;
    return bytes > qint64(kAllocationLimitMiB) * 1024 * 1024;
}

// Run-length data may skip pixels (end of line, end of bitmap, deltas), and
// the decoder leaves skipped pixels as the memory held them. Handing it an
// image of the size and format it decodes into, filled with palette index 0,
// makes skipped pixels show the first palette colour.
QImage PrefilledRunLengthTarget(const BitmapHeader &header)
{
    QImage image(int(header.Width), int(header.Height), QImage::Format_Indexed8);
    if (!image.isNull())
        image.fill(0);
    return image;
}

// The decoding itself; a null image and the reason on failure.
QImage Decode(const QByteArray &data, PictureReadError &error)
{
    const PictureKind kind = PictureKindOf(data);
    if (kind == PictureKind::Unknown || (kind == PictureKind::Jpeg && !JpegIsComplete(data))) {
        error = Failure(PictureReadError::NotValid);
        return QImage();
    }
    const bool bitmap = kind == PictureKind::Bitmap;
    BitmapHeader header;
    if (bitmap) {
        const std::optional<BitmapHeader> valid = ReadValidHeader(data);
        if (!valid) {
            error = Failure(PictureReadError::NotValid);
            return QImage();
        }
        header = *valid;
        if (IsOversized(header.Width, header.Height)) {
            error = TooLarge(header.Width, header.Height);
            return QImage();
        }
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, ReaderFormat(kind));
    reader.setAllocationLimit(kAllocationLimitMiB);
    if (!bitmap) {
        // PNG and JPEG give their size in the header the reader reads first.
        const QSize declared = reader.size();
        if (declared.isValid()
            && (IsOversized(declared.width(), declared.height())
                || IsBeyondDecoderLimit(declared, reader.imageFormat()))) {
            error = TooLarge(declared.width(), declared.height());
            return QImage();
        }
    }
    const bool runLength = bitmap && (header.Compression == kRle8 || header.Compression == kRle4);
    QImage image = runLength ? PrefilledRunLengthTarget(header) : QImage();
    const uchar *prefilled = image.constBits();
    // Should the decoder ever allocate its own image for run-length data,
    // skipped pixels could hold anything: refuse rather than show them.
    if (!reader.read(&image) || image.isNull() || (runLength && image.constBits() != prefilled)) {
        error = Failure(PictureReadError::NotValid);
        return QImage();
    }
    if (image.hasAlphaChannel() && kind != PictureKind::Bitmap)
        image = FlattenedOnWhite(image);
    return image;
}

QImage Read(const QString &fileName, PictureReadError &error)
{
    PictureReadError cannotOpen = Failure(PictureReadError::CannotOpen);
    cannotOpen.fileName = fileName;
    // Only regular files: a folder, a device or a pipe (/dev/zero would never
    // end) cannot be opened as a picture.
    QFile file;
    QString why;
    if (Platform::openForReading(fileName, file, &why) != Platform::OpenOutcome::Opened) {
        error = cannotOpen;
        return QImage();
    }
    // No bitmap within the limits needs more; and a file that does not start
    // as a picture is refused before the rest of it is read. Do not read
    // gigabytes to learn that a file is not one.
    constexpr qint64 kLargestBitmapFile =
        4 * maximumPicturePixels + 4LL * maximumPictureSide + 64 * 1024;
    QByteArray data = file.peek(kFileHeaderSize);
    if (file.size() > kLargestBitmapFile || PictureKindOf(data) == PictureKind::Unknown) {
        error = Failure(PictureReadError::NotValid);
        return QImage();
    }
    switch (readAtMost(file, kLargestBitmapFile, &data)) {
    case BoundedRead::Read: return Decode(data, error);
    case BoundedRead::TooLarge: error = Failure(PictureReadError::NotValid); return QImage();
    case BoundedRead::Failed: break;
    }
    error = cannotOpen;
    return QImage();
}

} // namespace

QString PictureReadError::message() const
{
    switch (kind) {
    case NoError: return QString();
    case CannotOpen: return QStringLiteral("Cannot open file %1").arg(fileName);
    case NotValid: return QStringLiteral("Bitmap image is not valid");
    case TooLarge: return QStringLiteral("Map of %1 x %2 pixels is too large").arg(width).arg(height);
    }
    return QString();
}

QImage decodePicture(const QByteArray &data, PictureReadError *error)
{
    PictureReadError failure;
    QImage image = Decode(data, failure);
    if (error)
        *error = failure;
    return image;
}

QImage readPictureFile(const QString &fileName, PictureReadError *error)
{
    PictureReadError failure;
    QImage image = Read(fileName, failure);
    if (error)
        *error = failure;
    return image;
}

} // namespace HexMap
