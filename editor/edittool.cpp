#include "edittool.h"

namespace HexMap::Editor {

EditTool::EditTool(EditorContext *context, QObject *parent) : QObject(parent), m_context(context)
{
}

void EditTool::press(const ToolEvent &) {}
void EditTool::move(const ToolEvent &) {}
void EditTool::release(const ToolEvent &) {}
void EditTool::paintOverlay(QPainter &) const {}
void EditTool::deactivate() {}

} // namespace HexMap::Editor
