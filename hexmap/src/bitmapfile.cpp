#include "hexmap/bitmapfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <cstdint>

#include "hexmap/errors.h"
#include "pictureformats.h"

namespace HexMap {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12; // the old OS/2 layout
constexpr std::uint32_t kRgb = 0;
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

// Checks what the decoder does not: a sane header, and uncompressed pixel
// data as long as the header promises (the decoder would otherwise fill the
// missing rows with whatever memory held).
bool HasValidBitmapLayout(const QByteArray &data)
{
    if (data.size() < kFileHeaderSize + int(kCoreHeaderSize) || data[0] != 'B' || data[1] != 'M')
        return false;
    const std::uint32_t pixelOffset = U32(data, 10);
    const std::uint32_t infoSize = U32(data, kFileHeaderSize);
    if (infoSize < kCoreHeaderSize || kFileHeaderSize + qint64(infoSize) > data.size())
        return false;

    qint64 width = 0;
    qint64 height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = kRgb;
    if (infoSize == kCoreHeaderSize) {
        width = U16(data, 18);
        height = U16(data, 20);
        bitsPerPixel = U16(data, 24);
    } else {
        if (infoSize < 40)
            return false;
        width = I32(data, 18);
        height = I32(data, 22);
        bitsPerPixel = U16(data, 28);
        compression = U32(data, 30);
    }
    if (height < 0)
        height = -height; // top-down rows
    if (width <= 0 || height <= 0)
        return false;
    switch (bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    if (pixelOffset > quint64(data.size()))
        return false;
    if (compression == kRgb || compression == kBitFields) {
        const qint64 stride = ((width * bitsPerPixel + 31) / 32) * 4;
        if (stride * height > data.size() - qint64(pixelOffset))
            return false;
    }
    return true;
}

} // namespace

QImage DecodePicture(const QByteArray &data)
{
    const PictureKind kind = PictureKindOf(data);
    if (kind == PictureKind::Unknown || (kind == PictureKind::Bitmap && !HasValidBitmapLayout(data))
        || (kind == PictureKind::Jpeg && !JpegIsComplete(data)))
        throw EInvalidGraphic();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, ReaderFormat(kind));
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic();
    if (image.hasAlphaChannel() && kind != PictureKind::Bitmap)
        image = FlattenedOnWhite(image);
    return image;
}

QImage ReadPictureFile(const QString &fileName)
{
    QFile file(fileName);
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly))
        throw EFOpenError(fileName);
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(fileName);
    return DecodePicture(data);
}

} // namespace HexMap
