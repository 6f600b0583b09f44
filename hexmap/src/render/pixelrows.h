// SPDX-License-Identifier: MIT
#pragma once

// The pixels of a 32-bit image that a classic render may write: its rows and
// the clip (device pixels) nothing is written outside of. Taken once per
// render, so the passes write straight into the image's memory.

#include <QImage>
#include <QRect>
#include <QRgb>

namespace HexMap {

struct PixelRows
{
    /// image must be Format_RGB32 or Format_ARGB32_Premultiplied and stay
    /// unshared while the rows are in use.
    PixelRows(QImage &image, const QRect &clipRect)
        : bits(image.bits())
        , stride(image.bytesPerLine())
        , format(image.format())
        , clip(clipRect & image.rect())
    {
    }

    QRgb *line(int y) const { return reinterpret_cast<QRgb *>(bits + y * stride); }

    uchar *bits;
    qsizetype stride;
    QImage::Format format;
    QRect clip;
};

} // namespace HexMap
