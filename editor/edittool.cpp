// SPDX-License-Identifier: MIT
#include "edittool.h"

#include "editorcanvas.h"
#include "editorcontext.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

// Gives tools their default behaviour: the pointer handlers do nothing unless overridden, and
// applyAt() works from the keyboard by sending press() and then release() at the hex's centre,
// with no move between.
EditTool::EditTool(EditorContext *context, QObject *parent) : QObject(parent), m_context(context)
{
}

void EditTool::press(const ToolEvent &) {}
void EditTool::move(const ToolEvent &) {}
void EditTool::release(const ToolEvent &) {}
void EditTool::paintOverlay(QPainter &) const {}
void EditTool::deactivate() {}

ToolEvent EditTool::clickAt(QPoint hex) const
{
    const EditorCanvas *canvas = m_context->canvas();
    ToolEvent event;
    event.hex = hex;
    event.viewportPos = canvas->hexCentre(hex).toPoint();
    event.layoutPos = m_context->document()->map().layout().toPixel(hex);
    event.button = Qt::LeftButton;
    return event;
}

void EditTool::applyAt(QPoint hex)
{
    ToolEvent event = clickAt(hex);
    event.buttons = Qt::LeftButton;
    press(event);
    // In a real release the released button no longer counts as held, so it is cleared here too.
    event.buttons = Qt::NoButton;
    release(event);
}

} // namespace HexMap::Editor
