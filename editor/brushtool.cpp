// SPDX-License-Identifier: MIT
#include "brushtool.h"

#include <QUndoStack>

#include "editorcontext.h"
#include "hexmap/hexalgorithms.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

// Turns pointer events into painted hexes, in one of three modes that share the same stroke
// handling. press() picks the layer and opens an undo macro, paintTo() joins each new hex to the
// last one, and paint() changes a single hex according to the mode. release() ends the stroke
// through deactivate(), which closes the macro. m_stroking is true just while that macro is open,
// so each beginMacro() is met by one endMacro().
BrushTool::BrushTool(Mode mode, EditorContext *context, QObject *parent)
    : EditTool(context, parent), m_mode(mode)
{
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
    switch (m_mode) {
    case Mode::Fill: return tr("Space: paint the hex with the fill colour");
    case Mode::Terrain: {
        const QVector<Terrain> terrains = context()->document()->map().terrains();
        const int terrain = context()->terrain();
        // The index is checked against the map's present list before use: with 3 terrains, 0 to 2
        // name one, while -1 or 3 gives the hint.
        if (terrain < 0 || terrain >= terrains.size())
            return tr("Choose a terrain in the Terrains palette first");
        return tr("Space: paint the hex as %1").arg(terrains[terrain].name);
    }
    case Mode::Erase: return tr("Space: clear the hex");
    }
    return QString();
}

void BrushTool::press(const ToolEvent &event)
{
    // A second left press during a stroke is ignored, or it would open a macro inside the open
    // one.
    if (event.button != Qt::LeftButton || m_stroking)
        return;
    // Chosen once and kept in m_layer, so the whole stroke lands on one layer. A negative result
    // returns before a macro is opened.
    m_layer = context()->layerForEdit(LayerKind::Cells);
    if (m_layer < 0)
        return;
    m_stroking = true;
    context()->document()->undoStack()->beginMacro(name().remove(QLatin1Char('&')));
    // Null stands for no hex painted yet; columns and rows count from 1, so (0, 0) is free for
    // this.
    m_last = QPoint();
    paintTo(event.hex);
}

void BrushTool::move(const ToolEvent &event)
{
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

void BrushTool::paintTo(QPoint hex)
{
    const Map &map = context()->document()->map();
    // Events within one hex paint it once. Outside the map m_last stays, so a pointer coming back
    // in is joined by a line to the last hex inside.
    if (!map.contains(hex) || hex == m_last)
        return;
    if (m_last.isNull()) {
        paint(hex);
    } else {
        // The pointer may skip hexes between two events: fill the line.
        const HexGrid grid = map.grid();
        for (const Hex step : line(grid.toHex(m_last), grid.toHex(hex)))
            paint(grid.toColumnRow(step));
    }
    m_last = hex;
}

void BrushTool::paint(QPoint hex)
{
    MapDocument *document = context()->document();
    // paintTo() checks only the ends of a line; the steps between are checked here.
    if (!document->map().contains(hex))
        return;
    const int layer = m_layer;
    switch (m_mode) {
    case Mode::Fill: {
        Cell cell = document->map().cell(layer, hex);
        cell.fill = context()->fillColor();
        document->setCell(layer, hex, cell);
        break;
    }
    case Mode::Terrain:
        if (context()->terrain() >= 0 && context()->terrain() < document->map().terrains().size()) {
            // The terrain shows only where no fill colour covers it.
            Cell cell = document->map().cell(layer, hex);
            cell.terrain = context()->terrain();
            cell.fill = QColor();
            document->setCell(layer, hex, cell);
        } else {
            emit context()->toolMessage(tr("Choose a terrain in the Terrains palette first"));
        }
        break;
    case Mode::Erase: {
        // A side feature belongs to both hexes along the side: take it off
        // the neighbour too, or half a river would stay.
        const Cell cell = document->map().cell(layer, hex);
        // The sides are read from a copy of the cell, so they hold still while setSideFeature()
        // changes the map. A river on two sides and a road on one make three calls.
        const std::pair<HexSides, SideFeature> features[] = {
            {cell.rivers, SideFeature::River},
            {cell.borders, SideFeature::Border},
            {cell.roads, SideFeature::Road}};
        for (const auto &[sides, feature] : features) {
            for (int direction = 0; direction < 6; ++direction) {
                if (sides & hexSide(direction))
                    document->setSideFeature(layer, hex, direction, feature, false);
            }
        }
        document->setCell(layer, hex, Cell());
        break;
    }
    }
}

} // namespace HexMap::Editor
