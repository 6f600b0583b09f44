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
