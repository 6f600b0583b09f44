// SPDX-License-Identifier: MIT
#include "tmxsymbolfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include "hexmap/symbolset.h"

namespace HexMap {

QString tmxBuiltInSymbolFile(const QString &symbolId)
{
    static const SymbolSet builtIn = SymbolSet::builtIn();
    return builtIn.fileName(symbolId);
}

QString tmxSymbolFile(const QString &symbolId, const QVector<SymbolSetSource> &sets,
                      const QString &mapFolder)
{
    const int colon = symbolId.indexOf(QLatin1Char(':'));
    if (colon <= 0 || colon == symbolId.size() - 1)
        return QString();
    const QString set = symbolId.left(colon);
    const QString name = symbolId.mid(colon + 1);
    // A name is one file's, never a way out of the folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String("..")
        || name == QLatin1String("."))
        return QString();
    for (const SymbolSetSource &source : sets) {
        if (source.name != set)
            continue;
        const QDir folder(QDir(mapFolder).filePath(source.folder));
        for (const char *extension : {".svg", ".png"}) {
            const QString path = folder.filePath(name + QLatin1String(extension));
            if (QFileInfo(path).isFile())
                return path;
        }
        return QString();
    }
    return tmxBuiltInSymbolFile(symbolId);
}

bool tmxSymbolIsOneColor(const QString &symbolId, const QVector<SymbolSetSource> &sets,
                         const QString &mapFolder)
{
    const QString set = symbolId.section(QLatin1Char(':'), 0, 0);
    for (const SymbolSetSource &source : sets)
        if (source.name == set)
            return loadSymbolSet(QDir(mapFolder).filePath(source.folder), source.name)
                .set.symbol(symbolId)
                .oneColor;
    static const SymbolSet builtIn = SymbolSet::builtIn();
    return builtIn.symbol(symbolId).oneColor;
}

QImage tmxRecoloured(const QImage &picture, const QColor &color)
{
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
    if (color.isValid())
        return tmxSymbolCopyName(symbolId).chopped(4) + QLatin1Char('-')
            + color.name(QColor::HexArgb).mid(1) + QStringLiteral(".png");
    return tmxSymbolCopyName(symbolId);
}

QString tmxSymbolCopyName(const QString &symbolId)
{
    QString base = symbolId;
    base.replace(QLatin1Char(':'), QLatin1Char('-'));
    for (QChar &c : base)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_')
            && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    return base + QStringLiteral(".png");
}

QImage tmxSymbolPicture(const QString &file)
{
    if (QFileInfo(file).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) != 0) {
        QImageReader reader(file);
        const QSize size = reader.size();
        // Symbols are small; a huge picture is not one.
        if (!size.isValid() || size.width() > 4096 || size.height() > 4096)
            return QImage();
        return reader.read();
    }
    QSvgRenderer renderer(file);
    const QSizeF natural = renderer.defaultSize();
    if (!renderer.isValid() || natural.isEmpty())
        return QImage();
    const QSize size = natural.scaled(kTmxSymbolPixels, kTmxSymbolPixels, Qt::KeepAspectRatio).toSize();
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

} // namespace HexMap
