// SPDX-License-Identifier: MIT
#pragma once

// Terrain art: what a terrain draws over the fill of each of its hexes, in
// this order: its picture (one of its variants, the same for a hex every
// time), its pattern, then its symbol.

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVector>

#include <vector>

#include "hexmap/mapstyle.h"

class QPainter;

namespace HexMap {

class CellLayer;
class HexLayout;
class Map;
struct Cell;
struct LayerDrawContext;

bool terrainHasArt(const Terrain &terrain);

/// What of a terrain's art a pass reads, worked out once per draw.
struct TerrainArt
{
    QVector<TerrainImage> images; // with resolved file names
    QString symbolFile;
    bool symbol = false;
    Qt::BrushStyle pattern = Qt::NoBrush;
    QColor patternColour;
};

/// The art of each of map's terrains, its files found in folder.
std::vector<TerrainArt> terrainArtOf(const Map &map, const QString &folder);

/// The art of cell's terrain; null when it has none.
const TerrainArt *artOfCell(const std::vector<TerrainArt> &art, const Cell &cell);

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
