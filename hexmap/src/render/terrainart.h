// SPDX-License-Identifier: MIT
#pragma once

// Terrain art: what a terrain draws over the fill of each of its hexes, in
// this order: its picture (one of its variants, the same for a hex every
// time), its pattern, then its symbol.

#include <QRect>
#include <QRectF>

class QPainter;

namespace HexMap {

class CellLayer;
class Map;
struct LayerDrawContext;
struct Terrain;
struct TerrainImage;
class HexLayout;

bool terrainHasArt(const Terrain &terrain);

/// Where a terrain picture of the hex centred at centre lies, in layout
/// units: its size about the centre plus its offset, or the hex's bounding
/// box.
QRectF terrainImageRect(const HexLayout &layout, const TerrainImage &image, QPointF centre);

/// The side of the square a terrain's symbol fills in each hex.
qreal terrainSymbolSide(const HexLayout &layout);

/// How far a map's terrain art reaches beyond a hex's bounding box.
qreal terrainArtReach(const Map &map);

/// The art of the cells of layer in columnRows.
void drawTerrainArt(QPainter &painter, const Map &map, const CellLayer &layer,
                    const QRect &columnRows, const LayerDrawContext &context);

} // namespace HexMap
