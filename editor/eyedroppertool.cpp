// SPDX-License-Identifier: MIT
#include "eyedroppertool.h"

#include "editorcontext.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

EyedropperTool::EyedropperTool(EditorContext *context, QObject *parent) : EditTool(context, parent)
{
}

QString EyedropperTool::name() const { return tr("E&yedropper"); }
QString EyedropperTool::toolTip() const
{
    return tr("Pick a hex's terrain and fill colour into the palette; Ctrl+click does the same "
              "with the paint tools (Y)");
}
QKeySequence EyedropperTool::shortcut() const { return QKeySequence(Qt::Key_Y); }
QString EyedropperTool::id() const { return QStringLiteral("eyedropper"); }
QString EyedropperTool::keyAction() const
{
    return tr("Space: pick the hex's terrain and fill colour");
}

void EyedropperTool::press(const ToolEvent &event)
{
    if (event.button == Qt::LeftButton)
        pickFromHex(context(), event.hex);
}

bool pickFromHex(EditorContext *context, QPoint hex)
{
    const Map &map = context->document()->map();
    if (!map.contains(hex))
        return false;
    // What the hex shows: its cell on the topmost shown cell layer that
    // gives it a terrain or a colour.
    Cell cell;
    for (int layer = map.layerCount() - 1; layer >= 0; --layer) {
        const Layer each = map.layer(layer);
        if (each.kind() != LayerKind::Cells || !each.isVisible())
            continue;
        cell = map.cell(layer, hex);
        if (cell.fill.isValid() || (cell.terrain >= 0 && cell.terrain < map.terrains().size()))
            break;
    }
    const bool hasTerrain = cell.terrain >= 0 && cell.terrain < map.terrains().size();
    if (!hasTerrain && !cell.fill.isValid()) {
        emit context->toolMessage(EyedropperTool::tr("Hex %1, %2 holds no terrain or colour to pick")
                                      .arg(hex.x())
                                      .arg(hex.y()));
        return false;
    }
    // A fill colour covers the terrain under it: the brushes go on with
    // what shows, the terrain stays chosen for the terrain brush.
    if (hasTerrain)
        context->chooseTerrain(cell.terrain);
    if (cell.fill.isValid())
        context->setFillColor(cell.fill);
    QStringList picked;
    if (hasTerrain)
        picked << EyedropperTool::tr("terrain %1").arg(map.terrains()[cell.terrain].name);
    if (cell.fill.isValid())
        picked << EyedropperTool::tr("fill colour %1").arg(cell.fill.name());
    emit context->toolMessage(EyedropperTool::tr("Picked %1").arg(picked.join(EyedropperTool::tr(" and "))));
    return true;
}

} // namespace HexMap::Editor
