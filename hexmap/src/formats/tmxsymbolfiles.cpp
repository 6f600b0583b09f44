// SPDX-License-Identifier: MIT
#include "tmxsymbolfiles.h"

#include <QDir>
#include <QFileInfo>

namespace HexMap {

QString tmxBuiltInSymbolFile(const QString &symbolId)
{
    Q_UNUSED(symbolId)
    return QString();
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

QString tmxSymbolCopyName(const QString &symbolId, const QString &file)
{
    QString base = symbolId;
    base.replace(QLatin1Char(':'), QLatin1Char('-'));
    for (QChar &c : base)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_')
            && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    const QString suffix = QFileInfo(file).suffix().toLower();
    return suffix.isEmpty() ? base : base + QLatin1Char('.') + suffix;
}

} // namespace HexMap
