// SPDX-License-Identifier: MIT
#include "hexmap/layer.h"

#include "layerdata.h"

namespace HexMap {

Layer::Layer() = default;
// Takes a share in the data, which is deleted when the last Layer holding it goes.
Layer::Layer(LayerData *data)
    : d(data)
{
}
// These are defaulted here, where LayerData is a complete type: the shared pointer must count,
// clone and delete it.
Layer::Layer(const Layer &other) = default;
Layer::Layer(Layer &&other) noexcept = default;
Layer &Layer::operator=(const Layer &other) = default;
Layer &Layer::operator=(Layer &&other) noexcept = default;
Layer::~Layer() = default;

Layer Layer::ofKind(const Layer &layer, LayerKind kind)
{
    // Nothing is converted: a layer of another kind gives a null layer, a matching one shares its
    // data with the result.
    return layer.isValid() && layer.kind() == kind ? layer : Layer();
}

Layer Layer::holdingItems(const Layer &layer)
{
    return layer.holdsItems() ? layer : Layer();
}

bool Layer::isValid() const
{
    return d;
}

LayerKind Layer::kind() const
{
    // A null layer also answers Cells, so isValid has to be asked to tell it from a real cell
    // layer, as ofKind does.
    return d ? d->kind : LayerKind::Cells;
}

bool Layer::holdsItems() const
{
    return d
        && (d->kind == LayerKind::Symbols || d->kind == LayerKind::Text
            || d->kind == LayerKind::Objects);
}

QString Layer::name() const
{
    return d ? d->name : QString();
}

void Layer::setName(const QString &name)
{
    // Reading through constData avoids the detach that a plain d-> makes in a non-const method.
    // Setting an equal value thus leaves the data shared instead of cloning the layer's whole
    // content record. The other setters work the same way.
    if (d && d.constData()->name != name)
        d->name = name;
}

bool Layer::isVisible() const
{
    return d && d->visible;
}

void Layer::setVisible(bool visible)
{
    if (d && d.constData()->visible != visible)
        d->visible = visible;
}

bool Layer::isLocked() const
{
    return d && d->locked;
}

void Layer::setLocked(bool locked)
{
    if (d && d.constData()->locked != locked)
        d->locked = locked;
}

double Layer::opacity() const
{
    return d ? d->opacity : 1.0;
}

void Layer::setOpacity(double opacity)
{
    // Clamped before the comparison, so 1.7 on an opaque layer counts as no change, and NaN, which
    // is unequal even to itself, arrives as 1.
    opacity = layerOpacity(opacity);
    if (d && d.constData()->opacity != opacity)
        d->opacity = opacity;
}

QPointF Layer::offset() const
{
    return d ? d->offset : QPointF();
}

void Layer::setOffset(QPointF offset)
{
    if (d && d.constData()->offset != offset)
        d->offset = offset;
}

QStringList Layer::groupPath() const
{
    return d ? d->groupPath : QStringList();
}

void Layer::setGroupPath(const QStringList &groupPath)
{
    if (d && d.constData()->groupPath != groupPath)
        d->groupPath = groupPath;
}

QVariantMap Layer::properties() const
{
    return d ? d->properties : QVariantMap();
}

void Layer::setProperties(const QVariantMap &properties)
{
    if (d && d.constData()->properties != properties)
        d->properties = properties;
}

bool operator==(const Layer &a, const Layer &b)
{
    // Copies that still share their data are equal without looking at the content.
    if (a.d == b.d)
        return true;
    if (!a.d || !b.d)
        return false;
    const LayerData &x = *a.d;
    const LayerData &y = *b.d;
    // kind must come first: sameContent casts the other data to its own class, and && stops before
    // that when the kinds differ. The content, the costliest part, comes last.
    return x.kind == y.kind && x.name == y.name && x.visible == y.visible
        && x.locked == y.locked && x.opacity == y.opacity && x.offset == y.offset
        && x.groupPath == y.groupPath && x.properties == y.properties && x.sameContent(y);
}

} // namespace HexMap
