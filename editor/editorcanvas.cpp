// SPDX-License-Identifier: MIT
#include "editorcanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "edittool.h"
#include "hexmap/mapdocument.h"
#include "hexmap/viewnavigation.h"

namespace HexMap::Editor {

// Splits mouse and key input between the map view and the tool in hand, and paints the tool's
// overlay above the map. A held Space gives the mouse to the view, and a button pressed meanwhile
// is remembered, so that letting go of Space then counts as the end of a pan and not as a tap. A
// third flag pairs a release with the press the tool saw. Keys are offered to the tool first, then
// read as Space, Enter or Escape, and what is left moves the current hex, of which the tool is
// told afterwards.
EditorCanvas::EditorCanvas(QWidget *parent) : MapView(parent)
{
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    connect(this, &MapView::currentHexChanged, this, &EditorCanvas::keyStatusChanged);
}

// Null takes the tool away. The old tool is deactivated while its signals are still connected, so
// a mark it clears on the way out can still trigger a repaint.
void EditorCanvas::setTool(EditTool *tool)
{
    if (m_tool == tool)
        return;
    if (m_tool) {
        m_tool->deactivate();
        disconnect(m_tool, nullptr, this, nullptr);
    }
    m_tool = tool;
    // A drag begun with the old tool ends here: its release goes to the view, since the new tool
    // saw no press.
    m_toolDragging = false;
    if (m_tool) {
        connect(m_tool, &EditTool::overlayChanged, viewport(), qOverload<>(&QWidget::update));
        connect(m_tool, &EditTool::keyActionChanged, this, &EditorCanvas::keyStatusChanged);
    }
    viewport()->update();
    emit keyStatusChanged();
}

EditTool *EditorCanvas::tool() const { return m_tool; }

QPointF EditorCanvas::hexCentre(QPoint columnRow) const
{
    if (!document())
        return QPointF();
    return mapFromLayout(document()->map().layout().toPixel(columnRow));
}

void EditorCanvas::applyToolAtCurrent()
{
    if (!m_tool || !document())
        return;
    const QPoint hex = currentHex();
    // A null point (0, 0) stands for no current hex.
    if (hex.isNull()) {
        // As with the arrow keys, the first key picks the hex in the middle.
        setCurrentHex(hexAt(viewport()->rect().center()));
        // The first key only picks the hex; the tool works from the second on.
        return;
    }
    m_tool->applyAt(hex);
    emit keyStatusChanged();
}

QString EditorCanvas::keyStatus() const
{
    const QPoint hex = currentHex();
    if (!m_tool || !document() || hex.isNull())
        return tr("Arrow keys choose a hex");
    // The tool's text goes in last, so a percent mark in it is not taken for a place to fill.
    return tr("Hex %1, %2. %3").arg(hex.x()).arg(hex.y()).arg(m_tool->keyAction());
}

void EditorCanvas::paintEvent(QPaintEvent *event)
{
    // The view must be done painting before another painter opens on the same viewport, and the
    // overlay belongs on top.
    MapView::paintEvent(event);
    if (!m_tool)
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    m_tool->paintOverlay(painter);
}

// button() names the button that changed, which is none for a move, so mouseMoveEvent makes its
// own test instead of this one.
bool EditorCanvas::isToolEvent(const QMouseEvent *event) const
{
    return m_tool && document() && !m_spaceHeld
        && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton);
}

ToolEvent EditorCanvas::toolEvent(const QMouseEvent *event) const
{
    ToolEvent toolEvent;
    toolEvent.viewportPos = event->position().toPoint();
    // The hex comes from the rounded pixel, while layoutPos keeps the fraction of the pointer's
    // position.
    toolEvent.hex = hexAt(toolEvent.viewportPos);
    toolEvent.layoutPos = mapToLayout(event->position());
    toolEvent.button = event->button();
    toolEvent.buttons = event->buttons();
    toolEvent.modifiers = event->modifiers();
    return toolEvent;
}

void EditorCanvas::mousePressEvent(QMouseEvent *event)
{
    // Any press during Space counts as a pan, even if the mouse then stays still.
    if (m_spaceHeld)
        m_spacePanned = true;
    if (!isToolEvent(event)) {
        MapView::mousePressEvent(event);
        return;
    }
    // Where the tool works on the view's selection, the view goes first, so press() finds it up to
    // date. Otherwise just the current hex moves and the selection stays.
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
    // A release without a press given to the tool is the view's.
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
        // Qt sends a release after the double click too; going through the press handler sets the
        // drag flag again, so the tool gets that release as well.
        mousePressEvent(event);
        return;
    }
    MapView::mouseDoubleClickEvent(event);
}

void EditorCanvas::keyPressEvent(QKeyEvent *event)
{
    // The tool comes before the keys below, so it can claim even Space, Enter or Escape for
    // itself.
    if (m_tool && document() && m_tool->takeKey(*event)) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
        // Repeats of a held key must not clear the pan flag, or letting go after a pan would apply
        // the tool.
        if (!event->isAutoRepeat()) {
            m_spaceHeld = true;
            m_spacePanned = false;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        applyToolAtCurrent();
        event->accept();
        return;
    case Qt::Key_Escape:
        if (m_tool) {
            // The tool drops what it was doing but stays in hand.
            m_tool->deactivate();
            emit keyStatusChanged();
            return;
        }
        break;
    default: break;
    }
    const QPoint before = currentHex();
    if (!moveCurrentOnly(event))
        MapView::keyPressEvent(event);
    if (m_tool && document() && currentHex() != before && !currentHex().isNull())
        m_tool->currentMoved(currentHex());
}

// True means the key is used up, even where no step was possible, as at the edge of the map; false
// leaves it to the view.
bool EditorCanvas::moveCurrentOnly(const QKeyEvent *event)
{
    // Ctrl with an arrow walks without selecting, so that Space can add
    // hexes here and there to the selection.
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up
        || key == Qt::Key_Down;
    if (!arrow || event->modifiers() != Qt::ControlModifier || !document())
        return false;
    const Map &map = document()->map();
    // keyStep is told of no modifier, so Ctrl does not alter the step; the middle hex is passed
    // for when there is no current one.
    const std::optional<QPoint> step =
        keyStep(map.layout(), map.columns(), map.rows(), key, Qt::NoModifier, currentHex(),
                hexAt(viewport()->rect().center()), 1);
    if (step && map.contains(*step)) {
        setCurrentHex(*step);
        ensureVisible(*step);
    }
    return true;
}

void EditorCanvas::keyReleaseEvent(QKeyEvent *event)
{
    // A held key also sends repeated releases; just the real one ends the tap.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_spaceHeld) {
        m_spaceHeld = false;
        if (!m_spacePanned)
            applyToolAtCurrent();
    }
    MapView::keyReleaseEvent(event);
}

void EditorCanvas::focusOutEvent(QFocusEvent *event)
{
    // The release may go elsewhere: a Space held when focus left is no tap.
    m_spaceHeld = false;
    MapView::focusOutEvent(event);
}

} // namespace HexMap::Editor
