// SPDX-License-Identifier: MIT
#pragma once

// The undo commands that add, change and remove items. Each keeps the
// items before and after, ids included, so that redo gives an item back the
// id it had; and each says which layer changed and where its items were and
// are drawn.

#include <QUndoCommand>
#include <QVector>

#include "model/anyitem.h"
#include "mapcommands.h"

namespace HexMap {

class AddItemCommand : public QUndoCommand
{
public:
    /// item carries the id it gets.
    AddItemCommand(MapCommandTarget &target, int layer, const AnyItem &item, const QString &text);
    void redo() override;
    void undo() override;

private:
    MapCommandTarget &m_target;
    int m_layer;
    AnyItem m_item;
};

/// Replaces items by others of the same ids (moved, restyled, of another
/// type).
class ChangeItemsCommand : public QUndoCommand
{
public:
    struct Edit
    {
        AnyItem before;
        AnyItem after;
    };

    ChangeItemsCommand(MapCommandTarget &target, QVector<Edit> edits, const QString &text);
    void redo() override;
    void undo() override;

private:
    void apply(bool forward);

    MapCommandTarget &m_target;
    QVector<Edit> m_edits;
};

class RemoveItemsCommand : public QUndoCommand
{
public:
    struct Removed
    {
        int layer;
        AnyItem item;
    };

    RemoveItemsCommand(MapCommandTarget &target, QVector<Removed> removed, const QString &text);
    void redo() override;
    void undo() override;

private:
    MapCommandTarget &m_target;
    QVector<Removed> m_removed;
};

} // namespace HexMap
