// SPDX-License-Identifier: MIT
#pragma once

// The undo commands that edit the list of layers and a layer's attributes.
// Each keeps the layer or the value it changes, so undo gives the list back
// as it was.

#include <QUndoCommand>

#include "hexmap/layer.h"
#include "mapcommands.h"

namespace HexMap {

/// Puts a layer in at an index; undo takes it out again.
class InsertLayerCommand : public QUndoCommand
{
public:
    InsertLayerCommand(MapCommandTarget &target, int index, const Layer &layer, const QString &text);
    void redo() override;
    void undo() override;

private:
    MapCommandTarget &m_target;
    int m_index;
    Layer m_layer;
};

/// Takes a layer out; undo puts it back where it was.
class RemoveLayerCommand : public QUndoCommand
{
public:
    RemoveLayerCommand(MapCommandTarget &target, int index, const QString &text);
    void redo() override;
    void undo() override;

private:
    MapCommandTarget &m_target;
    int m_index;
    Layer m_layer;
};

class MoveLayerCommand : public QUndoCommand
{
public:
    MoveLayerCommand(MapCommandTarget &target, int from, int to, const QString &text);
    void redo() override { apply(m_from, m_to); }
    void undo() override { apply(m_to, m_from); }

private:
    void apply(int from, int to);

    MapCommandTarget &m_target;
    int m_from;
    int m_to;
};

/// One attribute of one layer (its name, visibility, lock or opacity).
template <typename Value, typename Argument = Value>
class LayerAttributeCommand : public QUndoCommand
{
public:
    using Setter = bool (Map::*)(int, Argument);

    LayerAttributeCommand(MapCommandTarget &target, int index, Setter setter,
                          MapChange::Parts parts, const Value &before, const Value &after,
                          const QString &text)
        : QUndoCommand(text)
        , m_target(target)
        , m_index(index)
        , m_setter(setter)
        , m_parts(parts)
        , m_before(before)
        , m_after(after)
    {
    }
    void redo() override { apply(m_after); }
    void undo() override { apply(m_before); }

private:
    void apply(const Value &value)
    {
        (m_target.editedMap().*m_setter)(m_index, value);
        MapChange change = MapChange::whole(m_parts);
        change.layer = m_index;
        m_target.mapChanged(change);
    }

    MapCommandTarget &m_target;
    int m_index;
    Setter m_setter;
    MapChange::Parts m_parts;
    Value m_before;
    Value m_after;
};

} // namespace HexMap
