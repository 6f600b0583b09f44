// SPDX-License-Identifier: MIT
#include "itembounds.h"

#include <QStringList>
#include <QTransform>

#include <algorithm>

namespace HexMap {

namespace {

/// The bounding rectangle of rect turned by degrees about pivot.
QRectF turned(const QRectF &rect, QPointF pivot, double degrees)
{
    if (degrees == 0)
        return rect;
    QTransform transform;
    transform.translate(pivot.x(), pivot.y());
    transform.rotate(degrees);
    transform.translate(-pivot.x(), -pivot.y());
    return transform.mapRect(rect);
}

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
    bool m_any = false;
};

/// Where a block of width x height sits about position for an alignment.
QRectF alignedAbout(QPointF position, double width, double height, Qt::Alignment alignment)
{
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
    return 2 * qMin(layout.size().width(), layout.size().height());
}

QRectF symbolItemBounds(const HexLayout &layout, const SymbolItem &item)
{
    const QPointF centre = layoutPointOf(layout, item.position);
    return turned(centredSquare(centre, symbolSide(layout) * item.scale), centre, item.rotation);
}

QRectF textItemBounds(const HexLayout &layout, const TextItem &item)
{
    const QPointF position = layoutPointOf(layout, item.position);
    if (item.path.size() >= 2)
        return turnedPolygonBounds(item.path, position, item.rotation)
            .adjusted(-item.size, -item.size, item.size, item.size);
    QRectF block;
    if (!item.box.isEmpty()) {
        block = alignedAbout(position, item.box.width(), item.box.height(), Qt::AlignCenter);
    } else {
        const QStringList lines = item.text.split(QLatin1Char('\n'));
        qsizetype longest = 0;
        for (const QString &line : lines)
            longest = std::max(longest, line.size());
        block = alignedAbout(position, double(longest) * item.size,
                             double(lines.size()) * item.size * 1.3, item.alignment);
    }
    if (item.haloColor.isValid()) {
        const double rim = 0.15 * item.size;
        block.adjust(-rim, -rim, rim, rim);
    }
    return turned(block, position, item.rotation);
}

QRectF mapObjectBounds(const HexLayout &layout, const MapObject &object)
{
    const QPointF position = layoutPointOf(layout, object.position);
    Union bounds;
    switch (object.shape) {
    case MapObject::Shape::Rectangle:
    case MapObject::Shape::Ellipse:
    case MapObject::Shape::Tile:
        bounds.add(turned(alignedAbout(position, object.size.width(), object.size.height(),
                                       Qt::AlignCenter),
                          position, object.rotation));
        break;
    case MapObject::Shape::Polygon:
    case MapObject::Shape::Polyline:
        if (!object.polygon.isEmpty())
            bounds.add(turnedPolygonBounds(object.polygon, position, object.rotation));
        break;
    case MapObject::Shape::Point:
        break;
    }
    if (!object.symbol.isEmpty())
        bounds.add(turned(centredSquare(position, symbolSide(layout)), position, object.rotation));
    const QSizeF half = layout.size();
    for (const QPoint columnRow : object.footprint) {
        const QPointF centre = layout.toPixel(columnRow);
        bounds.add(QRectF(centre.x() - half.width(), centre.y() - half.height(), 2 * half.width(),
                          2 * half.height()));
    }
    if (bounds.isEmpty())
        bounds.add(centredSquare(position, 0.5 * symbolSide(layout)));
    return bounds.rect();
}

QRectF anyItemBounds(const HexLayout &layout, const AnyItem &item)
{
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
