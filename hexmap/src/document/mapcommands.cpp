// SPDX-License-Identifier: MIT
#include "mapcommands.h"

#include <algorithm>

#include "model/changedhexes.h"

namespace HexMap {

// Changes cells, grid size, hex properties and the picture as undoable steps. Each command edits
// the map it gets from the target and only then calls mapChanged, so a listener finds the new
// state in place. Some take their old values when they are made, while ResizeCommand gathers them
// during redo. Undo therefore relies on the map being as redo left it, which QUndoStack ensures by
// undoing later commands first.
CellsCommand::CellsCommand(MapCommandTarget &target, int layer, QVector<Edit> edits,
                           const QString &text)
    : QUndoCommand(text)
    , m_target(target)
    , m_layer(layer)
    , m_edits(std::move(edits))
{
}

// Used by redo and undo alike, since both touch the same hexes.
MapChange CellsCommand::change() const
{
    QVector<QPoint> hexes;
    hexes.reserve(m_edits.size());
    for (const Edit &edit : m_edits)
        hexes.append(edit.columnRow);
    return MapChange::cells(regionOfHexes(std::move(hexes)), m_layer);
}

void CellsCommand::redo()
{
    Map &map = m_target.editedMap();
    for (const Edit &edit : qAsConst(m_edits))
        map.setCell(m_layer, edit.columnRow, edit.after);
    m_target.mapChanged(change());
}

void CellsCommand::undo()
{
    Map &map = m_target.editedMap();
    // Goes backwards so that a hex listed twice gets its earliest cell back: after A to B and then
    // B to C, undo sets B first and A last.
    for (auto edit = m_edits.crbegin(); edit != m_edits.crend(); ++edit)
        map.setCell(m_layer, edit->columnRow, edit->before);
    m_target.mapChanged(change());
}

ResizeCommand::ResizeCommand(MapCommandTarget &target, QSize after, const QString &text)
    : QUndoCommand(text)
    , m_target(target)
    , m_after(after)
{
}

void ResizeCommand::redo()
{
    Map &map = m_target.editedMap();
    m_before = QSize(map.columns(), map.rows());
    // Redo may run again after an undo, so the lists start empty each time.
    m_dropped.clear();
    m_droppedProperties.clear();
    // Columns and rows count from 1, so a new size of 6 by 5 keeps (1, 1) to (6, 5).
    const QRect kept(1, 1, m_after.width(), m_after.height());
    const QRect lost = QRect(1, 1, m_before.width(), m_before.height());
    for (int layer = 0; layer < map.layerCount(); ++layer) {
        const CellLayer cells(map.layer(layer));
        // Layers of other kinds have no cells to save.
        if (!cells.isValid())
            continue;
        DroppedCells dropped{layer, {}};
        // Only the strips beyond the new size are walked.
        const auto keepDropped = [&](QPoint columnRow, const Cell &cell) {
            if (!kept.contains(columnRow))
                dropped.cells.append({columnRow, cell});
        };
        // Going from 10 by 8 to 6 by 5, this strip covers columns 7 to 10 over all 8 old rows.
        if (m_after.width() < m_before.width())
            cells.forEachCellIn(QRect(QPoint(m_after.width() + 1, 1), lost.bottomRight()),
                                keepDropped);
        // In the same example this covers rows 6 to 8 of columns 1 to 6 only, so the corner
        // already walked is not saved twice. qMin keeps the strip within the old grid when the
        // width grows while the height shrinks.
        if (m_after.height() < m_before.height())
            cells.forEachCellIn(QRect(QPoint(1, m_after.height() + 1),
                                      QPoint(qMin(m_after.width(), m_before.width()), lost.bottom())),
                                keepDropped);
        if (!dropped.cells.isEmpty())
            m_dropped.append(std::move(dropped));
    }
    map.forEachHexProperties([&](QPoint columnRow, const QVariantMap &properties) {
        if (!kept.contains(columnRow))
            m_droppedProperties.append({columnRow, properties});
    });
    // Comes after the gathering, because the resize drops the cells and properties saved above.
    map.resize(m_after.width(), m_after.height());
    m_target.mapChanged(MapChange::whole(MapChange::Shape));
}

void ResizeCommand::undo()
{
    Map &map = m_target.editedMap();
    // The grid has to reach the dropped hexes again before their cells and properties can be put
    // back.
    map.resize(m_before.width(), m_before.height());
    for (const DroppedCells &dropped : qAsConst(m_dropped))
        for (const auto &cell : dropped.cells)
            map.setCell(dropped.layer, cell.first, cell.second);
    for (const auto &properties : qAsConst(m_droppedProperties))
        map.setHexProperties(properties.first, properties.second);
    m_dropped.clear();
    // clear() may keep the allocated memory, so squeeze() releases it while the command waits
    // undone.
    m_dropped.squeeze();
    m_droppedProperties.clear();
    m_droppedProperties.squeeze();
    m_target.mapChanged(MapChange::whole(MapChange::Shape));
}

HexPropertiesCommand::HexPropertiesCommand(MapCommandTarget &target, QPoint columnRow,
                                           const QVariantMap &before, const QVariantMap &after,
                                           const QString &text)
    : QUndoCommand(text)
    , m_target(target)
    , m_columnRow(columnRow)
    , m_before(before)
    , m_after(after)
{
}

void HexPropertiesCommand::apply(const QVariantMap &properties)
{
    m_target.editedMap().setHexProperties(m_columnRow, properties);
    MapChange change = MapChange::whole(MapChange::HexProperties);
    // A region of one hex, with column and row as its x and y.
    change.hexes = QRegion(m_columnRow.x(), m_columnRow.y(), 1, 1);
    m_target.mapChanged(change);
}

// The old picture and m_hadLayer are read here, so the command must be made before the map is
// given the new picture.
PictureCommand::PictureCommand(MapCommandTarget &target, const MapPicture &after,
                               const QString &text)
    : QUndoCommand(text)
    , m_target(target)
    , m_before(target.editedMap().picture())
    , m_after(after)
    , m_hadLayer(target.editedMap().indexOfFirstLayer(LayerKind::Picture) >= 0)
{
}

void PictureCommand::redo()
{
    Map &map = m_target.editedMap();
    map.setPicture(m_after);
    // A first picture comes with its layer.
    MapChange change = MapChange::whole(m_hadLayer ? MapChange::Picture
                                                   : MapChange::Picture | MapChange::Layers);
    if (!m_hadLayer)
        change.layer = map.indexOfFirstLayer(LayerKind::Picture);
    m_target.mapChanged(change);
}

void PictureCommand::undo()
{
    Map &map = m_target.editedMap();
    if (m_hadLayer) {
        map.setPicture(m_before);
        m_target.mapChanged(MapChange::whole(MapChange::Picture));
        return;
    }
    // Redo made this layer, so taking it out removes the picture with it and m_before is not
    // needed.
    map.removeLayer(map.indexOfFirstLayer(LayerKind::Picture));
    m_target.mapChanged(MapChange::whole(MapChange::Picture | MapChange::Layers));
}

} // namespace HexMap
