// SPDX-License-Identifier: MIT
#include "itemmoves.h"

#include <QUndoStack>

#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

// Moves items and then brings the footprints of objects along in whole hexes. Objects with a
// footprint are copied before the move, since the step is the difference between the hex under the
// old position and the one under the new. Without such objects a plain move is enough and no macro
// is opened.
void moveItemsWithFootprints(MapDocument &document, const QVector<ItemId> &ids, QPointF delta)
{
    const Map &map = document.map();
    QVector<MapObject> before;
    for (const ItemId id : ids) {
        if (map.itemType(id) == ItemType::Object && !map.object(id).footprint.isEmpty())
            before << map.object(id);
    }
    if (before.isEmpty()) {
        document.moveItems(ids, delta);
        return;
    }
    document.undoStack()->beginMacro(QObject::tr("Move items"));
    document.moveItems(ids, delta);
    const HexGrid grid = map.grid();
    for (const MapObject &old : std::as_const(before)) {
        MapObject moved = document.map().object(old.id);
        const QPoint from = map.layout().hexAt(map.layoutPoint(old.position), map.columns(), map.rows());
        const QPoint to = map.layout().hexAt(map.layoutPoint(moved.position), map.columns(), map.rows());
        // A move within one hex leaves the footprint alone, and a position off the map gives no
        // step to apply.
        if (from.isNull() || to.isNull() || from == to)
            continue;
        const Hex step = grid.toHex(to) - grid.toHex(from);
        QVector<QPoint> footprint;
        // Starts from the old footprint, so each hex is shifted exactly once; those landing off
        // the map are dropped.
        for (const QPoint hex : old.footprint) {
            const QPoint shifted = grid.toColumnRow(grid.toHex(hex) + step);
            if (map.contains(shifted))
                footprint << shifted;
        }
        moved.footprint = footprint;
        document.changeItem(moved);
    }
    document.undoStack()->endMacro();
}

} // namespace HexMap::Editor
