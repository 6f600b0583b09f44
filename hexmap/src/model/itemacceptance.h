// SPDX-License-Identifier: MIT
#pragma once

// Which items a map takes: a position, finite numbers, and a scale or size
// above 0 where the item has one.

#include "anyitem.h"

namespace HexMap {

bool isAcceptablePosition(const MapPosition &position);
bool isAcceptableItem(const AnyItem &item);

} // namespace HexMap
