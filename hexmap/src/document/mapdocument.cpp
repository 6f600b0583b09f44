// SPDX-License-Identifier: MIT
#include "hexmap/mapdocument.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUndoStack>
#include <QUrl>

#include <algorithm>
#include <exception>

#include "hexmap/picturefile.h"
#include "hexmap/documentformat.h"

#include "io/picturelocation.h"
#include "model/anyitem.h"
#include "model/cellediting.h"
#include "model/hexdescription.h"
#include "model/cellrecord.h"
#include "model/itemchunk.h"
#include "model/itemacceptance.h"
#include "model/nearesthex.h"
#include "itemcommands.h"
#include "itemvariants.h"
#include "layercommands.h"
#include "mapcommands.h"

namespace HexMap {

namespace {

// Holds one hex map with its undo stack, file name and loaded picture, and turns edits into
// undoable commands. The setters compare the wanted state with the map and push a command when
// something would change. Private is the target those commands work on, and its mapChanged()
// refreshes the picture before the changed signal goes out. Loading and resetting swap the map
// outright and empty the stack, because the old commands describe a map that is gone. The
// overloads taking variants and URLs end in the same typed methods.
const MapChange::Parts everyPart = MapChange::Cells | MapChange::Style | MapChange::Shape
    | MapChange::Terrains | MapChange::Picture | MapChange::Layers | MapChange::Items
    | MapChange::LayerAttributes | MapChange::HexProperties | MapChange::Sheet;

} // namespace

// The commands hold a reference to this object, so it must outlive the undo stack; the document's
// destructor sees to that order.
class MapDocument::Private : public MapCommandTarget
{
public:
    // The stack is a child of the document, yet the destructor deletes it by hand: QObject would
    // delete its children after d is already gone.
    explicit Private(MapDocument *document, const Map &initial)
        : q(document)
        , map(initial)
        , undoStack(new QUndoStack(document))
    {
    }

    Map &editedMap() override { return map; }
    // The picture is brought up to date before the signal, so a listener that calls picture() gets
    // the one that matches the map.
    void mapChanged(const MapChange &change) override
    {
        // Taking away or moving a picture layer can change the first one.
        if (change.parts & (MapChange::Picture | MapChange::Layers))
            loadPicture();
        emit q->changed(change);
    }

    /// Pushes one command setting the cells given (the last of a hex
    /// counts) in a cell layer, leaving out those that would not change.
    void pushCells(int layer, const QVector<QPair<QPoint, Cell>> &cells, const QString &text);
    // The first cell layer is looked up at each call, so moving layers can change which one the
    // setters without a layer argument edit.
    void pushCells(const QVector<QPair<QPoint, Cell>> &cells, const QString &text)
    {
        pushCells(map.indexOfFirstLayer(LayerKind::Cells), cells, text);
    }
    void pushSideFeature(int layer, QPoint columnRow, int direction, SideFeature feature, bool on);
    /// The edits of items that would change, as one command.
    void pushItemEdits(QVector<ChangeItemsCommand::Edit> edits, const QString &text);
    // Returns the id the item was stored under, or 0 when nothing was added.
    ItemId pushAddItem(int layer, AnyItem item, const QString &text);
    // Value is what the command keeps for undo, Argument the exact parameter type of the setter: a
    // name is kept as QString but passed as const QString &. Callers have to name both.
    template <typename Value, typename Argument>
    void pushLayerAttribute(int index, bool (Map::*setter)(int, Argument), MapChange::Parts parts,
                            const Value &before, const Value &after, const QString &text)
    {
        // An index out of range is dropped without a message, and so is an equal value, so
        // repeating a call adds no undo step.
        if (index >= 0 && index < map.layerCount() && before != after)
            undoStack->push(new LayerAttributeCommand<Value, Argument>(*this, index, setter, parts,
                                                                       before, after, text));
    }
    // For parts of the map that are swapped as a whole: the command gets the complete old and new
    // value, so nobody has to work out what differs between them.
    template <typename Value>
    void pushValue(void (Map::*setter)(const Value &), MapChange::Parts parts,
                   const Value &before, const Value &after, const QString &text)
    {
        if (before != after)
            undoStack->push(new MapValueCommand<Value>(*this, setter, parts, before, after, text));
    }

    QString resolvedPictureName() const;
    void loadPicture();
    void replaceMap(const Map &next);

    MapDocument *q;
    Map map;
    QUndoStack *undoStack;
    // Absolute path, empty until a load or save succeeds. Relative picture names are resolved from
    // its folder.
    QString fileName;
    // From the last successful load or save; resetMap() empties it.
    QStringList warnings;
    // Null while no picture is loaded; pictureError then has the reader's message, if there is
    // one.
    QImage picture;
    QString pictureError;
    QString pictureSource; // the resolved name the picture was read from
    QString errorString;   // of the last load or save by URL
    int openEdits = 0;     // beginEdit()s not yet ended
    // The comparison keeps an unchanged result from signalling again, as with two successful loads
    // in a row.
    void setErrorString(const QString &error)
    {
        if (error == errorString)
            return;
        errorString = error;
        emit q->errorStringChanged();
    }
};

// Gathers one edit per hex, drops those without effect and pushes the rest as one command, so a
// single undo takes back the whole call.
void MapDocument::Private::pushCells(int layer, const QVector<QPair<QPoint, Cell>> &cells,
                                     const QString &text)
{
    if (!CellLayer(map.layer(layer)).isValid())
        return;
    QVector<CellsCommand::Edit> edits;
    QHash<QPoint, int> editOf; // hex -> its place in edits
    for (const auto &entry : cells) {
        // Bad entries are skipped one by one and the others still go through. A skipped entry does
        // not override an earlier valid one for the same hex.
        if (!map.contains(entry.first) || entry.second.terrain > Map::maximumTerrainIndex)
            continue;
        // A hex given twice keeps its first place and its old value from the map, but takes the
        // later new value: for A, B and A again the list is A with the last cell, then B.
        const auto known = editOf.constFind(entry.first);
        if (known != editOf.cend()) {
            edits[*known].after = entry.second;
            continue;
        }
        editOf.insert(entry.first, int(edits.size()));
        edits.append({entry.first, map.cell(layer, entry.first), entry.second});
    }
    // An edit counts when the stored form differs: a fill that only differs
    // below 8 bits, say, is no change.
    edits.erase(std::remove_if(edits.begin(), edits.end(),
                               [](CellsCommand::Edit &edit) {
                                   edit.after = CellRecord::normalized(edit.after);
                                   return edit.after == edit.before;
                               }),
                edits.end());
    // QUndoStack::push() runs the command at once, so the map has already changed when this
    // returns.
    if (!edits.isEmpty())
        undoStack->push(new CellsCommand(*this, layer, std::move(edits), text));
}

// A side belongs to two hexes and its feature is stored in both cells. Both are set in one
// command, so undo cannot leave them in disagreement.
void MapDocument::Private::pushSideFeature(int layer, QPoint columnRow, int direction,
                                           SideFeature feature, bool on)
{
    // The direction has to be within 0 to 5 before it is used to find the neighbour and the
    // opposite side.
    if (!map.contains(columnRow) || direction < 0 || direction > 5)
        return;
    QVector<QPair<QPoint, Cell>> cells{
        {columnRow, withSideFeature(map.cell(layer, columnRow), direction, feature, on)}};
    // Seen from the neighbour, the shared side lies in the opposite direction, hence
    // oppositeDirection() for the second cell.
    const QPoint neighbour = neighbourColumnRow(map.grid(), columnRow, direction);
    // At the edge of the map there is no second hex, and the one cell is set alone.
    if (map.contains(neighbour))
        cells.append({neighbour, withSideFeature(map.cell(layer, neighbour),
                                                 oppositeDirection(direction), feature, on)});
    const QString text = feature == SideFeature::River    ? tr("Set river")
                         : feature == SideFeature::Border ? tr("Set border")
                                                          : tr("Set road");
    pushCells(layer, cells, text);
}

// The before of an edit must be the item as the map holds it now: it is both what the new form is
// compared with and what undo has to bring back.
void MapDocument::Private::pushItemEdits(QVector<ChangeItemsCommand::Edit> edits,
                                         const QString &text)
{
    // An edit counts when the stored form differs (a scale the same as a
    // float, say, is no change).
    edits.erase(std::remove_if(edits.begin(), edits.end(),
                               [](ChangeItemsCommand::Edit &edit) {
                                   edit.after = storedForm(edit.after);
                                   return edit.before == edit.after;
                               }),
                edits.end());
    if (!edits.isEmpty())
        undoStack->push(new ChangeItemsCommand(*this, std::move(edits), text));
}

ItemId MapDocument::Private::pushAddItem(int layer, AnyItem item, const QString &text)
{
    if (!ItemLayer(map.layer(layer)).isValid() || !isAcceptableItem(item))
        return 0;
    // An item without an id gets the map's next one. An item that brings its own keeps it, unless
    // the map already holds that id: with 7 in use, adding another 7 returns 0.
    if (idOf(item) == 0)
        setIdOf(item, map.nextItemId());
    else if (map.layerOfItem(idOf(item)) >= 0)
        return 0;
    // Tested again because nextItemId() may itself have given 0, which callers read as a refusal.
    if (idOf(item) == 0)
        return 0;
    undoStack->push(new AddItemCommand(*this, layer, item, text));
    return idOf(item);
}

// A relative name is looked up from the map file's folder, or from the current directory while
// there is no file. The result can therefore change with fileName although the map stays the same.
QString MapDocument::Private::resolvedPictureName() const
{
    const QString folder = fileName.isEmpty() ? QDir::currentPath()
                                              : QFileInfo(fileName).absolutePath();
    return locatePictureFile(map.picture().fileName, folder);
}

void MapDocument::Private::loadPicture()
{
    const QString source = resolvedPictureName();
    // A failed read counts as done too: with the same name and an error on record the file is not
    // tried again, until the name changes or replaceMap() clears pictureSource.
    if (source == pictureSource && !source.isEmpty() && (!picture.isNull() || !pictureError.isEmpty()))
        return;
    pictureSource = source;
    // The old picture and error are dropped before the early return, so a map without a picture
    // keeps neither.
    picture = QImage();
    pictureError.clear();
    if (source.isEmpty())
        return;
    PictureReadError error;
    picture = readPictureFile(source, &error);
    pictureError = error.message();
}

// A caller that changes the file must set fileName first, because loadPicture() resolves the
// picture from its folder.
void MapDocument::Private::replaceMap(const Map &next)
{
    map = next;
    // The commands on the stack hold values and indexes of the old map; undoing one would write
    // them into the new map.
    undoStack->clear();
    undoStack->setClean();
    pictureSource.clear(); // read again: the folder or the file may differ
    loadPicture();
    // Sent directly and not through mapChanged(), since the picture is loaded already. With every
    // part set, terrainsChanged and layersChanged follow too.
    emit q->changed(MapChange::whole(everyPart));
}

MapDocument::MapDocument(QObject *parent)
    : MapDocument(Map(), parent)
{
}

MapDocument::MapDocument(const Map &map, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this, map))
{
    // The stack reports clean where the document reports modified, hence the negation.
    connect(d->undoStack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
    connect(d->undoStack, &QUndoStack::canUndoChanged, this, &MapDocument::canUndoChanged);
    connect(d->undoStack, &QUndoStack::canRedoChanged, this, &MapDocument::canRedoChanged);
    connect(d->undoStack, &QUndoStack::undoTextChanged, this, &MapDocument::undoTextChanged);
    connect(d->undoStack, &QUndoStack::redoTextChanged, this, &MapDocument::redoTextChanged);
    // This connection is made in the constructor and so runs ahead of later ones: terrainsChanged
    // and layersChanged go out before listeners added afterwards receive changed.
    connect(this, &MapDocument::changed, this, [this](const MapChange &change) {
        if (change.parts & (MapChange::Terrains | MapChange::Shape))
            emit terrainsChanged();
        if (change.parts & (MapChange::Layers | MapChange::LayerAttributes | MapChange::Items))
            emit layersChanged();
    });
    // Read directly, as no command has run yet that would lead to mapChanged().
    d->loadPicture();
}

MapDocument::~MapDocument()
{
    // Clearing the stack says canUndoChanged and more: nobody listens now.
    disconnect(d->undoStack, nullptr, this, nullptr);
    // The commands refer to d: delete them while it is still there.
    delete d->undoStack;
}

const Map &MapDocument::map() const
{
    return d->map;
}

int MapDocument::columns() const
{
    return d->map.columns();
}

int MapDocument::rows() const
{
    return d->map.rows();
}

// The document keeps ownership and deletes the stack in its destructor, so the pointer must not be
// used after that.
QUndoStack *MapDocument::undoStack() const
{
    return d->undoStack;
}

QImage MapDocument::picture() const
{
    return d->picture;
}

QString MapDocument::pictureError() const
{
    return d->pictureError;
}

QString MapDocument::fileName() const
{
    return d->fileName;
}

// The same rule as in resolvedPictureName(); the two must stay in step, or pictures would be
// looked up in a folder other than the one reported here.
QString MapDocument::folder() const
{
    return d->fileName.isEmpty() ? QDir::currentPath() : QFileInfo(d->fileName).absolutePath();
}

// Follows the stack's clean mark, so undoing back to the last saved state makes the document
// unmodified again.
bool MapDocument::isModified() const
{
    return !d->undoStack->isClean();
}

QStringList MapDocument::warnings() const
{
    return d->warnings;
}

void MapDocument::setCell(QPoint columnRow, const Cell &cell)
{
    d->pushCells({{columnRow, cell}}, tr("Edit hex"));
}

void MapDocument::setFill(QPoint columnRow, const QColor &fill)
{
    // The whole cell is written back, so it starts from the present one; otherwise terrain, value
    // and label would be lost.
    Cell cell = d->map.cell(columnRow);
    // An invalid colour and a fully transparent one both mean no fill and become the same invalid
    // QColor, so going from one to the other is no change.
    cell.fill = fill.isValid() && fill.alpha() > 0 ? fill : QColor();
    d->pushCells({{columnRow, cell}}, fill.isValid() ? tr("Fill hex") : tr("Clear fill"));
}

void MapDocument::setTerrain(QPoint columnRow, int terrain)
{
    Cell cell = d->map.cell(columnRow);
    // Negative indexes all become -1, the value for no terrain. Too high an index is left to
    // pushCells(), which drops the edit.
    cell.terrain = terrain < 0 ? -1 : terrain;
    d->pushCells({{columnRow, cell}}, tr("Set terrain"));
}

void MapDocument::setLabel(QPoint columnRow, const QString &label)
{
    Cell cell = d->map.cell(columnRow);
    cell.label = label;
    d->pushCells({{columnRow, cell}}, tr("Set label"));
}

void MapDocument::setValue(QPoint columnRow, qint32 value)
{
    Cell cell = d->map.cell(columnRow);
    cell.value = value;
    d->pushCells({{columnRow, cell}}, tr("Set value"));
}

void MapDocument::setSideFeature(QPoint columnRow, int direction, SideFeature feature, bool on)
{
    d->pushSideFeature(d->map.indexOfFirstLayer(LayerKind::Cells), columnRow, direction, feature,
                       on);
}

// The list goes into one command, so filling 200 hexes is undone in one step. Hexes off the map
// may be in it; pushCells() skips them.
void MapDocument::fillHexes(const QVector<QPoint> &columnRows, const QColor &fill)
{
    QVector<QPair<QPoint, Cell>> cells;
    cells.reserve(columnRows.size());
    for (const QPoint columnRow : columnRows) {
        Cell cell = d->map.cell(columnRow);
        cell.fill = fill;
        cells.append({columnRow, cell});
    }
    d->pushCells(cells, fill.isValid() ? tr("Fill hexes") : tr("Clear fills"));
}

void MapDocument::setCells(const QVector<QPair<QPoint, Cell>> &cells, const QString &text)
{
    d->pushCells(cells, text.isEmpty() ? tr("Edit hexes") : text);
}

void MapDocument::setStyle(const MapStyle &style)
{
    d->pushValue<MapStyle>(&Map::setStyle, MapChange::Style, d->map.style(), style,
                           tr("Change style"));
}

void MapDocument::setTerrains(const QVector<Terrain> &terrains)
{
    d->pushValue<QVector<Terrain>>(&Map::setTerrains, MapChange::Terrains, d->map.terrains(),
                                   terrains, tr("Change terrains"));
}

void MapDocument::setPicture(const MapPicture &picture)
{
    if (d->map.picture() != picture)
        d->undoStack->push(new PictureCommand(*d, picture, tr("Change picture")));
}

void MapDocument::setLayout(const HexLayout &layout)
{
    d->pushValue<HexLayout>(&Map::setLayout, MapChange::Shape, d->map.layout(), layout,
                            tr("Change layout"));
}

void MapDocument::resize(int columns, int rows)
{
    // Clamped before the comparison, so asking for more than the limit on a map already at the
    // limit pushes nothing.
    const QSize shape = clampedMapShape(columns, rows);
    if (shape != QSize(d->map.columns(), d->map.rows()))
        d->undoStack->push(new ResizeCommand(*d, shape, tr("Resize map")));
}

void MapDocument::setSheet(const MapSheet &sheet)
{
    d->pushValue<MapSheet>(&Map::setSheet, MapChange::Sheet, d->map.sheet(), sheet,
                           tr("Change sheet"));
}

void MapDocument::setSymbolSets(const QVector<SymbolSetSource> &symbolSets)
{
    d->pushValue<QVector<SymbolSetSource>>(&Map::setSymbolSets, MapChange::Sheet,
                                           d->map.symbolSets(), symbolSets,
                                           tr("Change symbol sets"));
}

void MapDocument::setHexProperties(QPoint columnRow, const QVariantMap &properties)
{
    // The old properties travel with the command for undo, and a hex off the map is ignored.
    const QVariantMap before = d->map.hexProperties(columnRow);
    if (d->map.contains(columnRow) && before != properties)
        d->undoStack->push(new HexPropertiesCommand(*d, columnRow, before, properties,
                                                    tr("Set hex properties")));
}

void MapDocument::addLayer(const Layer &layer, int index)
{
    // An index out of range means the end of the list: with 3 layers, both -1 and 9 become 3.
    if (index < 0 || index > d->map.layerCount())
        index = d->map.layerCount();
    // The map's own rules decide (an id another layer holds, say).
    Map trial = d->map;
    // The trial copy is thrown away; the command makes the real insertion, which keeps it
    // undoable.
    if (trial.insertLayer(index, layer))
        d->undoStack->push(new InsertLayerCommand(*d, index, layer, tr("Add layer")));
}

void MapDocument::removeLayer(int index)
{
    // Tried on a copy first, so a removal the map refuses leaves no step without effect on the
    // stack.
    Map trial = d->map;
    if (trial.removeLayer(index))
        d->undoStack->push(new RemoveLayerCommand(*d, index, tr("Remove layer")));
}

void MapDocument::moveLayer(int from, int to)
{
    const int count = d->map.layerCount();
    // Both ends must be places of existing layers, so the highest target is count - 1, while
    // addLayer() also accepts count.
    if (from != to && from >= 0 && from < count && to >= 0 && to < count)
        d->undoStack->push(new MoveLayerCommand(*d, from, to, tr("Move layer")));
}

void MapDocument::renameLayer(int index, const QString &name)
{
    d->pushLayerAttribute<QString, const QString &>(index, &Map::setLayerName,
                                                    MapChange::LayerAttributes,
                                                    d->map.layer(index).name(), name,
                                                    tr("Rename layer"));
}

// Reported as Layers, where name and lock report LayerAttributes, so mapChanged() also calls
// loadPicture(). That returns early while the resolved name stays the same and has been read.
void MapDocument::setLayerVisible(int index, bool visible)
{
    d->pushLayerAttribute<bool, bool>(index, &Map::setLayerVisible, MapChange::Layers,
                                      d->map.layer(index).isVisible(), visible,
                                      visible ? tr("Show layer") : tr("Hide layer"));
}

void MapDocument::setLayerLocked(int index, bool locked)
{
    d->pushLayerAttribute<bool, bool>(index, &Map::setLayerLocked, MapChange::LayerAttributes,
                                      d->map.layer(index).isLocked(), locked,
                                      locked ? tr("Lock layer") : tr("Unlock layer"));
}

void MapDocument::setLayerOpacity(int index, double opacity)
{
    // Compared as the layer keeps it, so a clamped value that changes
    // nothing adds no command.
    Layer probe = d->map.layer(index);
    probe.setOpacity(opacity);
    d->pushLayerAttribute<double, double>(index, &Map::setLayerOpacity, MapChange::Layers,
                                          d->map.layer(index).opacity(), probe.opacity(),
                                          tr("Change layer opacity"));
}

void MapDocument::setCell(int layer, QPoint columnRow, const Cell &cell)
{
    d->pushCells(layer, {{columnRow, cell}}, tr("Edit hex"));
}

void MapDocument::setCells(int layer, const QVector<QPair<QPoint, Cell>> &cells,
                           const QString &text)
{
    d->pushCells(layer, cells, text.isEmpty() ? tr("Edit hexes") : text);
}

void MapDocument::setSideFeature(int layer, QPoint columnRow, int direction, SideFeature feature,
                                 bool on)
{
    // Tested here because pushSideFeature() reads cells of the layer before pushCells() makes its
    // own test.
    if (CellLayer(d->map.layer(layer)).isValid())
        d->pushSideFeature(layer, columnRow, direction, feature, on);
}

// The three typed overloads differ in the undo text alone; pushAddItem() settles the id and
// refuses what does not fit.
ItemId MapDocument::addItem(int layer, const SymbolItem &item)
{
    return d->pushAddItem(layer, item, tr("Add symbol"));
}

ItemId MapDocument::addItem(int layer, const TextItem &item)
{
    return d->pushAddItem(layer, item, tr("Add text"));
}

ItemId MapDocument::addItem(int layer, const MapObject &object)
{
    return d->pushAddItem(layer, object, tr("Add object"));
}

// True means that the item exists and the new form is acceptable, not that something changed: an
// item equal to the stored one returns true without a command.
bool MapDocument::changeItem(const SymbolItem &item)
{
    if (d->map.layerOfItem(item.id) < 0 || !isAcceptableItem(item))
        return false;
    d->pushItemEdits({{itemOf(d->map, item.id), item}}, tr("Change symbol"));
    return true;
}

bool MapDocument::changeItem(const TextItem &item)
{
    if (d->map.layerOfItem(item.id) < 0 || !isAcceptableItem(item))
        return false;
    d->pushItemEdits({{itemOf(d->map, item.id), item}}, tr("Change text"));
    return true;
}

bool MapDocument::changeItem(const MapObject &object)
{
    if (d->map.layerOfItem(object.id) < 0 || !isAcceptableItem(object))
        return false;
    d->pushItemEdits({{itemOf(d->map, object.id), object}}, tr("Change object"));
    return true;
}

// Items keep their kind of position. One placed on a hex goes to the hex nearest to the shifted
// point, one placed freely to the point itself: from (10, 20) with a delta of (5, -5) it ends at
// (15, 15).
void MapDocument::moveItems(const QVector<ItemId> &ids, QPointF delta)
{
    // A NaN or infinite delta would carry over into the position of every item moved.
    if (!qIsFinite(delta.x()) || !qIsFinite(delta.y()))
        return;
    QVector<ChangeItemsCommand::Edit> edits;
    QSet<ItemId> seen;
    for (const ItemId id : ids) {
        // A repeated id would give two edits for one item. Unknown ids are passed over while the
        // rest still move.
        if (d->map.layerOfItem(id) < 0 || seen.contains(id))
            continue;
        seen.insert(id);
        const AnyItem before = itemOf(d->map, id);
        const MapPosition from = positionOf(before);
        const QPointF to = d->map.layoutPoint(from) + delta;
        AnyItem after = before;
        setPositionOf(after, from.isHex()
                                 ? MapPosition::atHex(nearestColumnRow(d->map.layout(), to))
                                 : MapPosition::atPoint(to));
        edits.append({before, after});
    }
    // Items that end where they began drop out here, so a short drag that leaves them on their
    // hexes adds no undo step.
    d->pushItemEdits(std::move(edits), tr("Move items"));
}

// Takes the position as given, without looking for the nearest hex, so it can also turn an item
// placed on a hex into a free one and back.
bool MapDocument::moveItem(ItemId id, const MapPosition &position)
{
    if (d->map.layerOfItem(id) < 0 || !isAcceptablePosition(position))
        return false;
    const AnyItem before = itemOf(d->map, id);
    AnyItem after = before;
    setPositionOf(after, position);
    d->pushItemEdits({{before, after}}, tr("Move item"));
    return true;
}

// Each item is recorded with its layer and full value before it goes, as undo needs both to put it
// back.
void MapDocument::removeItems(const QVector<ItemId> &ids)
{
    QVector<RemoveItemsCommand::Removed> removed;
    QSet<ItemId> seen;
    for (const ItemId id : ids) {
        const int layer = d->map.layerOfItem(id);
        if (layer < 0 || seen.contains(id))
            continue;
        seen.insert(id);
        removed.append({layer, itemOf(d->map, id)});
    }
    if (removed.isEmpty())
        return;
    const QString text = removed.size() == 1 ? tr("Remove item") : tr("Remove items");
    d->undoStack->push(new RemoveItemsCommand(*d, std::move(removed), text));
}

// The file name stays, so relative picture names in the new map are still resolved from the
// present file's folder.
void MapDocument::resetMap(const Map &map)
{
    d->warnings.clear();
    d->replaceMap(map);
}

bool MapDocument::load(const QString &fileName, QString *errorString)
{
    return load(fileName, MapFileOptions(), errorString);
}

// The file is read completely before a member changes, so a failed load leaves the document as it
// was.
bool MapDocument::load(const QString &fileName, const MapFileOptions &options, QString *errorString)
{
    MapReadResult result = readMapFile(fileName, options);
    if (!result.ok()) {
        if (errorString)
            *errorString = result.errorString;
        return false;
    }
    const QString absolute = QFileInfo(fileName).absoluteFilePath();
    const bool renamed = absolute != d->fileName;
    // Set before replaceMap(), which resolves the picture from this file's folder.
    d->fileName = absolute;
    d->warnings = result.warnings;
    d->replaceMap(result.map);
    // Sent after changed, when map, warnings and picture already belong to the new file. Loading
    // the same file again sends changed but not this.
    if (renamed)
        emit fileNameChanged(d->fileName);
    return true;
}

bool MapDocument::save(const QString &fileName, QString *errorString)
{
    return save(fileName, MapFileOptions(), errorString);
}

// Works on a copy of the map until the file is written, so after a failure the document keeps its
// name, warnings and modified state.
bool MapDocument::save(const QString &fileName, const MapFileOptions &options, QString *errorString)
{
    // The picture the document shows, by its full name: the writer names
    // it from the new file's folder, wherever that is.
    Map stored = d->map;
    MapPicture picture = stored.picture();
    const QString shown = d->resolvedPictureName();
    if (picture.fileName != shown) {
        picture.fileName = shown;
        stored.setPicture(picture);
    }
    QStringList warnings;
    if (!writeMapFile(stored, fileName, options, errorString, &warnings))
        return false;
    d->warnings = warnings;
    const QString absolute = QFileInfo(fileName).absoluteFilePath();
    // Compared as absolute paths, so saving to the same file by a relative name is no rename.
    const bool renamed = absolute != d->fileName;
    d->fileName = absolute;
    // Marks this point of the undo history as the saved one; isModified() is measured against it
    // from here on.
    d->undoStack->setClean();
    if (renamed) {
        emit fileNameChanged(d->fileName);
        // A relative name kept from the old file names the same picture
        // from the new file's folder.
        if (!QFileInfo(d->map.picture().fileName).isAbsolute()) {
            picture.fileName = pictureNameForDocument(shown, absolute);
            // Set on the map directly and not by a command, which would make the document modified
            // again right after the save.
            d->map.setPicture(picture);
        }
        const QString before = d->pictureSource;
        d->loadPicture();
        // A picture that still resolves to the same file needs no signal, even though its stored
        // name may have been rewritten.
        if (d->pictureSource != before)
            emit changed(MapChange::whole(MapChange::Picture));
    }
    return true;
}

bool MapDocument::canUndo() const { return d->undoStack->canUndo(); }
bool MapDocument::canRedo() const { return d->undoStack->canRedo(); }
QString MapDocument::undoText() const { return d->undoStack->undoText(); }
QString MapDocument::redoText() const { return d->undoStack->redoText(); }
QString MapDocument::errorString() const { return d->errorString; }

QVariantList MapDocument::terrainList() const
{
    QVariantList list;
    for (const Terrain &terrain : d->map.terrains())
        list.append(variantOfTerrain(terrain));
    return list;
}

// Goes through setTerrains() as one palette, so the whole list is one undo step and an equal list
// adds none.
void MapDocument::setTerrainList(const QVariantList &terrains)
{
    QVector<Terrain> palette;
    for (const QVariant &entry : terrains)
        palette.append(terrainOfVariant(entry.toMap()));
    setTerrains(palette);
}

// Listed in the order of the map's layers, so a place in this list is the index the layer methods
// take.
QVariantList MapDocument::layerList() const
{
    QVariantList list;
    for (const Layer &layer : d->map.layers())
        list.append(variantOfLayer(layer));
    return list;
}

namespace {

// A URL that is not a local file, such as the relative maps/one, is passed on as its text and
// treated as a path.
QString localPath(const QUrl &file)
{
    return file.isLocalFile() ? file.toLocalFile() : file.toString();
}

} // namespace

// Keeps the message in errorString for callers that cannot pass a pointer; success empties it. The
// overloads taking a QString leave that property alone.
bool MapDocument::load(const QUrl &file)
{
    QString error;
    const bool ok = load(localPath(file), &error);
    d->setErrorString(ok ? QString() : error);
    return ok;
}

bool MapDocument::save(const QUrl &file)
{
    QString error;
    const bool ok = save(localPath(file), &error);
    d->setErrorString(ok ? QString() : error);
    return ok;
}

// Ends in resetMap(), so it clears the undo history and cannot be undone. Style and terrains carry
// over from the present map.
void MapDocument::newMap(int columns, int rows, qreal radius, Orientation orientation, Stagger stagger)
{
    // The negated test also refuses NaN, for which radius > 0 is false, along with zero and
    // negative values.
    if (!(radius > 0) || !qIsFinite(radius))
        return;
    // The classic layout takes a whole radius: 24.0 equals its rounded value and qualifies, while
    // 24.5 rounds to 25 and gets the regular layout.
    const bool classic = orientation == Orientation::FlatTop && stagger == Stagger::StaggerOdd
        && radius == qreal(qRound(radius));
    const HexLayout layout = classic ? HexLayout::classic(qRound(radius))
                                     : HexLayout::regular(orientation, stagger, radius);
    Map fresh(columns, rows, layout);
    fresh.setStyle(d->map.style());
    fresh.setTerrains(d->map.terrains());
    resetMap(fresh);
}

QVariantMap MapDocument::cell(QPoint columnRow) const
{
    const Map &map = d->map;
    const Cell cell = map.cell(columnRow);
    const QVector<Terrain> terrains = map.terrains();
    // An index can lie past the palette, as pushCells() checks it against the fixed upper limit
    // and not the palette's size. With 3 terrains, index 5 is still reported, but with an empty
    // name and a cost of 1.0.
    const bool hasTerrain = cell.terrain >= 0 && cell.terrain < terrains.size();
    return {
        {QStringLiteral("columnRow"), columnRow},
        {QStringLiteral("onGrid"), map.contains(columnRow)},
        {QStringLiteral("fill"), cell.fill.isValid() ? cell.fill : QColor(Qt::transparent)},
        {QStringLiteral("terrain"), cell.terrain},
        {QStringLiteral("terrainName"), hasTerrain ? terrains.at(cell.terrain).name : QString()},
        {QStringLiteral("movementCost"), hasTerrain ? terrains.at(cell.terrain).movementCost : 1.0},
        {QStringLiteral("value"), cell.value},
        {QStringLiteral("label"), map.labelText(columnRow)},
    };
}

// Writes a default cell through setCell(), so it can be undone and adds no step for a hex that is
// empty already.
void MapDocument::clearCell(QPoint columnRow)
{
    setCell(columnRow, Cell());
}

QString MapDocument::hexDescription(QPoint columnRow) const
{
    // The prefix is needed because the member of the same name hides the free function.
    return d->map.contains(columnRow) ? HexMap::hexDescription(d->map, columnRow) : QString();
}

// Commands pushed until the matching endEdit() become one undo step. Pairs may be nested, and
// canUndo() is false while one is open.
void MapDocument::beginEdit(const QString &text)
{
    ++d->openEdits;
    d->undoStack->beginMacro(text);
}

void MapDocument::endEdit()
{
    if (d->openEdits == 0)
        return; // an endEdit without its beginEdit would close another's macro
    --d->openEdits;
    d->undoStack->endMacro();
}

void MapDocument::undo()
{
    d->undoStack->undo();
}

void MapDocument::redo()
{
    d->undoStack->redo();
}

int MapDocument::addLayer(const QString &kind, const QString &name, int index)
{
    const std::optional<LayerKind> known = layerKindNamed(kind);
    // Picture layers cannot be added by name; they get -1 like an unknown kind, so the switch
    // below does not meet them.
    if (!known || *known == LayerKind::Picture)
        return -1;
    Layer layer;
    switch (*known) {
    case LayerKind::Cells: layer = CellLayer(name); break;
    case LayerKind::Symbols: layer = SymbolLayer(name); break;
    case LayerKind::Text: layer = TextLayer(name); break;
    case LayerKind::Objects: layer = ObjectLayer(name); break;
    case LayerKind::Picture: break;
    }
    // Resolved here as well as in the overload called below, because the final index is the return
    // value.
    if (index < 0 || index > d->map.layerCount())
        index = d->map.layerCount();
    const int before = d->map.layerCount();
    addLayer(layer, index);
    // The overload reports nothing back, but its command runs as it is pushed, so a grown layer
    // count proves the insertion.
    return d->map.layerCount() > before ? index : -1;
}

QVariantMap MapDocument::item(ItemId id) const
{
    return variantOfItem(d->map, id);
}

// A negative layer asks for the items of all layers, in layer order. Layers that hold no items are
// passed over, so asking for one of them gives an empty list.
QVariantList MapDocument::items(int layer) const
{
    QVariantList list;
    for (int index = 0; index < d->map.layerCount(); ++index) {
        if (layer >= 0 && index != layer)
            continue;
        const ItemLayer items(d->map.layer(index));
        if (!items.isValid())
            continue;
        for (const ItemId id : items.ids())
            list.append(variantOfItem(d->map, id));
    }
    return list;
}

// The layer's kind decides the type of the new item, so the fields do not have to name it.
ItemId MapDocument::addItem(int layer, const QVariantMap &fields)
{
    const Layer target = d->map.layer(layer);
    if (!target.holdsItems())
        return 0;
    AnyItem start;
    switch (itemTypeOfLayer(target.kind())) {
    case ItemType::Text: start = TextItem(); break;
    case ItemType::Object: start = MapObject(); break;
    default: start = SymbolItem(); break;
    }
    QVariantMap given = fields;
    given.remove(QStringLiteral("id")); // the document gives the id
    const std::optional<AnyItem> item = itemWithFields(start, given);
    if (!item)
        return 0;
    // std::visit() unpacks the variant, so the typed addItem() for that item is chosen, with its
    // own undo text.
    return std::visit([this, layer](const auto &value) { return addItem(layer, value); }, *item);
}

bool MapDocument::changeItem(const QVariantMap &fields)
{
    const ItemId id = fields.value(QStringLiteral("id")).value<ItemId>();
    if (d->map.layerOfItem(id) < 0)
        return false;
    const std::optional<AnyItem> item = itemWithFields(itemOf(d->map, id), fields);
    // Fields must not give the item another id, since the typed changeItem() finds its target by
    // the id it is handed.
    if (!item || idOf(*item) != id)
        return false;
    return std::visit([this](const auto &value) { return changeItem(value); }, *item);
}

void MapDocument::removeItem(ItemId id)
{
    removeItems({id});
}

} // namespace HexMap
