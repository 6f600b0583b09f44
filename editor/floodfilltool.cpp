#include "floodfilltool.h"

#include "editorcontext.h"
#include "hexmap/hexalgorithms.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

FloodFillTool::FloodFillTool(EditorContext *context, QObject *parent) : EditTool(context, parent) {}

QString FloodFillTool::name() const { return tr("&Flood Fill"); }
QString FloodFillTool::toolTip() const
{
    return tr("Fill the hexes of one colour around a hex with the fill colour (G)");
}
QKeySequence FloodFillTool::shortcut() const { return QKeySequence(Qt::Key_G); }
QString FloodFillTool::id() const { return QStringLiteral("floodFill"); }

void FloodFillTool::press(const ToolEvent &event)
{
    MapDocument *document = context()->document();
    const Map &map = document->map();
    if (event.button != Qt::LeftButton || !map.contains(event.hex))
        return;
    const QColor target = map.fillColor(event.hex);
    const QColor fill = context()->fillColor();
    if (target == fill)
        return;
    const HexGrid grid = map.grid();
    const QVector<Hex> region = floodFill(grid, grid.toHex(event.hex), [&](Hex hex) {
        return map.fillColor(grid.toColumnRow(hex)) == target;
    });
    QVector<QPoint> hexes;
    hexes.reserve(region.size());
    for (const Hex hex : region)
        hexes << grid.toColumnRow(hex);
    document->fillHexes(hexes, fill);
}

} // namespace HexMap::Editor
