// SPDX-License-Identifier: MIT
#include "floodfilltool.h"

#include "editorcontext.h"
#include "hexmap/hexalgorithms.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

namespace {

// What a hex shows: its fill colour when it has one, else its terrain,
// else the map's hex colour. Two hexes belong to one region when they
// show the same; a terrain is never the same as a colour, even its own.
struct Look
{
    int terrain = -1;
    QColor color;

    friend bool operator==(const Look &a, const Look &b)
    {
        return a.terrain == b.terrain && (a.terrain >= 0 || a.color == b.color);
    }
};

Look lookOf(const Map &map, int layer, QPoint columnRow)
{
    const Cell cell = map.cell(layer, columnRow);
    if (!cell.fill.isValid() && cell.terrain >= 0 && cell.terrain < map.terrains().size())
        return {cell.terrain, QColor()};
    // Only the first cell layer shows the style's colour where none is set.
    if (layer == map.indexOfFirstLayer(LayerKind::Cells))
        return {-1, map.fillColor(columnRow)};
    return {-1, cell.fill};
}

// A hex painted with look: a terrain shows only where no fill colour
// covers it, as the terrain brush leaves it.
Cell paintedWith(Cell cell, const Look &look)
{
    if (look.terrain >= 0) {
        cell.terrain = look.terrain;
        cell.fill = QColor();
    } else {
        cell.fill = look.color;
    }
    return cell;
}

} // namespace

FloodFillTool::FloodFillTool(EditorContext *context, QObject *parent) : EditTool(context, parent) {}

QString FloodFillTool::name() const { return tr("&Flood Fill"); }
QString FloodFillTool::toolTip() const
{
    return tr("Fill the hexes that look alike around a hex with the chosen terrain or fill "
              "colour (G)");
}
QKeySequence FloodFillTool::shortcut() const { return QKeySequence(Qt::Key_G); }
QString FloodFillTool::id() const { return QStringLiteral("floodFill"); }
QString FloodFillTool::keyAction() const { return tr("Space: flood fill from the hex"); }

void FloodFillTool::press(const ToolEvent &event)
{
    MapDocument *document = context()->document();
    const Map &map = document->map();
    if (event.button != Qt::LeftButton || !map.contains(event.hex))
        return;
    const int layer = context()->layerForEdit(LayerKind::Cells);
    if (layer < 0)
        return;
    const Look target = lookOf(map, layer, event.hex);
    const Look paint = context()->paintsTerrain() && context()->terrain() < map.terrains().size()
        ? Look{context()->terrain(), QColor()}
        : Look{-1, context()->fillColor()};
    if (target == paint)
        return;
    const HexGrid grid = map.grid();
    const QVector<Hex> region = floodFill(grid, grid.toHex(event.hex), [&](Hex hex) {
        return lookOf(map, layer, grid.toColumnRow(hex)) == target;
    });
    QVector<QPair<QPoint, Cell>> cells;
    cells.reserve(region.size());
    for (const Hex hex : region) {
        const QPoint columnRow = grid.toColumnRow(hex);
        cells.append({columnRow, paintedWith(map.cell(layer, columnRow), paint)});
    }
    document->setCells(layer, cells, tr("Flood fill"));
}

} // namespace HexMap::Editor
