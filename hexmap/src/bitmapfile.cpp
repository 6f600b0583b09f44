#include "hexmap/bitmapfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstdint>

#include "hexmap/canvas.h"
#include "hexmap/errors.h"
#include "pictureformats.h"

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

// Checks what the decoder does not: a sane header, and uncompressed pixel
// data as long as the header promises (the decoder would otherwise fill the
// missing rows with whatever memory held). Raises EInvalidGraphic.
BitmapHeader ReadValidHeader(const QByteArray &data)
{
    if (data.size() < kFileHeaderSize + int(kCoreHeaderSize) || data[0] != 'B' || data[1] != 'M')
        throw EInvalidGraphic();
    const std::uint32_t pixelOffset = U32(data, 10);
    const std::uint32_t infoSize = U32(data, kFileHeaderSize);
    if (infoSize < kCoreHeaderSize || kFileHeaderSize + qint64(infoSize) > data.size())
        throw EInvalidGraphic();

    BitmapHeader header;
    std::uint32_t bitsPerPixel = 0;
    if (infoSize == kCoreHeaderSize) {
        header.Width = U16(data, 18);
        header.Height = U16(data, 20);
        bitsPerPixel = U16(data, 24);
    } else {
        if (infoSize < 40)
            throw EInvalidGraphic();
        header.Width = I32(data, 18);
        header.Height = I32(data, 22);
        bitsPerPixel = U16(data, 28);
        header.Compression = U32(data, 30);
    }
    if (header.Height < 0)
        header.Height = -header.Height; // top-down rows
    if (header.Width <= 0 || header.Height <= 0)
        throw EInvalidGraphic();
    switch (bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: throw EInvalidGraphic();
    }
    if (pixelOffset > quint64(data.size()))
        throw EInvalidGraphic();
    if (header.Compression == kRgb || header.Compression == kBitFields) {
        const qint64 stride = ((header.Width * bitsPerPixel + 31) / 32) * 4;
        if (header.Height > (data.size() - qint64(pixelOffset)) / stride)
            throw EInvalidGraphic();
    }
    return header;
}

// A picture beyond what a bitmap may hold is refused before the decoder
// allocates anything for it.
void RefuseOversized(const BitmapHeader &header)
{
    if (header.Width > TBitmap::MaxSide || header.Height > TBitmap::MaxSide
        || header.Width * header.Height > TBitmap::MaxPixels)
        throw EMapTooLarge(header.Width, header.Height);
}

// The decoder's own cap on one image (128 MiB by default) would refuse
// pictures that a bitmap holds; allow the largest one in 32 bits a pixel.
constexpr int kAllocationLimitMiB = int(TBitmap::MaxPixels * 4 / (1024 * 1024)) + 1;

// A picture within the size limits may still decode into more memory than
// the decoder is allowed, with 16 bits a channel (8 bytes a pixel): it is
// too large for us as well, not damaged.
void RefuseBeyondDecoderLimit(const QSize &size, QImage::Format format)
{
    const int bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytes = qint64(size.width()) * size.height() * std::max(bitsPerPixel, 32) / 8;
    if (bytes > qint64(kAllocationLimitMiB) * 1024 * 1024)
        throw EMapTooLarge(size.width(), size.height());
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

} // namespace

QImage DecodePicture(const QByteArray &data)
{
    const PictureKind kind = PictureKindOf(data);
    if (kind == PictureKind::Unknown || (kind == PictureKind::Jpeg && !JpegIsComplete(data)))
        throw EInvalidGraphic();
    const bool bitmap = kind == PictureKind::Bitmap;
    const BitmapHeader header = bitmap ? ReadValidHeader(data) : BitmapHeader{};
    if (bitmap)
        RefuseOversized(header);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, ReaderFormat(kind));
    reader.setAllocationLimit(kAllocationLimitMiB);
    if (!bitmap) {
        // PNG and JPEG give their size in the header the reader reads first.
        const QSize declared = reader.size();
        if (declared.isValid()) {
            RefuseOversized({declared.width(), declared.height(), kRgb});
            RefuseBeyondDecoderLimit(declared, reader.imageFormat());
        }
    }
    const bool runLength = bitmap && (header.Compression == kRle8 || header.Compression == kRle4);
    QImage image = runLength ? PrefilledRunLengthTarget(header) : QImage();
    const uchar *prefilled = image.constBits();
    if (!reader.read(&image) || image.isNull())
        throw EInvalidGraphic();
    // Should the decoder ever allocate its own image, skipped pixels could
    // hold anything: refuse rather than show them.
    if (runLength && image.constBits() != prefilled)
        throw EInvalidGraphic();
    if (image.hasAlphaChannel() && kind != PictureKind::Bitmap)
        image = FlattenedOnWhite(image);
    return image;
}

QImage ReadPictureFile(const QString &fileName)
{
    // Only plain files: a folder, a device or a pipe (/dev/zero would never
    // end) cannot be opened as a picture.
    const QFileInfo info(fileName);
    if (!info.isFile())
        throw EFOpenError(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(fileName);
    // No bitmap within the limits needs more; do not read gigabytes to learn
    // that a file is not one.
    constexpr qint64 kLargestBitmapFile =
        4 * TBitmap::MaxPixels + 4LL * TBitmap::MaxSide + 64 * 1024;
    if (file.size() > kLargestBitmapFile)
        throw EInvalidGraphic();
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(fileName);
    return DecodePicture(data);
}

} // namespace HexMap
