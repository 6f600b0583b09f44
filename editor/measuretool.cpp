// SPDX-License-Identifier: MIT
#include "measuretool.h"

#include <QPainter>

#include "editorcanvas.h"
#include "editorcontext.h"
#include "hexmap/hexalgorithms.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

// Measures the distance between m_from and m_to, set by a mouse drag or from the keyboard. press()
// or applyAt() fixes the start, and later moves go through measureTo(), which stores the distance,
// sends the message and asks for a repaint. paintOverlay() only reads that state.
QString MeasureTool::hexCount(int hexes)
{
    return hexes == 1 ? tr("1 hex") : tr("%1 hexes").arg(hexes);
}

MeasureTool::MeasureTool(EditorContext *context, QObject *parent) : EditTool(context, parent) {}

QString MeasureTool::name() const { return tr("&Measure"); }
QString MeasureTool::toolTip() const
{
    return tr("Drag from a hex to measure the distance to another, in hexes (M)");
}
QKeySequence MeasureTool::shortcut() const { return QKeySequence(Qt::Key_M); }
QString MeasureTool::id() const { return QStringLiteral("measure"); }

QString MeasureTool::keyAction() const
{
    return m_keyMeasuring ? tr("Space: end the measure here") : tr("Space: measure from here");
}

// Works as a toggle: the first call sets the start and shows 0 hexes, the second keeps the start
// and ends the measure at hex. The start must be set before measureTo() reads it.
void MeasureTool::applyAt(QPoint hex)
{
    if (!m_keyMeasuring)
        m_from = hex;
    m_keyMeasuring = !m_keyMeasuring;
    measureTo(hex);
    emit keyActionChanged();
}

void MeasureTool::currentMoved(QPoint hex)
{
    if (m_keyMeasuring)
        measureTo(hex);
}

void MeasureTool::press(const ToolEvent &event)
{
    if (event.button != Qt::LeftButton || event.hex.isNull())
        return;
    m_from = event.hex;
    m_dragging = true;
    // A mouse press takes over from a keyboard measure, so currentMoved() no longer moves the end.
    m_keyMeasuring = false;
    measureTo(event.hex);
}

void MeasureTool::move(const ToolEvent &event)
{
    // Pointer moves within one hex are skipped, so the message is sent once for each hex entered.
    if (m_dragging && !event.hex.isNull() && event.hex != m_to)
        measureTo(event.hex);
}

void MeasureTool::release(const ToolEvent &event)
{
    if (m_dragging && !event.hex.isNull())
        measureTo(event.hex);
    // The last distance stays shown until the next press.
    m_dragging = false;
}

void MeasureTool::deactivate()
{
    m_dragging = false;
    m_keyMeasuring = false;
    m_from = m_to = QPoint();
    // Not 0, which is the real distance from a hex to itself; paintOverlay() draws nothing below
    // 0.
    m_distance = -1;
    emit overlayChanged();
}

void MeasureTool::measureTo(QPoint hex)
{
    const HexGrid grid = context()->document()->map().grid();
    m_to = hex;
    // The grid converts both column and row points to the hex coordinates that distance() works
    // on.
    m_distance = HexMap::distance(grid.toHex(m_from), grid.toHex(m_to));
    emit context()->toolMessage(tr("Distance from %1,%2 to %3,%4: %5")
                                    .arg(m_from.x()).arg(m_from.y()).arg(m_to.x()).arg(m_to.y())
                                    .arg(hexCount(m_distance)));
    emit overlayChanged();
}

void MeasureTool::paintOverlay(QPainter &painter) const
{
    if (m_distance < 0)
        return;
    const EditorCanvas *canvas = context()->canvas();
    const QPointF a = canvas->hexCentre(m_from);
    const QPointF b = canvas->hexCentre(m_to);
    painter.setPen(QPen(QColor(0x10, 0x30, 0xc0), 2, Qt::DashLine, Qt::RoundCap));
    painter.drawLine(a, b);
    painter.setBrush(QColor(0x10, 0x30, 0xc0));
    painter.drawEllipse(a, 4, 4);
    painter.drawEllipse(b, 4, 4);
    const QString text = hexCount(m_distance);
    QRectF box = painter.fontMetrics().boundingRect(text).adjusted(-4, -2, 4, 2);
    // Places the label above and to the right of the end hex; y grows downwards, so -10 is up.
    box.moveBottomLeft(b + QPointF(10, -10));
    painter.fillRect(box, QColor(255, 255, 220, 230));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace HexMap::Editor
