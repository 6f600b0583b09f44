// SPDX-License-Identifier: MIT
#pragma once

// The cells of one cell layer as a ".hexmap" document keeps them: chunks of
// packed records and the labels, in the order the reader asks for.

#include "hexmap/layer.h"

#include "hexmapvaluewriter.h"

namespace HexMap {

/// Whether the layer has a cell with a label.
bool hasLabels(const CellLayer &layer);
void writeChunks(HexMapValueWriter &out, const CellLayer &layer);
void writeLabels(HexMapValueWriter &out, const CellLayer &layer);

} // namespace HexMap
