// SPDX-License-Identifier: MIT
#pragma once

// Where an item is drawn, in layout units, worked out from the layout and the
// item alone (no fonts, no pictures): generous where the drawing depends on
// what only the renderer knows, so that a view repainting these rectangles
// repaints all of the item.

#include <QPointF>
#include <QRectF>
#include <QStringView>

#include "hexmap/hexlayout.h"
#include "anyitem.h"

namespace HexMap {

/// A hex's centre, or the free point.
QPointF layoutPointOf(const HexLayout &layout, const MapPosition &position);
/// The side of a symbol's square at scale 1: the smaller of a hex's width
/// and height.
double symbolSide(const HexLayout &layout);

QRectF symbolItemBounds(const HexLayout &layout, const SymbolItem &item);
/// The same from the parts of an item a store keeps.
QRectF symbolBounds(const HexLayout &layout, QPointF centre, double scale, double rotation);
/// The longest line at size a character wide, lines 1.3 sizes apart (or
/// the box), with a halo's rim; a path text covers its path grown by size.
QRectF textItemBounds(const HexLayout &layout, const TextItem &item);
QRectF textBounds(const HexLayout &layout, QPointF position, QStringView text, double size,
                  bool halo, double rotation, QSizeF box, Qt::Alignment alignment,
                  const QPolygonF &path);
/// Its shape, symbol and footprint together; a point with nothing to draw
/// is a marker half a symbol wide.
QRectF mapObjectBounds(const HexLayout &layout, const MapObject &object);
QRectF objectBounds(const HexLayout &layout, QPointF position, MapObject::Shape shape, QSizeF size,
                    double rotation, const QPolygonF &polygon, bool hasSymbol,
                    const QVector<QPoint> &footprint);
QRectF anyItemBounds(const HexLayout &layout, const AnyItem &item);

/// Whether two closed rectangles meet (touching counts; a rectangle of no
/// width or height is a segment or a point).
inline bool rectanglesMeet(const QRectF &a, const QRectF &b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom()
        && b.top() <= a.bottom();
}

} // namespace HexMap
