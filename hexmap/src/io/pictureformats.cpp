// SPDX-License-Identifier: MIT
#include "io/pictureformats.h"

#include <QPainter>

namespace HexMap {

PictureKind PictureKindOf(const QByteArray &data)
{
    if (data.startsWith("BM"))
        return PictureKind::Bitmap;
    if (data.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1A\n")))
        return PictureKind::Png;
    if (data.startsWith(QByteArrayLiteral("\xFF\xD8\xFF")))
        return PictureKind::Jpeg;
    return PictureKind::Unknown;
}

const char *ReaderFormat(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Bitmap: return "bmp";
    case PictureKind::Png: return "png";
    case PictureKind::Jpeg: return "jpeg";
    case PictureKind::Unknown: break;
    }
    return "";
}

bool JpegIsComplete(const QByteArray &data)
{
    // Inside a scan a 0xFF byte is always followed by 0x00 or a restart
    // marker, so an end-of-image marker after the last start-of-scan is the
    // real end.
    const qsizetype lastScan = data.lastIndexOf(QByteArrayLiteral("\xFF\xDA"));
    return lastScan >= 0 && data.indexOf(QByteArrayLiteral("\xFF\xD9"), lastScan) >= 0;
}

QImage FlattenedOnWhite(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

} // namespace HexMap
