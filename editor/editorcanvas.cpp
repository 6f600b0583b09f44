#include "editorcanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "edittool.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

EditorCanvas::EditorCanvas(QWidget *parent) : MapView(parent)
{
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void EditorCanvas::setTool(EditTool *tool)
{
    if (m_tool == tool)
        return;
    if (m_tool) {
        m_tool->deactivate();
        disconnect(m_tool, nullptr, this, nullptr);
    }
    m_tool = tool;
    m_toolDragging = false;
    if (m_tool)
        connect(m_tool, &EditTool::overlayChanged, viewport(), qOverload<>(&QWidget::update));
    viewport()->update();
}

EditTool *EditorCanvas::tool() const { return m_tool; }

QPointF EditorCanvas::hexCentre(QPoint columnRow) const
{
    if (!document())
        return QPointF();
    return mapFromLayout(document()->map().layout().toPixel(columnRow));
}

void EditorCanvas::paintEvent(QPaintEvent *event)
{
    MapView::paintEvent(event);
    if (!m_tool)
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    m_tool->paintOverlay(painter);
}

bool EditorCanvas::isToolEvent(const QMouseEvent *event) const
{
    return m_tool && document() && !m_spaceHeld
        && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton);
}

ToolEvent EditorCanvas::toolEvent(const QMouseEvent *event) const
{
    ToolEvent toolEvent;
    toolEvent.viewportPos = event->position().toPoint();
    toolEvent.hex = hexAt(toolEvent.viewportPos);
    toolEvent.layoutPos = mapToLayout(event->position());
    toolEvent.button = event->button();
    toolEvent.buttons = event->buttons();
    toolEvent.modifiers = event->modifiers();
    return toolEvent;
}

void EditorCanvas::mousePressEvent(QMouseEvent *event)
{
    if (!isToolEvent(event)) {
        MapView::mousePressEvent(event);
        return;
    }
    if (m_tool->usesViewSelection())
        MapView::mousePressEvent(event);
    else
        setCurrentHex(hexAt(event->position().toPoint()));
    m_toolDragging = true;
    m_tool->press(toolEvent(event));
    event->accept();
}

void EditorCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // The view keeps the hovered hex (and pans); the tool sees every move,
    // with or without a button held.
    MapView::mouseMoveEvent(event);
    if (m_tool && document() && !m_spaceHeld && !(event->buttons() & Qt::MiddleButton))
        m_tool->move(toolEvent(event));
}

void EditorCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_toolDragging || !isToolEvent(event)) {
        MapView::mouseReleaseEvent(event);
        return;
    }
    m_toolDragging = false;
    if (m_tool->usesViewSelection())
        MapView::mouseReleaseEvent(event);
    m_tool->release(toolEvent(event));
    event->accept();
}

void EditorCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click is a second press for the tools (a quick second dab
    // of paint must not be lost).
    if (isToolEvent(event)) {
        mousePressEvent(event);
        return;
    }
    MapView::mouseDoubleClickEvent(event);
}

void EditorCanvas::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        m_spaceHeld = true;
    if (event->key() == Qt::Key_Escape && m_tool) {
        m_tool->deactivate();
        return;
    }
    MapView::keyPressEvent(event);
}

void EditorCanvas::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        m_spaceHeld = false;
    MapView::keyReleaseEvent(event);
}

} // namespace HexMap::Editor
