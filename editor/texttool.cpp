// SPDX-License-Identifier: MIT
#include "texttool.h"

#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QUndoStack>

#include "editorcanvas.h"
#include "editorcontext.h"
#include "hexmap/mapdocument.h"
#include "textpanel.h"
#include "textplacement.h"

namespace HexMap::Editor {

namespace {

// Pointer moves shorter than this (viewport pixels) draw no line: the
// stroke is a click.
constexpr qreal kClickSlop = 6;
// How far a simplified stroke may stray from the drawn one.
constexpr qreal kStrokeTolerance = 3;

// The look of a map's first text: a line half a hex high, dark, with a
// light halo.
TextItem firstStyle(const Map &map)
{
    TextItem item;
    item.font = QFont(QStringLiteral("DejaVu Serif"));
    item.font.setItalic(true);
    const QSizeF size = map.layout().size();
    // Six tenths of the shorter side, rounded, and at least 4: a size of 100 by 87 gives 52, one
    // of 5 by 5 gives 3 and so 4.
    item.size = std::max<qreal>(4, std::round(std::min(size.width(), size.height()) * 0.6));
    item.color = QColor(0x20, 0x20, 0x20);
    item.haloColor = QColor(0xff, 0xff, 0xf0);
    return item;
}

} // namespace

// An edit is open exactly while m_panel is set. m_editing then holds the item as it was when the
// panel opened, and the document is untouched until commit(). m_style outlives the edits and
// carries the last look on to the next new text.
TextTool::TextTool(EditorContext *context, QObject *parent) : EditTool(context, parent) {}

QString TextTool::name() const { return tr("Te&xt"); }
QString TextTool::toolTip() const
{
    return tr("Click to write text, drag to write it along a line, click a text to edit it (X)");
}
QKeySequence TextTool::shortcut() const { return QKeySequence(Qt::Key_X); }
QString TextTool::id() const { return QStringLiteral("text"); }
QString TextTool::keyAction() const { return tr("Space: write text at the hex"); }

void TextTool::press(const ToolEvent &event)
{
    if (event.button != Qt::LeftButton)
        return;
    // Pressing on the map while a panel is open keeps what was typed there, before the new stroke
    // begins.
    commit();
    m_pressed = true;
    m_stroke = QPolygonF({event.layoutPos});
}

void TextTool::move(const ToolEvent &event)
{
    if (!m_pressed || !(event.buttons & Qt::LeftButton))
        return;
    m_stroke << event.layoutPos;
    emit overlayChanged();
}

void TextTool::release(const ToolEvent &event)
{
    if (!m_pressed || event.button != Qt::LeftButton)
        return;
    m_pressed = false;
    m_stroke << event.layoutPos;
    const EditorCanvas *canvas = context()->canvas();
    const qreal unitsPerPixel = 1 / std::max(canvas->zoom(), 1e-9);
    const QPolygonF stroke = m_stroke;
    m_stroke.clear();
    emit overlayChanged();
    // Measured along the whole stroke, not between its ends, so a loop back to the start still
    // counts as a line.
    if (strokeLength(stroke) < kClickSlop * unitsPerPixel) {
        const ItemId hit = textAt(context()->document()->map(), stroke.first());
        if (hit)
            openExisting(hit);
        else
            openNew(stroke.first(), QPolygonF());
        return;
    }
    openNew(stroke.first(), simplifiedStroke(stroke, kStrokeTolerance * unitsPerPixel));
}

void TextTool::applyAt(QPoint hex)
{
    commit();
    // isNull() is true for (0, 0), which is taken here as no hex. An open panel has been committed
    // by then all the same.
    if (hex.isNull())
        return;
    const QPointF centre = context()->document()->map().layout().toPixel(hex);
    const ItemId hit = textAt(context()->document()->map(), centre);
    if (hit)
        openExisting(hit);
    else
        openNew(centre, QPolygonF());
}

void TextTool::openNew(QPointF point, const QPolygonF &path)
{
    // No style yet: the map's size decides the first one. Later texts take the look of the last
    // one committed.
    if (m_style.size <= 0 || m_style.font == QFont())
        m_style = firstStyle(context()->document()->map());
    TextItem item = m_style;
    // Id 0 marks the item as new, which commit() uses to choose between adding and changing.
    item.id = 0;
    item.text.clear();
    item.position = MapPosition::atPoint(point);
    // The path is kept relative to the item's position: a stroke from (100, 50) to (140, 50) is
    // stored as (0, 0) to (40, 0).
    item.path = path.size() >= 2 ? path.translated(-point) : QPolygonF();
    if (item.path.size() >= 2)
        item.rotation = 0;
    openPanel(item);
}

void TextTool::openExisting(ItemId id)
{
    openPanel(context()->document()->map().textItem(id));
}

void TextTool::openPanel(const TextItem &item)
{
    m_editing = item;
    EditorCanvas *canvas = context()->canvas();
    m_panel = new TextPanel(canvas->viewport());
    m_panel->setItem(item, item.path.size() >= 2);
    // placePanel() works from the panel's size, so this comes first.
    m_panel->adjustSize();
    placePanel();
    // It stays by its text as the view scrolls and zooms.
    connect(canvas, &MapView::zoomChanged, m_panel, [this] { placePanel(); });
    for (QScrollBar *bar : {canvas->horizontalScrollBar(), canvas->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, m_panel, [this] { placePanel(); });
    connect(m_panel, &TextPanel::accepted, this, &TextTool::commit);
    connect(m_panel, &TextPanel::dropped, this, &TextTool::deactivate);
    m_panel->show();
    m_panel->textField()->setFocus();
    emit overlayChanged();
}

// Below the text's place (above it near the bottom), clear of a line of
// the text, kept inside the view.
void TextTool::placePanel()
{
    if (!m_panel)
        return;
    EditorCanvas *canvas = context()->canvas();
    const QPointF place = canvas->mapFromLayout(context()->document()->map().layoutPoint(m_editing.position));
    // Grows with the text as shown: size 30 at zoom 2 gives 42 + 10 = 52 pixels.
    const int clearance = int(m_editing.size * canvas->zoom() * 0.7) + 10;
    QRect geometry(QPoint(int(place.x()) - m_panel->width() / 2, int(place.y()) + clearance),
                   m_panel->size());
    const QRect view = canvas->viewport()->rect();
    // std::clamp needs its upper bound to be no less than its lower one; the inner max sees to
    // that when the panel is wider than the view, which then shows its left edge.
    geometry.moveLeft(std::clamp(geometry.left(), view.left(),
                                 std::max(view.left(), view.right() - geometry.width())));
    if (geometry.bottom() > view.bottom())
        geometry.moveBottom(int(place.y()) - clearance);
    // Comes last so that the top edge wins when the panel fits neither below nor above.
    geometry.moveTop(std::max(view.top(), geometry.top()));
    m_panel->setGeometry(geometry);
}

void TextTool::commit()
{
    if (!m_panel)
        return;
    // Read before closePanel(), which lets go of the panel. As m_panel is null from then on, a
    // second commit() during the edits below does nothing.
    const TextItem item = m_panel->applied(m_editing);
    closePanel();
    // A window closing takes the map away before the panel goes.
    MapDocument *document = context()->canvas()->document() ? context()->document() : nullptr;
    if (!document)
        return;
    TextItem look = item;
    // Only the look is carried on, the turn included; words and path belong to this one text. It
    // is remembered even when blank words mean that no text is added.
    look.text.clear();
    look.path.clear();
    m_style = look;
    if (item.id == 0) {
        if (!item.text.trimmed().isEmpty())
            addText(item);
        return;
    }
    // Emptying an existing text removes it, while a new one left blank is simply not added.
    if (item.text.trimmed().isEmpty())
        document->removeItems({item.id});
    else
        document->changeItem(item);
}

// Into the text layer, one undo step with the layer when there was none.
void TextTool::addText(const TextItem &item)
{
    MapDocument *document = context()->document();
    const int layer = textLayerFor(document->map(), context()->activeLayer());
    if (layer >= 0) {
        document->addItem(layer, item);
        return;
    }
    document->undoStack()->beginMacro(tr("Add text"));
    document->addLayer(TextLayer(tr("Text")));
    // Relies on addLayer() putting the new layer last.
    const int added = document->map().layerCount() - 1;
    document->addItem(added, item);
    document->undoStack()->endMacro();
    context()->setActiveLayer(added);
}

void TextTool::closePanel()
{
    TextPanel *panel = m_panel;
    // Cleared before hiding and moving the focus, so whatever those set off finds no open panel.
    m_panel = nullptr;
    panel->hide();
    // The call may come from the panel's own accepted or dropped signal, sent inside its event
    // filter, so it must live until that returns.
    panel->deleteLater();
    context()->canvas()->setFocus();
    emit overlayChanged();
}

void TextTool::deactivate()
{
    // Escape or another tool: what was typed is dropped.
    m_pressed = false;
    m_stroke.clear();
    if (m_panel)
        closePanel();
}

void TextTool::paintOverlay(QPainter &painter) const
{
    const EditorCanvas *canvas = context()->canvas();
    const auto drawLine = [&](const QPolygonF &layoutLine) {
        // Points are mapped one by one to the view, so the pen's width and dashes do not scale
        // with the zoom.
        QPolygonF line;
        for (const QPointF &point : layoutLine)
            line << canvas->mapFromLayout(point);
        painter.setPen(QPen(QColor(0xd0, 0x30, 0x30), 2, Qt::DashLine));
        painter.drawPolyline(line);
    };
    if (m_stroke.size() >= 2)
        drawLine(m_stroke);
    if (m_panel && m_editing.path.size() >= 2) {
        // Undoes the shift made in openNew(): the path's points are offsets from the item's place.
        const QPointF origin = context()->document()->map().layoutPoint(m_editing.position);
        drawLine(m_editing.path.translated(origin));
    }
}

} // namespace HexMap::Editor
