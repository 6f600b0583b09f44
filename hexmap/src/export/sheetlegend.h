// SPDX-License-Identifier: MIT
#pragma once

// What a sheet's legend lists: the terrains the map's hexes show (in the
// palette's order), the side features they carry, and the symbols placed on
// the map (by name); only what visible layers hold.

#include <QString>
#include <QVector>

#include "hexmap/mapstyle.h"

namespace HexMap {

class Map;

struct LegendEntry
{
    enum class Kind { Terrain, River, Road, Border, Symbol };
    Kind kind = Kind::Terrain;
    /// What the legend says.
    QString name;
    /// Terrain: the palette's entry.
    Terrain terrain;
    /// Symbol: its id ("set:name").
    QString symbol;
};

QVector<LegendEntry> legendEntries(const Map &map);

/// What people read for a symbol id: the built-in set's name for it, else
/// its name part with spaces for dashes, the first letter capital
/// ("forest:old-oak" -> "Old oak").
QString symbolDisplayName(const QString &symbolId);

} // namespace HexMap
