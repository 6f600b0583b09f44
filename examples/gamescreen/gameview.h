// SPDX-License-Identifier: MIT
#pragma once

#include <QVector>

#include <hexmap/mapview.h>

/// A MapView that paints the game over the map: the hexes the scout can
/// reach, the way to the hex under the pointer and the scout itself.
class GameView : public HexMap::MapView
{
    Q_OBJECT

public:
    explicit GameView(HexMap::MapDocument *document, QWidget *parent = nullptr);

    void setScout(QPoint columnRow);
    void setReachable(const QVector<QPoint> &columnRows);
    void setWay(const QVector<QPoint> &columnRows);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    /// Layout coordinates to the viewport's, for drawing in hex terms.
    QTransform layoutToViewport() const;

    QPoint m_scout;
    QVector<QPoint> m_reachable;
    QVector<QPoint> m_way;
};
