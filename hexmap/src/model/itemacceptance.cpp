// SPDX-License-Identifier: MIT
#include "itemacceptance.h"

#include <QtNumeric>

#include <limits>

namespace HexMap {

namespace {

// Decides whether an item's numbers can be kept: isAcceptableItem checks the position first, then
// std::visit picks the acceptable() overload for the type the variant holds. The overloads share
// small helpers that reject NaN, infinity and values out of range for a float.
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

/// Finite, and still finite as the float a record keeps.
bool finiteAsFloat(double value)
{
    // A double of 1e39 is finite but exceeds the largest float, about 3.4e38.
    return qIsFinite(value) && qAbs(value) <= double(std::numeric_limits<float>::max());
}

bool positive(double value)
{
    // The last test rejects values such as 1e-50, which are above zero as a double but become 0 as
    // a float.
    return finiteAsFloat(value) && value > 0 && float(value) > 0;
}

bool acceptable(const SymbolItem &item)
{
    return positive(item.scale) && finiteAsFloat(item.rotation);
}

bool acceptable(const TextItem &item)
{
    return positive(item.size) && finiteAsFloat(item.rotation) && finite(item.box)
        && finite(item.path);
}

bool acceptable(const MapObject &object)
{
    const bool sized = object.shape == MapObject::Shape::Rectangle
        || object.shape == MapObject::Shape::Ellipse || object.shape == MapObject::Shape::Tile;
    // Other shapes may have a zero or negative size, as long as it is finite.
    if (sized && !(positive(object.size.width()) && positive(object.size.height())))
        return false;
    return finiteAsFloat(object.size.width()) && finiteAsFloat(object.size.height())
        && qIsFinite(object.rotation) && finite(object.polygon);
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
