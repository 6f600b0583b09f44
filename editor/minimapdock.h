// SPDX-License-Identifier: MIT
#pragma once

// An overview of the whole map, one dot a hex, with the part the canvas
// shows framed; a click or drag there moves the canvas. Redrawn a moment
// after edits, so a paint stroke on a large map does not redraw it each hex.

#include <QDockWidget>
#include <QImage>

QT_BEGIN_NAMESPACE
class QTimer;
QT_END_NAMESPACE

namespace HexMap::Editor {

class EditorContext;

class MiniMap : public QWidget
{
    Q_OBJECT

public:
    explicit MiniMap(EditorContext *context, QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(220, 160); }
    /// Redraws the overview from the map now.
    void rebuild();
    /// Where the map lies in this widget.
    QRectF mapRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void centreAt(QPointF position);

    EditorContext *m_context;
    QImage m_overview;
    QTimer *m_rebuildTimer;
};

class MiniMapDock : public QDockWidget
{
    Q_OBJECT

public:
    explicit MiniMapDock(EditorContext *context, QWidget *parent = nullptr);
    MiniMap *miniMap() const { return m_miniMap; }

private:
    MiniMap *m_miniMap;
};

} // namespace HexMap::Editor
