// SPDX-License-Identifier: MIT
#include "minimapdock.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "editorcanvas.h"
#include "editorcontext.h"
#include "hexmap/mapdocument.h"
#include "overviewimage.h"

namespace HexMap::Editor {

namespace {
// Draws the whole map small, with a red frame round the part the canvas shows, and moves the
// canvas on a click or drag. A document change starts a timer that ends in rebuild(), which renews
// m_overview; zooming and scrolling only repaint with the stored picture. paintEvent() and
// centreAt() both place the map by mapRect(), so a click lands on what is drawn there.
constexpr int rebuildDelayMs = 400;
}

MiniMap::MiniMap(EditorContext *context, QWidget *parent)
    : QWidget(parent), m_context(context), m_rebuildTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("miniMap"));
    setMinimumSize(120, 90);
    setToolTip(tr("Overview of the map: click or drag to move the view"));
    m_rebuildTimer->setSingleShot(true);
    m_rebuildTimer->setInterval(rebuildDelayMs);
    connect(m_rebuildTimer, &QTimer::timeout, this, &MiniMap::rebuild);
    // Starting a running timer restarts it, so a burst of changes costs one rebuild, 400 ms after
    // the last of them.
    connect(context->document(), &MapDocument::changed, m_rebuildTimer,
            qOverload<>(&QTimer::start));
    EditorCanvas *canvas = context->canvas();
    const auto repaint = [this] { update(); };
    connect(canvas, &MapView::zoomChanged, this, repaint);
    connect(canvas->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(canvas->verticalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    rebuild();
}

void MiniMap::rebuild()
{
    const MapDocument *document = m_context->document();
    m_overview = overviewImage(document->map(), document->picture());
    update();
}

// Fits the map into the widget with 2 pixels spare on each side and centres it: at 120 by 90, a
// map twice as wide as high gets 116 by 58 with its top at 16. An empty map gives an empty
// rectangle, on which callers stop before dividing by its size.
QRectF MiniMap::mapRect() const
{
    const QRectF bounds = m_context->document()->map().boundingRect();
    if (bounds.isEmpty())
        return QRectF();
    QSizeF size = bounds.size();
    size.scale(QSizeF(rect().size()) - QSizeF(4, 4), Qt::KeepAspectRatio);
    QRectF area(QPointF(), size);
    area.moveCenter(QRectF(rect()).center());
    return area;
}

void MiniMap::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QRectF area = mapRect();
    if (area.isEmpty() || m_overview.isNull())
        return;
    // Smoothing is used only when the picture is shrunk.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_overview.width() > area.width());
    painter.drawImage(area, m_overview);
    // The part the canvas shows.
    const EditorCanvas *canvas = m_context->canvas();
    const QRectF bounds = m_context->document()->map().boundingRect();
    const QRectF shown(canvas->mapToLayout(QPointF(0, 0)),
                       canvas->mapToLayout(QPointF(canvas->viewport()->rect().bottomRight())));
    const qreal sx = area.width() / bounds.width();
    const qreal sy = area.height() / bounds.height();
    // Maps layout units to widget pixels: with bounds 0 to 1000 and an area 100 wide from x 10, a
    // view starting at 200 has its frame at 30.
    const QRectF frame(area.left() + (shown.left() - bounds.left()) * sx,
                       area.top() + (shown.top() - bounds.top()) * sy, shown.width() * sx,
                       shown.height() * sy);
    painter.setPen(QPen(QColor(0xff, 0x30, 0x30), 1.5));
    painter.setBrush(Qt::NoBrush);
    // The frame is cut to the map, with one pixel over so that its line still shows at the rim.
    painter.drawRect(frame.intersected(area.adjusted(-1, -1, 1, 1)));
}

// Reverses the scaling of paintEvent() to find the layout point under position, then centres the
// canvas on the hex there.
void MiniMap::centreAt(QPointF position)
{
    const QRectF area = mapRect();
    if (area.isEmpty())
        return;
    const Map &map = m_context->document()->map();
    const QRectF bounds = map.boundingRect();
    const QPointF layoutPos(bounds.left() + (position.x() - area.left()) / area.width() * bounds.width(),
                            bounds.top() + (position.y() - area.top()) / area.height() * bounds.height());
    QPoint hex = map.layout().hexAt(layoutPos, map.columns(), map.rows());
    if (hex.isNull()) {
        // Off the grid's rim: the nearest hex by clamping.
        const QPointF clamped(std::clamp(layoutPos.x(), bounds.left() + 1, bounds.right() - 1),
                              std::clamp(layoutPos.y(), bounds.top() + 1, bounds.bottom() - 1));
        hex = map.layout().hexAt(clamped, map.columns(), map.rows());
    }
    // The clamped point can still miss every hex; the view then stays where it is.
    if (!hex.isNull())
        m_context->canvas()->centerOn(hex);
}

void MiniMap::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        centreAt(event->position());
}

void MiniMap::mouseMoveEvent(QMouseEvent *event)
{
    // buttons() holds what is pressed during a move; button() is NoButton for move events.
    if (event->buttons() & Qt::LeftButton)
        centreAt(event->position());
}

MiniMapDock::MiniMapDock(EditorContext *context, QWidget *parent)
    : QDockWidget(tr("Overview"), parent), m_miniMap(new MiniMap(context, this))
{
    setObjectName(QStringLiteral("miniMapDock"));
    setWidget(m_miniMap);
}

} // namespace HexMap::Editor
