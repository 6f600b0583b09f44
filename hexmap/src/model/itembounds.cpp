// SPDX-License-Identifier: MIT
#include "itembounds.h"

#include <QStringList>
#include <QTransform>

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace HexMap {

namespace {

/// The bounding rectangle of rect turned by degrees about pivot.
QRectF turned(const QRectF &rect, QPointF pivot, double degrees)
{
    // An unturned rectangle comes back exactly as given, free of the transform's rounding.
    if (degrees == 0)
        return rect;
    QTransform transform;
    // QTransform applies the step written last to a point first: the pivot goes to the origin, the
    // turn happens there, then the pivot goes back. In another order the rectangle would swing
    // about the origin instead.
    transform.translate(pivot.x(), pivot.y());
    transform.rotate(degrees);
    transform.translate(-pivot.x(), -pivot.y());
    return transform.mapRect(rect);
}

// The polygon's points are relative to position, so they turn about their own origin and are then
// moved. Bounding the turned points gives a tighter box than turning the polygon's bounding
// rectangle would.
QRectF turnedPolygonBounds(const QPolygonF &polygon, QPointF position, double degrees)
{
    QTransform transform;
    transform.translate(position.x(), position.y());
    if (degrees != 0)
        transform.rotate(degrees);
    return transform.map(polygon).boundingRect();
}

QRectF centredSquare(QPointF centre, double side)
{
    return QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side);
}

/// Grows a rectangle to hold another; a default (unset) one takes it.
class Union
{
public:
    void add(const QRectF &rect)
    {
        // The corners are compared by hand because QRectF::united ignores a null rectangle, so a
        // polygon of a single point (0 wide, 0 high) would be lost from the union.
        m_rect = m_any ? QRectF(QPointF(qMin(m_rect.left(), rect.left()), qMin(m_rect.top(), rect.top())),
                                QPointF(qMax(m_rect.right(), rect.right()),
                                        qMax(m_rect.bottom(), rect.bottom())))
                       : rect;
        m_any = true;
    }
    bool isEmpty() const { return !m_any; }
    QRectF rect() const { return m_rect; }

private:
    QRectF m_rect;
    // Tells "nothing added yet" from an added rectangle of no size, which m_rect alone cannot.
    bool m_any = false;
};

/// Where a block of width x height sits about position for an alignment.
QRectF alignedAbout(QPointF position, double width, double height, Qt::Alignment alignment)
{
    // Each axis starts centred and is moved only by its own flags. A 4 x 2 block at (10, 10) with
    // only AlignLeft gets left 10 and top 9.
    double left = position.x() - width / 2;
    if (alignment & Qt::AlignLeft)
        left = position.x();
    else if (alignment & Qt::AlignRight)
        left = position.x() - width;
    double top = position.y() - height / 2;
    if (alignment & Qt::AlignTop)
        top = position.y();
    else if (alignment & Qt::AlignBottom)
        top = position.y() - height;
    return QRectF(left, top, width, height);
}

} // namespace

QPointF layoutPointOf(const HexLayout &layout, const MapPosition &position)
{
    return position.isHex() ? layout.toPixel(position.columnRow()) : position.point();
}

double symbolSide(const HexLayout &layout)
{
    // The layout's size counts as half a hex's extent on each axis, as it does for footprints in
    // objectBounds; a size of 10 x 8 gives a side of 16.
    return 2 * qMin(layout.size().width(), layout.size().height());
}

QRectF symbolItemBounds(const HexLayout &layout, const SymbolItem &item)
{
    return symbolBounds(layout, layoutPointOf(layout, item.position), item.scale, item.rotation);
}

QRectF symbolBounds(const HexLayout &layout, QPointF centre, double scale, double rotation)
{
    // A square turned about its centre stays centred: only its span grows.
    double side = symbolSide(layout) * scale;
    if (rotation != 0) {
        const double radians = qDegreesToRadians(rotation);
        // The span of a square turned by an angle is side * (|cos| + |sin|): about 1.41 sides at
        // 45 degrees and one side again at 90. The absolute values keep it right for negative
        // angles and those past 90.
        side *= qAbs(std::cos(radians)) + qAbs(std::sin(radians));
    }
    return centredSquare(centre, side);
}

QRectF textItemBounds(const HexLayout &layout, const TextItem &item)
{
    return textBounds(layout, layoutPointOf(layout, item.position), item.text, item.size,
                      item.haloColor.isValid(), item.rotation, item.box, item.alignment, item.path);
}

QRectF textBounds(const HexLayout &, QPointF position, QStringView text, double size, bool halo,
                  double rotation, QSizeF box, Qt::Alignment alignment, const QPolygonF &path)
{
    // A path of fewer than two points has no length to run along, so such a text is measured as a
    // block below.
    if (path.size() >= 2) {
        // Text longer than its path runs on straight past the ends, by no
        // more than its length less the path's (a character being no wider
        // than the size).
        double length = 0;
        for (qsizetype i = 1; i < path.size(); ++i)
            length += std::hypot(path[i].x() - path[i - 1].x(), path[i].y() - path[i - 1].y());
        // For a path 100 long and size 10, 15 characters overrun by 150 - 100 = 50 and the rim is
        // 60; 5 characters fit and the rim is just 10. The rim goes on every side, as the
        // direction of the path's ends is not looked at.
        const double rim = size + std::max(0.0, double(text.size()) * size - length);
        return turnedPolygonBounds(path, position, rotation).adjusted(-rim, -rim, rim, rim);
    }
    QRectF block;
    // QSizeF::isEmpty() holds for a width or height of 0 or less, so the default size of -1 x -1
    // means no box. A real box is centred on position whatever the alignment.
    if (!box.isEmpty()) {
        block = alignedAbout(position, box.width(), box.height(), Qt::AlignCenter);
    } else {
        qsizetype longest = 0;
        qsizetype lines = 1;
        qsizetype lineStart = 0;
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text.at(i) == QLatin1Char('\n')) {
                // The newline itself is not counted. For "ab\ncde" this gives 2 here and 3 after
                // the loop, so at size 10 the block is 30 wide and 2 * 10 * 1.3 = 26 high.
                longest = std::max(longest, i - lineStart);
                lineStart = i + 1;
                ++lines;
            }
        // The last line ends without a newline and is measured here; an empty text is one line of
        // no width.
        longest = std::max(longest, text.size() - lineStart);
        block = alignedAbout(position, double(longest) * size, double(lines) * size * 1.3,
                             alignment);
    }
    if (halo) {
        const double rim = 0.15 * size;
        // The rim is added before the turn so that it turns with the block.
        block.adjust(-rim, -rim, rim, rim);
    }
    // The pivot is the text's position, not the block's centre, so a left-aligned text swings
    // about its left edge.
    return turned(block, position, rotation);
}

QRectF mapObjectBounds(const HexLayout &layout, const MapObject &object)
{
    return objectBounds(layout, layoutPointOf(layout, object.position), object.shape, object.size,
                        object.rotation, object.polygon, !object.symbol.isEmpty(),
                        object.footprint);
}

QRectF objectBounds(const HexLayout &layout, QPointF position, MapObject::Shape shape, QSizeF size,
                    double rotation, const QPolygonF &polygon, bool hasSymbol,
                    const QVector<QPoint> &footprint)
{
    Union bounds;
    switch (shape) {
    case MapObject::Shape::Rectangle:
    case MapObject::Shape::Ellipse:
    case MapObject::Shape::Tile:
        bounds.add(turned(alignedAbout(position, size.width(), size.height(), Qt::AlignCenter),
                          position, rotation));
        break;
    case MapObject::Shape::Polygon:
    case MapObject::Shape::Polyline:
        // A shape without points adds nothing, which lets the marker below stand in for it.
        if (!polygon.isEmpty())
            bounds.add(turnedPolygonBounds(polygon, position, rotation));
        break;
    case MapObject::Shape::Point:
        break;
    }
    if (hasSymbol)
        bounds.add(turned(centredSquare(position, symbolSide(layout)), position, rotation));
    const QSizeF half = layout.size();
    for (const QPoint columnRow : footprint) {
        // Footprint cells are the map's own columns and rows: neither the object's position nor
        // its rotation moves them.
        const QPointF centre = layout.toPixel(columnRow);
        bounds.add(QRectF(centre.x() - half.width(), centre.y() - half.height(), 2 * half.width(),
                          2 * half.height()));
    }
    // Reached by an object without shape, symbol or footprint, a polygon with no points included.
    // It keeps the object from having an unset rectangle at the origin.
    if (bounds.isEmpty())
        bounds.add(centredSquare(position, 0.5 * symbolSide(layout)));
    return bounds.rect();
}

QRectF anyItemBounds(const HexLayout &layout, const AnyItem &item)
{
    // The cases follow the order of AnyItem's alternatives and must change with it; std::get
    // throws if the type does not match the index.
    switch (item.index()) {
    case 0:
        return symbolItemBounds(layout, std::get<SymbolItem>(item));
    case 1:
        return textItemBounds(layout, std::get<TextItem>(item));
    default:
        return mapObjectBounds(layout, std::get<MapObject>(item));
    }
}

} // namespace HexMap
