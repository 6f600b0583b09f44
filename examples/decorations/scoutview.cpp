// SPDX-License-Identifier: MIT
#include "scoutview.h"

#include <QKeyEvent>
#include <QPainter>

#include <hexmap/hexalgorithms.h>
#include <hexmap/mapdecorations.h>
#include <hexmap/mapdocument.h>

using namespace HexMap;

namespace {

// Keeps a scout's surroundings up to date through named decoration sets and draws its route on
// top. Each move goes through moveScout, whether from a click or a direct call: it removes what
// belonged to the old place, then decorates the new one. The fog is laid once in the constructor
// and only ever cut away, while the range is replaced at each move. The sight and movement
// distances are counted in hexes.
constexpr int sight = 5;
constexpr int moves = 3;
// These names tie the calls together: tint, outline, clear and visibility must use the same name
// to reach the same set.
const QString fog = QStringLiteral("fog");
const QString rangeSet = QStringLiteral("range");
const QString units = QStringLiteral("units");

} // namespace

ScoutView::ScoutView(MapDocument *document, QWidget *parent) : MapView(document, parent)
{
    // Enemies stand still and carry no mark until a move brings them within sight.
    m_enemies = {QPoint(17, 9), QPoint(21, 14), QPoint(9, 16), QPoint(26, 6)};
    const Map &map = document->map();
    // Everything starts in the fog; the scout's sight lifts it.
    decorations()->setTint(fog, QRegion(QRect(1, 1, map.columns(), map.rows())),
                           QColor(20, 24, 32, 170));
    // A null point stands for no hex; columns and rows count from 1, so (0, 0) is not on the map.
    connect(this, &MapView::hexClicked, this, [this](QPoint columnRow, Qt::MouseButton button) {
        if (!columnRow.isNull() && button == Qt::LeftButton)
            moveScout(columnRow);
    });
}

// Steps are counted on hex coordinates, then turned back into columns and rows. Three steps span
// at most 1 + 6 + 12 + 18 = 37 hexes; near an edge there are fewer, as those off the map are left
// out.
QVector<QPoint> ScoutView::hexesWithin(QPoint centre, int steps) const
{
    const Map &map = document()->map();
    const HexLayout layout = map.layout();
    QVector<QPoint> hexes;
    for (const Hex hex : HexMap::range(layout.toHex(centre), steps)) {
        const QPoint columnRow = layout.toColumnRow(hex);
        if (map.contains(columnRow))
            hexes.append(columnRow);
    }
    return hexes;
}

void ScoutView::moveScout(QPoint columnRow)
{
    MapDecorations *d = decorations();
    // Must run before m_scout is overwritten, since the old place tells which hexes to clear. On
    // the first move there is none.
    if (!m_scout.isNull()) {
        d->setMark(units, QList<QPoint>{m_scout}, MapDecorations::Mark::None, QColor());
        d->clear(rangeSet, hexesWithin(m_scout, moves));
    }
    m_scout = columnRow;
    m_route.append(columnRow);
    // What the scout has seen stays out of the fog.
    const QVector<QPoint> seen = hexesWithin(columnRow, sight);
    // Hexes are only taken out of the fog here, so the cleared area grows with each move.
    d->clear(fog, seen);
    const QVector<QPoint> reach = hexesWithin(columnRow, moves);
    d->setTint(rangeSet, reach, QColor(80, 160, 255, 70));
    d->setOutline(rangeSet, reach, QPen(QColor(80, 160, 255), 4));
    d->setMark(units, QList<QPoint>{columnRow}, MapDecorations::Mark::Dot, Qt::white);
    // A cross stays when its enemy falls out of sight again, as this loop only adds them.
    for (QPoint enemy : std::as_const(m_enemies)) {
        if (seen.contains(enemy))
            d->setMark(units, QList<QPoint>{enemy}, MapDecorations::Mark::Cross, QColor(220, 30, 30));
    }
    setCurrentHex(columnRow);
    viewport()->update(); // the route in the foreground
}

void ScoutView::drawForeground(QPainter &painter, const QRectF &)
{
    // A line needs two points, so nothing is drawn until the second move.
    if (m_route.size() < 2)
        return;
    const HexLayout layout = document()->map().layout();
    QPolygonF route;
    for (QPoint hex : std::as_const(m_route))
        route.append(layout.toPixel(hex));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 230, 120), 3, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(route);
}

// Only the visibility of a set changes here; moveScout goes on updating its hexes while it is
// hidden. Other keys keep their meaning in MapView.
void ScoutView::keyPressEvent(QKeyEvent *event)
{
    MapDecorations *d = decorations();
    if (event->key() == Qt::Key_F)
        d->setVisible(fog, !d->isVisible(fog));
    else if (event->key() == Qt::Key_R)
        d->setVisible(rangeSet, !d->isVisible(rangeSet));
    else
        MapView::keyPressEvent(event);
}
