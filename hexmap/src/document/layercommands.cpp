// SPDX-License-Identifier: MIT
#include "layercommands.h"

namespace HexMap {

namespace {

// Inserts, removes and moves layers as undoable steps, each of which edits the map first and then
// reports through layersChange. The index reported is where the layer now stands, or -1 once it is
// gone.
MapChange layersChange(int layer)
{
    MapChange change = MapChange::whole(MapChange::Layers);
    change.layer = layer;
    return change;
}

} // namespace

InsertLayerCommand::InsertLayerCommand(MapCommandTarget &target, int index, const Layer &layer,
                                       const QString &text)
    : QUndoCommand(text)
    , m_target(target)
    , m_index(index)
    , m_layer(layer)
{
}

void InsertLayerCommand::redo()
{
    m_target.editedMap().insertLayer(m_index, m_layer);
    m_target.mapChanged(layersChange(m_index));
}

void InsertLayerCommand::undo()
{
    m_target.editedMap().removeLayer(m_index);
    m_target.mapChanged(layersChange(-1));
}

RemoveLayerCommand::RemoveLayerCommand(MapCommandTarget &target, int index, const QString &text)
    : QUndoCommand(text)
    , m_target(target)
    , m_index(index)
{
}

void RemoveLayerCommand::redo()
{
    Map &map = m_target.editedMap();
    // Copied before the removal and anew on each redo, so undo restores the layer as it was at
    // that moment.
    m_layer = map.layer(m_index);
    map.removeLayer(m_index);
    m_target.mapChanged(layersChange(-1));
}

void RemoveLayerCommand::undo()
{
    m_target.editedMap().insertLayer(m_index, m_layer);
    // The map has the layer again, so the copy is let go until the next redo.
    m_layer = Layer();
    m_target.mapChanged(layersChange(m_index));
}

MoveLayerCommand::MoveLayerCommand(MapCommandTarget &target, int from, int to, const QString &text)
    : QUndoCommand(text)
    , m_target(target)
    , m_from(from)
    , m_to(to)
{
}

void MoveLayerCommand::apply(int from, int to)
{
    // Here to is the index after the move, so a move from 1 to 3 is undone by one from 3 to 1.
    m_target.editedMap().moveLayer(from, to);
    m_target.mapChanged(layersChange(to));
}

} // namespace HexMap
