// SPDX-License-Identifier: MIT
#include "brushtool.h"

#include <QPainter>
#include <QUndoStack>

#include "editorcanvas.h"
#include "editorcontext.h"
#include "eyedroppertool.h"
#include "hexmap/hexalgorithms.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

BrushTool::BrushTool(Mode mode, EditorContext *context, QObject *parent)
    : EditTool(context, parent), m_mode(mode)
{
    connect(context, &EditorContext::brushRadiusChanged, this, &EditTool::overlayChanged);
    connect(context, &EditorContext::brushRadiusChanged, this, &EditTool::keyActionChanged);
}

QString BrushTool::name() const
{
    switch (m_mode) {
    case Mode::Fill: return tr("&Paint Colour");
    case Mode::Terrain: return tr("Paint &Terrain");
    case Mode::Erase: return tr("&Erase");
    }
    return QString();
}

QString BrushTool::toolTip() const
{
    switch (m_mode) {
    case Mode::Fill: return tr("Paint hexes with the fill colour (B)");
    case Mode::Terrain: return tr("Paint hexes with the terrain chosen in the palette (T)");
    case Mode::Erase: return tr("Clear everything a hex holds (E)");
    }
    return QString();
}

QKeySequence BrushTool::shortcut() const
{
    switch (m_mode) {
    case Mode::Fill: return QKeySequence(Qt::Key_B);
    case Mode::Terrain: return QKeySequence(Qt::Key_T);
    case Mode::Erase: return QKeySequence(Qt::Key_E);
    }
    return QKeySequence();
}

QString BrushTool::id() const
{
    switch (m_mode) {
    case Mode::Fill: return QStringLiteral("paintFill");
    case Mode::Terrain: return QStringLiteral("paintTerrain");
    case Mode::Erase: return QStringLiteral("erase");
    }
    return QString();
}

QString BrushTool::keyAction() const
{
    const int radius = context()->brushRadius();
    if (radius > 0) {
        switch (m_mode) {
        case Mode::Fill: return tr("Space: paint the hexes within %n of the hex with the fill colour", nullptr, radius);
        case Mode::Terrain: break;
        case Mode::Erase: return tr("Space: clear the hexes within %n of the hex", nullptr, radius);
        }
    }
    switch (m_mode) {
    case Mode::Fill: return tr("Space: paint the hex with the fill colour");
    case Mode::Terrain: {
        const QVector<Terrain> terrains = context()->document()->map().terrains();
        const int terrain = context()->terrain();
        if (terrain < 0 || terrain >= terrains.size())
            return tr("Choose a terrain in the Terrains palette first");
        if (radius > 0)
            return tr("Space: paint the hexes within %n of the hex as %1", nullptr, radius)
                .arg(terrains[terrain].name);
        return tr("Space: paint the hex as %1").arg(terrains[terrain].name);
    }
    case Mode::Erase: return tr("Space: clear the hex");
    }
    return QString();
}

void BrushTool::press(const ToolEvent &event)
{
    if (event.button != Qt::LeftButton || m_stroking)
        return;
    if (event.modifiers & Qt::ControlModifier) {
        pickFromHex(context(), event.hex);
        return;
    }
    m_layer = context()->layerForEdit(LayerKind::Cells);
    if (m_layer < 0)
        return;
    m_stroking = true;
    context()->document()->undoStack()->beginMacro(name().remove(QLatin1Char('&')));
    m_last = QPoint();
    paintTo(event.hex);
}

void BrushTool::move(const ToolEvent &event)
{
    if (m_hover != event.hex && context()->brushRadius() > 0) {
        m_hover = event.hex;
        emit overlayChanged();
    }
    if (m_stroking && (event.buttons & Qt::LeftButton))
        paintTo(event.hex);
}

void BrushTool::release(const ToolEvent &event)
{
    if (event.button == Qt::LeftButton)
        deactivate();
}

void BrushTool::deactivate()
{
    if (!m_stroking)
        return;
    m_stroking = false;
    context()->document()->undoStack()->endMacro();
}

void BrushTool::paintOverlay(QPainter &painter) const
{
    // A brush larger than one hex shows the hexes it covers.
    const int radius = context()->brushRadius();
    const Map &map = context()->document()->map();
    if (radius == 0 || !map.contains(m_hover))
        return;
    const EditorCanvas *canvas = context()->canvas();
    const HexGrid grid = map.grid();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(canvas->palette().color(QPalette::Highlight), 1.5));
    painter.setBrush(Qt::NoBrush);
    for (const Hex hex : ring(grid.toHex(m_hover), radius)) {
        const QPoint columnRow = grid.toColumnRow(hex);
        if (!map.contains(columnRow))
            continue;
        QPolygonF outline;
        for (const QPointF &corner : map.layout().corners(columnRow))
            outline << canvas->mapFromLayout(corner);
        painter.drawPolygon(outline);
    }
    painter.restore();
}

void BrushTool::paintTo(QPoint hex)
{
    const Map &map = context()->document()->map();
    if (!map.contains(hex) || hex == m_last)
        return;
    const HexGrid grid = map.grid();
    if (m_last.isNull()) {
        paint({grid.toHex(hex)});
    } else {
        // The pointer may skip hexes between two events: fill the line.
        paint(line(grid.toHex(m_last), grid.toHex(hex)));
    }
    m_last = hex;
}

void BrushTool::paint(const QVector<Hex> &centres)
{
    MapDocument *document = context()->document();
    const Map &map = document->map();
    const HexGrid grid = map.grid();
    const int radius = context()->brushRadius();
    QSet<QPoint> hexes;
    for (const Hex centre : centres) {
        for (const Hex hex : range(centre, radius, grid))
            hexes.insert(grid.toColumnRow(hex));
    }
    QVector<QPair<QPoint, Cell>> cells;
    switch (m_mode) {
    case Mode::Fill:
        for (const QPoint hex : hexes) {
            Cell cell = map.cell(m_layer, hex);
            cell.fill = context()->fillColor();
            cells.append({hex, cell});
        }
        break;
    case Mode::Terrain:
        if (context()->terrain() < 0 || context()->terrain() >= map.terrains().size()) {
            emit context()->toolMessage(tr("Choose a terrain in the Terrains palette first"));
            return;
        }
        for (const QPoint hex : hexes) {
            // The terrain shows only where no fill colour covers it.
            Cell cell = map.cell(m_layer, hex);
            cell.terrain = context()->terrain();
            cell.fill = QColor();
            cells.append({hex, cell});
        }
        break;
    case Mode::Erase: cells = erased(hexes); break;
    }
    document->setCells(m_layer, cells, name().remove(QLatin1Char('&')));
}

QVector<QPair<QPoint, Cell>> BrushTool::erased(const QSet<QPoint> &hexes) const
{
    // A side feature belongs to both hexes along the side: take it off the
    // neighbour too, or half a river would stay.
    const Map &map = context()->document()->map();
    const HexGrid grid = map.grid();
    QHash<QPoint, Cell> cells;
    for (const QPoint hex : hexes)
        cells.insert(hex, Cell());
    for (const QPoint hex : hexes) {
        const Cell cell = map.cell(m_layer, hex);
        const HexSides sides = cell.rivers | cell.borders | cell.roads;
        for (int direction = 0; direction < 6; ++direction) {
            if (!(sides & hexSide(direction)))
                continue;
            const QPoint neighbour = grid.toColumnRow(grid.toHex(hex) + hexDirection(direction));
            if (!map.contains(neighbour) || hexes.contains(neighbour))
                continue;
            auto found = cells.find(neighbour);
            if (found == cells.end())
                found = cells.insert(neighbour, map.cell(m_layer, neighbour));
            const HexSides opposite = hexSide(oppositeDirection(direction));
            if (cell.rivers & hexSide(direction))
                found->rivers &= HexSides(~opposite);
            if (cell.borders & hexSide(direction))
                found->borders &= HexSides(~opposite);
            if (cell.roads & hexSide(direction))
                found->roads &= HexSides(~opposite);
        }
    }
    QVector<QPair<QPoint, Cell>> result;
    result.reserve(cells.size());
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        result.append({it.key(), it.value()});
    return result;
}

} // namespace HexMap::Editor
