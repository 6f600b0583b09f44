// SPDX-License-Identifier: MIT
#pragma once

// Where a premultiplied picture has any pixel that is not clear: drawn over
// anything, the clear pixels round it change nothing, so the picture may be
// cut to it.

#include <QImage>
#include <QRect>

#include <algorithm>

namespace HexMap {

inline QRect inkedRect(const QImage &image)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return image.rect();
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace HexMap
