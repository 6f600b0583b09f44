// SPDX-License-Identifier: MIT
#include "layersdock.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSlider>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

#include "editorcontext.h"
#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

namespace {

// Shows the map's layers as rows of a list and turns edits of the rows, the opacity and the
// buttons into calls on the document. Control runs in a loop: a handler changes the document or
// the context's active layer, and refresh() rewrites the widgets from the map. m_refreshing is set
// while that happens, so the widgets' own change signals are not taken for edits by the user.
// Layers count from the bottom and rows from the top, so rowOfLayer() and layerOfRow() stand
// between the two.
enum Column { NameColumn, KindColumn, ShownColumn, LockedColumn };

QString kindText(LayerKind kind)
{
    switch (kind) {
    case LayerKind::Cells: return LayersDock::tr("Hexes");
    case LayerKind::Picture: return LayersDock::tr("Picture");
    case LayerKind::Symbols: return LayersDock::tr("Symbols");
    case LayerKind::Text: return LayersDock::tr("Text");
    case LayerKind::Objects: return LayersDock::tr("Objects");
    }
    // The switch has no default, so a compiler can warn when a kind is added without a text; this
    // line serves a value outside the cases.
    return QString();
}

// Only the name is typed in; the kind is shown and the boxes are ticked.
class ReadOnlyColumn : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // With no editor a double-click here opens no text field, although refresh() makes the
        // whole row editable. Check boxes still work, as they do not go through an editor.
        return nullptr;
    }
};

// A list whose rows are dragged to reorder the layers: the drop asks the
// document to move the layer, and the list is rebuilt from the map, so the
// view never moves a row of its own.
class LayerList : public QTreeWidget
{
public:
    // Gets the dragged row and the place to insert it, from 0 to the row count, both counted while
    // the dragged row is still in the list. When it is empty, a drop changes nothing.
    std::function<void(int from, int to)> moved;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        QTreeWidget::dragEnterEvent(event);
        if (isOurs(event))
            event->accept();
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        QTreeWidget::dragMoveEvent(event);
        // The rows lack ItemIsDropEnabled, so the base class refuses a drop on the middle of a
        // row. Accepting it afterwards lets dropEvent() decide by the half of the row instead.
        if (isOurs(event))
            event->accept();
    }
    void dropEvent(QDropEvent *event) override
    {
        // The press that starts a drag makes its row current, so the current item is the dragged
        // one.
        QTreeWidgetItem *dragged = currentItem();
        if (!isOurs(event) || !dragged) {
            event->ignore();
            return;
        }
        const QPoint pos = event->position().toPoint();
        // A drop below the last row finds no item and keeps this value, the end of the list.
        int to = topLevelItemCount();
        if (QTreeWidgetItem *over = itemAt(pos)) {
            to = indexOfTopLevelItem(over);
            // The lower half of a row means after it: over row 1, the upper half gives 1 and the
            // lower half 2.
            if (pos.y() > visualItemRect(over).center().y())
                ++to;
        }
        // Ignored, so the drag does not take the row away afterwards.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (moved)
            moved(indexOfTopLevelItem(dragged), to);
    }

private:
    // Rows of this list only (a drag a test makes has no source).
    bool isOurs(const QDropEvent *event) const
    {
        // Other item views can offer the same mime type, so a drag that has a source is judged by
        // the source alone.
        return event->source() == this
            || (!event->source() && event->mimeData()->hasFormat(model()->mimeTypes().value(0)));
    }
};

} // namespace

// Builds the widgets, connects them and fills the list. The context must already have its
// document, since the connections are made to that object once, here.
LayersDock::LayersDock(EditorContext *context, QWidget *parent)
    : QDockWidget(tr("Layers"), parent),
      m_context(context),
      m_list(new LayerList),
      m_opacitySlider(new QSlider(Qt::Horizontal)),
      m_opacitySpin(new QSpinBox),
      m_remove(new QToolButton)
{
    setObjectName(QStringLiteral("layersDock"));
    m_list->setObjectName(QStringLiteral("layerList"));
    m_list->setColumnCount(4);
    m_list->setHeaderLabels({tr("Name"), tr("Kind"), tr("Shown"), tr("Locked")});
    m_list->setRootIsDecorated(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDragEnabled(true);
    m_list->setAcceptDrops(true);
    m_list->setDropIndicatorShown(true);
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_list->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    for (const int column : {KindColumn, ShownColumn, LockedColumn})
        m_list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    m_list->setToolTip(tr("The chosen layer gets the edits; double-click a name to rename, "
                          "drag a row to move the layer"));
    // A view does not own its delegates, so each gets the list as its parent to be deleted with
    // it.
    for (const int column : {KindColumn, ShownColumn, LockedColumn})
        m_list->setItemDelegateForColumn(column, new ReadOnlyColumn(m_list));
    // The cast holds because m_list was made as a LayerList above; the header knows it only as a
    // QTreeWidget, since LayerList is local to this file.
    static_cast<LayerList *>(m_list)->moved = [this](int from, int to) { moveRow(from, to); };

    auto *add = new QToolButton;
    add->setObjectName(QStringLiteral("addLayer"));
    add->setText(tr("&Add"));
    add->setToolTip(tr("Add a layer above the chosen one"));
    add->setPopupMode(QToolButton::InstantPopup);
    auto *addMenu = new QMenu(add);
    // Each entry holds a function, not a layer, so a new layer is built every time the action is
    // chosen.
    const std::pair<QString, std::function<Layer()>> kinds[] = {
        {tr("Hex Layer"), [] { return CellLayer(tr("Hexes")); }},
        {tr("Symbol Layer"), [] { return SymbolLayer(tr("Symbols")); }},
        {tr("Text Layer"), [] { return TextLayer(tr("Text")); }},
        {tr("Object Layer"), [] { return ObjectLayer(tr("Objects")); }},
    };
    for (const auto &[text, make] : kinds) {
        QAction *action = addMenu->addAction(text);
        // make is copied into the lambda because the kinds array is gone once the constructor
        // returns.
        connect(action, &QAction::triggered, this, [this, make = make] { addLayer(make()); });
    }
    add->setMenu(addMenu);
    m_remove->setObjectName(QStringLiteral("removeLayer"));
    m_remove->setText(tr("Re&move"));
    connect(m_remove, &QToolButton::clicked, this, &LayersDock::removeActiveLayer);
    auto *up = new QToolButton;
    up->setObjectName(QStringLiteral("raiseLayer"));
    up->setArrowType(Qt::UpArrow);
    up->setToolTip(tr("Move the layer up"));
    // A higher index is nearer the top, so up is +1.
    connect(up, &QToolButton::clicked, this, [this] { moveActiveLayer(1); });
    auto *down = new QToolButton;
    down->setObjectName(QStringLiteral("lowerLayer"));
    down->setArrowType(Qt::DownArrow);
    down->setToolTip(tr("Move the layer down"));
    connect(down, &QToolButton::clicked, this, [this] { moveActiveLayer(-1); });

    m_opacitySlider->setRange(0, 100);
    m_opacitySpin->setRange(0, 100);
    m_opacitySpin->setSuffix(tr(" %"));
    m_opacitySpin->setObjectName(QStringLiteral("layerOpacity"));
    // Without this, typing 75 would commit 7 and then 75; now the value is sent once, when the
    // typing is finished.
    m_opacitySpin->setKeyboardTracking(false);
    m_opacitySpin->setAccessibleName(tr("Opacity of the layer"));
    // The slider shows the value while it is dragged; the layer changes
    // once, when it is let go.
    connect(m_opacitySlider, &QSlider::valueChanged, m_opacitySpin, [this](int value) {
        // While the handle is held, the spin box is silenced and sliderReleased commits the value.
        // A change by key or wheel leaves it unblocked, so its valueChanged calls commitOpacity().
        if (m_opacitySlider->isSliderDown())
            m_opacitySpin->blockSignals(true);
        m_opacitySpin->setValue(value);
        m_opacitySpin->blockSignals(false);
    });
    connect(m_opacitySlider, &QSlider::sliderReleased, this,
            [this] { commitOpacity(m_opacitySlider->value()); });
    connect(m_opacitySpin, &QSpinBox::valueChanged, this, &LayersDock::commitOpacity);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(m_remove);
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch();
    auto *opacityRow = new QHBoxLayout;
    auto *opacityLabel = new QLabel(tr("&Opacity:"));
    opacityLabel->setBuddy(m_opacitySpin);
    opacityRow->addWidget(opacityLabel);
    opacityRow->addWidget(m_opacitySlider, 1);
    opacityRow->addWidget(m_opacitySpin);

    // The widgets above were made without a parent. The layouts hand them to body, which belongs
    // to the dock, so they are deleted with it.
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_list);
    layout->addLayout(opacityRow);
    layout->addLayout(buttons);
    setWidget(body);

    connect(m_list, &QTreeWidget::itemChanged, this, &LayersDock::itemChanged);
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // refresh() also sets the current row, but there the row follows the active layer and must
        // not set it. item is null when no row is current.
        if (!m_refreshing && item)
            m_context->setActiveLayer(layerOfRow(m_list->indexOfTopLevelItem(item)));
    });
    connect(context, &EditorContext::activeLayerChanged, this, &LayersDock::refresh);
    connect(context->document(), &MapDocument::changed, this, [this](const MapChange &change) {
        // Changes with none of these bits, which the rows and the opacity do not show, skip the
        // rewrite.
        if (change.parts & (MapChange::Layers | MapChange::LayerAttributes | MapChange::Picture))
            refresh();
    });
    refresh();
}

// Mirrors the index: with four layers, layer 3 is row 0 and layer 0 is row 3. The count is read at
// each call, so a result holds only until a layer is added or removed.
int LayersDock::rowOfLayer(int layer) const
{
    return m_context->document()->map().layerCount() - 1 - layer;
}

// The same mirroring is its own inverse. Nothing is clamped: row -1 gives the layer count, one
// past the last layer, so callers need a valid row.
int LayersDock::layerOfRow(int row) const
{
    return m_context->document()->map().layerCount() - 1 - row;
}

void LayersDock::refresh()
{
    // The setters below make the list emit itemChanged; without the flag, itemChanged() would send
    // the map's own values back to it as edits.
    m_refreshing = true;
    const Map &map = m_context->document()->map();
    // The rows are kept and rewritten, not made anew: a press on a row
    // that makes its layer the active one must find the row still there
    // to start a drag.
    while (m_list->topLevelItemCount() > map.layerCount())
        delete m_list->takeTopLevelItem(m_list->topLevelItemCount() - 1);
    while (m_list->topLevelItemCount() < map.layerCount())
        m_list->addTopLevelItem(new QTreeWidgetItem);
    // The row count now equals the layer count, so topLevelItem() finds an item for every index.
    for (int index = map.layerCount() - 1; index >= 0; --index) {
        const Layer layer = map.layer(index);
        QTreeWidgetItem *item = m_list->topLevelItem(rowOfLayer(index));
        item->setText(NameColumn, layer.name());
        item->setText(KindColumn, kindText(layer.kind()));
        item->setCheckState(ShownColumn, layer.isVisible() ? Qt::Checked : Qt::Unchecked);
        item->setCheckState(LockedColumn, layer.isLocked() ? Qt::Checked : Qt::Unchecked);
        // These flags cover all columns of the row; the ReadOnlyColumn delegates narrow text
        // editing to the name.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                       | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        item->setForeground(NameColumn, m_list->palette().brush(
                                            layer.isLocked() ? QPalette::Disabled : QPalette::Active,
                                            QPalette::Text));
    }
    // Used below as an index into the map's layers, so it must name an existing layer.
    const int active = m_context->activeLayer();
    m_list->setCurrentItem(m_list->topLevelItem(rowOfLayer(active)));
    // Rounded because the product can fall just short: 0.29 * 100 is 28.999... in a double, which
    // a plain cast would show as 28.
    const int percent = int(std::lround(map.layer(active).opacity() * 100));
    // The slider's handler passes this on to the spin box and so to commitOpacity(), which drops
    // it because m_refreshing is set.
    m_opacitySlider->setValue(percent);
    // The slider emits nothing when its value stays the same, so the spin box is set in its own
    // right.
    m_opacitySpin->blockSignals(true);
    m_opacitySpin->setValue(percent);
    m_opacitySpin->blockSignals(false);
    // The last cell layer stays: the map needs one.
    const bool lastCells = map.layer(active).kind() == LayerKind::Cells
        && std::count_if(map.layers().cbegin(), map.layers().cend(),
                         [](const Layer &l) { return l.kind() == LayerKind::Cells; }) == 1;
    m_remove->setEnabled(!lastCells);
    m_refreshing = false;
}

// Sends an edit of one row to the document. The layer is found from the row's position, as the
// items carry no index of their own.
void LayersDock::itemChanged(QTreeWidgetItem *item, int column)
{
    if (m_refreshing)
        return;
    MapDocument *document = m_context->document();
    const int index = layerOfRow(m_list->indexOfTopLevelItem(item));
    switch (column) {
    case NameColumn:
        // A name of nothing but blanks is refused: refresh() writes the map's name back into the
        // row.
        if (item->text(NameColumn).trimmed().isEmpty())
            refresh();
        else
            document->renameLayer(index, item->text(NameColumn).trimmed());
        break;
    case ShownColumn: document->setLayerVisible(index, item->checkState(column) == Qt::Checked); break;
    case LockedColumn: document->setLayerLocked(index, item->checkState(column) == Qt::Checked); break;
    default: break;
    }
}

// Takes 0 to 100 and stores a fraction, so 45 becomes 0.45. Both the spin box and the released
// slider end here.
void LayersDock::commitOpacity(int percent)
{
    if (!m_refreshing)
        m_context->document()->setLayerOpacity(m_context->activeLayer(), percent / 100.0);
}

void LayersDock::addLayer(const Layer &layer)
{
    // With layer 2 active the new one goes in at 3; with the top layer active this equals the
    // layer count, which appends it.
    const int index = m_context->activeLayer() + 1;
    m_context->document()->addLayer(layer, index);
    // Comes after the insertion, since before it the index could be one past the last layer.
    m_context->setActiveLayer(index);
}

void LayersDock::removeActiveLayer()
{
    // Comparing the counts tells whether the document really removed the layer; if it did not, the
    // active layer is left as it is.
    const int count = m_context->document()->map().layerCount();
    m_context->document()->removeLayer(m_context->activeLayer());
    if (m_context->document()->map().layerCount() < count)
        m_context->setActiveLayer(m_context->activeLayer() - 1);
    refresh();
}

void LayersDock::moveActiveLayer(int steps)
{
    const int from = m_context->activeLayer();
    const int to = from + steps;
    // A step past either end is dropped, not clamped: with three layers, raising layer 2 would
    // give 3, so nothing happens.
    if (to < 0 || to >= m_context->document()->map().layerCount())
        return;
    m_context->document()->moveLayer(from, to);
    m_context->setActiveLayer(to);
}

// Taking the row out shifts the later ones up by one, hence the correction when moving down: from
// 0 to 2 ends at row 1, while from 2 to 0 stays 0. A drop on the row's own lower half, from 1 to
// 2, also becomes 1 and changes nothing.
void LayersDock::moveRow(int from, int to)
{
    // to is where the row is dropped, before the row that was there.
    if (to > from)
        --to;
    const int count = m_context->document()->map().layerCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    // With four layers, row 0 to row 1 becomes layer 3 to layer 2.
    const int fromLayer = layerOfRow(from);
    const int toLayer = layerOfRow(to);
    m_context->document()->moveLayer(fromLayer, toLayer);
    m_context->setActiveLayer(toLayer);
    refresh();
}

} // namespace HexMap::Editor
