// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes (bitmaps, PNG, JPEG) to the picture reader the
// background picture and LoadMap go through, then takes the result the way the map does. Errors of
// our own are the expected answer to garbage; anything else is a finding.

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImage>
#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "canvas/bitmapfile.h"
#include <hexmap/canvas.h>
#include <hexmap/errors.h>

#include "fuzzsetup.h"

namespace {

// Headers claiming millions of pixels make every run allocate and fill them,
// which only slows the search down; the size checks have tests of their own.
bool ClaimsManyPixels(const QByteArray &bytes)
{
    constexpr long long kMostPixels = 1 << 22;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    if (size.isValid() && (long long)size.width() * size.height() > kMostPixels)
        return true;
    // Bitmap headers the reader does not take (odd depths, say) still reach
    // our own checks; judge those by their fields.
    if (bytes.size() < 26 || !bytes.startsWith("BM"))
        return false;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    if (qFromLittleEndian<std::uint32_t>(data + 14) == 12)
        return (long long)qFromLittleEndian<std::uint16_t>(data + 18)
            * qFromLittleEndian<std::uint16_t>(data + 20) > kMostPixels;
    const long long width = qFromLittleEndian<std::int32_t>(data + 18);
    const long long height = qFromLittleEndian<std::int32_t>(data + 22);
    return std::llabs(width) * std::llabs(height) > kMostPixels;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSetup::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSetup::bytesOf(data, size);
    if (ClaimsManyPixels(bytes))
        return 0;
    QImage image;
    try {
        image = HexMap::DecodePicture(bytes);
    } catch (const HexMap::EHexMapError &) {
        return 0;
    }
    if (image.isNull() || image.width() > HexMap::TBitmap::MaxSide
        || image.height() > HexMap::TBitmap::MaxSide)
        std::abort();

    HexMap::TBitmap bitmap;
    bitmap.Assign(image);
    const QImage &pixels = bitmap.Image();
    if (pixels.size() != image.size() || pixels.format() != QImage::Format_RGB32)
        std::abort();
    // Touch every pixel the map would copy to the screen.
    unsigned sum = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            sum += line[x];
    }
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
