// SPDX-License-Identifier: MIT
#include "io/symbolpicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>

namespace HexMap {

namespace {

// The square a picture of that size fills inside size, centred.
QRectF FittedIn(QSizeF picture, QSize size)
{
    // A size with a side of zero or less has no proportions to keep, so it counts as a square.
    if (picture.isEmpty())
        picture = QSizeF(1, 1);
    // Small pictures are enlarged too. A 200 x 100 picture in a 64 x 64 square becomes 64 x 32,
    // placed at (0, 16).
    const QSizeF fitted = picture.scaled(QSizeF(size), Qt::KeepAspectRatio);
    return QRectF(QPointF((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2),
                  fitted);
}

QImage TransparentSquare(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this fill the margins around the picture
    // would show garbage.
    image.fill(Qt::transparent);
    return image;
}

QImage ReadPng(const QByteArray &data, QString *problem)
{
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The size comes from the header, before any pixels are decoded, so an oversized picture is
    // refused without the memory for it being allocated. A side of exactly 4096 still passes.
    const QSize size = reader.size();
    if (!size.isValid()) {
        *problem = QStringLiteral("not a valid PNG picture");
        return QImage();
    }
    if (size.width() > maximumSymbolPngSide || size.height() > maximumSymbolPngSide) {
        *problem = QStringLiteral("PNG of %1 x %2 pixels is larger than %3 pixels a side")
                       .arg(size.width()).arg(size.height()).arg(maximumSymbolPngSide);
        return QImage();
    }
    QImage image = reader.read();
    // A good header can be followed by damaged or cut-off data, which shows only once the pixels
    // are read.
    if (image.isNull())
        *problem = QStringLiteral("not a valid PNG picture (%1)").arg(reader.errorString());
    return image;
}

} // namespace

SymbolPictureKind symbolPictureKindOf(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return SymbolPictureKind::Svg;
    if (suffix == QLatin1String("png"))
        return SymbolPictureKind::Png;
    return SymbolPictureKind::None;
}

QString symbolPictureProblem(const QByteArray &data, SymbolPictureKind kind)
{
    QString problem;
    switch (kind) {
    case SymbolPictureKind::Svg: {
        const QSvgRenderer renderer(data);
        if (!renderer.isValid())
            return QStringLiteral("not a valid SVG picture");
        if (renderer.viewBoxF().isEmpty())
            return QStringLiteral("an SVG picture of no size");
        return QString();
    }
    case SymbolPictureKind::Png:
        // The whole picture is decoded just for its problem text, which stays empty on success;
        // the image is dropped.
        ReadPng(data, &problem);
        return problem;
    case SymbolPictureKind::None: break;
    }
    return QStringLiteral("neither SVG nor PNG");
}

QImage drawSymbolPicture(const QByteArray &data, SymbolPictureKind kind, QSize size)
{
    if (size.isEmpty())
        return QImage();
    QImage image = TransparentSquare(size);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (kind == SymbolPictureKind::Svg) {
        QSvgRenderer renderer(data);
        if (!renderer.isValid())
            return QImage();
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter, FittedIn(renderer.viewBoxF().size(), size));
        return image;
    }
    QString problem;
    // The problem text goes unused here: a null image is all the caller learns.
    // SymbolPictureKind::None ends the same way.
    const QImage picture = kind == SymbolPictureKind::Png ? ReadPng(data, &problem) : QImage();
    if (picture.isNull())
        return QImage();
    painter.drawImage(FittedIn(picture.size(), size), picture);
    return image;
}

void recolorSymbol(QImage &image, const QColor &color)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // SourceIn keeps the new colour but multiplies its alpha by the pixel's own: opaque red over a
    // pixel of alpha 128 gives red at alpha 128, and clear pixels stay clear. A translucent colour
    // would therefore thin the symbol.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
}

bool looksOneColor(const QImage &picture)
{
    // Edges are antialiased: only pixels mostly covered are compared, on
    // their colour without the alpha.
    constexpr int kShows = 160;
    constexpr int kNear = 40;
    // Premultiplied channels would mislead the comparison: white at alpha 160 is stored as 160,
    // which is 95 away from opaque white, while here both read 255.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    bool seen = false;
    QRgb first = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) < kShows)
                continue;
            // The first pixel that shows is the reference for the later ones. With red 100 there,
            // 60 and 140 both pass though they are 80 apart, and 141 fails.
            if (!seen) {
                first = row[x];
                seen = true;
            } else if (std::abs(qRed(row[x]) - qRed(first)) > kNear
                       || std::abs(qGreen(row[x]) - qGreen(first)) > kNear
                       || std::abs(qBlue(row[x]) - qBlue(first)) > kNear) {
                return false;
            }
        }
    }
    // A picture with no pixel of alpha 160 or more, a null one included, gives false.
    return seen;
}

} // namespace HexMap
