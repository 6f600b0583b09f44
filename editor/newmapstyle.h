// SPDX-License-Identifier: MIT
#pragma once

// The look a map made in the editor starts with: light hexes with their
// numbers shown, in a font that fits the hex, and numbers as wide as the
// grid needs. Pure functions, no widgets.

#include "hexmap/mapstyle.h"

namespace HexMap::Editor {

/// Hex numbers of one width for the whole grid: the column and the row
/// each padded to the digits of the largest one (two at least), with a dot
/// between them once either takes more than two digits, so that "0312"
/// stays as it always was and a 2000 x 2000 map reads "1099.1045", not
/// "10991045".
QString labelFormatForGrid(int columns, int rows);

/// The style of a new map of columns x rows hexes of the given radius.
MapStyle newMapStyle(int columns, int rows, double hexRadius);

} // namespace HexMap::Editor
