// SPDX-License-Identifier: MIT
#include "io/symbolfile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include "hexmap/symbolset.h"

namespace HexMap {

namespace {

const QString kBuiltInSet = QStringLiteral("hexmap");

// A set's folder as the set reader reads it (ids made from file names), read
// once a folder for the process.
SymbolSet setInFolder(const QString &folder, const QString &set)
{
    static QMutex mutex;
    static QHash<QString, SymbolSet> sets;
    const QString key = set + QLatin1Char('\n') + folder;
    QMutexLocker lock(&mutex);
    auto found = sets.constFind(key);
    if (found == sets.cend())
        found = sets.insert(key, loadSymbolSet(folder, set).set);
    return *found;
}

const SymbolSet &builtInSet()
{
    static const SymbolSet builtIn = SymbolSet::builtIn();
    return builtIn;
}

// The folder of the map's set named set, or empty when the map names none.
QString folderOfSet(const QString &set, const QVector<SymbolSetSource> &sets, const QString &mapFolder)
{
    for (const SymbolSetSource &source : sets)
        if (source.name == set)
            return QDir::isAbsolutePath(source.folder)
                ? source.folder
                : QDir(mapFolder.isEmpty() ? QDir::currentPath() : mapFolder).filePath(source.folder);
    return QString();
}

QString fileInFolder(const QString &folder, const QString &set, const QString &name)
{
    // The file named as the id first: no need to read the whole folder.
    for (const char *suffix : {".svg", ".png"}) {
        const QString file = QDir(folder).filePath(name + QLatin1String(suffix));
        if (QFileInfo::exists(file))
            return file;
    }
    return setInFolder(folder, set).fileName(set + QLatin1Char(':') + name);
}

} // namespace

QString symbolFile(const QString &symbolId, const QVector<SymbolSetSource> &sets,
                   const QString &mapFolder)
{
    const qsizetype colon = symbolId.indexOf(QLatin1Char(':'));
    const QString set = colon < 0 ? kBuiltInSet : symbolId.left(colon);
    const QString name = colon < 0 ? symbolId : symbolId.mid(colon + 1);
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String("..") || name == QLatin1String("."))
        return QString();
    const QString folder = folderOfSet(set, sets, mapFolder);
    if (!folder.isEmpty())
        return fileInFolder(folder, set, name);
    return set == kBuiltInSet ? builtInSet().fileName(set + QLatin1Char(':') + name) : QString();
}

bool symbolIsOneColor(const QString &symbolId, const QVector<SymbolSetSource> &sets,
                      const QString &mapFolder)
{
    const QString set = symbolId.section(QLatin1Char(':'), 0, 0);
    const QString folder = folderOfSet(set, sets, mapFolder);
    return (folder.isEmpty() ? builtInSet() : setInFolder(folder, set)).symbol(symbolId).oneColor;
}

} // namespace HexMap
