// SPDX-License-Identifier: MIT
#pragma once

// The names this library gives what it writes into a TMX file, shared by
// the writer and the reader so that a map comes back as it went out.

#include <QString>

namespace HexMap::TmxNames {

// Map properties that keep what TMX has no attribute for.
inline QString hexSize() { return QStringLiteral("hexmap:hexSize"); }
inline QString origin() { return QStringLiteral("hexmap:origin"); }
inline QString hexColor() { return QStringLiteral("hexmap:hexColor"); }
inline QString lineColor() { return QStringLiteral("hexmap:lineColor"); }
inline QString labelColor() { return QStringLiteral("hexmap:labelColor"); }
inline QString bevel() { return QStringLiteral("hexmap:bevel"); }
inline QString showLabels() { return QStringLiteral("hexmap:showLabels"); }
inline QString gridOn() { return QStringLiteral("hexmap:gridOn"); }
inline QString labelFont() { return QStringLiteral("hexmap:labelFont"); }
inline QString labelFormat() { return QStringLiteral("hexmap:labelFormat"); }

// Tile properties. "name", "color" and "movementCost" are plain so that the
// other editor's users can read and set them.
inline QString tileName() { return QStringLiteral("name"); }
inline QString tileColor() { return QStringLiteral("color"); }
inline QString movementCost() { return QStringLiteral("movementCost"); }
/// The terrain's index in the palette.
inline QString terrainIndex() { return QStringLiteral("hexmap:terrain"); }
/// A tile that stands for a fill colour rather than a terrain.
inline QString fillTile() { return QStringLiteral("hexmap:fill"); }
/// The tile drawn where a hex holds nothing, in the map's hex colour.
inline QString emptyTile() { return QStringLiteral("hexmap:empty"); }

// The object layer of per-hex data, one point object a hex at its centre,
// named after the hex's label override.
inline QString cellLayer() { return QStringLiteral("hexmap cells"); }
inline QString column() { return QStringLiteral("column"); }
inline QString row() { return QStringLiteral("row"); }
inline QString value() { return QStringLiteral("value"); }
inline QString rivers() { return QStringLiteral("rivers"); }
inline QString borders() { return QStringLiteral("borders"); }
inline QString roads() { return QStringLiteral("roads"); }
/// On a hex object: the terrain under a fill (the tile shows the fill).
inline QString terrain() { return QStringLiteral("terrain"); }
/// On a hex object: one of the hex's properties (Map::hexProperties),
/// "data:<key>" for a string, number or bool, "json:<key>" for a list, map
/// or null as JSON text.
inline QString dataPrefix() { return QStringLiteral("data:"); }
inline QString jsonPrefix() { return QStringLiteral("json:"); }
/// The hex property that keeps a tile's flip and rotation bits (the top
/// four bits of its global id, as 0 .. 15), written back onto the tile.
inline QString flipProperty() { return QStringLiteral("tmx:flip"); }

// The background picture's image layer.
inline QString pictureLayer() { return QStringLiteral("picture"); }
inline QString pictureTopLeft() { return QStringLiteral("hexmap:topLeft"); }
inline QString pictureScale() { return QStringLiteral("hexmap:scale"); }

} // namespace HexMap::TmxNames
