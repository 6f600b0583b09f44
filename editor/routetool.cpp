// SPDX-License-Identifier: MIT
#include "routetool.h"

#include <QLocale>
#include <QPainter>
#include <QHash>
#include <QPainterPath>

#include <cmath>
#include <limits>

#include "editorcanvas.h"
#include "editorcontext.h"
#include "hexmap/hexalgorithms.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

// Turns a drag, or two presses of Space, into a line of filled hexes or a road. The start is kept
// in m_start; updateRoute works out m_route from there to the hex reached, paintOverlay shows it,
// and drawTo writes it to the document and clears it. A null point, which is (0, 0), stands for no
// hex in m_start and m_end. Mouse and keyboard share this state, and m_keyRouting tells that a
// route was begun with Space.
double movementCost(const Map &map, QPoint columnRow)
{
    const int terrain = map.cell(columnRow).terrain;
    const QVector<Terrain> terrains = map.terrains();
    // A cell whose index is not in the palette counts as having no terrain.
    if (terrain < 0 || terrain >= terrains.size())
        return 1.0;
    return terrains[terrain].movementCost;
}

RouteTool::RouteTool(Mode mode, EditorContext *context, QObject *parent)
    : EditTool(context, parent), m_mode(mode)
{
}

QString RouteTool::name() const
{
    return m_mode == Mode::Line ? tr("L&ine") : tr("P&ath");
}

QString RouteTool::toolTip() const
{
    return m_mode == Mode::Line
        ? tr("Drag from hex to hex to paint a straight line with the fill colour (I)")
        : tr("Drag from hex to hex to lay a road along the cheapest way; its cost is shown (P)");
}

QKeySequence RouteTool::shortcut() const
{
    return QKeySequence(m_mode == Mode::Line ? Qt::Key_I : Qt::Key_P);
}

QString RouteTool::id() const
{
    return m_mode == Mode::Line ? QStringLiteral("line") : QStringLiteral("path");
}

void RouteTool::press(const ToolEvent &event)
{
    if (event.button != Qt::LeftButton || event.hex.isNull())
        return;
    // The mouse takes over from a route begun with Space.
    m_keyRouting = false;
    m_start = event.hex;
    updateRoute(event.hex);
}

void RouteTool::move(const ToolEvent &event)
{
    // Staying within the same hex is ignored, so the route is worked out once per hex entered and
    // not on each mouse movement.
    if (m_start.isNull() || !(event.buttons & Qt::LeftButton) || event.hex.isNull()
        || event.hex == m_end)
        return;
    updateRoute(event.hex);
}

QString RouteTool::keyAction() const
{
    if (m_mode == Mode::Line)
        return m_keyRouting ? tr("Space: paint the line to here") : tr("Space: start a line here");
    return m_keyRouting ? tr("Space: lay the road to here") : tr("Space: start a road here");
}

void RouteTool::applyAt(QPoint hex)
{
    // The first call sets the start, the second draws; the flag flips each time.
    if (m_keyRouting) {
        m_keyRouting = false;
        drawTo(hex);
    } else {
        m_keyRouting = true;
        m_start = hex;
        updateRoute(hex);
    }
    // Sent after the flag has changed, because keyAction() picks its words by it.
    emit keyActionChanged();
}

void RouteTool::currentMoved(QPoint hex)
{
    if (m_keyRouting && hex != m_end)
        updateRoute(hex);
}

void RouteTool::release(const ToolEvent &event)
{
    if (m_start.isNull() || event.button != Qt::LeftButton)
        return;
    m_keyRouting = false;
    // The hex may be null here; drawTo then keeps the last route shown.
    drawTo(event.hex);
}

void RouteTool::drawTo(QPoint end)
{
    // Brings the route up to the final hex, as the code below writes whatever m_route holds.
    if (!end.isNull() && end != m_end)
        updateRoute(end);
    MapDocument *document = context()->document();
    const Map &map = document->map();
    const int layer = context()->layerForEdit(LayerKind::Cells);
    if (layer < 0) {
        // Nothing drawn: the status bar says why.
    } else if (m_mode == Mode::Line) {
        QVector<QPair<QPoint, Cell>> cells;
        for (const QPoint hex : std::as_const(m_route)) {
            // setCells takes whole cells, so the present one is read first and only its fill
            // replaced.
            Cell cell = map.cell(layer, hex);
            cell.fill = context()->fillColor();
            cells << qMakePair(hex, cell);
        }
        document->setCells(layer, cells, tr("Fill hexes"));
    } else if (m_found && m_route.size() > 1) {
        // Reached only with a way found and at least two hexes, since a road runs between
        // neighbours.
        const HexGrid grid = map.grid();
        QVector<QPair<QPoint, Cell>> cells;
        QHash<QPoint, Cell> changed;
        // Hands out one working copy per hex. A hex inside the route belongs to two steps, and
        // reading it from the map again would lose the road side set by the first: on a route of
        // three hexes, the middle one must end up with both.
        const auto cellOf = [&](QPoint hex) {
            auto it = changed.find(hex);
            if (it == changed.end())
                it = changed.insert(hex, map.cell(layer, hex));
            return it;
        };
        for (int i = 0; i + 1 < m_route.size(); ++i) {
            const Hex from = grid.toHex(m_route[i]);
            const Hex to = grid.toHex(m_route[i + 1]);
            // Tries the six directions to find the one that leads to the next hex. The side is
            // then set on both hexes, seen from each, so the road meets at their common edge;
            // or-ing keeps roads already there.
            for (int direction = 0; direction < 6; ++direction) {
                if (from + hexDirection(direction) != to)
                    continue;
                cellOf(m_route[i]).value().roads |= hexSide(direction);
                cellOf(m_route[i + 1]).value().roads |= hexSide(oppositeDirection(direction));
            }
        }
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            cells << qMakePair(it.key(), it.value());
        // One call for the whole road, with each changed hex in it once.
        document->setCells(layer, cells, tr("Road"));
    }
    // Reached on every way through, so the overlay goes even when nothing was drawn.
    m_start = QPoint();
    m_end = QPoint();
    m_route.clear();
    emit overlayChanged();
}

void RouteTool::deactivate()
{
    // An unfinished route is dropped without touching the document.
    m_keyRouting = false;
    m_start = QPoint();
    m_end = QPoint();
    m_route.clear();
    emit overlayChanged();
}

void RouteTool::updateRoute(QPoint end)
{
    const Map &map = context()->document()->map();
    const HexGrid grid = map.grid();
    m_end = end;
    m_route.clear();
    if (m_mode == Mode::Line) {
        for (const Hex hex : line(grid.toHex(m_start), grid.toHex(end)))
            m_route << grid.toColumnRow(hex);
        // The cost of a line is its steps: 5 hexes cost 4.
        m_cost = m_route.size() - 1;
        m_found = true;
        emit context()->toolMessage(tr("Line of %1 hexes").arg(m_route.size()));
    } else {
        // Finds the lowest cost a step can have, for the estimate of the A* search; an estimate
        // above the true cost could make it miss the cheapest way. Negative costs mark terrain
        // that cannot be entered and are passed over.
        double cheapest = std::numeric_limits<double>::infinity();
        for (const Terrain &terrain : map.terrains()) {
            if (terrain.movementCost >= 0)
                cheapest = std::min(cheapest, terrain.movementCost);
        }
        // Hexes without terrain cost 1, so the bound may not be higher: costs of 2 and 3 give 1.
        // This also replaces the infinity left by an empty palette.
        cheapest = std::min(cheapest, 1.0);
        // The cost depends on the hex entered alone, so the terrain of the start is not charged.
        const PathResult path = findPath(
            grid, grid.toHex(m_start), grid.toHex(end),
            [&](Hex, Hex to) { return movementCost(map, grid.toColumnRow(to)); }, cheapest);
        // When this is false, drawTo lays no road.
        m_found = path.found();
        m_cost = path.cost;
        for (const Hex hex : path.hexes)
            m_route << grid.toColumnRow(hex);
        emit context()->toolMessage(
            m_found ? tr("Path: %1 steps, cost %2")
                          .arg(m_route.size() - 1)
                          .arg(QLocale().toString(m_cost, 'g', 6))
                    : tr("No path: the way is blocked"));
    }
    emit overlayChanged();
}

void RouteTool::paintOverlay(QPainter &painter) const
{
    if (m_route.isEmpty())
        return;
    const EditorCanvas *canvas = context()->canvas();
    QPainterPath path;
    path.moveTo(canvas->hexCentre(m_route.first()));
    for (int i = 1; i < m_route.size(); ++i)
        path.lineTo(canvas->hexCentre(m_route[i]));
    painter.setBrush(Qt::NoBrush);
    // A broad pale stroke goes under the thin red one, so the route stands out on dark and light
    // terrain alike.
    painter.setPen(QPen(QColor(255, 255, 255, 200), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(QColor(0xd0, 0x20, 0x20), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setBrush(QColor(0xd0, 0x20, 0x20));
    for (const QPoint hex : m_route)
        painter.drawEllipse(canvas->hexCentre(hex), 3, 3);
    if (m_mode == Mode::Path && m_found) {
        const QPointF at = canvas->hexCentre(m_route.last()) + QPointF(10, -10);
        const QString text = tr("cost %1").arg(QLocale().toString(m_cost, 'g', 6));
        painter.setPen(Qt::black);
        QRectF box = painter.fontMetrics().boundingRect(text).adjusted(-4, -2, 4, 2);
        // The label's lower left corner sits 10 to the right of and 10 above the last hex's
        // centre, clear of its dot.
        box.moveBottomLeft(at);
        painter.fillRect(box, QColor(255, 255, 220, 230));
        painter.drawText(box, Qt::AlignCenter, text);
    }
}

} // namespace HexMap::Editor
