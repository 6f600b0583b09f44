// SPDX-License-Identifier: MIT
#include "gameview.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include <hexmap/mapdocument.h>

using namespace HexMap;

GameView::GameView(MapDocument *document, QWidget *parent)
    : MapView(document, parent)
{
}

void GameView::setScout(QPoint columnRow)
{
    m_scout = columnRow;
    viewport()->update();
}

void GameView::setReachable(const QVector<QPoint> &columnRows)
{
    m_reachable = columnRows;
    viewport()->update();
}

void GameView::setWay(const QVector<QPoint> &columnRows)
{
    m_way = columnRows;
    viewport()->update();
}

QTransform GameView::layoutToViewport() const
{
    const QPointF origin = mapFromLayout(QPointF(0, 0));
    const qreal scale = mapFromLayout(QPointF(1, 0)).x() - origin.x();
    return QTransform(scale, 0, 0, scale, origin.x(), origin.y());
}

void GameView::paintEvent(QPaintEvent *event)
{
    MapView::paintEvent(event); // the map, the current hex and the selection
    if (!document())
        return;
    const HexLayout layout = document()->map().layout();
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(layoutToViewport());

    // The range: a light wash over every reachable hex, one path for all.
    QPainterPath range;
    for (const QPoint hex : m_reachable)
        range.addPolygon(layout.corners(hex));
    const QPainterPath outline = range.simplified();
    painter.fillPath(outline, QColor(255, 255, 220, 110));
    QPen rim(QColor(255, 235, 100), 2);
    rim.setCosmetic(true); // 2 pixels at any zoom
    painter.strokePath(outline, rim);

    // The way to the hex under the pointer, centre to centre.
    if (m_way.size() > 1) {
        QPolygonF centres;
        for (const QPoint hex : m_way)
            centres << layout.toPixel(hex);
        QPen pen(QColor(180, 30, 30), 4, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPolyline(centres);
        painter.setPen(Qt::NoPen);
        painter.setBrush(pen.color());
        for (const QPointF &centre : centres)
            painter.drawEllipse(centre, 5, 5);
    }

    // The scout: a red disc with a white rim.
    if (!m_scout.isNull()) {
        const qreal radius = std::min(layout.size().width(), layout.size().height()) * 0.6;
        painter.setPen(QPen(Qt::white, 3));
        painter.setBrush(QColor(200, 30, 30));
        painter.drawEllipse(layout.toPixel(m_scout), radius, radius);
    }
}
