// SPDX-License-Identifier: MIT
#pragma once

// The symbol sets a document's map can use, read once a folder: the
// built-in set first, then the map's own sets from their folders (a
// relative folder against the document's).

#include <QString>
#include <QVector>

#include "hexmap/symbolset.h"

namespace HexMap {
class MapDocument;
}

namespace HexMap::Editor {

QVector<SymbolSet> availableSymbolSets(const MapDocument &document);

/// The set among sets whose name starts id ("forest" of "forest:oak"); an
/// empty set when none has it.
SymbolSet symbolSetOf(const QVector<SymbolSet> &sets, const QString &id);

} // namespace HexMap::Editor
