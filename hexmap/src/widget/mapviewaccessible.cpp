// SPDX-License-Identifier: MIT
#include "mapviewaccessible.h"

#include "model/hexdescription.h"
#include "hexmap/mapdocument.h"
#include "hexmap/mapview.h"

namespace HexMap {

namespace {

// Qt tries the object's class name and then those of its base classes, so a subclass of MapView
// matches here too; nullptr leaves other classes to the remaining factories.
QAccessibleInterface *createMapViewAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("HexMap::MapView") && object && object->isWidgetType())
        return new MapViewAccessible(static_cast<MapView *>(object));
    return nullptr;
}

} // namespace

MapViewAccessible::MapViewAccessible(MapView *view)
    : QAccessibleWidget(view, QAccessible::Client)
{
}

// A name or description set on the widget wins over the one worked out from the current hex at
// each call.
QString MapViewAccessible::text(QAccessible::Text t) const
{
    const auto *view = static_cast<const MapView *>(widget());
    const QPoint current = view->currentHex();
    switch (t) {
    case QAccessible::Name:
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        return current.isNull() ? MapView::tr("Hex map") : hexName(current);
    case QAccessible::Description:
        if (!widget()->accessibleDescription().isEmpty())
            return widget()->accessibleDescription();
        // hexDetails needs both a map and a hex; without either the description is empty.
        return current.isNull() || !view->document()
            ? QString()
            : hexDetails(view->document()->map(), current);
    default: return QAccessibleWidget::text(t);
    }
}

void installMapViewAccessibleFactory()
{
    // A function's static is initialised once, even under concurrent first calls, so the factory
    // is not added again.
    static const bool installed = [] {
        QAccessible::installFactory(createMapViewAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace HexMap
