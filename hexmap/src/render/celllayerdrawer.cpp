// SPDX-License-Identifier: MIT
// The cell drawer: terrain art over a cell layer's hexes (tile pictures with
// their variants, a pattern, a symbol), and the fills of cell layers above
// the first.
#include "builtindrawers.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

#include "hexmap/imagecache.h"
#include "hexmap/layer.h"
#include "hexmap/map.h"

#include "crisppictures.h"
#include "symbolpicture.h"
#include "terrainart.h"

namespace HexMap {

namespace {

// The hexes of area as one column/row rectangle (the walk's order does not
// matter here: the art of one hex does not overlap another's, and where a
// tall tile does, rows are drawn top to bottom as the walk does).
QRect columnRowsIn(const Map &map, const QRectF &area)
{
    QRect columnRows;
    map.layout().forEachHexIn(area, map.columns(), map.rows(),
                              [&](QPoint columnRow) { columnRows |= QRect(columnRow, QSize(1, 1)); });
    return columnRows;
}

void drawFills(QPainter &painter, const Map &map, const CellLayer &layer, const QRect &columnRows,
               const QVector<Terrain> &terrains)
{
    const HexLayout layout = map.layout();
    painter.save();
    painter.setPen(Qt::NoPen);
    QRgb brush = 0;
    bool brushSet = false;
    layer.forEachCellIn(columnRows, [&](QPoint columnRow, const Cell &cell) {
        // A terrain's colour stands in for its pictures only where it has
        // none: over the layers under it, a tile shows as its picture.
        QColor colour = cell.fill;
        if (!colour.isValid() && cell.terrain >= 0 && cell.terrain < terrains.size()
            && terrains[cell.terrain].images.isEmpty())
            colour = terrains[cell.terrain].color;
        if (!colour.isValid())
            return;
        if (!brushSet || colour.rgba() != brush) {
            painter.setBrush(colour);
            brush = colour.rgba();
            brushSet = true;
        }
        painter.drawPolygon(layout.corners(columnRow));
    });
    painter.restore();
}

} // namespace

bool hasTerrainArt(const Map &map)
{
    const QVector<Terrain> terrains = map.terrains();
    return std::any_of(terrains.cbegin(), terrains.cend(),
                       [](const Terrain &terrain) { return terrainHasArt(terrain); });
}

void CellLayerDrawer::draw(QPainter &painter, const Map &map, int layerIndex, const QRectF &area,
                           const LayerDrawContext &context)
{
    const CellLayer layer(map.layer(layerIndex));
    if (!layer.isValid())
        return;
    const QRect columnRows = columnRowsIn(map, area);
    if (columnRows.isEmpty())
        return;
    const QVector<Terrain> terrains = map.terrains();
    // The first cell layer's hexes are the ground, drawn already.
    if (layerIndex != map.indexOfFirstLayer(LayerKind::Cells))
        drawFills(painter, map, layer, columnRows, terrains);
    drawTerrainArt(painter, map, layer, columnRows, context);
}

qreal CellLayerDrawer::reach(const Map &map, int) const
{
    return terrainArtReach(map);
}

} // namespace HexMap
