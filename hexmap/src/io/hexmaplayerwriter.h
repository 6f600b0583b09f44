// SPDX-License-Identifier: MIT
#pragma once

// The "layers" of a ".hexmap" document of version 3: every layer's kind,
// its attributes that are not the default, and its content.

#include "hexmap/map.h"

#include "hexmapvaluewriter.h"

namespace HexMap {

void writeLayers(HexMapValueWriter &out, const Map &map);

} // namespace HexMap
