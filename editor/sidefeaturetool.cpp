#include "sidefeaturetool.h"

#include <QUndoStack>

#include <limits>

#include "editorcontext.h"
#include "hexmap/hexalgorithms.h"
#include "hexmap/mapdocument.h"
#include "sidepath.h"

namespace HexMap::Editor {

SideFeatureTool::SideFeatureTool(SideFeature feature, EditorContext *context, QObject *parent)
    : EditTool(context, parent), m_feature(feature)
{
}

QString SideFeatureTool::name() const
{
    switch (m_feature) {
    case SideFeature::River: return tr("&River");
    case SideFeature::Border: return tr("&Border");
    case SideFeature::Road: return tr("R&oad");
    }
    return QString();
}

QString SideFeatureTool::toolTip() const
{
    switch (m_feature) {
    case SideFeature::River:
        return tr("Draw rivers along hex sides: click a side or drag along sides; Ctrl removes (R)");
    case SideFeature::Border:
        return tr("Draw borders along hex sides: click a side or drag along sides; Ctrl removes (O)");
    case SideFeature::Road:
        return tr("Draw roads from hex centre to hex centre by dragging; Ctrl removes (D)");
    }
    return QString();
}

QKeySequence SideFeatureTool::shortcut() const
{
    switch (m_feature) {
    case SideFeature::River: return QKeySequence(Qt::Key_R);
    case SideFeature::Border: return QKeySequence(Qt::Key_O);
    case SideFeature::Road: return QKeySequence(Qt::Key_D);
    }
    return QKeySequence();
}

QString SideFeatureTool::id() const
{
    switch (m_feature) {
    case SideFeature::River: return QStringLiteral("river");
    case SideFeature::Border: return QStringLiteral("border");
    case SideFeature::Road: return QStringLiteral("road");
    }
    return QString();
}

int SideFeatureTool::nearestSide(const HexLayout &layout, QPoint hex, QPointF layoutPos)
{
    const HexGrid grid{1, 1, layout.orientation(), layout.stagger()};
    const Hex centre = grid.toHex(hex);
    int best = 0;
    qreal bestDistance = std::numeric_limits<qreal>::max();
    for (int direction = 0; direction < 6; ++direction) {
        const QPointF neighbour = layout.toPixel(centre + hexDirection(direction));
        const QPointF d = neighbour - layoutPos;
        const qreal distance = QPointF::dotProduct(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = direction;
        }
    }
    return best;
}

bool SideFeatureTool::hasFeature(QPoint hex, int side) const
{
    const Cell cell = context()->document()->map().cell(hex);
    const HexSides sides = m_feature == SideFeature::River
        ? cell.rivers
        : (m_feature == SideFeature::Border ? cell.borders : cell.roads);
    return sides & hexSide(side);
}

void SideFeatureTool::setSide(QPoint hex, int side, bool on)
{
    if (hasFeature(hex, side) != on)
        context()->document()->setSideFeature(hex, side, m_feature, on);
}

void SideFeatureTool::press(const ToolEvent &event)
{
    if (event.button != Qt::LeftButton || event.hex.isNull() || m_stroking)
        return;
    m_stroking = true;
    m_moved = false;
    m_removing = event.modifiers & Qt::ControlModifier;
    context()->document()->undoStack()->beginMacro(name().remove(QLatin1Char('&')));
    m_lastHex = m_pressHex = event.hex;
    m_lastSide = m_pressSide =
        nearestSide(context()->document()->map().layout(), event.hex, event.layoutPos);
}

void SideFeatureTool::move(const ToolEvent &event)
{
    if (!m_stroking || !(event.buttons & Qt::LeftButton) || event.hex.isNull())
        return;
    const HexLayout layout = context()->document()->map().layout();
    if (m_feature == SideFeature::Road) {
        if (event.hex == m_lastHex)
            return;
        const HexGrid grid = context()->document()->map().grid();
        // A fast drag may skip hexes: join each hex of the line to the next.
        const QVector<Hex> steps = line(grid.toHex(m_lastHex), grid.toHex(event.hex));
        for (int i = 0; i + 1 < steps.size(); ++i) {
            for (int direction = 0; direction < 6; ++direction) {
                if (steps[i] + hexDirection(direction) == steps[i + 1])
                    setSide(grid.toColumnRow(steps[i]), direction, !m_removing);
            }
        }
        m_moved = true;
        m_lastHex = event.hex;
        return;
    }
    const int side = nearestSide(layout, event.hex, event.layoutPos);
    if (event.hex == m_lastHex && side == m_lastSide)
        return;
    if (!m_moved) // the side the drag started on belongs to the stroke
        setSide(m_pressHex, m_pressSide, !m_removing);
    m_moved = true;
    joinSides(m_lastHex, m_lastSide, event.hex, side);
    setSide(event.hex, side, !m_removing);
    m_lastHex = event.hex;
    m_lastSide = side;
}

void SideFeatureTool::joinSides(QPoint fromHex, int fromSide, QPoint toHex, int toSide)
{
    // A fast drag jumps over sides: the ones between along the hexes'
    // edges belong to the line.
    const Map &map = context()->document()->map();
    const HexGrid grid = map.grid();
    const QVector<HexSideRef> between = sidesBetween(
        map.layout(), {grid.toHex(fromHex), fromSide}, {grid.toHex(toHex), toSide});
    for (const HexSideRef &side : between) {
        const QPoint hex = grid.toColumnRow(side.hex);
        if (map.contains(hex)) {
            setSide(hex, side.direction, !m_removing);
        } else {
            // A side on the map's edge, seen from the hex on the grid.
            const QPoint neighbour = grid.toColumnRow(side.hex + hexDirection(side.direction));
            if (map.contains(neighbour))
                setSide(neighbour, (side.direction + 3) % 6, !m_removing);
        }
    }
}

void SideFeatureTool::release(const ToolEvent &event)
{
    if (!m_stroking || event.button != Qt::LeftButton)
        return;
    if (!m_moved && m_feature != SideFeature::Road) {
        // A click toggles the side it is nearest to.
        setSide(m_pressHex, m_pressSide,
                m_removing ? false : !hasFeature(m_pressHex, m_pressSide));
    }
    deactivate();
}

void SideFeatureTool::deactivate()
{
    if (!m_stroking)
        return;
    m_stroking = false;
    context()->document()->undoStack()->endMacro();
}

} // namespace HexMap::Editor
