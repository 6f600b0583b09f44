// SPDX-License-Identifier: MIT
#include "shapefilltool.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "editorcanvas.h"
#include "editorcontext.h"
#include "eyedroppertool.h"
#include "hexmap/hexalgorithms.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

namespace {

// Past this many hexes the outline shows only the shape's rim: drawing
// every hex of a huge rectangle at each pointer move would lag.
constexpr int kOutlinedHexes = 20000;

} // namespace

// Fills a rectangle, hexagon or polygon of hexes with a terrain or colour. The shape is held as
// its fixed corners plus a moving end hex; follow moves the end, works out the covered hexes and
// asks for a repaint. Rectangles and hexagons are drawn with a drag or two key presses, polygons
// corner by corner. Each way ends in fill, which writes the cells in one call and resets the tool
// through deactivate.
ShapeFillTool::ShapeFillTool(EditorContext *context, QObject *parent) : EditTool(context, parent) {}

QString ShapeFillTool::name() const { return tr("S&hape Fill"); }
QString ShapeFillTool::toolTip() const
{
    return tr("Fill a rectangle, a hexagon or a polygon of hexes with the chosen terrain or fill "
              "colour; the shape is chosen in the tool bar (H)");
}
QKeySequence ShapeFillTool::shortcut() const { return QKeySequence(Qt::Key_H); }
QString ShapeFillTool::id() const { return QStringLiteral("shapeFill"); }

QString ShapeFillTool::shapeName(Shape shape)
{
    switch (shape) {
    case Shape::Rectangle: return tr("Rectangle");
    case Shape::Hexagon: return tr("Hexagon");
    case Shape::Polygon: return tr("Polygon");
    }
    return QString();
}

QString ShapeFillTool::keyAction() const
{
    if (m_corners.isEmpty()) {
        return m_shape == Shape::Hexagon ? tr("Space: put the hexagon's centre here")
                                         : tr("Space: start the shape here");
    }
    if (m_shape == Shape::Polygon)
        return tr("Space: add a corner here; Enter: fill the polygon");
    return tr("Space: fill the shape to here");
}

void ShapeFillTool::setShape(Shape shape)
{
    if (shape == m_shape)
        return;
    // The old corners mean something else in another shape, so they go first. deactivate announces
    // the key hint while m_shape is still the old one, which is why it is announced again below.
    deactivate();
    m_shape = shape;
    emit shapeChanged(shape);
    emit keyActionChanged();
}

void ShapeFillTool::press(const ToolEvent &event)
{
    if (event.button != Qt::LeftButton || !context()->document()->map().contains(event.hex))
        return;
    // Ctrl picks from the hex instead of drawing, and leaves the corners of a polygon under way as
    // they are.
    if (event.modifiers & Qt::ControlModifier) {
        pickFromHex(context(), event.hex);
        return;
    }
    if (m_shape == Shape::Polygon) {
        addCorner(event.hex);
        return;
    }
    m_corners = {event.hex};
    m_dragging = true;
    follow(event.hex);
}

void ShapeFillTool::move(const ToolEvent &event)
{
    // A polygon follows the pointer with no button held, since its corners come from separate
    // clicks. The other shapes follow only during a drag.
    const bool drawing = m_shape == Shape::Polygon ? !m_corners.isEmpty()
                                                   : m_dragging && (event.buttons & Qt::LeftButton);
    // A move within the hex changes nothing: the shape is worked out again
    // only when the pointer reaches another hex.
    if (drawing && event.hex != m_end && context()->document()->map().contains(event.hex))
        follow(event.hex);
}

// A polygon never sets m_dragging, so letting go after a corner click does nothing here. Releasing
// off the map still fills, up to the last hex on the map that was followed.
void ShapeFillTool::release(const ToolEvent &event)
{
    if (!m_dragging || event.button != Qt::LeftButton)
        return;
    m_dragging = false;
    if (context()->document()->map().contains(event.hex))
        follow(event.hex);
    fill();
}

// From the keyboard a rectangle or hexagon takes two calls: the first sets the corner or centre,
// the second fills up to the given hex.
void ShapeFillTool::applyAt(QPoint hex)
{
    if (m_shape == Shape::Polygon) {
        addCorner(hex);
    } else if (m_corners.isEmpty()) {
        m_corners = {hex};
        follow(hex);
    } else {
        follow(hex);
        fill();
    }
    emit keyActionChanged();
}

void ShapeFillTool::currentMoved(QPoint hex)
{
    // During a mouse drag the pointer sets the end, so moves of the current hex are ignored.
    if (!m_corners.isEmpty() && !m_dragging && hex != m_end)
        follow(hex);
}

bool ShapeFillTool::takeKey(const QKeyEvent &event)
{
    if (m_shape != Shape::Polygon || m_corners.isEmpty()
        || (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter))
        return false;
    // The end may be on a hex that was only previewed. Putting it back on the last corner keeps
    // that hex from becoming a corner of the filled polygon.
    m_end = m_corners.last();
    fill();
    return true;
}

void ShapeFillTool::addCorner(QPoint hex)
{
    // Back on the first corner, or on the last one again (a double click):
    // the polygon is closed.
    if (!m_corners.isEmpty() && (hex == m_corners.first() || hex == m_corners.last())) {
        m_end = m_corners.last();
        fill();
        return;
    }
    m_corners << hex;
    follow(hex);
}

// The message counts the hexes just worked out, so updateHexes has to run before it.
void ShapeFillTool::follow(QPoint hex)
{
    m_end = hex;
    updateHexes();
    emit context()->toolMessage(tr("%1 of %n hexes", nullptr, int(m_hexes.size()))
                                    .arg(shapeName(m_shape)));
    emit overlayChanged();
}

void ShapeFillTool::updateHexes()
{
    const Map &map = context()->document()->map();
    const HexGrid grid = map.grid();
    QVector<Hex> hexes;
    m_hexes.clear();
    m_outlined.clear();
    if (m_corners.isEmpty() || m_end.isNull())
        return;
    switch (m_shape) {
    case Shape::Rectangle: hexes = rectangle(grid, grid.toHex(m_corners.first()), grid.toHex(m_end)); break;
    case Shape::Hexagon: {
        const Hex centre = grid.toHex(m_corners.first());
        // The distance from the centre to the end is the radius: 2 steps away gives 1 + 6 + 12 =
        // 19 hexes where the map has room.
        hexes = range(centre, distance(centre, grid.toHex(m_end)), grid);
        break;
    }
    case Shape::Polygon: {
        QVector<Hex> corners;
        for (const QPoint corner : m_corners)
            corners << grid.toHex(corner);
        // The end counts as a provisional corner, so the preview shows the polygon as if it were
        // clicked there. On the last corner it would only double it.
        if (m_end != m_corners.last())
            corners << grid.toHex(m_end);
        hexes = polygon(corners);
        break;
    }
    }
    m_hexes.reserve(hexes.size());
    // polygon is not given the grid, so this test is what keeps hexes outside the map from being
    // filled.
    for (const Hex hex : hexes) {
        if (grid.contains(hex))
            m_hexes << grid.toColumnRow(hex);
    }
    // Only the outline is thinned: m_hexes stays complete, for the fill and for the count in the
    // message.
    if (m_hexes.size() <= kOutlinedHexes) {
        m_outlined = m_hexes;
        return;
    }
    // The rim alone: the hexes with a neighbour outside the shape.
    const QSet<QPoint> inside(m_hexes.cbegin(), m_hexes.cend());
    // Hexes at the map's edge count as rim too, as their neighbours off the map are not in the
    // set. The break adds each hex once, however many neighbours are outside.
    for (const QPoint hex : m_hexes) {
        for (const Hex next : neighbours(grid.toHex(hex))) {
            if (!inside.contains(grid.toColumnRow(next))) {
                m_outlined << hex;
                break;
            }
        }
    }
}

void ShapeFillTool::fill()
{
    MapDocument *document = context()->document();
    const Map &map = document->map();
    const int layer = context()->layerForEdit(LayerKind::Cells);
    if (layer < 0) {
        deactivate();
        return;
    }
    const bool terrain = context()->paintsTerrain() && context()->terrain() < map.terrains().size();
    // Closing a polygon moves m_end without calling follow, so the hexes from the last preview may
    // be out of date.
    updateHexes();
    QVector<QPair<QPoint, Cell>> cells;
    for (const QPoint hex : std::as_const(m_hexes)) {
        // Starting from the present cell keeps what the fill does not set: a colour fill leaves
        // the terrain underneath in place.
        Cell cell = map.cell(layer, hex);
        if (terrain) {
            // The terrain shows only where no fill colour covers it.
            cell.terrain = context()->terrain();
            cell.fill = QColor();
        } else {
            cell.fill = context()->fillColor();
        }
        cells.append({hex, cell});
    }
    const QString text = m_shape == Shape::Rectangle ? tr("Fill rectangle")
        : m_shape == Shape::Hexagon                  ? tr("Fill hexagon")
                                                     : tr("Fill polygon");
    // Resetting empties m_hexes, so it has to wait until the cells are collected. By the time the
    // document changes, the tool holds no shape.
    deactivate();
    document->setCells(layer, cells, text);
}

// Ends a shape without filling it. The chosen kind of shape stays, ready for the next one.
void ShapeFillTool::deactivate()
{
    m_dragging = false;
    m_corners.clear();
    m_end = QPoint();
    m_hexes.clear();
    m_outlined.clear();
    emit overlayChanged();
    emit keyActionChanged();
}

void ShapeFillTool::paintOverlay(QPainter &painter) const
{
    if (m_corners.isEmpty())
        return;
    const EditorCanvas *canvas = context()->canvas();
    const Map &map = context()->document()->map();
    const QVector<QPoint> &hexes = m_outlined;
    const QRectF visible = QRectF(canvas->mapToLayout(QPointF(0, 0)),
                                  canvas->mapToLayout(QPointF(canvas->viewport()->size().width(),
                                                              canvas->viewport()->size().height())))
                               .normalized();
    // The test below looks at centres only, so the visible area is widened. Otherwise a hex with
    // its centre just off the view but an edge inside it would be missing.
    const qreal reach = map.layout().size().width() + map.layout().size().height();
    const QRectF near = visible.adjusted(-reach, -reach, reach, reach);
    QPainterPath path;
    for (const QPoint hex : hexes) {
        if (!near.contains(map.layout().toPixel(hex)))
            continue;
        QPolygonF outline;
        for (const QPointF &corner : map.layout().corners(hex))
            outline << canvas->mapFromLayout(corner);
        // addPolygon does not close the outline by itself, so the first corner is repeated to get
        // the last edge drawn.
        outline << outline.first();
        path.addPolygon(outline);
    }
    QColor highlight = canvas->palette().color(QPalette::Highlight);
    QColor wash = highlight;
    wash.setAlpha(60);
    painter.save();
    painter.setPen(QPen(highlight, 1.5));
    painter.setBrush(wash);
    painter.drawPath(path);
    // The polygon's corners so far, joined in order.
    if (m_shape == Shape::Polygon) {
        QPolygonF corners;
        for (const QPoint corner : m_corners)
            corners << canvas->hexCentre(corner);
        // The line runs on to the end hex, so the edge that a click there would add is already
        // visible.
        corners << canvas->hexCentre(m_end);
        painter.setPen(QPen(QColor(0xd0, 0x20, 0x20), 2.5, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(corners);
        // Where it would close, fainter.
        painter.setPen(QPen(QColor(0xd0, 0x20, 0x20, 110), 1.5, Qt::DotLine));
        painter.drawLine(corners.last(), corners.first());
    }
    painter.restore();
}

} // namespace HexMap::Editor
