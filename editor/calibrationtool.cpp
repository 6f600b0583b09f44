// SPDX-License-Identifier: MIT
#include "calibrationtool.h"

#include <QKeyEvent>
#include <QPainter>
#include <QUndoStack>

#include "editorcanvas.h"
#include "editorcontext.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

// Collects points that tie places on the picture to hexes, and fits the grid to them on request.
// press() adds a point, takeKey() nudges the last one, setHexOfPoint() corrects which hex is
// meant, and apply() hands them all to calibrate() and puts the result in the document. m_errors
// holds values only while they match the points as last fitted; each change to a point empties it
// before the signals go out, because listeners read it back.
CalibrationTool::CalibrationTool(EditorContext *context, QObject *parent)
    : EditTool(context, parent)
{
}

QString CalibrationTool::name() const { return tr("&Calibrate"); }
QString CalibrationTool::toolTip() const
{
    return tr("Click the centres of three or more hexes spread over the background picture to "
              "fit the grid to it (K)");
}
QKeySequence CalibrationTool::shortcut() const { return QKeySequence(Qt::Key_K); }
QString CalibrationTool::id() const { return QStringLiteral("calibrate"); }

QString CalibrationTool::keyAction() const
{
    return tr("Space: mark a point at the centre of the hex; Alt+arrows move the last point");
}

// Returns true only when a point was moved; without points, without Alt or with another key it
// leaves everything alone.
bool CalibrationTool::takeKey(const QKeyEvent &event)
{
    if (m_points.isEmpty() || !(event.modifiers() & Qt::AltModifier))
        return false;
    QPointF step;
    switch (event.key()) {
    case Qt::Key_Left: step = QPointF(-1, 0); break;
    case Qt::Key_Right: step = QPointF(1, 0); break;
    case Qt::Key_Up: step = QPointF(0, -1); break;
    case Qt::Key_Down: step = QPointF(0, 1); break;
    default: return false;
    }
    if (event.modifiers() & Qt::ShiftModifier)
        step *= 10;
    // A step of one pixel on the screen, whatever the zoom.
    const EditorCanvas *canvas = context()->canvas();
    // The step is added in canvas coordinates and mapped back, so at 200% zoom one pixel moves the
    // point by half a layout unit.
    const QPointF at = canvas->mapFromLayout(m_points.last().position);
    m_points.last().position = canvas->mapToLayout(at + step);
    m_errors.clear();
    emit pointsChanged();
    emit overlayChanged();
    return true;
}

void CalibrationTool::press(const ToolEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    // A full list drops its oldest point, and the others move down one number.
    if (m_points.size() >= maximumPoints)
        m_points.removeFirst();
    // The hex under the pointer is only a first guess from the present grid. A null one becomes
    // (1, 1), a valid start for the user to correct.
    QPoint hex = event.hex;
    if (hex.isNull())
        hex = QPoint(1, 1);
    m_points << CalibrationPoint{event.layoutPos, hex};
    m_errors.clear();
    emit pointsChanged();
    emit overlayChanged();
}

// An unchanged hex returns early. A change emits hexOfPointChanged, not pointsChanged, so the
// panel keeps the spin box that may be sending it.
void CalibrationTool::setHexOfPoint(int index, QPoint columnRow)
{
    if (index < 0 || index >= m_points.size() || m_points[index].columnRow == columnRow)
        return;
    m_points[index].columnRow = columnRow;
    m_errors.clear();
    emit hexOfPointChanged(index);
    emit overlayChanged();
}

void CalibrationTool::clear()
{
    m_points.clear();
    m_errors.clear();
    emit pointsChanged();
    emit overlayChanged();
}

bool CalibrationTool::apply()
{
    MapDocument *document = context()->document();
    const Map &map = document->map();
    const std::optional<CalibrationFit> fit = calibrate(map.layout(), map.picture(), m_points);
    if (!fit)
        return false;
    // The macro makes the turned picture and the new layout one undo step, so neither can be
    // undone without the other.
    document->undoStack()->beginMacro(tr("Calibrate grid"));
    if (fit->picture != map.picture())
        document->setPicture(fit->picture);
    document->setLayout(fit->layout);
    document->undoStack()->endMacro();
    // The crosses stay on the places of the picture they marked.
    m_points = fit->points;
    // Set before the signals: pointsChanged makes the panel show the errors in its rows, then
    // fitted adds the summary.
    m_errors = fit->errors;
    m_lastTurn = fit->turn;
    emit pointsChanged();
    emit fitted();
    emit overlayChanged();
    return true;
}

void CalibrationTool::paintOverlay(QPainter &painter) const
{
    const EditorCanvas *canvas = context()->canvas();
    painter.setFont(QFont(painter.font().family(), 9, QFont::Bold));
    for (int i = 0; i < m_points.size(); ++i) {
        const QPointF at = canvas->mapFromLayout(m_points[i].position);
        // White 4 wide goes first and the colour 2 wide over it, leaving a white edge of 1 on each
        // side that stands out on dark pictures.
        for (const auto &[color, width] : {std::pair{QColor(Qt::white), 4.0},
                                           std::pair{QColor(0xe0, 0x10, 0x60), 2.0}}) {
            painter.setPen(QPen(color, width));
            painter.drawLine(at + QPointF(-10, 0), at + QPointF(10, 0));
            painter.drawLine(at + QPointF(0, -10), at + QPointF(0, 10));
        }
        const QString text = tr("%1: hex %2,%3")
                                 .arg(i + 1)
                                 .arg(m_points[i].columnRow.x())
                                 .arg(m_points[i].columnRow.y());
        QRectF box = painter.fontMetrics().boundingRect(text).adjusted(-3, -1, 3, 1);
        box.moveTopLeft(at + QPointF(8, 8));
        painter.fillRect(box, QColor(255, 255, 255, 220));
        painter.setPen(QColor(0xe0, 0x10, 0x60));
        painter.drawText(box, Qt::AlignCenter, text);
    }
}

} // namespace HexMap::Editor
