// SPDX-License-Identifier: MIT
#pragma once

// Where TMX puts objects and tile pictures, and where we do: pure
// arithmetic, no XML. TMX gives an object's x and y at a corner of its box
// (the top left of a rectangle, ellipse or text, the bottom left of a tile
// object) and turns the box about that corner; we give the centre and turn
// about it. Both turn clockwise as drawn (y runs down).

#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <Qt>

namespace HexMap {

/// vector turned by degrees, clockwise as drawn.
QPointF tmxRotated(QPointF vector, qreal degrees);

/// In a box turned by rotation about the point at of it, which lies at
/// from in the box's own coordinates: where the box's point to lies.
/// (A rectangle's centre: tmxPointInBox(xy, {0, 0}, {w / 2, h / 2}, r); and
/// back: tmxPointInBox(centre, {w / 2, h / 2}, {0, 0}, r).)
QPointF tmxPointInBox(QPointF at, QPointF from, QPointF to, qreal rotation);

/// A tile picture of art's size drawn on a cell of the map's tile size as
/// TMX draws it: its bottom left on the cell's, moved by the tileset's
/// offset. Gives the picture's centre from the cell's centre.
QPointF tmxTileArtOffset(QSizeF cell, QSizeF art, QPointF tileOffset);
/// The tileset offset that puts art's centre at offset from the cell's.
QPointF tmxTileOffsetFor(QSizeF cell, QSizeF art, QPointF offset);

/// The margin and spacing of a tileset picture cut into parts of one size
/// on a grid, as TMX cuts it: x = margin + column * (width + spacing), and
/// the same down. false when the parts differ in size or lie on no such
/// grid (of a spacing of at most 2^16).
bool tmxFitSheetGrid(const QVector<QRect> &parts, int *margin, int *spacing);

/// TMX's halign (left, center, right, justify) and valign (top, center,
/// bottom) as one Qt alignment, and back.
Qt::Alignment tmxAlignment(const QString &horizontal, const QString &vertical);
QString tmxHorizontalAlignmentName(Qt::Alignment alignment);
QString tmxVerticalAlignmentName(Qt::Alignment alignment);
/// The point of a box of size that a text aligned so sits on: its left,
/// middle or right, top, middle or bottom.
QPointF tmxAlignmentAnchor(Qt::Alignment alignment, QSizeF size);

} // namespace HexMap
