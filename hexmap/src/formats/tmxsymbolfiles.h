// SPDX-License-Identifier: MIT
#pragma once

// Where a symbol's picture is, for writing symbols as tiles: a symbol id is
// "set:name"; a set the map names (Map::symbolSets) is a folder of
// SVG and PNG files (io/symbolfile.h), and the built-in set ("hexmap:...")
// one compiled in.

#include <QImage>
#include <QString>
#include <QVector>

#include "hexmap/mapstyle.h"

namespace HexMap {

/// The file of symbolId: the built-in set's, or NAME.svg (else NAME.png) in
/// the folder of the map's set of that name, a relative folder taken from
/// mapFolder. Empty when there is none.
QString tmxSymbolFile(const QString &symbolId, const QVector<SymbolSetSource> &sets,
                      const QString &mapFolder);

/// A file name for the copy of a symbol's file: "set-name.png", with
/// anything but letters, digits, '-', '_' and '.' made '_'. Copies are PNG
/// files whatever the symbol's file is: not every build of the other editor
/// reads SVG.
QString tmxSymbolCopyName(const QString &symbolId);

/// The copy's name for a one-colour symbol drawn in color: "set-name-aarrggbb.png".
QString tmxSymbolCopyName(const QString &symbolId, const QColor &color);

/// Whether the symbol is drawn in one colour, so that an item's colour
/// recolours it (as the set says; false for a symbol no set has).
bool tmxSymbolIsOneColor(const QString &symbolId, const QVector<SymbolSetSource> &sets,
                         const QString &mapFolder);

/// picture in color, its alpha kept: a one-colour symbol as an item of that
/// colour shows it.
QImage tmxRecoloured(const QImage &picture, const QColor &color);

/// The symbol's picture as its PNG copy holds it: a PNG file as it is, an
/// SVG drawn kSymbolPixels on its longer side. Null when it cannot be read.
QImage tmxSymbolPicture(const QString &file);
constexpr int kTmxSymbolPixels = 128;

} // namespace HexMap
