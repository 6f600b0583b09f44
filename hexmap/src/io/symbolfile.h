// SPDX-License-Identifier: MIT
#pragma once

// Where the picture of a symbol id ("set:name") is: in the built-in set, or
// in one of the sets a map names (a folder of SVG and PNG files).

#include <QString>
#include <QVector>

#include "hexmap/mapstyle.h"

namespace HexMap {

/// The picture file of symbolId: the built-in set's (a Qt resource) for
/// "hexmap:..." or an id without a set, else the file of one of sets (a
/// relative folder taken from mapFolder, or the current folder when that is
/// empty). Empty when there is none. A name never leads out of its folder.
QString symbolFile(const QString &symbolId, const QVector<SymbolSetSource> &sets,
                   const QString &mapFolder);

/// Whether the symbol is drawn in one colour, so that an item's colour
/// recolours it, as its set says (false for a symbol no set has).
bool symbolIsOneColor(const QString &symbolId, const QVector<SymbolSetSource> &sets,
                      const QString &mapFolder);

} // namespace HexMap
