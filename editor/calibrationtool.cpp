#include "calibrationtool.h"

#include <QPainter>

#include "editorcanvas.h"
#include "editorcontext.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

CalibrationTool::CalibrationTool(EditorContext *context, QObject *parent)
    : EditTool(context, parent)
{
}

QString CalibrationTool::name() const { return tr("&Calibrate"); }
QString CalibrationTool::toolTip() const
{
    return tr("Click the centres of two or three hexes on the background picture to fit the "
              "grid to it (K)");
}
QKeySequence CalibrationTool::shortcut() const { return QKeySequence(Qt::Key_K); }
QString CalibrationTool::id() const { return QStringLiteral("calibrate"); }

void CalibrationTool::press(const ToolEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    if (m_points.size() >= maximumPoints)
        m_points.removeFirst();
    QPoint hex = event.hex;
    if (hex.isNull())
        hex = QPoint(1, 1);
    m_points << CalibrationPoint{event.layoutPos, hex};
    emit pointsChanged();
    emit overlayChanged();
}

void CalibrationTool::setHexOfPoint(int index, QPoint columnRow)
{
    if (index < 0 || index >= m_points.size() || m_points[index].columnRow == columnRow)
        return;
    m_points[index].columnRow = columnRow;
    emit hexOfPointChanged(index);
    emit overlayChanged();
}

void CalibrationTool::clear()
{
    m_points.clear();
    emit pointsChanged();
    emit overlayChanged();
}

bool CalibrationTool::apply()
{
    MapDocument *document = context()->document();
    const std::optional<HexLayout> layout = calibratedLayout(document->map().layout(), m_points);
    if (!layout)
        return false;
    document->setLayout(*layout);
    return true;
}

void CalibrationTool::paintOverlay(QPainter &painter) const
{
    const EditorCanvas *canvas = context()->canvas();
    painter.setFont(QFont(painter.font().family(), 9, QFont::Bold));
    for (int i = 0; i < m_points.size(); ++i) {
        const QPointF at = canvas->mapFromLayout(m_points[i].position);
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
