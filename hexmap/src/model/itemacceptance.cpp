// SPDX-License-Identifier: MIT
#include "itemacceptance.h"

#include <QtNumeric>

namespace HexMap {

namespace {

bool finite(QPointF point)
{
    return qIsFinite(point.x()) && qIsFinite(point.y());
}

bool finite(const QPolygonF &polygon)
{
    for (const QPointF point : polygon)
        if (!finite(point))
            return false;
    return true;
}

bool finite(QSizeF size)
{
    return qIsFinite(size.width()) && qIsFinite(size.height());
}

bool positive(double value)
{
    return qIsFinite(value) && value > 0;
}

bool acceptable(const SymbolItem &item)
{
    return positive(item.scale) && qIsFinite(item.rotation);
}

bool acceptable(const TextItem &item)
{
    return positive(item.size) && qIsFinite(item.rotation) && finite(item.box)
        && finite(item.path);
}

bool acceptable(const MapObject &object)
{
    const bool sized = object.shape == MapObject::Shape::Rectangle
        || object.shape == MapObject::Shape::Ellipse || object.shape == MapObject::Shape::Tile;
    if (sized && !(positive(object.size.width()) && positive(object.size.height())))
        return false;
    return finite(object.size) && qIsFinite(object.rotation) && finite(object.polygon);
}

} // namespace

bool isAcceptablePosition(const MapPosition &position)
{
    return !position.isNull() && finite(position.point());
}

bool isAcceptableItem(const AnyItem &item)
{
    return isAcceptablePosition(positionOf(item))
        && std::visit([](const auto &value) { return acceptable(value); }, item);
}

} // namespace HexMap
