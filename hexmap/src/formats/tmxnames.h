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
// The sheet and the symbol sets, written only when the map has them.
inline QString sheetTitle() { return QStringLiteral("hexmap:title"); }
inline QString sheetHexDistance() { return QStringLiteral("hexmap:hexDistance"); }
inline QString sheetDistanceUnit() { return QStringLiteral("hexmap:distanceUnit"); }
/// JSON: [{"name": .., "folder": ..}, ...].
inline QString symbolSets() { return QStringLiteral("hexmap:symbolSets"); }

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
/// "data:<key>" for a value of a TMX type (a map as a class), "json:<key>"
/// for a list or null as JSON text.
inline QString dataPrefix() { return QStringLiteral("data:"); }
inline QString jsonPrefix() { return QStringLiteral("json:"); }
/// The hex property that keeps a tile's flip and rotation bits (the top
/// four bits of its global id, as 0 .. 15), written back onto the tile.
inline QString flipProperty() { return QStringLiteral("tmx:flip"); }

/// A tile of terrain art this library wrote: the terrains and variants it
/// shows, "terrain:variant" pairs apart by spaces.
inline QString terrainArt() { return QStringLiteral("hexmap:art"); }
/// "x y": the exact offset of the art from the hex's centre, when the
/// tileset's whole-pixel offset does not give it back.
inline QString terrainArtOffset() { return QStringLiteral("hexmap:artOffset"); }

// A picture layer's image layer. Older files named the one picture layer
// "picture".
inline QString pictureTopLeft() { return QStringLiteral("hexmap:topLeft"); }
inline QString pictureScale() { return QStringLiteral("hexmap:scale"); }
inline QString pictureRotation() { return QStringLiteral("hexmap:rotation"); }

// Item layers as object layers.
/// Layer property: "symbols", "text" or "objects", the kind of our layer.
inline QString layerKind() { return QStringLiteral("hexmap-kind"); }
inline QString symbolsKind() { return QStringLiteral("symbols"); }
inline QString textKind() { return QStringLiteral("text"); }
inline QString objectsKind() { return QStringLiteral("objects"); }
/// Tile property of the symbols' tileset, and object property of a
/// MapObject's symbol: the symbol id.
inline QString symbol() { return QStringLiteral("hexmap-symbol"); }
/// The class of a point object standing for a symbol whose file was not
/// found, and its property holding the symbol id.
inline QString symbolClass() { return QStringLiteral("hexmap-symbol"); }
inline QString symbolIdProperty() { return QStringLiteral("symbol"); }
/// A symbol's scale, when no tile's size says it.
inline QString symbolScale() { return QStringLiteral("hexmap-scale"); }
/// A symbol's one colour.
inline QString itemColor() { return QStringLiteral("hexmap-color"); }
/// "column row" of the hex an item sits at (it follows the hex).
inline QString itemHex() { return QStringLiteral("hexmap-hex"); }
/// "x y": the exact point an item sits at, when the file's numbers do not
/// give it back to the last digit.
inline QString itemPoint() { return QStringLiteral("hexmap-at"); }
/// A text's halo colour, its exact size, and the path it follows as
/// "x,y x,y ...", relative to its position.
inline QString textHalo() { return QStringLiteral("hexmap-halo"); }
inline QString textSize() { return QStringLiteral("hexmap-size"); }
/// The whole font (QFont::toString), when the text attributes do not give
/// it back.
inline QString textFont() { return QStringLiteral("hexmap-font"); }
inline QString textPath() { return QStringLiteral("hexmap-path"); }
/// An object's footprint: "column,row column,row ...".
inline QString footprint() { return QStringLiteral("hexmap-footprint"); }
/// What this library writes on items starts so.
inline QString itemPrefix() { return QStringLiteral("hexmap-"); }
/// A hidden object of the other editor (an object's visible="0").
inline QString objectVisible() { return QStringLiteral("tmx:visible"); }

} // namespace HexMap::TmxNames
