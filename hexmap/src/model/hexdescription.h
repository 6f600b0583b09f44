// SPDX-License-Identifier: MIT
#pragma once

// Words for a hex, shared by the views' tooltips and the widget view's
// accessible text.

#include <QPoint>
#include <QString>

namespace HexMap {

class Map;

/// "Column 3, row 5".
QString hexName(QPoint columnRow);
/// What the hex holds, one item a line: its label, fill, terrain, value and
/// side features, those that are set.
QString hexDetails(const Map &map, QPoint columnRow);
/// The name, then the details on lines of their own, as a tooltip shows
/// them.
QString hexDescription(const Map &map, QPoint columnRow);

} // namespace HexMap
