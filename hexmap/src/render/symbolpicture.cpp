// SPDX-License-Identifier: MIT
#include "symbolpicture.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include "hexmap/map.h"
#include "hexmap/symbolset.h"

#include "io/artfile.h"

namespace HexMap {

namespace {

// A symbol's picture is small; one larger than this is no symbol.
constexpr int kLargestSymbolSide = 8192;

// Goes by the name's ending alone, in either case; anything else is read as a raster picture.
bool isSvg(const QString &file)
{
    return file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)
        || file.endsWith(QLatin1String(".svgz"), Qt::CaseInsensitive);
}

// The SVG with every paint (fills, strokes, stops) but "none" and
// references turned to colour: a one-colour symbol in another colour, still
// as shapes.
QByteArray recolouredSvg(const QString &file, const QColor &colour)
{
    // A file that reads as empty gives empty bytes, which the renderer in drawSymbolShapes finds
    // invalid.
    QString text = QString::fromUtf8(readArtFile(file));
    if (text.isEmpty())
        return QByteArray();
    if (!colour.isValid())
        return text.toUtf8();
    // Group 1 keeps the property with its = and quote, or its colon, and only the value after it
    // is swapped: with red, fill="#123456" becomes fill="#ff0000".
    static const QRegularExpression paint(QStringLiteral(
        R"(((?:fill|stroke|stop-color|color)\s*(?:=\s*["']|:\s*))(?!none|url|inherit)([^"';\s>]+))"));
    text.replace(paint, QStringLiteral("\\1") + colour.name(QColor::HexRgb));
    // The HexRgb name carries no alpha, so a translucent colour puts its alpha on the root element
    // instead.
    if (colour.alpha() < 255) {
        static const QRegularExpression root(QStringLiteral("<svg\\b"));
        text.replace(root, QStringLiteral("<svg opacity=\"%1\"").arg(colour.alphaF()));
    }
    return text.toUtf8();
}

QRectF fitted(QSizeF natural, const QRectF &target)
{
    // Without a natural size there is no aspect ratio to keep, so the target is filled whole.
    if (natural.isEmpty())
        return target;
    // A 200 x 100 picture in a 50 x 50 target becomes 50 x 25, with 12.5 left free above and
    // below.
    const QSizeF size = natural.scaled(target.size(), Qt::KeepAspectRatio);
    return QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

} // namespace

QImage renderSymbolFile(const QString &file, QSize size, const QColor &colour)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return picture;
    // A new QImage's pixels are uninitialised, and what the symbol leaves bare must be
    // transparent.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!drawSymbolShapes(painter, file, QRectF(QPointF(0, 0), QSizeF(size)), colour))
        return QImage();
    return picture;
}

bool drawSymbolShapes(QPainter &painter, const QString &file, const QRectF &target,
                      const QColor &colour)
{
    if (isSvg(file)) {
        QSvgRenderer svg(recolouredSvg(file, colour));
        if (!svg.isValid())
            return false;
        // The renderer would otherwise stretch the drawing to the target's proportions.
        svg.setAspectRatioMode(Qt::KeepAspectRatio);
        svg.render(&painter, target);
        return true;
    }
    QImage image = readArtPicture(file, kLargestSymbolSide);
    if (image.isNull())
        return false;
    // Tinting needs a format that QPainter can draw on and that has an alpha channel.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (colour.isValid()) {
        // A one-colour picture: its shape (alpha) in colour.
        QPainter tint(&image);
        // SourceIn scales the colour by the alpha already there: a pixel of alpha 128 under opaque
        // red turns half-transparent red.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), colour);
    }
    painter.drawImage(fitted(image.size(), target), image);
    return true;
}

void drawMissingSymbol(QPainter &painter, const QRectF &target, const QColor &colour)
{
    // On a target of side 100 the dot's radius is 18 and the ring, 8 wide and centred on its edge,
    // reaches 22 from the centre.
    const qreal side = std::min(target.width(), target.height());
    const QPointF centre = target.center();
    painter.save();
    painter.setPen(QPen(QColor(255, 255, 255), side * 0.08));
    painter.setBrush(colour.isValid() ? colour : QColor(0xd0, 0x30, 0x60));
    painter.drawEllipse(centre, side * 0.18, side * 0.18);
    painter.restore();
}

} // namespace HexMap
