// SPDX-License-Identifier: MIT
#include "objecttool.h"

#include <QApplication>
#include <QPainter>
#include <QUndoStack>

#include "editorcanvas.h"
#include "editorcontext.h"
#include "hexmap/hexalgorithms.h"
#include "hexmap/mapdocument.h"
#include "hexmap/symbolset.h"
#include "itemmoves.h"

namespace HexMap::Editor {

// Turns presses, drags and releases on the canvas into picking, placing, moving and growing
// objects. press chooses the kind of drag, move updates only the preview held in m_footprint or
// m_moveDelta, and release writes the result to the document and resets the drag through
// deactivate. The picked object is not stored here: it is read from the context's selection
// whenever it is needed. Changes of the selection, the document or the drag ask for the overlay to
// be painted again.
ObjectTool::ObjectTool(EditorContext *context, QObject *parent) : EditTool(context, parent)
{
    connect(context, &EditorContext::selectedItemsChanged, this, &EditTool::overlayChanged);
    connect(context->document(), &MapDocument::changed, this, &EditTool::overlayChanged);
}

QString ObjectTool::name() const { return tr("Ob&ject"); }
QString ObjectTool::toolTip() const
{
    return tr("Place an object on a hex, drag over hexes for its footprint; click one to edit it, "
              "drag it to move it, Shift+drag to add hexes to it (J)");
}
QKeySequence ObjectTool::shortcut() const { return QKeySequence(Qt::Key_J); }
QString ObjectTool::id() const { return QStringLiteral("object"); }
QString ObjectTool::keyAction() const { return tr("Space: place an object on the hex"); }

QIcon ObjectTool::icon() const
{
    const QImage image = SymbolSet::builtIn().render(QStringLiteral("hexmap:flag"), QSize(32, 32),
                                                     QColor(0xb0, 0x20, 0x20));
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// Looks first for an object drawn at the point, then for one whose footprint covers the hex there,
// so a symbol standing on another object's footprint can still be picked. Both passes look only at
// the active layer; 0 means no object.
ItemId ObjectTool::objectAt(QPointF layoutPos) const
{
    const Map &map = context()->document()->map();
    for (const ItemReference &item : map.itemsAt(layoutPos)) {
        if (item.layer == context()->activeLayer() && map.itemType(item.id) == ItemType::Object)
            return item.id;
    }
    // An object is also where its footprint is.
    const QPoint hex = map.layout().hexAt(layoutPos, map.columns(), map.rows());
    const ItemLayer layer(map.layer(context()->activeLayer()));
    for (const ItemId id : layer.ids()) {
        if (layer.itemType(id) == ItemType::Object && layer.object(id).footprint.contains(hex))
            return id;
    }
    return 0;
}

// Shift is tested before the hit test, so Shift on another object adds that hex to the picked one
// and leaves the selection alone. With no object picked, Shift makes no difference. A null hex
// means the pointer is on none, as columns and rows count from 1.
void ObjectTool::press(const ToolEvent &event)
{
    if (event.button != Qt::LeftButton || event.hex.isNull())
        return;
    m_pressAt = event.viewportPos;
    m_lastHex = event.hex;
    const MapObject picked = pickedObject();
    if ((event.modifiers & Qt::ShiftModifier) && picked.id != 0) {
        m_drag = Drag::Growing;
        m_footprint = picked.footprint;
        // An object without a footprint stands for its own hex, which has to be listed before
        // others join it: at 3,4 with Shift on 3,5 the footprint becomes both, not 3,5 alone.
        if (m_footprint.isEmpty() && picked.position.isHex())
            m_footprint << picked.position.columnRow();
        if (!m_footprint.contains(event.hex))
            m_footprint << event.hex;
        emit overlayChanged();
        return;
    }
    if (const ItemId hit = objectAt(event.layoutPos)) {
        context()->setSelectedItems({hit});
        m_drag = Drag::Moving;
        m_moveStart = event.layoutPos;
        m_moveDelta = QPointF();
        return;
    }
    m_drag = Drag::Placing;
    m_footprint = {event.hex};
    emit overlayChanged();
}

void ObjectTool::move(const ToolEvent &event)
{
    if (!(event.buttons & Qt::LeftButton))
        return;
    if (m_drag == Drag::Moving) {
        // Until the pointer has gone far enough this is still a click. Distance is measured in
        // viewport pixels, so zoom does not matter: with a start distance of 10, an offset of 6,3
        // is held back and 6,4 starts the move. Once the delta is set the test is passed over, so
        // the object can be brought back near its start.
        if (m_moveDelta.isNull()
            && (event.viewportPos - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return;
        m_moveDelta = event.layoutPos - m_moveStart;
        emit overlayChanged();
    } else if ((m_drag == Drag::Placing || m_drag == Drag::Growing) && !event.hex.isNull()) {
        addToFootprint(event.hex);
    }
}

void ObjectTool::addToFootprint(QPoint hex)
{
    if (m_lastHex == hex)
        return;
    // The pointer may skip hexes between two events: take the line.
    const HexGrid grid = context()->document()->map().grid();
    const QPoint from = m_lastHex;
    m_lastHex = hex;
    // On a flat-top map, a jump from row 2 to row 5 of one column adds rows 3, 4 and 5. The order
    // of the hexes is kept and none is listed twice; place takes the first as the object's
    // position.
    for (const Hex step : line(grid.toHex(from), grid.toHex(hex))) {
        const QPoint at = grid.toColumnRow(step);
        if (!m_footprint.contains(at))
            m_footprint << at;
    }
    emit overlayChanged();
}

void ObjectTool::release(const ToolEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    // A null delta is a plain click, and press has already done the picking.
    if (m_drag == Drag::Moving && !m_moveDelta.isNull()) {
        const int layer = context()->layerForEdit(LayerKind::Objects);
        if (layer >= 0) {
            moveItemsWithFootprints(*context()->document(), context()->selectedItems(),
                                    event.layoutPos - m_moveStart);
        }
    } else if (m_drag == Drag::Placing) {
        place(m_footprint);
    } else if (m_drag == Drag::Growing) {
        MapObject object = pickedObject();
        // Going over hexes the footprint already lists leaves it equal, and then no change is sent
        // to the document.
        if (object.id != 0 && object.footprint != m_footprint
            && context()->layerForEdit(LayerKind::Objects) >= 0) {
            object.footprint = m_footprint;
            context()->document()->changeItem(object);
        }
    }
    // Reached for refused edits too, so the preview disappears whether or not the document
    // changed.
    deactivate();
}

// The first selected object in the active layer; one selected in another layer does not count. The
// result has id 0 when there is none, which callers test before they use it.
MapObject ObjectTool::pickedObject() const
{
    const Map &map = context()->document()->map();
    for (const ItemId id : context()->selectedItems()) {
        if (map.itemType(id) == ItemType::Object && map.layerOfItem(id) == context()->activeLayer())
            return map.object(id);
    }
    return MapObject();
}

// Tests the centre of the hex first, so using the key on an occupied hex picks the object there
// and does not put a second one on top.
void ObjectTool::applyAt(QPoint hex)
{
    if (const ItemId hit = objectAt(context()->document()->map().layout().toPixel(hex)))
        context()->setSelectedItems({hit});
    else
        place({hex});
}

void ObjectTool::place(const QVector<QPoint> &hexes)
{
    if (hexes.isEmpty())
        return;
    MapDocument *document = context()->document();
    // When the map has no object layer, creating one and adding the object are joined in a macro,
    // so a single undo takes back both. Past beginMacro there must be no early return: endMacro
    // has to run even if no layer could be had.
    const bool adding = document->map().indexOfFirstLayer(LayerKind::Objects) < 0;
    if (adding)
        document->undoStack()->beginMacro(tr("Add object"));
    const int layer = context()->layerForEdit(LayerKind::Objects, true);
    ItemId id = 0;
    if (layer >= 0) {
        MapObject object;
        object.position = MapPosition::atHex(hexes.first());
        // Numbered by the items in the layer: with four there, the new one is "Object 5".
        object.name = tr("Object %1").arg(ItemLayer(document->map().layer(layer)).itemCount() + 1);
        object.symbol = context()->symbol();
        // One hex is where the object is; more are what it covers.
        if (hexes.size() > 1)
            object.footprint = hexes;
        id = document->addItem(layer, object);
    }
    if (adding)
        document->undoStack()->endMacro();
    if (id) {
        // Selected before the signal goes out, so that whoever handles objectPlaced finds the new
        // object already picked.
        context()->setSelectedItems({id});
        emit objectPlaced(id);
    }
}

void ObjectTool::drawHexes(QPainter &painter, const QVector<QPoint> &hexes, const QColor &color) const
{
    const EditorCanvas *canvas = context()->canvas();
    const HexLayout layout = context()->document()->map().layout();
    // Subtracting the mapped origin leaves the scaled delta without the scroll offset: at scale 2
    // and offset 10, a delta of 5 gives 20 - 10 = 10. Outside a move the delta is null and nothing
    // shifts.
    const QPointF shift = canvas->mapFromLayout(m_moveDelta) - canvas->mapFromLayout(QPointF());
    QColor fill = color;
    fill.setAlpha(70);
    painter.setBrush(fill);
    painter.setPen(QPen(color, 2));
    for (const QPoint hex : hexes) {
        QPolygonF corners;
        for (const QPointF corner : layout.corners(layout.toHex(hex)))
            corners << canvas->mapFromLayout(corner) + shift;
        painter.drawPolygon(corners);
    }
}

void ObjectTool::paintOverlay(QPainter &painter) const
{
    const QColor highlight(0x33, 0x99, 0xff);
    const Map &map = context()->document()->map();
    for (const ItemId id : context()->selectedItems()) {
        const MapObject object = map.object(id);
        // The selection may hold items that are not objects; they come back with id 0.
        if (object.id == 0)
            continue;
        // An object placed at a free point is marked by the hex beneath it.
        const QPoint at = object.position.isHex()
            ? object.position.columnRow()
            : map.layout().hexAt(object.position.point(), map.columns(), map.rows());
        drawHexes(painter, object.footprint.isEmpty() ? QVector<QPoint>{at} : object.footprint,
                  highlight);
    }
    if (m_drag == Drag::Placing || m_drag == Drag::Growing)
        drawHexes(painter, m_footprint, QColor(0xe0, 0x80, 0x10));
}

// Drops an unfinished drag without a trace in the document, since only release and applyAt write
// to it.
void ObjectTool::deactivate()
{
    m_drag = Drag::None;
    m_footprint.clear();
    m_moveDelta = QPointF();
    emit overlayChanged();
}

} // namespace HexMap::Editor
