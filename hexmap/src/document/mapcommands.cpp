// SPDX-License-Identifier: MIT
#include "mapcommands.h"

#include <algorithm>

#include "model/changedhexes.h"

namespace HexMap {

CellsCommand::CellsCommand(MapCommandTarget &target, QVector<Edit> edits, const QString &text)
    : QUndoCommand(text)
    , m_target(target)
    , m_edits(std::move(edits))
{
}

MapChange CellsCommand::change() const
{
    QVector<QPoint> hexes;
    hexes.reserve(m_edits.size());
    for (const Edit &edit : m_edits)
        hexes.append(edit.columnRow);
    return MapChange::cells(regionOfHexes(std::move(hexes)));
}

void CellsCommand::redo()
{
    Map &map = m_target.editedMap();
    for (const Edit &edit : qAsConst(m_edits))
        map.setCell(edit.columnRow, edit.after);
    m_target.mapChanged(change());
}

void CellsCommand::undo()
{
    Map &map = m_target.editedMap();
    for (auto edit = m_edits.crbegin(); edit != m_edits.crend(); ++edit)
        map.setCell(edit->columnRow, edit->before);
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
    m_dropped.clear();
    const QRect kept(1, 1, m_after.width(), m_after.height());
    map.forEachCell([&](QPoint columnRow, const Cell &cell) {
        if (!kept.contains(columnRow))
            m_dropped.append({columnRow, cell});
    });
    map.resize(m_after.width(), m_after.height());
    m_target.mapChanged(MapChange::whole(MapChange::Shape));
}

void ResizeCommand::undo()
{
    Map &map = m_target.editedMap();
    map.resize(m_before.width(), m_before.height());
    for (const auto &dropped : qAsConst(m_dropped))
        map.setCell(dropped.first, dropped.second);
    m_dropped.clear();
    m_dropped.squeeze();
    m_target.mapChanged(MapChange::whole(MapChange::Shape));
}

} // namespace HexMap
