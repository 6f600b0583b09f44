// SPDX-License-Identifier: MIT
#pragma once

// What a SymbolSet holds: its words and each symbol with its file's bytes.

#include <QHash>
#include <QSharedData>

#include "hexmap/symbolset.h"

namespace HexMap {

struct SymbolEntry
{
    SymbolInfo info;
    QByteArray data;
};

class SymbolSetData : public QSharedData
{
public:
    QString name;
    QString title;
    QString licence;
    QString attribution;
    QVector<SymbolEntry> entries;
    QHash<QString, int> indexById;

    const SymbolEntry *find(const QString &id) const
    {
        const auto at = indexById.constFind(id);
        return at == indexById.cend() ? nullptr : &entries[*at];
    }
    /// False when the set already holds a symbol of that id.
    bool add(SymbolEntry entry)
    {
        if (indexById.contains(entry.info.id))
            return false;
        indexById.insert(entry.info.id, int(entries.size()));
        entries.append(std::move(entry));
        return true;
    }
};

/// Makes sets from their data: the loader's way in.
class SymbolSetBuilder
{
public:
    static SymbolSet make(SymbolSetData *data) { return SymbolSet(data); }
};

} // namespace HexMap
