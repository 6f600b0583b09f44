// SPDX-License-Identifier: MIT
#include "itemcommands.h"

#include <QMap>

namespace HexMap {

namespace {

/// Gathers the drawn areas of changed items, layer by layer, and reports
/// one change a layer.
class ItemAreas
{
public:
    void add(int layer, const QRectF &area)
    {
        // A null area has zero width and height. It is dropped before m_areas[layer] can make an
        // entry, so a layer with only such areas gets no report.
        if (!area.isNull())
            m_areas[layer].append(area);
    }
    void report(MapCommandTarget &target) const
    {
        // QMap iterates in ascending key order, so layer 0 is reported before layer 2 whatever
        // order the items came in.
        for (auto it = m_areas.cbegin(); it != m_areas.cend(); ++it)
            target.mapChanged(MapChange::items(it.key(), it.value()));
    }

private:
    QMap<int, QVector<QRectF>> m_areas;
};

} // namespace

AddItemCommand::AddItemCommand(MapCommandTarget &target, int layer, const AnyItem &item,
                               const QString &text)
    : QUndoCommand(text)
    , m_target(target)
    , m_layer(layer)
    , m_item(item)
{
}

void AddItemCommand::redo()
{
    Map &map = m_target.editedMap();
    // The item must be in the map before its bounds can be asked for by id.
    addAnyItem(map, m_layer, m_item);
    m_target.mapChanged(MapChange::items(m_layer, {map.itemBounds(idOf(m_item))}));
}

void AddItemCommand::undo()
{
    Map &map = m_target.editedMap();
    // Taken before the removal, since afterwards the map no longer knows the id.
    const QRectF bounds = map.itemBounds(idOf(m_item));
    map.removeItem(idOf(m_item));
    m_target.mapChanged(MapChange::items(m_layer, {bounds}));
}

ChangeItemsCommand::ChangeItemsCommand(MapCommandTarget &target, QVector<Edit> edits,
                                       const QString &text)
    : QUndoCommand(text)
    , m_target(target)
    , m_edits(std::move(edits))
{
}

void ChangeItemsCommand::redo()
{
    apply(true);
}

void ChangeItemsCommand::undo()
{
    apply(false);
}

// Serves both directions: redo writes each edit's after item, undo its before item. The bounds are
// taken on both sides of changeAnyItem, so a moved item has its old place and its new one
// reported.
void ChangeItemsCommand::apply(bool forward)
{
    Map &map = m_target.editedMap();
    ItemAreas areas;
    for (const Edit &edit : qAsConst(m_edits)) {
        const AnyItem &item = forward ? edit.after : edit.before;
        const ItemId id = idOf(item);
        const int layer = map.layerOfItem(id);
        areas.add(layer, map.itemBounds(id));
        changeAnyItem(map, item);
        areas.add(layer, map.itemBounds(id));
    }
    // Reported after the loop, so whoever is told of the change finds all the edits made.
    areas.report(m_target);
}

RemoveItemsCommand::RemoveItemsCommand(MapCommandTarget &target, QVector<Removed> removed,
                                       const QString &text)
    : QUndoCommand(text)
    , m_target(target)
    , m_removed(std::move(removed))
{
}

void RemoveItemsCommand::redo()
{
    Map &map = m_target.editedMap();
    ItemAreas areas;
    for (const Removed &removed : qAsConst(m_removed)) {
        // The area has to be read while the item is still in the map.
        areas.add(removed.layer, map.itemBounds(idOf(removed.item)));
        map.removeItem(idOf(removed.item));
    }
    areas.report(m_target);
}

void RemoveItemsCommand::undo()
{
    Map &map = m_target.editedMap();
    ItemAreas areas;
    // Puts the items back in the reverse of the order redo took them out: with A, B and C removed
    // in turn, C returns first and A last.
    for (auto removed = m_removed.crbegin(); removed != m_removed.crend(); ++removed) {
        addAnyItem(map, removed->layer, removed->item);
        areas.add(removed->layer, map.itemBounds(idOf(removed->item)));
    }
    areas.report(m_target);
}

} // namespace HexMap
