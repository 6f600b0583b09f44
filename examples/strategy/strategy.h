// SPDX-License-Identifier: MIT
#pragma once

// A strategy game's map screen: a map made from seeded noise (terrain with
// symbols, towns, and a layer of units whose properties hold their moves and
// sight) and a view that shows the selected unit's range, the way to the
// hovered (or current) hex and the fog of war as decorations. A click or Tab
// selects a unit; a click in its range, or Enter, moves it (an undoable edit).

#include <QSet>

#include <hexmap/hexalgorithms.h>
#include <hexmap/mapview.h>

/// 200 x 150 pointy-top hexes; the same map for the same seed.
HexMap::Map strategyMap(quint32 seed = 7);

class StrategyView : public HexMap::MapView
{
    Q_OBJECT

public:
    explicit StrategyView(HexMap::MapDocument *document, QWidget *parent = nullptr);

    QVector<HexMap::MapObject> units() const;
    void selectUnit(HexMap::ItemId unit);
    void selectNextUnit();
    /// False, moving nothing, off the selected unit's range.
    bool moveSelectedUnit(QPoint columnRow);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool) override { return false; } // Tab is the game's

private:
    void refresh();
    void updateRange();
    void showWay(QPoint to);

    HexMap::ItemId m_selected = 0;
    QHash<QPoint, HexMap::ReachedHex> m_reach;
    QSet<QPoint> m_seen, m_occupied;
};
