// SPDX-License-Identifier: MIT
#include "tmxsymbolfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include "hexmap/symbolset.h"

#include "io/artfile.h"

namespace HexMap {

// Makes the PNG pictures and file names under which symbols go into a TMX tileset.
// tmxSymbolPicture loads or draws a symbol, tmxRecoloured tints it, and the two tmxSymbolCopyName
// overloads name the plain and the tinted copy.
QImage tmxRecoloured(const QImage &picture, const QColor &color)
{
    // This format keeps colour apart from alpha, so the colour bits can be replaced without
    // scaling them.
    QImage recoloured = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    for (int y = 0; y < recoloured.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(recoloured.scanLine(y));
        for (int x = 0; x < recoloured.width(); ++x)
            row[x] = (quint32(qAlpha(row[x]) * color.alpha() / 255) << 24) | rgb;
    }
    return recoloured;
}

QString tmxSymbolCopyName(const QString &symbolId, const QColor &color)
{
    // The four characters cut off are ".png": "set:name" in opaque red becomes
    // "set-name-ffff0000.png".
    if (color.isValid())
        return tmxSymbolCopyName(symbolId).chopped(4) + QLatin1Char('-')
            + color.name(QColor::HexArgb).mid(1) + QStringLiteral(".png");
    return tmxSymbolCopyName(symbolId);
}

QString tmxSymbolCopyName(const QString &symbolId)
{
    QString base = symbolId;
    base.replace(QLatin1Char(':'), QLatin1Char('-'));
    // isLetterOrNumber accepts letters of other scripts too, hence the ASCII limit.
    for (QChar &c : base)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_')
            && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    return base + QStringLiteral(".png");
}

QImage tmxSymbolPicture(const QString &file)
{
    if (QFileInfo(file).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) != 0)
        return readArtPicture(file, 4096); // symbols are small; a huge picture is not one
    QSvgRenderer renderer(readArtFile(file));
    const QSizeF natural = renderer.defaultSize();
    if (!renderer.isValid() || natural.isEmpty())
        return QImage();
    // A 20 by 10 drawing becomes 128 by 64. A very thin one may round to 0 on one side, so the
    // image is kept at least 1 pixel each way.
    const QSize size = natural.scaled(kTmxSymbolPixels, kTmxSymbolPixels, Qt::KeepAspectRatio).toSize();
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

} // namespace HexMap
