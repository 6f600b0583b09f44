// SPDX-License-Identifier: MIT
#pragma once

// A MapView with a scout: a fog of war beyond what the scout sees, its
// movement range outlined, marks on the scout and on the enemy it has seen,
// and the route it came by drawn in the foreground. A click moves the
// scout; F and R show and hide the fog and the range.

#include <QPoint>
#include <QVector>

#include <hexmap/mapview.h>

class ScoutView : public HexMap::MapView
{
    Q_OBJECT

public:
    explicit ScoutView(HexMap::MapDocument *document, QWidget *parent = nullptr);

    void moveScout(QPoint columnRow);

protected:
    void drawForeground(QPainter &painter, const QRectF &layoutArea) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QVector<QPoint> hexesWithin(QPoint centre, int steps) const;

    QPoint m_scout;
    QVector<QPoint> m_route;
    QVector<QPoint> m_enemies;
};
