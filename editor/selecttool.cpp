// SPDX-License-Identifier: MIT
#include "selecttool.h"

#include <QApplication>
#include <QPainter>

#include "editorcanvas.h"
#include "editorcontext.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

SelectTool::SelectTool(EditorContext *context, QObject *parent) : EditTool(context, parent) {}

QString SelectTool::name() const { return tr("&Select"); }
QString SelectTool::toolTip() const
{
    return tr("Select hexes: click, drag a box, Shift or Ctrl to add (S)");
}
QKeySequence SelectTool::shortcut() const { return QKeySequence(Qt::Key_S); }
QString SelectTool::id() const { return QStringLiteral("select"); }

QString SelectTool::keyAction() const
{
    const EditorCanvas *canvas = context()->canvas();
    return canvas->selection().contains(canvas->currentHex())
        ? tr("Space: take the hex out of the selection")
        : tr("Space: add the hex to the selection");
}

void SelectTool::applyAt(QPoint hex)
{
    EditorCanvas *canvas = context()->canvas();
    QSet<QPoint> selection = canvas->selection();
    if (!selection.remove(hex))
        selection.insert(hex);
    canvas->setSelection(selection);
}

void SelectTool::press(const ToolEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    m_pressed = true;
    m_dragging = false;
    m_adding = event.modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    m_start = m_end = event.viewportPos;
    m_before = context()->canvas()->selection();
}

void SelectTool::move(const ToolEvent &event)
{
    if (!m_pressed || !(event.buttons & Qt::LeftButton))
        return;
    m_end = event.viewportPos;
    if (!m_dragging
        && (m_end - m_start).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    selectBox();
    emit overlayChanged();
}

void SelectTool::release(const ToolEvent &event)
{
    if (!m_pressed || event.button != Qt::LeftButton)
        return;
    m_end = event.viewportPos;
    if (m_dragging)
        selectBox();
    deactivate();
}

void SelectTool::deactivate()
{
    m_pressed = false;
    m_dragging = false;
    emit overlayChanged();
}

QRect SelectTool::box() const { return QRect(m_start, m_end).normalized(); }

void SelectTool::selectBox()
{
    EditorCanvas *canvas = context()->canvas();
    const Map &map = context()->document()->map();
    const QRect rect = box();
    const QRectF layoutRect = QRectF(canvas->mapToLayout(rect.topLeft()),
                                     canvas->mapToLayout(rect.bottomRight())).normalized();
    QSet<QPoint> selection = m_adding ? m_before : QSet<QPoint>();
    // A hex is inside when its centre is: what a box around hexes means.
    map.layout().forEachHexIn(layoutRect, map.columns(), map.rows(), [&](QPoint hex) {
        if (layoutRect.contains(map.layout().toPixel(hex)))
            selection.insert(hex);
    });
    canvas->setSelection(selection);
}

void SelectTool::paintOverlay(QPainter &painter) const
{
    if (!m_dragging)
        return;
    painter.setPen(QPen(QColor(0x33, 0x99, 0xff), 1, Qt::DashLine));
    painter.setBrush(QColor(0x33, 0x99, 0xff, 60));
    painter.drawRect(box());
}

} // namespace HexMap::Editor
