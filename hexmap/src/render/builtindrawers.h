// SPDX-License-Identifier: MIT
#pragma once

// The drawers of the built-in layer kinds. The map's first cell layer and
// first picture layer are the ground the renderer draws itself (their pixels
// are THexMap's); the cell drawer adds the terrain art over the ground's
// hexes and draws every further cell layer whole.

#include "hexmap/layerdrawer.h"

namespace HexMap {

class CellLayerDrawer : public LayerDrawer
{
public:
    void draw(QPainter &painter, const Map &map, int layerIndex, const QRectF &area,
              const LayerDrawContext &context) override;
    qreal reach(const Map &map, int layerIndex) const override;
};

class PictureLayerDrawer : public LayerDrawer
{
public:
    void draw(QPainter &painter, const Map &map, int layerIndex, const QRectF &area,
              const LayerDrawContext &context) override;
};

/// Symbol, text and object layers: any of them may hold items of each type.
class ItemLayerDrawer : public LayerDrawer
{
public:
    void draw(QPainter &painter, const Map &map, int layerIndex, const QRectF &area,
              const LayerDrawContext &context) override;
};

/// Whether any terrain of map has art (pictures, a symbol or a pattern).
bool hasTerrainArt(const Map &map);

} // namespace HexMap
