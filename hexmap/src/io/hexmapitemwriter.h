// SPDX-License-Identifier: MIT
#pragma once

// The items of an item layer as a ".hexmap" document keeps them: its
// symbols, texts and objects, each with only the fields not at their
// default.

#include "hexmap/layer.h"

#include "hexmapvaluewriter.h"

namespace HexMap {

/// Writes the layer's "symbols", "texts" and "objects" keys, each only when
/// the layer has items of that type.
void writeItems(HexMapValueWriter &out, const ItemLayer &layer);

} // namespace HexMap
