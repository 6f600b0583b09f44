// SPDX-License-Identifier: MIT
// MapDocument's edits of layers and items: 10,000 random edits across
// layers undone to the first map and redone to the last, what each edit
// says it changed (the layer, the items' areas before and after, the
// hexes), the edits it refuses, and moving items by a distance.

#include <QtTest>

#include <QRandomGenerator>
#include <QUndoStack>

#include <functional>

#include "hexmap/mapdocument.h"

#include "randomlayeredits.h"

using namespace HexMap;
using namespace HexMapTest;

namespace {

// Tests a MapDocument's edits of layers and items from three sides: the map they leave, the
// commands they put on the undo stack, and the MapChange signals they raise. Most tests open
// layeredMap(), whose layer order and first item id the rows rely on, copy the map, run an edit,
// and compare the map again after undo and redo. ChangeLog collects the signals and has to be made
// after the document and before the edit to be watched. Edits in the tables are Edit functions, so
// one test body serves many rows.
class ChangeLog
{
public:
    explicit ChangeLog(MapDocument &document)
    {
        // No receiver is given, so the connection lasts as long as the document and the lambda
        // keeps pointing at this log. The log must therefore stay where it is, uncopied, while the
        // document is being edited.
        QObject::connect(&document, &MapDocument::changed,
                         [this](const MapChange &change) { changes.append(change); });
    }
    QVector<MapChange> changes;
};

// Cells, a picture under them, symbols, a second cell layer, texts and
// objects, with a few items and hex properties.
Map layeredMap()
{
    // A new map comes with one cell layer. Setting the picture puts a layer below it, which moves
    // the cells to index 1, and each insertLayer(-1, ...) adds on top. The tests use these indexes
    // as plain numbers, so a change of order here breaks them.
    Map map(20, 16);
    MapPicture picture;
    picture.fileName = QStringLiteral("scan.png");
    picture.visible = true;
    map.setPicture(picture);                                // 0 picture, 1 cells
    map.insertLayer(-1, SymbolLayer(QStringLiteral("Trees"))); // 2
    map.insertLayer(-1, CellLayer(QStringLiteral("Roads")));   // 3
    map.insertLayer(-1, TextLayer(QStringLiteral("Names")));   // 4
    map.insertLayer(-1, ObjectLayer(QStringLiteral("Units"))); // 5
    // A fixed seed gives every test the same items.
    QRandomGenerator random(3);
    // Items go in turn to layers 2, 4 and 5: of the 40, layer 2 gets 14 and the other two 13 each.
    // The first goes to layer 2, and the tests know it as item 1.
    for (int i = 0; i < 40; ++i)
        addRandomItem(random, map, i % 3 == 0 ? 2 : i % 3 == 1 ? 4 : 5, i);
    map.setHexProperties(QPoint(2, 2), {{QStringLiteral("id"), QStringLiteral("Home")}});
    Cell cell;
    cell.fill = Qt::green;
    map.setCell(QPoint(4, 4), cell);
    return map;
}

// One single area has to hold the whole of the bounds; two areas that cover them only together do
// not count. QRectF::contains() is false for a null rectangle, so an item without bounds fails the
// check instead of passing by accident.
bool areasHold(const QVector<QRectF> &areas, const QRectF &bounds)
{
    for (const QRectF &area : areas)
        if (area.contains(bounds))
            return true;
    return false;
}

// The id is left at its default, which lets addItem() give out a new one; a test that wants a
// certain id sets it afterwards.
SymbolItem symbolAt(QPoint columnRow)
{
    SymbolItem item;
    item.position = MapPosition::atHex(columnRow);
    item.symbol = QStringLiteral("hexmap:trees");
    return item;
}

using Edit = std::function<void(MapDocument &)>;

} // namespace

// Lets an Edit travel through QTest::addColumn() and QFETCH, which store their values in the
// meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Edit)

class TestLayerUndo : public QObject
{
    Q_OBJECT

private slots:
    void randomEditsUndoToTheFirstMapAndRedoToTheLast();
    void editsNameTheirLayer_data();
    void editsNameTheirLayer();
    void itemChangesGiveAreasBeforeAndAfter();
    void refusedEditsAddNoCommand_data();
    void refusedEditsAddNoCommand();
    void moveItemsTakesHexItemsToTheNearestHex();
    void removedItemsComeBackWithTheirIds();
};

void TestLayerUndo::randomEditsUndoToTheFirstMapAndRedoToTheLast()
{
    const int edits = 10000;
    MapDocument document(layeredMap());
    QUndoStack *stack = document.undoStack();
    const Map first = document.map();
    QRandomGenerator random(2024);
    // The map at every thousandth command, to meet again on the way.
    QVector<QPair<int, Map>> milestones;
    int tries = 0;
    // Runs until the stack holds 10,000 commands and not for 10,000 calls, because refused edits
    // add none. The limit of 400,000 tries ends the loop if edits stop being accepted, and the
    // comparison of the count below then fails.
    for (int i = 0; stack->count() < edits && tries < 40 * edits; ++i, ++tries) {
        randomLayeredEdit(document, random, i);
        // A refused edit leaves the count where it was, so the loop can pass here several times
        // with a count of 3000; the comparison with the last milestone keeps one map for each
        // thousand.
        if (stack->count() % 1000 == 0 && (milestones.isEmpty() || milestones.last().first != stack->count()))
            milestones.append({stack->count(), document.map()});
    }
    // Also guards the checks below, as setIndex(edits) needs that many commands on the stack.
    QCOMPARE(stack->count(), edits);
    const Map last = document.map();
    QVERIFY(last != first);
    QVERIFY(last.itemCount() > 0);
    qInfo("last map: %d layers, %lld items", last.layerCount(), last.itemCount());

    // Undoes all the commands in one go. The milestones then check the way forward a thousand
    // commands at a time, so a failure places the faulty command within such a stretch.
    stack->setIndex(0);
    QVERIFY(document.map() == first);
    for (const auto &milestone : qAsConst(milestones)) {
        stack->setIndex(milestone.first);
        QVERIFY2(document.map() == milestone.second, qPrintable(QString::number(milestone.first)));
    }
    stack->setIndex(edits);
    QVERIFY(document.map() == last);
    // And back again from the end, step by step through the milestones.
    for (auto it = milestones.crbegin(); it != milestones.crend(); ++it) {
        // Goes by undo from one milestone to the one before, while the first pass came to the same
        // maps by redo, so both directions of each command are compared.
        stack->setIndex(it->first);
        QVERIFY2(document.map() == it->second, qPrintable(QString::number(it->first)));
    }
    stack->setIndex(0);
    QVERIFY(document.map() == first);
}

void TestLayerUndo::editsNameTheirLayer_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("parts");
    // The layer index the change has to name, with -1 for changes that name no layer.
    QTest::addColumn<int>("layer");
    QTest::addColumn<QRegion>("hexes");
    Cell cell;
    // Any value that differs from the default will do: an edit that changes nothing would add no
    // command.
    cell.value = 7;
    // The cell API without a layer edits the first cell layer, index 1.
    QTest::newRow("first cell layer")
        << Edit([cell](MapDocument &d) { d.setCell(QPoint(3, 3), cell); }) << int(MapChange::Cells)
        << 1 << QRegion(3, 3, 1, 1);
    // setFill() without a layer goes to the first cell layer too, so the change names index 1.
    QTest::newRow("fill of the first")
        << Edit([](MapDocument &d) { d.setFill(QPoint(5, 6), Qt::red); }) << int(MapChange::Cells)
        << 1 << QRegion(5, 6, 1, 1);
    QTest::newRow("second cell layer")
        << Edit([cell](MapDocument &d) { d.setCell(3, QPoint(3, 3), cell); })
        << int(MapChange::Cells) << 3 << QRegion(3, 3, 1, 1);
    // The hexes (1, 1) and (2, 1) lie side by side and make one region 2 wide and 1 high, raised
    // as a single change.
    QTest::newRow("cells of a layer")
        << Edit([cell](MapDocument &d) { d.setCells(3, {{QPoint(1, 1), cell}, {QPoint(2, 1), cell}}); })
        << int(MapChange::Cells) << 3 << QRegion(1, 1, 2, 1);
    QTest::newRow("rename") << Edit([](MapDocument &d) { d.renameLayer(4, QStringLiteral("Towns")); })
                            << int(MapChange::LayerAttributes) << 4 << QRegion();
    // Renaming and locking are reported as LayerAttributes, while hiding a layer or changing its
    // opacity is reported as Layers.
    QTest::newRow("lock") << Edit([](MapDocument &d) { d.setLayerLocked(2, true); })
                          << int(MapChange::LayerAttributes) << 2 << QRegion();
    QTest::newRow("hide") << Edit([](MapDocument &d) { d.setLayerVisible(5, false); })
                          << int(MapChange::Layers) << 5 << QRegion();
    QTest::newRow("opacity") << Edit([](MapDocument &d) { d.setLayerOpacity(3, 0.5); })
                             << int(MapChange::Layers) << 3 << QRegion();
    QTest::newRow("add layer") << Edit([](MapDocument &d) { d.addLayer(TextLayer(), 2); })
                               << int(MapChange::Layers) << 2 << QRegion();
    // The change names the place the layer has moved to, 0, and not the 5 it came from.
    QTest::newRow("move layer") << Edit([](MapDocument &d) { d.moveLayer(5, 0); })
                                << int(MapChange::Layers) << 0 << QRegion();
    // The removed layer has no index any more, so the change carries -1.
    QTest::newRow("remove layer") << Edit([](MapDocument &d) { d.removeLayer(4); })
                                  << int(MapChange::Layers) << -1 << QRegion();
    QTest::newRow("picture placement") << Edit([](MapDocument &d) {
        // Takes the current picture and alters only its place, so the file name stays as
        // layeredMap() set it.
        MapPicture picture = d.map().picture();
        picture.topLeft = QPointF(5, 5);
        d.setPicture(picture);
    }) << int(MapChange::Picture) << -1 << QRegion();
    QTest::newRow("hex properties")
        << Edit([](MapDocument &d) { d.setHexProperties(QPoint(7, 8), {{QStringLiteral("a"), 1}}); })
        << int(MapChange::HexProperties) << -1 << QRegion(7, 8, 1, 1);
    QTest::newRow("sheet") << Edit([](MapDocument &d) {
        MapSheet sheet;
        sheet.title = QStringLiteral("North");
        d.setSheet(sheet);
    }) << int(MapChange::Sheet) << -1 << QRegion();
    // Symbol sets have no part of their own in a change and are reported as Sheet.
    QTest::newRow("symbol sets") << Edit([](MapDocument &d) {
        d.setSymbolSets({{QStringLiteral("forest"), QStringLiteral("art")}});
    }) << int(MapChange::Sheet) << -1 << QRegion();
}

// One command and one change naming the layer, both ways.
void TestLayerUndo::editsNameTheirLayer()
{
    QFETCH(Edit, edit);
    QFETCH(int, parts);
    QFETCH(int, layer);
    QFETCH(QRegion, hexes);
    MapDocument document(layeredMap());
    // A copy, since the document's own map changes with the edit; equality with it after the undo
    // is what proves the undo complete.
    const Map before = document.map();
    ChangeLog log(document);
    edit(document);
    QCOMPARE(document.undoStack()->count(), 1);
    QCOMPARE(log.changes.size(), 1);
    QCOMPARE(int(log.changes.first().parts), parts);
    QCOMPARE(log.changes.first().layer, layer);
    QCOMPARE(log.changes.first().hexes, hexes);
    const Map after = document.map();
    // Without this an edit that did nothing to the map would pass the undo and redo checks below.
    QVERIFY(after != before);
    document.undoStack()->undo();
    QVERIFY(document.map() == before);
    // Undo has to raise exactly one change of its own, with the same parts and hexes, so that a
    // listener refreshes the same places on the way back.
    QCOMPARE(log.changes.size(), 2);
    QCOMPARE(int(log.changes.last().parts), parts);
    QCOMPARE(log.changes.last().hexes, hexes);
    document.undoStack()->redo();
    QVERIFY(document.map() == after);
}

void TestLayerUndo::itemChangesGiveAreasBeforeAndAfter()
{
    MapDocument document(layeredMap());
    ChangeLog log(document);
    // An id other than 0 means the item was accepted; refused items give 0.
    const ItemId id = document.addItem(2, symbolAt(QPoint(3, 3)));
    QVERIFY(id != 0);
    QCOMPARE(log.changes.size(), 1);
    const QRectF atFirst = document.map().itemBounds(id);
    QCOMPARE(int(log.changes.last().parts), int(MapChange::Items));
    QCOMPARE(log.changes.last().layer, 2);
    QVERIFY(areasHold(log.changes.last().areas, atFirst));
    // A change of one item must stay limited to its areas and not ask for the whole map.
    QVERIFY(!log.changes.last().touchesWholeMap());

    // A moved item has to be cleared at its old place and drawn at its new one, so the areas must
    // hold both bounds.
    QVERIFY(document.moveItem(id, MapPosition::atPoint(QPointF(700, 500))));
    const QRectF moved = document.map().itemBounds(id);
    QCOMPARE(log.changes.size(), 2);
    QCOMPARE(log.changes.last().layer, 2);
    QVERIFY(areasHold(log.changes.last().areas, atFirst));
    QVERIFY(areasHold(log.changes.last().areas, moved));

    // symbolItem() hands over the item with its id, and changeItem() finds the item to replace by
    // that id.
    SymbolItem bigger = document.map().symbolItem(id);
    bigger.scale = 4;
    QVERIFY(document.changeItem(bigger));
    QVERIFY(areasHold(log.changes.last().areas, moved));
    QVERIFY(areasHold(log.changes.last().areas, document.map().itemBounds(id)));

    // Items of two layers moved at once: one change a layer.
    MapObject unit;
    // Both items now stand at free points, so they move by exactly (10, 0); an item at a hex would
    // snap to a hex, and the bounds worked out below would be wrong.
    unit.position = MapPosition::atPoint(QPointF(100, 100));
    const ItemId unitId = document.addItem(5, unit);
    const int count = int(log.changes.size());
    document.moveItems({id, unitId}, QPointF(10, 0));
    // Add, move, change, add, and this move: five commands. The move counts once although it
    // touches two layers and raises two changes.
    QCOMPARE(document.undoStack()->count(), 5);
    QCOMPARE(log.changes.size(), count + 2);
    // Collected in a set, because the order in which the two layers report is left open.
    QSet<int> layers{log.changes.at(count).layer, log.changes.at(count + 1).layer};
    QCOMPARE(layers, (QSet<int>{2, 5}));
    for (int i = count; i < count + 2; ++i) {
        const ItemId which = log.changes.at(i).layer == 2 ? id : unitId;
        QVERIFY(areasHold(log.changes.at(i).areas, document.map().itemBounds(which)));
        // The bounds before the move are worked out backwards, by shifting the present ones 10 to
        // the left.
        QVERIFY(areasHold(log.changes.at(i).areas,
                          document.map().itemBounds(which).translated(-10, 0)));
    }

    // Removing says where it was; undoing the add says where it was too.
    const QRectF last = document.map().itemBounds(id);
    document.removeItems({id});
    QCOMPARE(log.changes.last().layer, 2);
    QVERIFY(areasHold(log.changes.last().areas, last));
    // Takes back the removal: the item returns to its old place, and the change has to cover that
    // place again.
    document.undoStack()->undo();
    QVERIFY(areasHold(log.changes.last().areas, last));
    QCOMPARE(document.map().itemBounds(id), last);
}

void TestLayerUndo::refusedEditsAddNoCommand_data()
{
    QTest::addColumn<Edit>("edit");
    // Id 1 belongs to the first item of layeredMap(). addItem() signals a refusal by returning 0.
    QTest::newRow("item id in use") << Edit([](MapDocument &d) {
        SymbolItem item = symbolAt(QPoint(2, 2));
        item.id = 1;
        QCOMPARE(d.addItem(2, item), ItemId(0));
    });
    // The position is valid here, so the scale alone must cause the refusal.
    QTest::newRow("NaN scale") << Edit([](MapDocument &d) {
        SymbolItem item = symbolAt(QPoint(2, 2));
        item.scale = qQNaN();
        QCOMPARE(d.addItem(2, item), ItemId(0));
    });
    QTest::newRow("null position") << Edit([](MapDocument &d) {
        QCOMPARE(d.addItem(2, SymbolItem()), ItemId(0));
        QVERIFY(!d.moveItem(1, MapPosition()));
    });
    // Layer 1 holds cells, and an item cannot go into it.
    QTest::newRow("item in a cell layer") << Edit([](MapDocument &d) {
        QCOMPARE(d.addItem(1, symbolAt(QPoint(2, 2))), ItemId(0));
    });
    QTest::newRow("change of no item") << Edit([](MapDocument &d) {
        SymbolItem item = symbolAt(QPoint(2, 2));
        item.id = 9999;
        QVERIFY(!d.changeItem(item));
        d.removeItems({9999});
        d.moveItems({9999}, QPointF(5, 5));
    });
    // Removing layer 3 is allowed and leaves layer 1 as the only cell layer. Clearing the stack
    // forgets that command, so the count of 0 checked later speaks for the second, refused removal
    // alone.
    QTest::newRow("the last cell layer") << Edit([](MapDocument &d) {
        d.removeLayer(3);
        d.undoStack()->clear();
        d.removeLayer(1);
    });
    // The map has the layers 0 .. 5, so 6 is the first index out of range, both as a source and as
    // a target.
    QTest::newRow("layer out of range") << Edit([](MapDocument &d) {
        d.removeLayer(6);
        d.moveLayer(0, 6);
        d.renameLayer(-1, QStringLiteral("x"));
        d.setLayerVisible(6, false);
        d.setLayerOpacity(9, 0.5);
    });
    QTest::newRow("an invalid layer") << Edit([](MapDocument &d) { d.addLayer(Layer()); });
    // The layer is a copy of one in the map, so its items carry ids that are already taken.
    QTest::newRow("a layer with ids in use") << Edit([](MapDocument &d) {
        d.addLayer(d.map().layer(2));
    });
    QTest::newRow("no change") << Edit([](MapDocument &d) {
        d.setLayerOpacity(2, qQNaN()); // taken as 1, as it is
        d.renameLayer(2, QStringLiteral("Trees"));
        d.setLayerVisible(2, true);
        d.moveLayer(2, 2);
        // Moving an item to its own position, or by a distance of zero, must be seen as no change.
        d.moveItem(1, d.map().symbolItem(1).position);
        d.moveItems({1}, QPointF(0, 0));
        d.setHexProperties(QPoint(2, 2), d.map().hexProperties(QPoint(2, 2)));
        // The hexes (30, 2) and (40, 40) lie off the map of 20 by 16, and layer 2 in the last line
        // holds symbols and no cells.
        d.setHexProperties(QPoint(30, 2), {{QStringLiteral("off"), 1}});
        d.setCell(3, QPoint(40, 40), Cell());
        d.setCell(2, QPoint(1, 1), d.map().cell(QPoint(4, 4)));
    });
}

void TestLayerUndo::refusedEditsAddNoCommand()
{
    QFETCH(Edit, edit);
    MapDocument document(layeredMap());
    // The rows take item 1 for a symbol; if the random filling of the map changed, this says so
    // before the rows go wrong.
    QCOMPARE(document.map().itemType(1), ItemType::Symbol);
    const Map before = document.map();
    ChangeLog log(document);
    edit(document);
    // A failed QCOMPARE inside an edit returns only from that lambda, so the failure has to be
    // asked for here.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(document.undoStack()->count(), 0);
    // The row about the last cell layer removes another layer on purpose, so its map does differ;
    // the other rows must leave the map equal.
    if (document.map().layerCount() == before.layerCount())
        QVERIFY(document.map() == before);
}

void TestLayerUndo::moveItemsTakesHexItemsToTheNearestHex()
{
    // This map has no picture, so its cells are layer 0 and the symbol layer is 1.
    Map map(20, 20, HexLayout::classic(30));
    map.insertLayer(-1, SymbolLayer());
    MapDocument document(map);
    const ItemId atHex = document.addItem(1, symbolAt(QPoint(3, 3)));
    // The null hex is only a filler: the next line replaces the position by a free point.
    SymbolItem free = symbolAt(QPoint());
    free.position = MapPosition::atPoint(QPointF(100.5, 100.25));
    const ItemId atPoint = document.addItem(1, free);
    // Off the grid too: a hex item dragged beyond the map keeps a hex.
    const ItemId nearEdge = document.addItem(1, symbolAt(QPoint(1, 1)));
    // Taken after the three adds, so it matches stack index 3, to which the test returns at its
    // end.
    const Map before = document.map();
    const QPointF delta(47, 24);
    const HexLayout layout = document.map().layout();
    // atHex is listed twice and must still move once; a second move would take it beyond the hex
    // expected below.
    document.moveItems({atHex, atPoint, nearEdge, atHex}, delta);
    QCOMPARE(document.undoStack()->count(), 4); // three adds, one move
    // A hex item moves by its centre: the centre of (3, 3) plus the distance gives a point, and
    // the item takes the hex at that point. The free item simply adds up: 100.5 + 47 = 147.5 and
    // 100.25 + 24 = 124.25.
    const QPointF target = layout.toPixel(QPoint(3, 3)) + delta;
    QCOMPARE(document.map().symbolItem(atHex).position,
             MapPosition::atHex(layout.hexAt(target, 20, 20)));
    QCOMPARE(document.map().symbolItem(atPoint).position,
             MapPosition::atPoint(QPointF(147.5, 124.25)));
    // nearEdge has already been moved once, so the wanted point starts from where it is now and is
    // worked out before the second move.
    const QPointF wanted = document.map().itemBounds(nearEdge).center() + QPointF(-200, -100);
    document.moveItems({nearEdge}, QPointF(-200, -100));
    const QPoint beyond = document.map().symbolItem(nearEdge).position.columnRow();
    // Columns and rows of the map start at 1, so a smaller number in both means the item is beyond
    // the top left corner and was not pulled back onto the grid.
    QVERIFY2(beyond.x() < 1 && beyond.y() < 1,
             qPrintable(QStringLiteral("%1 %2").arg(beyond.x()).arg(beyond.y())));
    const QPointF landed = layout.toPixel(beyond);
    // The nearest centre is never further than a corner.
    QVERIFY(QLineF(landed, wanted).length() <= layout.size().width());
    // No neighbour's centre may be closer to the wanted point than the chosen one, which makes the
    // chosen hex the nearest of all.
    for (int direction = 0; direction < 6; ++direction) {
        const QPoint neighbour = layout.toColumnRow(layout.toHex(beyond) + hexDirection(direction));
        QVERIFY(QLineF(layout.toPixel(neighbour), wanted).length() >= QLineF(landed, wanted).length());
    }
    // Five commands are on the stack, three adds and two moves; index 3 undoes just the moves.
    document.undoStack()->setIndex(3);
    QVERIFY(document.map() == before);
}

void TestLayerUndo::removedItemsComeBackWithTheirIds()
{
    MapDocument document(layeredMap());
    const QVector<ItemId> ids = ItemLayer(document.map().layer(4)).ids();
    // The ids at 0, 1 and 2 are used below, so a shorter list would fail here and not in at().
    QVERIFY(ids.size() >= 3);
    const Map before = document.map();
    // The first id is given twice, and the removal must still be one command that undo can take
    // back without making the item twice.
    document.removeItems({ids.at(0), ids.at(2), ids.at(0)});
    QCOMPARE(document.undoStack()->count(), 1);
    QCOMPARE(document.map().itemType(ids.at(0)), ItemType::None);
    QCOMPARE(document.map().layerOfItem(ids.at(1)), 4);
    // A new item does not take a removed one's id, so undo can give it back.
    const ItemId added = document.addItem(4, symbolAt(QPoint(1, 1)));
    QVERIFY(!ids.contains(added));
    // Undoes the new item and then the removal, so both removed items return with the ids they
    // had.
    document.undoStack()->setIndex(0);
    QVERIFY(document.map() == before);
    // Redoing the removal and undoing it once more must give the same map, so the command has to
    // keep what it needs for more than one round.
    document.undoStack()->setIndex(1);
    document.undoStack()->setIndex(0);
    QVERIFY(document.map() == before);
}

// Creates the application object and runs the tests; the include below brings in moc's code,
// needed because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestLayerUndo)
#include "tst_layerundo.moc"
