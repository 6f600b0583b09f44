// SPDX-License-Identifier: MIT
#pragma once

// Where a symbol's picture is, for writing symbols as tiles: a symbol id is
// "set:name"; a set the map names (Map::symbolSets) is a folder of
// NAME.svg or NAME.png files, and the built-in set ("hexmap:...") is
// looked up by tmxBuiltInSymbolFile.

#include <QString>
#include <QVector>

#include "hexmap/mapstyle.h"

namespace HexMap {

/// The file (or Qt resource) of a symbol of the built-in set; empty when it
/// is not known. The built-in set is connected here; until it is, no
/// built-in symbol has a file.
QString tmxBuiltInSymbolFile(const QString &symbolId);

/// The file of symbolId: the built-in set's, or NAME.svg (else NAME.png) in
/// the folder of the map's set of that name, a relative folder taken from
/// mapFolder. Empty when there is none.
QString tmxSymbolFile(const QString &symbolId, const QVector<SymbolSetSource> &sets,
                      const QString &mapFolder);

/// A file name for the copy of a symbol's file: "set-name.svg", with
/// anything but letters, digits, '-', '_' and '.' made '_'.
QString tmxSymbolCopyName(const QString &symbolId, const QString &file);

} // namespace HexMap
