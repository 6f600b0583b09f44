// SPDX-License-Identifier: MIT
#pragma once

// Symbols as the layers draw them: a symbol's file (io/symbolfile.h) drawn as a picture of a size or as vector shapes, in its own
// colours or in one colour.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace HexMap {

class Map;

/// The symbol in file fitted into a transparent picture of size, centred,
/// its shape in colour when colour is valid.
QImage renderSymbolFile(const QString &file, QSize size, const QColor &colour);

/// The symbol fitted into target (the painter's coordinates) as shapes: an
/// SVG file stays vector on vector devices. False when the file cannot be
/// read.
bool drawSymbolShapes(QPainter &painter, const QString &file, const QRectF &target,
                      const QColor &colour);

/// What a symbol that cannot be found shows: a ringed dot, so that the item
/// is seen and can be picked.
void drawMissingSymbol(QPainter &painter, const QRectF &target, const QColor &colour);

} // namespace HexMap
