// SPDX-License-Identifier: MIT
#include "symbollibrary.h"

#include <QDir>
#include <QHash>

#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

// Gathers the symbol sets for a document, loading each pair of name and folder once for the whole
// program, and finds the set an id belongs to.
QVector<SymbolSet> availableSymbolSets(const MapDocument &document)
{
    // Read once: a set's pictures are read with it.
    static QHash<QString, SymbolSet> read;
    QVector<SymbolSet> sets{SymbolSet::builtIn()};
    const QDir folder(document.folder());
    for (const SymbolSetSource &source : document.map().symbolSets()) {
        const QString path = QDir::cleanPath(folder.absoluteFilePath(source.folder));
        const QString key = source.name + QLatin1Char('\n') + path;
        auto it = read.find(key);
        if (it == read.end())
            it = read.insert(key, loadSymbolSet(path, source.name).set);
        // A set that loaded empty stays in the cache too: it is left out here and its folder is
        // not read again while the program runs.
        if (!it->isEmpty())
            sets << *it;
    }
    return sets;
}

SymbolSet symbolSetOf(const QVector<SymbolSet> &sets, const QString &id)
{
    // An id without a colon is taken whole as the set's name.
    const QString setName = id.section(QLatin1Char(':'), 0, 0);
    for (const SymbolSet &set : sets) {
        if (set.name() == setName)
            return set;
    }
    return SymbolSet();
}

} // namespace HexMap::Editor
