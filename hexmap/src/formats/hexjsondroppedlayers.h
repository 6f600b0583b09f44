// SPDX-License-Identifier: MIT
#pragma once

// What of a map's layers a HexJSON file cannot hold: it keeps the first
// cell layer's hexes and the hex properties, nothing of other layers.

#include <QString>

#include "hexmap/map.h"

namespace HexMap {

/// A warning naming every layer but the first cell layer, with its kind and
/// the items it holds; empty when the map has no other layer.
QString hexJsonDroppedLayers(const Map &map);

} // namespace HexMap
