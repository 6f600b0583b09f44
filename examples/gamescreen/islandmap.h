// SPDX-License-Identifier: MIT
#pragma once

#include <hexmap/map.h>

/// The map a new game starts on: a small island of grass, forest, hills and
/// mountains in the sea, with the scout on the beach.
HexMap::Map islandMap();

/// What a cell's value holds for the hex the scout stands on.
constexpr qint32 scoutValue = 1;
