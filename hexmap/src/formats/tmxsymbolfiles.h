// SPDX-License-Identifier: MIT
#pragma once

// Symbols' pictures as tiles of a TMX tileset: the names and the pictures of
// the PNG copies written beside a map (where a symbol's file is:
// io/symbolfile.h).

#include <QColor>
#include <QImage>
#include <QString>

namespace HexMap {

/// A file name for the copy of a symbol's file: "set-name.png", with
/// anything but letters, digits, '-', '_' and '.' made '_'. Copies are PNG
/// files whatever the symbol's file is: not every build of the other editor
/// reads SVG.
QString tmxSymbolCopyName(const QString &symbolId);

/// The copy's name for a one-colour symbol drawn in color: "set-name-aarrggbb.png".
QString tmxSymbolCopyName(const QString &symbolId, const QColor &color);

/// picture in color, its alpha kept: a one-colour symbol as an item of that
/// colour shows it.
QImage tmxRecoloured(const QImage &picture, const QColor &color);

/// The symbol's picture as its PNG copy holds it: a PNG file as it is, an
/// SVG drawn kSymbolPixels on its longer side. Null when it cannot be read.
QImage tmxSymbolPicture(const QString &file);
constexpr int kTmxSymbolPixels = 128;

} // namespace HexMap
