// SPDX-License-Identifier: MIT
#pragma once

// The undo commands of MapDocument. Each keeps exactly what it needs to go
// both ways (the cells before and after, a value before and after, the cells
// a resize dropped), so that undo gives back the earlier map exactly.

#include <QPoint>
#include <QSize>
#include <QUndoCommand>
#include <QVector>

#include "hexmap/map.h"
#include "hexmap/mapchange.h"

namespace HexMap {

/// What a command edits: the document's map, and where it says what changed.
class MapCommandTarget
{
public:
    virtual ~MapCommandTarget() = default;
    virtual Map &editedMap() = 0;
    virtual void mapChanged(const MapChange &change) = 0;
};

/// Sets some hexes of one cell layer to new cells; undo puts the old ones
/// back.
class CellsCommand : public QUndoCommand
{
public:
    struct Edit
    {
        QPoint columnRow;
        Cell before;
        Cell after;
    };

    CellsCommand(MapCommandTarget &target, int layer, QVector<Edit> edits, const QString &text);
    void redo() override;
    void undo() override;

private:
    MapChange change() const;

    MapCommandTarget &m_target;
    int m_layer;
    QVector<Edit> m_edits;
};

/// Replaces one hex's properties.
class HexPropertiesCommand : public QUndoCommand
{
public:
    HexPropertiesCommand(MapCommandTarget &target, QPoint columnRow, const QVariantMap &before,
                         const QVariantMap &after, const QString &text);
    void redo() override { apply(m_after); }
    void undo() override { apply(m_before); }

private:
    void apply(const QVariantMap &properties);

    MapCommandTarget &m_target;
    QPoint m_columnRow;
    QVariantMap m_before;
    QVariantMap m_after;
};

/// Sets the first picture layer's picture; undo takes away the layer the
/// picture made when there was none.
class PictureCommand : public QUndoCommand
{
public:
    PictureCommand(MapCommandTarget &target, const MapPicture &after, const QString &text);
    void redo() override;
    void undo() override;

private:
    MapCommandTarget &m_target;
    MapPicture m_before;
    MapPicture m_after;
    bool m_hadLayer;
};

/// Replaces one whole-map value (style, terrains, picture, layout).
template <typename Value>
class MapValueCommand : public QUndoCommand
{
public:
    using Getter = Value (Map::*)() const;
    using Setter = void (Map::*)(const Value &);

    MapValueCommand(MapCommandTarget &target, Setter setter, MapChange::Parts parts,
                    const Value &before, const Value &after, const QString &text)
        : QUndoCommand(text)
        , m_target(target)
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
        (m_target.editedMap().*m_setter)(value);
        m_target.mapChanged(MapChange::whole(m_parts));
    }

    MapCommandTarget &m_target;
    Setter m_setter;
    MapChange::Parts m_parts;
    Value m_before;
    Value m_after;
};

/// Changes the number of columns and rows; undo restores the cells (of every
/// cell layer) and the hex properties that the smaller grid dropped.
class ResizeCommand : public QUndoCommand
{
public:
    ResizeCommand(MapCommandTarget &target, QSize after, const QString &text);
    void redo() override;
    void undo() override;

private:
    MapCommandTarget &m_target;
    struct DroppedCells
    {
        int layer;
        QVector<QPair<QPoint, Cell>> cells;
    };

    QSize m_before;
    QSize m_after;
    QVector<DroppedCells> m_dropped;
    QVector<QPair<QPoint, QVariantMap>> m_droppedProperties;
};

} // namespace HexMap
