// SPDX-License-Identifier: MIT
#pragma once

#include "hexmap/map.h"

/// A columns x rows map whose hexes carry terrain from smooth noise: water,
/// plains, forest, hills and mountains, with a palette of six terrains (the
/// sixth, Road, for painting).
HexMap::Map terrainMap(int columns, int rows, quint32 seed);
