// SPDX-License-Identifier: MIT
#pragma once

// Which version of the ".hexmap" format a map needs: version 2 for a map
// that uses nothing version 3 added, so that earlier builds read its file.

#include "hexmap/map.h"

namespace HexMap::HexMapFormat {

/// Whether the map's layers are those a version 2 file reads as: one cell
/// layer as a new map has it, with at most the picture layer
/// Map::setPicture() adds below it. Such a map keeps its cells and picture
/// in the top-level keys.
bool hasPlainLayers(const Map &map);
/// Whether a terrain has art that only version 3 keeps.
bool hasTerrainArt(const Terrain &terrain);
/// Whether the style uses the label settings of version 3.
bool hasFittedLabels(const MapStyle &style);
/// Whether the style draws a side feature's style otherwise than by default
/// (version 3).
bool hasSideFeatureLooks(const MapStyle &style);
/// The highest id of an item in the map, 0 for none.
ItemId highestItemId(const Map &map);
/// The version the map is written in.
quint64 versionFor(const Map &map);

} // namespace HexMap::HexMapFormat
