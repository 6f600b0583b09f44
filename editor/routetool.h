// SPDX-License-Identifier: MIT
#pragma once

// Draws from the hex where the button goes down to the hex where it comes
// up. As a line it paints the hexes of the straight line with the fill
// colour; as a path it lays a road along the cheapest way between the two
// (A* over the palette's movement costs; hexes without terrain cost 1) and
// shows what the way costs while it is dragged. From the keyboard, Space
// sets the start, the route follows the current hex, and Space again
// draws it.

#include <QVector>

#include "edittool.h"
#include "hexmap/hex.h"
#include "hexmap/map.h"

namespace HexMap::Editor {

class RouteTool : public EditTool
{
    Q_OBJECT

public:
    enum class Mode {
        Line,
        Path,
    };

    RouteTool(Mode mode, EditorContext *context, QObject *parent = nullptr);

    QString name() const override;
    QString toolTip() const override;
    QKeySequence shortcut() const override;
    QString id() const override;
    QString keyAction() const override;
    void applyAt(QPoint hex) override;
    void currentMoved(QPoint hex) override;

    void press(const ToolEvent &event) override;
    void move(const ToolEvent &event) override;
    void release(const ToolEvent &event) override;
    void paintOverlay(QPainter &painter) const override;
    void deactivate() override;

    /// The hexes from start to end as the tool would draw them now, and the
    /// path's cost (the line's length in steps).
    QVector<QPoint> route() const { return m_route; }
    double cost() const { return m_cost; }

private:
    void updateRoute(QPoint end);
    void drawTo(QPoint end);

    Mode m_mode;
    QPoint m_start;
    QPoint m_end;
    QVector<QPoint> m_route;
    double m_cost = 0;
    bool m_found = false;
    bool m_keyRouting = false;
};

/// What entering a hex costs on map: its terrain's movement cost, 1 without
/// a terrain; negative for a terrain that cannot be entered.
double movementCost(const Map &map, QPoint columnRow);

} // namespace HexMap::Editor
