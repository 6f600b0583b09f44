// SPDX-License-Identifier: MIT
#pragma once

// Small picture files that tests write for themselves.

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

namespace TestPictures {

/// Writes a width x height bitmap of one colour, with a red top-left pixel.
inline bool WriteBitmap(const QString &fileName, int width, int height,
                        QColor color = QColor(200, 180, 120))
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(color);
    image.setPixelColor(0, 0, Qt::red);
    return image.save(fileName, "BMP");
}

/// Writes a bitmap whose pixel data stops halfway.
inline bool WriteTruncatedBitmap(const QString &fileName, int width, int height)
{
    if (!WriteBitmap(fileName, width, height))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return file.resize(54 + (file.size() - 54) / 2);
}

} // namespace TestPictures
