// SPDX-License-Identifier: MIT
// Layers, symbols, stamps and objects in the real window: the layers panel,
// the tools editing the active layer, the stamp and object tools driven by
// the pointer and the keys, the select tool on items, the symbols panel and
// terrain art; each change checked in the document and undone.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

#include "colorbutton.h"
#include "editorcanvas.h"
#include "editorcontext.h"
#include "editortestsupport.h"
#include "editorwindow.h"
#include "hexmap/mapdocument.h"
#include "hexmap/symbolset.h"
#include "layersdock.h"
#include "objectdock.h"
#include "stamptool.h"
#include "symboldock.h"
#include "terrainartdialog.h"
#include "terraindock.h"
#include "tilesetgrid.h"
#include "toolset.h"

using namespace HexMap;
using namespace HexMap::Editor;
using namespace EditorTest;

namespace {

// Ground, a second hex layer and a symbol layer, from the bottom.
Map layeredMap()
{
    // smallMap() brings the first hex layer, which stays at index 0. Inserting at 1 and then at 2
    // keeps the order, so the tests can count on Ground 0, Overlay 1 and Marks 2.
    Map map = smallMap();
    map.setLayerName(0, QStringLiteral("Ground"));
    map.insertLayer(1, CellLayer(QStringLiteral("Overlay")));
    map.insertLayer(2, SymbolLayer(QStringLiteral("Marks")));
    return map;
}

// Names run from the bottom layer up, the reverse of the rows in the layers panel.
QStringList layerNames(const Map &map)
{
    QStringList names;
    for (const Layer &layer : map.layers())
        names << layer.name();
    return names;
}

// Picks the symbol through the panel's own list, as a user would, matching the id kept in
// Qt::UserRole and not the text shown. Rows hidden by a filter are searched too. QFAIL leaves just
// this helper: the test is marked as failed, but its caller runs on.
void chooseSymbol(EditorWindow &window, const QString &id)
{
    QListWidget *list = window.findChild<SymbolDock *>()->list();
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toString() == id) {
            list->setCurrentRow(row);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no symbol %1 in the panel").arg(id)));
}

// The index counts from the bottom layer. The tests call this again after an edit, so that they
// look at the layer as the document then has it.
ItemLayer itemLayer(const EditorWindow &window, int index)
{
    return ItemLayer(window.document()->map().layer(index));
}

} // namespace

// Qt Test runs the private slots in turn, and a slot ending in _data feeds its rows to the test of
// the same name. Each test that needs a window opens its own, so undo counts and layer indexes
// start afresh.
class TestEditorLayers : public QObject
{
    Q_OBJECT

private slots:
    void layersPanelEditsAreUndoable_data();
    void layersPanelEditsAreUndoable();
    void draggingARowMovesTheLayer();
    void paintGoesToTheActiveLayerAndNotALockedOne();
    void stampKeysTurnAndSize_data();
    void stampKeysTurnAndSize();
    void firstStampAddsItsLayerInTheSameUndoStep();
    void selectMovesCopiesAndDeletesItems();
    void objectFootprintByDragAndEditsInThePanel();
    void symbolPanelSearchesCategoriesAndUserSets();
    void tilesOfATileset_data();
    void tilesOfATileset();
    void terrainArtFromTheDialog();
};

// The word in each row is both the row's name and what the test branches on, so a new row needs a
// branch of its own.
void TestEditorLayers::layersPanelEditsAreUndoable_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("add") << "add";
    QTest::newRow("remove") << "remove";
    QTest::newRow("raise") << "raise";
    QTest::newRow("rename") << "rename";
    QTest::newRow("hide") << "hide";
    QTest::newRow("lock") << "lock";
    QTest::newRow("opacity") << "opacity";
}

// Makes one edit in the panel to the middle layer, then shares the same ending between the rows:
// exactly one undo step, and a map equal to the one before it. A row without a branch would change
// nothing and fail at the step count.
void TestEditorLayers::layersPanelEditsAreUndoable()
{
    QFETCH(QString, edit);
    auto window = openWindow(layeredMap());
    QVERIFY(window);
    auto *dock = window->findChild<LayersDock *>();
    QTreeWidget *list = dock->list();
    MapDocument *document = window->document();
    // A copy and not a reference, since the document's map is about to change and is compared with
    // this after the undo.
    const Map before = document->map();
    // The rows run from the top layer down; pick "Overlay".
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Marks"));
    // With three layers, row 1 from the top is also layer 1 from the bottom. The edits below
    // therefore use 1 for both.
    list->setCurrentItem(list->topLevelItem(1));
    QCOMPARE(window->context()->activeLayer(), 1);

    if (edit == QLatin1String("add")) {
        // The kind is chosen by its place in the menu, so reordering the menu's entries breaks
        // this row.
        QMenu *menu = window->findChild<QToolButton *>(QStringLiteral("addLayer"))->menu();
        menu->actions().at(3)->trigger(); // an object layer
        // The new layer goes in right above the active one: Overlay is 1, the new layer gets 2,
        // and Marks moves up to 3. It also becomes the active layer and the current row.
        QCOMPARE(document->map().layer(2).kind(), LayerKind::Objects);
        QCOMPARE(window->context()->activeLayer(), 2);
        QCOMPARE(list->currentItem()->text(0), document->map().layer(2).name());
    } else if (edit == QLatin1String("remove")) {
        QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("removeLayer")), Qt::LeftButton);
        QCOMPARE(layerNames(document->map()), (QStringList{"Ground", "Marks"}));
        // With layer 1 gone, the layer below it takes over as the active one.
        QCOMPARE(window->context()->activeLayer(), 0);
    } else if (edit == QLatin1String("raise")) {
        QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("raiseLayer")), Qt::LeftButton);
        QCOMPARE(layerNames(document->map()), (QStringList{"Ground", "Marks", "Overlay"}));
        // The active index follows the raised layer from 1 to 2 instead of staying on the
        // position, which now belongs to Marks.
        QCOMPARE(window->context()->activeLayer(), 2);
    } else if (edit == QLatin1String("rename")) {
        // Changing the item's text stands in for typing in the row. Column 0 holds the name,
        // column 2 the visible check and column 3 the locked check.
        list->topLevelItem(1)->setText(0, QStringLiteral("Roads"));
        QCOMPARE(document->map().layer(1).name(), QStringLiteral("Roads"));
    } else if (edit == QLatin1String("hide")) {
        list->topLevelItem(1)->setCheckState(2, Qt::Unchecked);
        QVERIFY(!document->map().layer(1).isVisible());
    } else if (edit == QLatin1String("lock")) {
        list->topLevelItem(1)->setCheckState(3, Qt::Checked);
        QVERIFY(document->map().layer(1).isLocked());
    } else if (edit == QLatin1String("opacity")) {
        // The control counts in percent while the layer keeps a fraction, so 40 is stored as 0.4.
        dock->opacity()->setValue(40);
        QCOMPARE(document->map().layer(1).opacity(), 0.4);
    }
    // This also shows that picking the row, which changed the active layer, left no step of its
    // own on the stack.
    QCOMPARE(document->undoStack()->count(), 1);
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(document->map() == before);
    // The panel shows the map as it is again.
    QCOMPARE(list->topLevelItemCount(), before.layerCount());
    // Row r shows layer count - 1 - r: of three layers, row 0 is layer 2 and row 2 is layer 0.
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const Layer layer = before.layer(before.layerCount() - 1 - row);
        QCOMPARE(list->topLevelItem(row)->text(0), layer.name());
        QCOMPARE(list->topLevelItem(row)->checkState(2) == Qt::Checked, layer.isVisible());
        QCOMPARE(list->topLevelItem(row)->checkState(3) == Qt::Checked, layer.isLocked());
    }
}

// A real drag runs an event loop of its own, so the press is made with the mouse and the drag
// events are then sent to the viewport by hand.
void TestEditorLayers::draggingARowMovesTheLayer()
{
    auto window = openWindow(layeredMap());
    QVERIFY(window);
    QTreeWidget *list = window->findChild<LayersDock *>()->list();
    MapDocument *document = window->document();
    // "Ground" (the last row) pressed, and dragged onto the top half of the
    // first row. The press makes it the active layer; the row pressed must
    // stay for the drag to start from it.
    // (The view starts a drag from the index it was pressed at, which a
    // list made anew would lose.)
    window->context()->setActiveLayer(2);
    // A persistent index follows its row through changes and turns invalid when the row is removed
    // or the model is reset. That makes it a witness of whether the press rebuilt the list. Row 2
    // is Ground, layer 0.
    const QPersistentModelIndex pressed(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(pressed).center());
    // The active layer was set to 2 beforehand, so the press really has to change it.
    QCOMPARE(window->context()->activeLayer(), 0);
    QVERIFY(pressed.isValid());
    QCOMPARE(list->currentIndex().row(), 2);
    const QRect top = list->visualItemRect(list->topLevelItem(0));
    // The drag events hold a bare pointer to this data and do not own it, so it has to outlive all
    // three of them.
    std::unique_ptr<QMimeData> data(
        list->model()->mimeData({list->model()->index(2, 0)}));
    // Two pixels under the row's upper edge, so that the drop means above the first row and not
    // onto it.
    const QPoint drop(top.center().x(), top.top() + 2);
    // The order matters: the view takes up the drag on entering, works out the place from the
    // move, and uses that place for the drop.
    QDragEnterEvent enter(drop, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent over(drop, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &over);
    QDropEvent dropped(drop, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &dropped);
    // Ground goes from the bottom to the top and the other two each slip down by one. The active
    // index goes along with it, from 0 to 2.
    QCOMPARE(layerNames(document->map()), (QStringList{"Overlay", "Marks", "Ground"}));
    QCOMPARE(window->context()->activeLayer(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Ground"));
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(document->undoStack()->count(), 1);
    document->undoStack()->undo();
    QCOMPARE(layerNames(document->map()), (QStringList{"Ground", "Overlay", "Marks"}));
}

// Follows one layer through painting, copying, pasting and erasing, then locks it and checks that
// the same brush leaves it alone.
void TestEditorLayers::paintGoesToTheActiveLayerAndNotALockedOne()
{
    auto window = openWindow(layeredMap());
    QVERIFY(window);
    MapDocument *document = window->document();
    EditorContext *context = window->context();
    // A colour set by hand, so that a match cannot come from the brush's starting colour.
    const QColor red(200, 30, 30);
    context->setFillColor(red);
    context->setActiveLayer(1);
    key(*window, Qt::Key_B);
    dragHexes(*window, {{2, 2}, {3, 2}});
    QCOMPARE(document->map().cell(1, QPoint(2, 2)).fill, red);
    QCOMPARE(document->map().cell(1, QPoint(3, 2)).fill, red);
    // An invalid colour means no fill. The same hex on Ground has to stay that way, or the stroke
    // went to the wrong layer.
    QVERIFY(!document->map().cell(0, QPoint(2, 2)).fill.isValid());
    // Copied from it and pasted into it.
    window->canvas()->setSelection({QPoint(2, 2)});
    key(*window, Qt::Key_C, Qt::ControlModifier);
    // The paste is anchored at the current hex, so the one copied cell lands on (6, 6).
    window->canvas()->setCurrentHex({6, 6});
    key(*window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(document->map().cell(1, QPoint(6, 6)).fill, red);
    QVERIFY(!document->map().cell(0, QPoint(6, 6)).fill.isValid());
    // Erase works on it as well.
    key(*window, Qt::Key_E);
    click(*window, {3, 2});
    // Compared with a default Cell and not just by its fill: erasing has to leave nothing at all
    // behind.
    QCOMPARE(document->map().cell(1, QPoint(3, 2)), Cell());

    // A locked layer takes nothing and says so.
    document->setLayerLocked(1, true);
    // Counted after locking, because the lock is an undo step itself.
    const int steps = document->undoStack()->count();
    key(*window, Qt::Key_B);
    // Set up after the brush is picked, so that what it records comes from the click on the locked
    // layer.
    QSignalSpy messages(context, &EditorContext::toolMessage);
    click(*window, {5, 5});
    QCOMPARE(document->undoStack()->count(), steps);
    QVERIFY(!document->map().cell(1, QPoint(5, 5)).fill.isValid());
    QVERIFY(!messages.isEmpty());
    QVERIFY(messages.last().first().toString().contains(QStringLiteral("locked")));

    // The stamp tool takes up the symbol layer; the brush goes back to hexes.
    key(*window, Qt::Key_U);
    // Stamps cannot go on a hex layer, so picking the tool moves the active layer from Overlay to
    // Marks.
    QCOMPARE(context->activeLayer(), 2);
    key(*window, Qt::Key_B);
    // Back to Overlay, where the painting was done, and not to Ground.
    QCOMPARE(context->activeLayer(), 1);
}

// Rotation is in degrees and scale is a factor. Every row starts from 0 and 1 in a new window, so
// the keys of one row do not add to those of another.
void TestEditorLayers::stampKeysTurnAndSize_data()
{
    QTest::addColumn<QVector<int>>("keys");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("scale");
    // One press turns by 15 degrees.
    QTest::newRow("] turns clockwise") << QVector<int>{Qt::Key_BracketRight} << 0 << 15.0 << 1.0;
    // The angle is kept within a full turn: 0 - 15 comes out as 345 and not as -15.
    QTest::newRow("[ turns back past 0") << QVector<int>{Qt::Key_BracketLeft} << 0 << 345.0 << 1.0;
    QTest::newRow("Shift+] grows")
        << QVector<int>{Qt::Key_BracketRight} << int(Qt::ShiftModifier) << 0.0 << 1.25;
    // Shrinking is the inverse of growing, 1 / 1.25 = 0.8, so a step each way comes back to the
    // size it started from.
    QTest::newRow("Shift+[ shrinks")
        << QVector<int>{Qt::Key_BracketLeft} << int(Qt::ShiftModifier) << 0.0 << 0.8;
    // A US keyboard sends braces for the shifted brackets.
    QTest::newRow("} grows twice")
        << QVector<int>{Qt::Key_BraceRight, Qt::Key_BraceRight} << int(Qt::ShiftModifier) << 0.0 << 1.5625;
    // At 1.25 a press the size would pass 10 at the eleventh press (1.25 to the 11th is about
    // 11.6) and reach about 87 after twenty. The surplus presses have to leave it at 10.
    QTest::newRow("sizes stop at 10")
        << QVector<int>(20, Qt::Key_BraceRight) << int(Qt::ShiftModifier) << 0.0 << 10.0;
}

// The keys are pressed before anything is placed, so they shape the next stamp. The click then has
// to hand the angle and the size on to the item.
void TestEditorLayers::stampKeysTurnAndSize()
{
    QFETCH(QVector<int>, keys);
    QFETCH(int, modifiers);
    QFETCH(double, rotation);
    QFETCH(double, scale);
    auto window = openWindow(layeredMap());
    QVERIFY(window);
    // The symbol is chosen first and the keys come after the stamp tool is picked, because the
    // same keys turn and size selected items in the select tool.
    chooseSymbol(*window, QStringLiteral("hexmap:castle"));
    key(*window, Qt::Key_U);
    for (const int each : keys)
        key(*window, each, Qt::KeyboardModifiers(modifiers));
    click(*window, {4, 3});
    // The stamp is looked for in Marks, the symbol layer the tool takes up by itself.
    const ItemLayer marks = itemLayer(*window, 2);
    QCOMPARE(marks.itemCount(), 1);
    const SymbolItem item = marks.symbol(marks.ids().first());
    QCOMPARE(item.symbol, QStringLiteral("hexmap:castle"));
    // Without Shift the item is tied to the hex and not to the point clicked.
    QCOMPARE(item.position, MapPosition::atHex({4, 3}));
    // qFuzzyCompare is of no use when one of the values is 0, so both are moved up by 1. For a
    // rotation of 0 it compares 1 with 1.
    QVERIFY2(qFuzzyCompare(item.rotation + 1, rotation + 1), qPrintable(QString::number(item.rotation)));
    // The layer keeps sizes to single precision.
    QVERIFY2(qAbs(item.scale - scale) < 1e-6, qPrintable(QString::number(item.scale)));
}

// Starts from a map with a single layer, so the symbol layer has to be made on the way. The four
// stamps that follow each cost one undo step, the first one including its layer.
void TestEditorLayers::firstStampAddsItsLayerInTheSameUndoStep()
{
    auto window = openWindow();
    QVERIFY(window);
    MapDocument *document = window->document();
    // Picking the tool makes no layer yet: the stack is still empty after the click below.
    key(*window, Qt::Key_U);
    // No symbol yet: nothing is placed.
    click(*window, {3, 3});
    QCOMPARE(document->undoStack()->count(), 0);
    chooseSymbol(*window, QStringLiteral("hexmap:trees"));
    // With Shift: where the pointer is, not the hex's centre.
    const QPoint off = at(*window, {3, 3}) + QPoint(9, 5);
    // Clicked by pixel, since the click helper aims at a whole hex.
    QTest::mouseClick(window->canvas()->viewport(), Qt::LeftButton, Qt::ShiftModifier, off);
    QCOMPARE(document->map().layerCount(), 2);
    const ItemLayer symbols = itemLayer(*window, 1);
    QCOMPARE(symbols.kind(), LayerKind::Symbols);
    QCOMPARE(symbols.itemCount(), 1);
    const SymbolItem item = symbols.symbol(symbols.ids().first());
    // A position is either a hex or a free point, and Shift has to give the second.
    QVERIFY(item.position.isPoint());
    // The canvas turns viewport pixels into the map's layout units. The small tolerance allows for
    // rounding on the way through the view.
    const QPointF expected = window->canvas()->mapToLayout(off);
    QVERIFY(QLineF(item.position.point(), expected).length() < 0.01);
    QCOMPARE(window->context()->activeLayer(), 1);
    click(*window, {4, 4});
    QCOMPARE(itemLayer(*window, 1).itemCount(), 2);
    // Two stamps make two steps, so the layer came with the first one and was not counted apart.
    QCOMPARE(document->undoStack()->count(), 2);
    // The last id is that of the newest stamp. An invalid colour means that the symbol is drawn in
    // its own colours.
    QVERIFY(!document->map().symbolItem(itemLayer(*window, 1).ids().last()).color.isValid());

    // In the panel's colour: one-colour symbols take it, the others keep
    // their own.
    auto *panel = window->findChild<SymbolDock *>();
    panel->findChild<QCheckBox *>(QStringLiteral("stampInColor"))->setChecked(true);
    // Read from the button and not set, so the check holds whatever colour the panel starts with.
    const QColor red = panel->findChild<ColorButton *>(QStringLiteral("stampColor"))->color();
    click(*window, {5, 5});
    QCOMPARE(document->map().symbolItem(itemLayer(*window, 1).ids().last()).color, red);
    // The box stays checked, so the volcano shows that the symbol itself decides whether the
    // panel's colour applies.
    chooseSymbol(*window, QStringLiteral("hexmap:volcano"));
    click(*window, {6, 5});
    QVERIFY(!document->map().symbolItem(itemLayer(*window, 1).ids().last()).color.isValid());
    // Undone in turn: the volcano, the coloured trees, the trees at (4, 4), and the first stamp
    // together with its layer.
    document->undoStack()->undo();
    document->undoStack()->undo();
    document->undoStack()->undo();
    document->undoStack()->undo();
    QCOMPARE(document->map().layerCount(), 1);
    // The active layer was the one just removed, so it has to fall back to one that exists.
    QCOMPARE(window->context()->activeLayer(), 0);
}

// The items are put into the map before the window opens, so they are not undo steps, and their
// ids are known for the checks. The steps build on each other: later parts rely on which item is
// selected and on what is left on the undo stack.
void TestEditorLayers::selectMovesCopiesAndDeletesItems()
{
    Map map = layeredMap();
    SymbolItem castle;
    castle.position = MapPosition::atHex({3, 3});
    castle.symbol = QStringLiteral("hexmap:castle");
    const ItemId castleId = map.addItem(2, castle);
    // Copied from the castle, so the flag differs from it just in place and symbol.
    SymbolItem flag = castle;
    flag.position = MapPosition::atHex({7, 6});
    flag.symbol = QStringLiteral("hexmap:flag");
    const ItemId flagId = map.addItem(2, flag);
    auto window = openWindow(map);
    QVERIFY(window);
    MapDocument *document = window->document();
    EditorContext *context = window->context();
    // The select tool works on the items of the active layer, so Marks has to be active first.
    context->setActiveLayer(2);
    key(*window, Qt::Key_S);

    click(*window, {3, 3});
    QCOMPARE(context->selectedItems(), QVector<ItemId>{castleId});
    // The view's hex selection stays out of it.
    QVERIFY(window->canvas()->selection().isEmpty());
    click(*window, {7, 6}, Qt::ControlModifier);
    // Ctrl adds to what is picked. The comparison minds the order, with the castle first.
    QCOMPARE(context->selectedItems(), (QVector<ItemId>{castleId, flagId}));
    // There is no item on (5, 1), so a plain click there clears the selection.
    click(*window, {5, 1});
    QVERIFY(context->selectedItems().isEmpty());
    // From the keys: Space on the current hex picks its item.
    window->canvas()->setCurrentHex({7, 6});
    key(*window, Qt::Key_Space);
    QCOMPARE(context->selectedItems(), QVector<ItemId>{flagId});
    // Space switches the item under the current hex on and off, so pressing it again lets the flag
    // go.
    key(*window, Qt::Key_Space);
    QVERIFY(context->selectedItems().isEmpty());

    // A box round the castle only.
    drag(*window, {at(*window, {2, 2}) - QPoint(20, 20), at(*window, {4, 4})});
    // The box ends at (4, 4), well short of the flag at (7, 6).
    QCOMPARE(context->selectedItems(), QVector<ItemId>{castleId});

    // Dragged two hexes down: one undo step.
    const int steps = document->undoStack()->count();
    // The middle hex makes the drag report a move on its way. The whole drag still has to count as
    // one step.
    dragHexes(*window, {{3, 3}, {3, 4}, {3, 5}});
    QCOMPARE(document->map().symbolItem(castleId).position, MapPosition::atHex({3, 5}));
    QCOMPARE(document->undoStack()->count(), steps + 1);

    // Turned and sized from the keys, one undo step each.
    key(*window, Qt::Key_BracketRight);
    key(*window, Qt::Key_BracketRight, Qt::ShiftModifier);
    QCOMPARE(document->map().symbolItem(castleId).rotation, 15.0);
    QVERIFY(qAbs(document->map().symbolItem(castleId).scale - 1.25) < 1e-6);
    // The move, the turn and the sizing make three.
    QCOMPARE(document->undoStack()->count(), steps + 3);
    // These two undo the sizing and the turn and leave the move on the stack, which the end of
    // this sequence relies on.
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    key(*window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(document->map().symbolItem(castleId).rotation, 0.0);
    QCOMPARE(document->map().symbolItem(castleId).scale, 1.0);

    // Copied, and pasted at the current hex, kept as it lay from there.
    key(*window, Qt::Key_C, Qt::ControlModifier);
    window->canvas()->setCurrentHex({6, 2});
    key(*window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(itemLayer(*window, 2).itemCount(), 3);
    // The paste becomes the selection in place of the castle it was copied from, so the Delete
    // below takes the copy and not the original.
    QCOMPARE(context->selectedItems().size(), 1);
    const SymbolItem pasted = document->map().symbolItem(context->selectedItems().first());
    QCOMPARE(pasted.symbol, QStringLiteral("hexmap:castle"));
    QCOMPARE(pasted.position, MapPosition::atHex({6, 2}));

    // Delete takes the selected items, not the hexes.
    document->setFill(QPoint(6, 2), Qt::red);
    // The fill lies right under the pasted castle, so a Delete that went to the hexes instead of
    // the items would be seen at once.
    key(*window, Qt::Key_Delete);
    QCOMPARE(itemLayer(*window, 2).itemCount(), 2);
    QCOMPARE(document->map().cell(QPoint(6, 2)).fill, QColor(Qt::red));
    key(*window, Qt::Key_Z, Qt::ControlModifier); // the delete
    key(*window, Qt::Key_Z, Qt::ControlModifier); // the fill
    key(*window, Qt::Key_Z, Qt::ControlModifier); // the paste
    QCOMPARE(itemLayer(*window, 2).itemCount(), 2);
    key(*window, Qt::Key_Z, Qt::ControlModifier); // the move
    // The move is the last step left, so the castle is back where the map was opened with it.
    QCOMPARE(document->map().symbolItem(castleId).position, MapPosition::atHex({3, 3}));

    // A locked layer's items are picked but stay where they are.
    document->setLayerLocked(2, true);
    // Counted after locking, as the lock is a step too. The drag and the keys below are ones that
    // worked on the castle before.
    const int locked = document->undoStack()->count();
    dragHexes(*window, {{3, 3}, {3, 4}, {3, 5}});
    key(*window, Qt::Key_BracketRight);
    key(*window, Qt::Key_Delete);
    QCOMPARE(document->map().symbolItem(castleId).position, MapPosition::atHex({3, 3}));
    QCOMPARE(document->map().symbolItem(castleId).rotation, 0.0);
    QCOMPARE(document->undoStack()->count(), locked);
}

// One object goes through the test: drawn by a drag, described in the panel, moved, extended and
// locked. The undo counts depend on each of these being a single step.
void TestEditorLayers::objectFootprintByDragAndEditsInThePanel()
{
    auto window = openWindow();
    QVERIFY(window);
    MapDocument *document = window->document();
    EditorContext *context = window->context();
    key(*window, Qt::Key_J);
    const QVector<QPoint> hexes{{2, 2}, {3, 2}, {4, 2}};
    dragHexes(*window, hexes);
    // The map had one layer, so the drag made the object layer as well, and both are in the one
    // step checked below.
    QCOMPARE(document->map().layer(1).kind(), LayerKind::Objects);
    QCOMPARE(itemLayer(*window, 1).itemCount(), 1);
    const ItemId id = itemLayer(*window, 1).ids().first();
    MapObject object = document->map().object(id);
    // The first hex of the drag becomes the position, and the footprint lists all the hexes in the
    // order they were passed, the first included.
    QCOMPARE(object.position, MapPosition::atHex({2, 2}));
    QCOMPARE(object.footprint, hexes);
    QCOMPARE(document->undoStack()->count(), 1);

    // The panel has the new object, its name ready to be typed.
    auto *panel = window->findChild<ObjectDock *>();
    QCOMPARE(panel->object(), id);
    QVERIFY(panel->nameEdit()->hasFocus());
    QTest::keyClicks(panel->nameEdit(), QStringLiteral("3rd Guards"));
    QTest::keyClick(panel->nameEdit(), Qt::Key_Return);
    panel->kindEdit()->setText(QStringLiteral("unit"));
    // Setting the text from code does not emit editingFinished, so it is sent by hand for the
    // panel to store the kind.
    emit panel->kindEdit()->editingFinished();
    panel->addProperty();
    QTableWidget *table = panel->properties();
    // The value goes in before the name. A property without a name is not stored yet, so filling
    // in the name is what makes the step.
    table->item(0, 1)->setText(QStringLiteral("4"));
    table->item(0, 0)->setText(QStringLiteral("strength"));
    object = document->map().object(id);
    QCOMPARE(object.name, QStringLiteral("3rd Guards"));
    QCOMPARE(object.kind, QStringLiteral("unit"));
    QCOMPARE(object.properties.value(QStringLiteral("strength")).toString(), QStringLiteral("4"));
    // The drag, the name, the kind and the property. Adding the empty row and typing its value
    // added nothing to the stack.
    QCOMPARE(document->undoStack()->count(), 4);

    // Dragged by one of its hexes, it moves with its footprint.
    dragHexes(*window, {{3, 2}, {3, 3}, {3, 4}});
    object = document->map().object(id);
    // Pressed on (3, 2) and let go on (3, 4), so everything moves down by two rows: the position
    // goes from (2, 2) to (2, 4), although the pointer never touched that hex.
    QCOMPARE(object.position, MapPosition::atHex({2, 4}));
    QCOMPARE(object.footprint, (QVector<QPoint>{{2, 4}, {3, 4}, {4, 4}}));
    QCOMPARE(object.name, QStringLiteral("3rd Guards"));
    QCOMPARE(document->undoStack()->count(), 5);
    document->undoStack()->undo();
    QCOMPARE(document->map().object(id).footprint, hexes);
    document->undoStack()->undo();
    QVERIFY(document->map().object(id).properties.isEmpty());
    // The table follows the undo as well and drops the row of the property.
    QCOMPARE(table->rowCount(), 0);

    // Shift+drag adds hexes to the picked object.
    dragHexes(*window, {{5, 2}, {6, 2}}, Qt::ShiftModifier);
    // The new hexes join at the end of the footprint, and the position stays at the first one.
    QCOMPARE(document->map().object(id).footprint, (QVector<QPoint>{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}));
    QCOMPARE(document->map().object(id).position, MapPosition::atHex({2, 2}));
    document->undoStack()->undo();
    QCOMPARE(document->map().object(id).footprint, hexes);

    // On a locked layer neither the panel nor a drag changes it.
    document->setLayerLocked(1, true);
    // Taken after the lock, which is a step itself.
    const int locked = document->undoStack()->count();
    panel->nameEdit()->setText(QStringLiteral("Deserters"));
    emit panel->nameEdit()->editingFinished();
    // The panel drops the refused text and shows the document's name again. That is still the
    // typed one, as the undos above did not reach back to it.
    QCOMPARE(panel->nameEdit()->text(), QStringLiteral("3rd Guards"));
    dragHexes(*window, {{3, 2}, {3, 3}});
    QCOMPARE(document->map().object(id).position, MapPosition::atHex({2, 2}));
    QCOMPARE(document->undoStack()->count(), locked);
    // Takes the lock off again, since the next click has to be able to place an object.
    document->undoStack()->undo();

    // A click on an empty hex places a one-hex object, no footprint.
    click(*window, {6, 6});
    QCOMPARE(itemLayer(*window, 1).itemCount(), 2);
    // A new object is selected as it is placed, which is how it is found here.
    const MapObject single = document->map().object(context->selectedItems().first());
    QCOMPARE(single.position, MapPosition::atHex({6, 6}));
    QVERIFY(single.footprint.isEmpty());
}

// Checks the two filters one after the other, then adds a set from a folder and sees it come and
// go in the same list.
void TestEditorLayers::symbolPanelSearchesCategoriesAndUserSets()
{
    auto window = openWindow();
    QVERIFY(window);
    auto *panel = window->findChild<SymbolDock *>();
    QListWidget *list = panel->list();
    // Filtering hides rows and does not remove them, so the list's count says nothing about it.
    // This collects the ids of the rows still in view.
    const auto shown = [list] {
        QStringList ids;
        for (int row = 0; row < list->count(); ++row) {
            if (!list->item(row)->isHidden())
                ids << list->item(row)->data(Qt::UserRole).toString();
        }
        return ids;
    };
    QCOMPARE(shown().size(), SymbolSet::builtIn().count());
    QTest::keyClicks(panel->search(), QStringLiteral("Fores"));
    // Part of a word is enough to search by.
    QCOMPARE(shown(), QStringList{QStringLiteral("hexmap:pine-forest")});
    // The search is cleared first, so that the category is the one filter at work.
    panel->search()->clear();
    panel->category()->setCurrentIndex(panel->category()->findData(QStringLiteral("settlement")));
    QVERIFY(shown().contains(QStringLiteral("hexmap:castle")));
    QVERIFY(!shown().contains(QStringLiteral("hexmap:trees")));
    // Each row in view is looked up in the built-in set, so one symbol of another category would
    // fail here.
    for (const QString &id : shown())
        QCOMPARE(SymbolSet::builtIn().symbol(id).category, QStringLiteral("settlement"));

    // A folder of the user's pictures becomes a set of the map.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QDir(folder.path()).mkdir(QStringLiteral("Counters"));
    const QString counters = folder.filePath(QStringLiteral("Counters"));
    QImage tank(32, 32, QImage::Format_ARGB32);
    tank.fill(Qt::darkGreen);
    // The capitals and the space are there on purpose: the folder Counters gives the set name
    // counters, and Heavy Tank.png gives the id heavy-tank.
    QVERIFY(tank.save(counters + QStringLiteral("/Heavy Tank.png")));
    panel->addSymbolSet(counters);
    MapDocument *document = window->document();
    QCOMPARE(document->map().symbolSets().size(), 1);
    QCOMPARE(document->map().symbolSets().first().name, QStringLiteral("counters"));
    // The first entry lifts the category filter. With settlement still chosen, the new symbol
    // would stay out of view.
    panel->category()->setCurrentIndex(0);
    QVERIFY(shown().contains(QStringLiteral("counters:heavy-tank")));
    chooseSymbol(*window, QStringLiteral("counters:heavy-tank"));
    QCOMPARE(window->context()->symbol(), QStringLiteral("counters:heavy-tank"));
    // The set belongs to the map, so undoing its arrival has to take the symbol out of the panel
    // too.
    document->undoStack()->undo();
    QVERIFY(!shown().contains(QStringLiteral("counters:heavy-tank")));
}

// The tiles expected are listed row by row, from left to right.
void TestEditorLayers::tilesOfATileset_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("tile");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QVector<QRect>>("tiles");
    QTest::newRow("two by one") << QSize(128, 64) << QSize(64, 64) << 0 << 0
                                << QVector<QRect>{{0, 0, 64, 64}, {64, 0, 64, 64}};
    // 70 pixels hold two tiles of 32 with 6 left over, both across and down. The leftover strip
    // gives no tiles.
    QTest::newRow("rows, a part tile left out") << QSize(70, 70) << QSize(32, 32) << 0 << 0
        << QVector<QRect>{{0, 0, 32, 32}, {32, 0, 32, 32}, {0, 32, 32, 32}, {32, 32, 32, 32}};
    // The second tile starts at 2 + 16 + 3 = 21 and ends at 37, which leaves the margin of 2 in a
    // picture 39 wide.
    QTest::newRow("margin and spacing") << QSize(2 + 16 + 3 + 16 + 2, 2 + 16 + 2) << QSize(16, 16) << 2 << 3
                                        << QVector<QRect>{{2, 2, 16, 16}, {21, 2, 16, 16}};
    QTest::newRow("tile larger than the picture") << QSize(10, 10) << QSize(16, 16) << 0 << 0
                                                  << QVector<QRect>{};
    // A tile without a width could never step across the picture, so the answer has to be no
    // tiles.
    QTest::newRow("empty tile") << QSize(10, 10) << QSize(0, 16) << 0 << 0 << QVector<QRect>{};
}

// Needs no window, as the rectangles follow from the four numbers alone.
void TestEditorLayers::tilesOfATileset()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, tile);
    QFETCH(int, margin);
    QFETCH(int, spacing);
    QFETCH(QVector<QRect>, tiles);
    QCOMPARE(tileRects(picture, tile, margin, spacing), tiles);
}

// Edits one terrain through the modal dialog, with tiles, a single picture, a symbol and a pattern
// together, and expects it all to arrive as one undo step.
void TestEditorLayers::terrainArtFromTheDialog()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString tileset = folder.filePath(QStringLiteral("forest.png"));
    // 192 by 64 holds three tiles of 64 pixels, numbered 0, 1 and 2 from the left.
    QImage picture(192, 64, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(tileset));
    const QString single = folder.filePath(QStringLiteral("oak.png"));
    QVERIFY(picture.copy(0, 0, 64, 64).save(single));

    auto window = openWindow();
    QVERIFY(window);
    MapDocument *document = window->document();
    // The map has to have a place on disk before the art is added, because the picture paths are
    // later expected relative to it.
    QVERIFY(document->save(folder.filePath(QStringLiteral("map.hexmap"))));
    // Chosen before the dialog opens, since its button takes whatever symbol the panel has at the
    // time.
    chooseSymbol(*window, QStringLiteral("hexmap:trees"));
    auto *palette = window->findChild<TerrainDock *>();
    palette->table()->setCurrentCell(1, 0);
    const Terrain before = document->map().terrains().at(1);
    // Set up before editArt(), which does not return until its dialog is closed. The answer runs
    // while the dialog is open, and its accept() is what lets the test go on.
    auto answer = std::make_unique<ModalAnswer>([&](QWidget *widget) {
        auto *dialog = qobject_cast<TerrainArtDialog *>(widget);
        if (!dialog)
            return;
        // Starts at tile 1 and takes two, so these are the tiles at x = 64 and x = 128.
        QVERIFY(dialog->addTiles(tileset, QSize(64, 64), 0, 0, 1, 2));
        // Tile 3 would start at x = 192, right at the picture's edge, so it is refused and adds no
        // picture.
        QVERIFY(!dialog->addTiles(tileset, QSize(64, 64), 0, 0, 3, 1));
        dialog->addPictures({single});
        // The symbol chosen in the panel, by its button.
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            // Found by its text, mnemonic sign included. If the wording changes, nothing is
            // clicked and the check after the loop fails.
            if (button->text() == QLatin1String("Use &Chosen"))
                button->click();
        }
        QCOMPARE(dialog->symbolEdit()->text(), QStringLiteral("hexmap:trees"));
        dialog->patternBox()->setCurrentIndex(dialog->patternBox()->findData(int(Qt::Dense6Pattern)));
        dialog->patternColorButton()->setColor(QColor(0x10, 0x40, 0x10));
        dialog->accept();
    });
    palette->editArt();
    QVERIFY(answer->answered());
    const Terrain forest = document->map().terrains().at(1);
    QCOMPARE(forest.name, before.name);
    QCOMPARE(forest.symbol, QStringLiteral("hexmap:trees"));
    QCOMPARE(forest.pattern, Qt::Dense6Pattern);
    QCOMPARE(forest.patternColor, QColor(0x10, 0x40, 0x10));
    // Two tiles and the single picture, in the order they were added.
    QCOMPARE(forest.images.size(), 3);
    // Kept relative to the map, so they move with it.
    QCOMPARE(forest.images[0].image, (TileImage{QStringLiteral("forest.png"), QRect(64, 0, 64, 64)}));
    QCOMPARE(forest.images[1].image, (TileImage{QStringLiteral("forest.png"), QRect(128, 0, 64, 64)}));
    // An empty rectangle stands for the whole picture.
    QCOMPARE(forest.images[2].image, (TileImage{QStringLiteral("oak.png"), QRect()}));
    document->undoStack()->undo();
    // The terrain is compared as a whole, so the single undo has to bring back pictures, symbol
    // and pattern alike.
    QCOMPARE(document->map().terrains().at(1), before);
}

HEXMAP_EDITOR_TEST_MAIN(TestEditorLayers)

#include "tst_editorlayers.moc"
