// SPDX-License-Identifier: MIT
#pragma once

// What assistive technology is told about a MapView: the current hex as its
// name ("Column 3, row 5") and what that hex holds as its description.

#include <QAccessibleWidget>

namespace HexMap {

class MapView;

class MapViewAccessible : public QAccessibleWidget
{
public:
    explicit MapViewAccessible(MapView *view);
    QString text(QAccessible::Text t) const override;
};

/// Lets QAccessible build a MapViewAccessible for every MapView; once per
/// process, however often it is called.
void installMapViewAccessibleFactory();

} // namespace HexMap
