// SPDX-License-Identifier: MIT
#include "canvas/imageconversion.h"

#include <algorithm>
#include <cstring>

namespace HexMap {

namespace {

// Qt converts images of fewer than this many pixels on the calling thread.
constexpr qsizetype kPixelsPerBand = 2 * 65536 - 1;

} // namespace

QImage ConvertedInBands(const QImage &image, QImage::Format format)
{
    if (image.isNull() || image.format() == format)
        return image;
    const int width = image.width();
    const int height = image.height();
    QImage converted(width, height, format);
    if (converted.isNull())
        return converted;
    const int bandRows = int(std::max<qsizetype>(1, kPixelsPerBand / std::max(width, 1)));
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        // The band as an image of its own over the source's rows: no copy.
        QImage band(image.constScanLine(top), width, rows, image.bytesPerLine(), image.format());
        if (image.format() == QImage::Format_Indexed8 || image.colorCount() > 0)
            band.setColorTable(image.colorTable());
        const QImage done = band.convertToFormat(format);
        if (done.isNull())
            return QImage();
        const qsizetype rowBytes = std::min(done.bytesPerLine(), converted.bytesPerLine());
        for (int row = 0; row < rows; ++row)
            std::memcpy(converted.scanLine(top + row), done.constScanLine(row), size_t(rowBytes));
    }
    converted.setDotsPerMeterX(image.dotsPerMeterX());
    converted.setDotsPerMeterY(image.dotsPerMeterY());
    return converted;
}

} // namespace HexMap
