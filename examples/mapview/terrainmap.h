// SPDX-License-Identifier: MIT
#pragma once

#include <hexmap/map.h>

/// A columns x rows map whose hexes carry terrain: sea, plains, forest,
/// hills and mountains, laid out by a smooth pseudo-random height.
HexMap::Map terrainMap(int columns, int rows);
