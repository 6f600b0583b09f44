// SPDX-License-Identifier: MIT
#pragma once

// The look the editor gives a map that brings none of its own: a new map,
// or one read from a format that holds no style (HexJSON); and a terrain
// palette made from the colours such a map's hexes show.

#include <QVector>

#include "hexmap/map.h"
#include "hexmap/mapstyle.h"

namespace HexMap::Editor {

/// The look withEditorLook gives map: a new map's of its size and hex.
MapStyle editorStyleFor(const Map &map);

constexpr int maximumPaletteColours = 48;

/// One terrain a distinct colour the hexes show, in the order they are
/// first met row by row, named by the colour; at most
/// maximumPaletteColours (a shaded cartogram has thousands).
QVector<Terrain> paletteFromColours(const Map &map);

/// map with the editor's look and, when it has no palette, one made from
/// its colours. The hexes keep their fills.
Map withEditorLook(Map map);

} // namespace HexMap::Editor
