// SPDX-License-Identifier: MIT
#pragma once

// A map read from a file gives its next item the id the file says, above
// the ids of items that were removed before it was written, so that an id a
// program once knew is never given to another item.

#include "hexmap/map.h"

namespace HexMap {

/// Makes map.nextItemId() at least next.
void raiseNextItemId(Map &map, ItemId next);

} // namespace HexMap
