// SPDX-License-Identifier: MIT
#include "selecttool.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

#include "editorcanvas.h"
#include "editorcontext.h"
#include "hexmap/mapdocument.h"
#include "itemmoves.h"

namespace HexMap::Editor {

// Lets the user select hexes or layer items, and move, turn and size items. The active layer
// decides which: on an item layer the tool edits the context's item selection, elsewhere the
// canvas's hex selection. A press records the start point and the selection it began with, moves
// past the drag distance rebuild a box selection or shift the item frames, and the release settles
// the result and clears the drag state. During an item drag the document stays untouched: only the
// release writes the move, while turning and sizing go through the undo stack as one macro.
SelectTool::SelectTool(EditorContext *context, QObject *parent) : EditTool(context, parent)
{
    // The frames round the selected items follow them.
    connect(context, &EditorContext::selectedItemsChanged, this, &EditTool::overlayChanged);
    // An edit can change the items' bounds without changing which are selected, so the frames need
    // this second trigger. With nothing selected there is no frame to redraw.
    connect(context->document(), &MapDocument::changed, this, [this](const MapChange &change) {
        if ((change.parts & MapChange::Items) && !this->context()->selectedItems().isEmpty())
            emit overlayChanged();
    });
}

QString SelectTool::name() const { return tr("&Select"); }
QString SelectTool::toolTip() const
{
    return tr("Select hexes: click, drag a box, Shift or Ctrl to add (S)");
}
QKeySequence SelectTool::shortcut() const { return QKeySequence(Qt::Key_S); }
QString SelectTool::id() const { return QStringLiteral("select"); }

bool SelectTool::onItemLayer() const
{
    const EditorContext *editor = context();
    return editor->document()->map().layer(editor->activeLayer()).holdsItems();
}

// The first match on the active layer wins, so the result is the topmost item only as long as
// itemsAt lists items from the top down. Items of other layers at the point are passed over, even
// if they cover the hit.
ItemId SelectTool::itemAt(QPointF layoutPos) const
{
    for (const ItemReference &item : context()->document()->map().itemsAt(layoutPos)) {
        if (item.layer == context()->activeLayer())
            return item.id;
    }
    return 0;
}

// The hint must mirror applyAt: both look up the item at the hex's centre, so an item that touches
// the hex but misses its centre is neither announced nor toggled.
QString SelectTool::keyAction() const
{
    const EditorCanvas *canvas = context()->canvas();
    if (onItemLayer()) {
        const ItemId item = itemAt(context()->document()->map().layout().toPixel(canvas->currentHex()));
        if (item == 0)
            return tr("No item of the layer on the hex");
        return context()->selectedItems().contains(item) ? tr("Space: take the item out of the selection")
                                                         : tr("Space: add the item to the selection");
    }
    return canvas->selection().contains(canvas->currentHex())
        ? tr("Space: take the hex out of the selection")
        : tr("Space: add the hex to the selection");
}

void SelectTool::applyAt(QPoint hex)
{
    if (onItemLayer()) {
        const ItemId item = itemAt(context()->document()->map().layout().toPixel(hex));
        QVector<ItemId> selection = context()->selectedItems();
        // removeOne returns false when the item was not selected, and only then is it added. An
        // empty hex leaves the selection as it was.
        if (item != 0 && !selection.removeOne(item))
            selection << item;
        context()->setSelectedItems(selection);
        emit keyActionChanged();
        return;
    }
    EditorCanvas *canvas = context()->canvas();
    QSet<QPoint> selection = canvas->selection();
    if (!selection.remove(hex))
        selection.insert(hex);
    canvas->setSelection(selection);
}

void SelectTool::press(const ToolEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    if (onItemLayer()) {
        pressItems(event);
        return;
    }
    m_pressed = true;
    m_dragging = false;
    // The modifiers are read once, at the press: letting go of Shift during the drag does not
    // change how the box combines with the selection.
    m_adding = event.modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    m_start = m_end = event.viewportPos;
    // Each move starts again from this copy, so hexes drop out when the box shrinks.
    m_before = context()->canvas()->selection();
}

void SelectTool::pressItems(const ToolEvent &event)
{
    EditorContext *editor = context();
    const bool adding = event.modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    const ItemId hit = itemAt(event.layoutPos);
    QVector<ItemId> selection = editor->selectedItems();
    if (hit == 0) {
        // Empty ground: a box, or a click that drops the selection.
        m_pressed = true;
        m_dragging = false;
        m_adding = adding;
        m_start = m_end = event.viewportPos;
        m_itemsBefore = adding ? selection : QVector<ItemId>();
        if (!adding)
            editor->setSelectedItems({});
        emit overlayChanged();
        return;
    }
    // Ctrl toggles the item. Without Ctrl, an item already selected leaves the selection alone, so
    // that a drag starting on it can carry the whole group; an unselected one replaces the
    // selection, or joins it with Shift.
    if (event.modifiers & Qt::ControlModifier) {
        if (!selection.removeOne(hit))
            selection << hit;
    } else if (!selection.contains(hit)) {
        if (!(event.modifiers & Qt::ShiftModifier))
            selection.clear();
        selection << hit;
    }
    editor->setSelectedItems(selection);
    m_pressed = true;
    m_movingItems = selection.contains(hit);
    // The shift is measured in layout coordinates, as the items are, while m_start and m_end stay
    // in viewport pixels for the drag distance.
    m_moveStart = event.layoutPos;
    m_moveDelta = QPointF();
    m_start = m_end = event.viewportPos;
    emit overlayChanged();
}

void SelectTool::selectItemsInBox()
{
    EditorContext *editor = context();
    const EditorCanvas *canvas = editor->canvas();
    const QRect rect = box();
    const QRectF layoutRect = QRectF(canvas->mapToLayout(rect.topLeft()),
                                     canvas->mapToLayout(rect.bottomRight())).normalized();
    const Map &map = editor->document()->map();
    // Starting from the selection at the press, not the current one, lets items go again when the
    // box shrinks past them.
    QVector<ItemId> selection = m_itemsBefore;
    // An item is inside when the whole of it is.
    for (const ItemReference &item : map.itemsIn(layoutRect, editor->activeLayer())) {
        // The second test keeps an item that was already selected from being listed twice.
        if (layoutRect.contains(map.itemBounds(item.id)) && !selection.contains(item.id))
            selection << item.id;
    }
    editor->setSelectedItems(selection);
}

// Nothing counts as a drag until the pointer has gone the start distance. With a distance of 10, 6
// across and 3 down (9) is still a click, and 6 across and 4 down (10) starts the drag.
void SelectTool::move(const ToolEvent &event)
{
    if (!m_pressed || !(event.buttons & Qt::LeftButton))
        return;
    if (m_movingItems) {
        m_end = event.viewportPos;
        if (m_moveDelta.isNull()
            && (m_end - m_start).manhattanLength() < QApplication::startDragDistance())
            return;
        // Taken from the press point each time, not added up, so no error builds up. Once it is
        // set, the distance test is skipped and small moves back towards the start are followed
        // too.
        m_moveDelta = event.layoutPos - m_moveStart;
        emit overlayChanged();
        return;
    }
    m_end = event.viewportPos;
    if (!m_dragging
        && (m_end - m_start).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    if (onItemLayer())
        selectItemsInBox();
    else
        selectBox();
    emit overlayChanged();
}

void SelectTool::release(const ToolEvent &event)
{
    if (!m_pressed || event.button != Qt::LeftButton)
        return;
    m_end = event.viewportPos;
    if (m_movingItems) {
        // A shift still null means the drag never started, so the few pixels a click may wander do
        // not move the items.
        if (!m_moveDelta.isNull())
            m_moveDelta = event.layoutPos - m_moveStart;
        const LayerKind kind = context()->document()->map().layer(context()->activeLayer()).kind();
        // A negative result from layerForEdit means there is no layer to edit, and the move is
        // dropped.
        if (!m_moveDelta.isNull() && context()->layerForEdit(kind) >= 0)
            moveItemsWithFootprints(*context()->document(), context()->selectedItems(), m_moveDelta);
    } else if (m_dragging) {
        if (onItemLayer())
            selectItemsInBox();
        else
            selectBox();
    }
    // Must come last: it clears the shift and the flags that the branches above read.
    deactivate();
}

// Drops a drag in progress but keeps the selection. With the shift back at zero, the frames return
// to the items' bounds in the document.
void SelectTool::deactivate()
{
    m_pressed = false;
    m_dragging = false;
    m_movingItems = false;
    m_moveDelta = QPointF();
    emit overlayChanged();
}

bool SelectTool::takeKey(const QKeyEvent &event)
{
    if (context()->selectedItems().isEmpty())
        return false;
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    switch (event.key()) {
    // Shift with a bracket can arrive as the bracket plus the modifier or as a brace, so both
    // forms are handled. The factors are inverses: 1 sized up is 1.25, and 1.25 × 0.8 is 1 again.
    case Qt::Key_BracketLeft: shift ? turnAndSizeItems(0, 1 / 1.25) : turnAndSizeItems(-15, 1); return true;
    case Qt::Key_BracketRight: shift ? turnAndSizeItems(0, 1.25) : turnAndSizeItems(15, 1); return true;
    case Qt::Key_BraceLeft: turnAndSizeItems(0, 1 / 1.25); return true;
    case Qt::Key_BraceRight: turnAndSizeItems(0, 1.25); return true;
    default: return false;
    }
}

void SelectTool::turnAndSizeItems(double degrees, double factor)
{
    EditorContext *editor = context();
    const Layer active = editor->document()->map().layer(editor->activeLayer());
    if (editor->layerForEdit(active.kind()) < 0)
        return;
    MapDocument *document = editor->document();
    // Adding 360 before fmod keeps a turn to the left from going negative: 0 − 15 gives 345, and
    // 350 + 15 gives 5.
    const auto turned = [degrees](double rotation) { return std::fmod(rotation + degrees + 360, 360); };
    // At the limits a step is cut short: 9 × 1.25 would be 11.25 and becomes 10, and from 10 a
    // further step up changes nothing.
    const auto sized = [factor](double scale) { return std::clamp(scale * factor, 0.1, 10.0); };
    // Only symbols have a size: a step that changes nothing leaves no
    // empty undo step.
    const QVector<ItemId> ids = editor->selectedItems();
    // A turn always counts as a change. A size step counts only if at least one selected symbol
    // gets a new scale, so symbols already at the limit do not open a macro.
    const bool changes = degrees != 0 || std::any_of(ids.cbegin(), ids.cend(), [&](ItemId id) {
        const SymbolItem item = document->map().symbolItem(id);
        return item.id != 0 && sized(item.scale) != item.scale;
    });
    if (!changes)
        return;
    // The macro makes one undo step of all the items. It must reach endMacro, so the loop may not
    // return early.
    document->undoStack()->beginMacro(degrees != 0 ? tr("Turn items") : tr("Size items"));
    for (const ItemId id : ids) {
        const Map &map = document->map();
        switch (map.itemType(id)) {
        case ItemType::Symbol: {
            SymbolItem item = map.symbolItem(id);
            item.rotation = turned(item.rotation);
            item.scale = sized(item.scale);
            document->changeItem(item);
            break;
        }
        case ItemType::Text: {
            TextItem item = map.textItem(id);
            item.rotation = turned(item.rotation);
            document->changeItem(item);
            break;
        }
        case ItemType::Object: {
            MapObject item = map.object(id);
            item.rotation = turned(item.rotation);
            document->changeItem(item);
            break;
        }
        case ItemType::None: break;
        }
    }
    document->undoStack()->endMacro();
}

QRect SelectTool::box() const { return QRect(m_start, m_end).normalized(); }

void SelectTool::selectBox()
{
    EditorCanvas *canvas = context()->canvas();
    const Map &map = context()->document()->map();
    const QRect rect = box();
    const QRectF layoutRect = QRectF(canvas->mapToLayout(rect.topLeft()),
                                     canvas->mapToLayout(rect.bottomRight())).normalized();
    // Without a modifier the box replaces the selection; with one it adds to what was selected at
    // the press.
    QSet<QPoint> selection = m_adding ? m_before : QSet<QPoint>();
    // A hex is inside when its centre is: what a box around hexes means.
    map.layout().forEachHexIn(layoutRect, map.columns(), map.rows(), [&](QPoint hex) {
        if (layoutRect.contains(map.layout().toPixel(hex)))
            selection.insert(hex);
    });
    canvas->setSelection(selection);
}

void SelectTool::drawItemFrames(QPainter &painter) const
{
    const EditorCanvas *canvas = context()->canvas();
    const Map &map = context()->document()->map();
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (const ItemId id : context()->selectedItems()) {
        // The frames run ahead of the items during a drag: the shift is added here while the
        // document still holds the old positions.
        const QRectF bounds = map.itemBounds(id).translated(m_moveDelta);
        const QRectF frame = QRectF(canvas->mapFromLayout(bounds.topLeft()),
                                    canvas->mapFromLayout(bounds.bottomRight()))
                                 .normalized()
                                 .adjusted(-2, -2, 2, 2);
        // A wide white line under the dashed blue one shows through the gaps, so the frame stands
        // out on dark and light ground alike. The margin of 2 is added after mapping to the
        // viewport, so it does not grow with the zoom.
        painter.setPen(QPen(Qt::white, 3));
        painter.drawRect(frame);
        painter.setPen(QPen(QColor(0x33, 0x99, 0xff), 1.5, Qt::DashLine));
        painter.drawRect(frame);
    }
    painter.restore();
}

void SelectTool::paintOverlay(QPainter &painter) const
{
    drawItemFrames(painter);
    // The frames are drawn whenever items are selected, the box only once a drag has passed the
    // start distance.
    if (!m_dragging)
        return;
    painter.setPen(QPen(QColor(0x33, 0x99, 0xff), 1, Qt::DashLine));
    painter.setBrush(QColor(0x33, 0x99, 0xff, 60));
    painter.drawRect(box());
}

} // namespace HexMap::Editor
