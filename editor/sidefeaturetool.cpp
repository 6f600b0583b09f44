// SPDX-License-Identifier: MIT
#include "sidefeaturetool.h"

#include <QKeyEvent>
#include <QPainter>
#include <QUndoStack>

#include <limits>

#include "editorcanvas.h"
#include "editorcontext.h"
#include "hexmap/hexalgorithms.h"
#include "hexmap/mapdocument.h"
#include "keysides.h"
#include "sidepath.h"

namespace HexMap::Editor {

// Edits rivers, borders and roads with one class; m_feature decides the texts, the keys and how a
// drag is read. With the pointer, press() opens an undo macro, move() sets sides through
// setSide(), and release() handles a plain click and then calls deactivate(), which closes the
// macro. With the keyboard, takeKey() stores a side number, keyAction() and paintOverlay() show
// it, and applyAt() toggles the feature there. Both ways read the present state through
// hasFeature() and write to a Cells layer of the document.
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

namespace {

// Any one hex uses six of these eight names. A flat-topped hex has a top and a bottom side but no
// left or right one; a pointy-topped hex has it the other way round.
QString screenName(ScreenDirection direction)
{
    switch (direction) {
    case ScreenDirection::Up: return SideFeatureTool::tr("top");
    case ScreenDirection::UpRight: return SideFeatureTool::tr("upper right");
    case ScreenDirection::Right: return SideFeatureTool::tr("right");
    case ScreenDirection::DownRight: return SideFeatureTool::tr("lower right");
    case ScreenDirection::Down: return SideFeatureTool::tr("bottom");
    case ScreenDirection::DownLeft: return SideFeatureTool::tr("lower left");
    case ScreenDirection::Left: return SideFeatureTool::tr("left");
    case ScreenDirection::UpLeft: return SideFeatureTool::tr("upper left");
    }
    return QString();
}

} // namespace

// The text depends on the current hex, the chosen side and whether the feature is there already,
// so code that changes one of these has to emit keyActionChanged(), as takeKey() and applyAt() do.
QString SideFeatureTool::keyAction() const
{
    const EditorCanvas *canvas = context()->canvas();
    const QPoint hex = canvas->currentHex();
    if (hex.isNull())
        return QString();
    const HexLayout layout = context()->document()->map().layout();
    // m_keySide is the number the user types, while hasFeature() and setSideFeature() take a
    // direction index. The layout decides how the two correspond, so convert before each use.
    const int direction = directionOfSideNumber(layout, hex, m_keySide);
    const QString side = screenName(screenDirectionOfSide(layout, hex, direction));
    const QString feature = m_feature == SideFeature::River
        ? tr("river")
        : (m_feature == SideFeature::Border ? tr("border") : tr("road"));
    return hasFeature(hex, direction)
        ? tr("Space: remove %1 at side %2 (%3); 1-6 choose the side").arg(feature).arg(m_keySide).arg(side)
        : tr("Space: add %1 at side %2 (%3); 1-6 choose the side").arg(feature).arg(m_keySide).arg(side);
}

bool SideFeatureTool::takeKey(const QKeyEvent &event)
{
    // The keypad's digits move the current hex; the row's choose a side.
    if (event.key() < Qt::Key_1 || event.key() > Qt::Key_6
        || (event.modifiers() & (Qt::KeypadModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Key_0 to Key_9 are consecutive, so Key_4 gives 4. With the test above, m_keySide stays
    // within 1 to 6.
    m_keySide = event.key() - Qt::Key_0;
    emit keyActionChanged();
    emit overlayChanged();
    return true;
}

void SideFeatureTool::applyAt(QPoint hex)
{
    const Map &map = context()->document()->map();
    const int direction = directionOfSideNumber(map.layout(), hex, m_keySide);
    if (m_feature == SideFeature::Road) {
        // A road leads to a neighbour: none leads off the map.
        const HexGrid grid = map.grid();
        if (!map.contains(grid.toColumnRow(grid.toHex(hex) + hexDirection(direction))))
            return;
    }
    const int layer = context()->layerForEdit(LayerKind::Cells);
    if (layer < 0)
        return;
    // Writes the opposite of the present state, so pressing Space twice on a side brings it back.
    context()->document()->setSideFeature(layer, hex, direction, m_feature,
                                          !hasFeature(hex, direction));
    // Emitted after the edit, so that a listener asking for keyAction() gets the new wording,
    // "remove" where it was "add".
    emit keyActionChanged();
}

void SideFeatureTool::paintOverlay(QPainter &painter) const
{
    // The side the keys would change, on the current hex of a focused map.
    const EditorCanvas *canvas = context()->canvas();
    const QPoint hex = canvas->currentHex();
    if (hex.isNull() || !canvas->hasFocus())
        return;
    const HexLayout layout = context()->document()->map().layout();
    const QLineF side = sideLine(layout, hex, directionOfSideNumber(layout, hex, m_keySide));
    // The side is mapped to canvas coordinates before drawing, so the pen widths below are in
    // screen units and don't grow with the zoom.
    const QLineF onScreen(canvas->mapFromLayout(side.p1()), canvas->mapFromLayout(side.p2()));
    const QColor highlight = canvas->palette().color(QPalette::Highlight);
    // The wider white line goes first: 7 under 4 leaves a rim of 1.5 on each side, which keeps the
    // highlight visible on dark terrain.
    painter.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(onScreen);
    painter.setPen(QPen(highlight, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(onScreen);
}

// Compares the distances from the point to the centres of the six neighbours and takes the closest
// one's direction. Squared distances give the same order without a square root. On a tie the lower
// direction wins, because the comparison is strict. Neighbours beyond the map's edge count as
// well, so sides on the rim can be picked.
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

// Reads the active layer if it holds cells, otherwise the map's first Cells layer. The cell keeps
// one set of sides for each feature, and the result tells whether this side is in it.
bool SideFeatureTool::hasFeature(QPoint hex, int side) const
{
    const Map &map = context()->document()->map();
    const Layer active = map.layer(context()->activeLayer());
    const int layer = active.kind() == LayerKind::Cells ? context()->activeLayer()
                                                        : map.indexOfFirstLayer(LayerKind::Cells);
    const Cell cell = map.cell(layer, hex);
    const HexSides sides = m_feature == SideFeature::River
        ? cell.rivers
        : (m_feature == SideFeature::Border ? cell.borders : cell.roads);
    return sides & hexSide(side);
}

void SideFeatureTool::setSide(QPoint hex, int side, bool on)
{
    // A stroke often passes the same side again; leaving here keeps repeated edits out of its undo
    // macro.
    if (hasFeature(hex, side) == on)
        return;
    const int layer = context()->layerForEdit(LayerKind::Cells);
    if (layer >= 0)
        context()->document()->setSideFeature(layer, hex, side, m_feature, on);
}

void SideFeatureTool::press(const ToolEvent &event)
{
    // The m_stroking test keeps a second press from opening a nested macro, since deactivate()
    // ends only one.
    if (event.button != Qt::LeftButton || event.hex.isNull() || m_stroking)
        return;
    m_stroking = true;
    m_moved = false;
    // Read once at the press: letting go of Ctrl in mid-stroke doesn't turn removing into drawing.
    m_removing = event.modifiers & Qt::ControlModifier;
    // name() carries the menu's mnemonic mark, which has no place in the undo text: "R&oad"
    // becomes "Road".
    context()->document()->undoStack()->beginMacro(name().remove(QLatin1Char('&')));
    m_lastHex = m_pressHex = event.hex;
    m_lastSide = m_pressSide =
        nearestSide(context()->document()->map().layout(), event.hex, event.layoutPos);
}

void SideFeatureTool::move(const ToolEvent &event)
{
    // Off the map the last hex and side stay as they were, so a drag that leaves and comes back is
    // joined from where it left.
    if (!m_stroking || !(event.buttons & Qt::LeftButton) || event.hex.isNull())
        return;
    const HexLayout layout = context()->document()->map().layout();
    if (m_feature == SideFeature::Road) {
        if (event.hex == m_lastHex)
            return;
        const HexGrid grid = context()->document()->map().grid();
        // A fast drag may skip hexes: join each hex of the line to the next.
        const QVector<Hex> steps = line(grid.toHex(m_lastHex), grid.toHex(event.hex));
        // Handles the hexes in pairs: for A, B, C it sets the side of A towards B, then that of B
        // towards C. The inner loop finds the direction by trying all six.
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
    // Needs the previous hex and side, so it runs before m_lastHex and m_lastSide are moved on
    // below.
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
            // The same side seen from across it has the opposite direction, three steps round: 1
            // becomes 4, and 4 becomes (4 + 3) % 6 = 1. If neither hex is on the map, the side is
            // passed over.
            if (map.contains(neighbour))
                setSide(neighbour, (side.direction + 3) % 6, !m_removing);
        }
    }
}

void SideFeatureTool::release(const ToolEvent &event)
{
    if (!m_stroking || event.button != Qt::LeftButton)
        return;
    // m_moved is still false if the pointer never left the side it pressed, so a small wobble
    // counts as a click. For a road, a click draws nothing, as a road needs a second hex.
    if (!m_moved && m_feature != SideFeature::Road) {
        // A click toggles the side it is nearest to.
        setSide(m_pressHex, m_pressSide,
                m_removing ? false : !hasFeature(m_pressHex, m_pressSide));
    }
    deactivate();
}

// Closes the macro opened by press(). release() ends here too, and the m_stroking test keeps
// endMacro() to one call for each beginMacro(), however often this is called.
void SideFeatureTool::deactivate()
{
    if (!m_stroking)
        return;
    m_stroking = false;
    context()->document()->undoStack()->endMacro();
}

} // namespace HexMap::Editor
