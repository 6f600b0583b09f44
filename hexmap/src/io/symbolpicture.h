// SPDX-License-Identifier: MIT
#pragma once

// A symbol's picture, SVG or PNG, from its bytes to pixels: checked once when
// a set is read, drawn at any size, recoloured when it is one colour.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace HexMap {

enum class SymbolPictureKind { Svg, Png, None };

/// Told by the file's suffix, any case: .svg and .png.
SymbolPictureKind symbolPictureKindOf(const QString &fileName);

/// The largest PNG side a symbol may have.
constexpr int maximumSymbolPngSide = 4096;

/// Why the bytes are no usable picture of that kind; empty when they are.
QString symbolPictureProblem(const QByteArray &data, SymbolPictureKind kind);

/// The picture scaled to fit a transparent square of that size, centred
/// (ARGB32 premultiplied). Null for bytes that hold no picture.
QImage drawSymbolPicture(const QByteArray &data, SymbolPictureKind kind, QSize size);

/// Paints every pixel in color, keeping its alpha.
void recolorSymbol(QImage &image, const QColor &color);

/// Whether every pixel that shows has nearly the same colour: a symbol that
/// may be drawn in any colour.
bool looksOneColor(const QImage &image);

} // namespace HexMap
