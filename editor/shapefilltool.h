// SPDX-License-Identifier: MIT
#pragma once

// Fills a shape of hexes with the chosen terrain or fill colour (whichever
// palette was picked from last, as the flood fill): a rectangle of whole
// columns and rows dragged from corner to corner, a hexagon dragged from
// its centre out, or a polygon clicked corner by corner (a click on the
// first or the last corner again, or Enter, fills it). The hexes to be
// filled are outlined while the shape is drawn; one fill is one undo step,
// and Escape drops the shape. A Ctrl+click picks a hex's terrain and colour.
//
// From the keyboard Space takes the current hex as a corner (the centre of
// a hexagon), and for a rectangle or hexagon a second Space fills.

#include <QVector>

#include "edittool.h"
#include "hexmap/hex.h"

namespace HexMap::Editor {

class ShapeFillTool : public EditTool
{
    Q_OBJECT

public:
    enum class Shape {
        Rectangle,
        Hexagon,
        Polygon,
    };
    Q_ENUM(Shape)

    explicit ShapeFillTool(EditorContext *context, QObject *parent = nullptr);

    QString name() const override;
    QString toolTip() const override;
    QKeySequence shortcut() const override;
    QString id() const override;
    QString keyAction() const override;
    static QString shapeName(Shape shape);

    Shape shape() const { return m_shape; }
    void setShape(Shape shape);

    void press(const ToolEvent &event) override;
    void move(const ToolEvent &event) override;
    void release(const ToolEvent &event) override;
    void paintOverlay(QPainter &painter) const override;
    void deactivate() override;
    void applyAt(QPoint hex) override;
    void currentMoved(QPoint hex) override;
    bool takeKey(const QKeyEvent &event) override;

    /// The hexes (column/rows on the map) the shape would fill now.
    QVector<QPoint> shapeHexes() const { return m_hexes; }

signals:
    void shapeChanged(HexMap::Editor::ShapeFillTool::Shape shape);

private:
    void addCorner(QPoint hex);
    void follow(QPoint hex);
    void fill();

    /// The hexes of the shape as it is now and those its outline draws
    /// (its rim alone when it is huge), worked out once a change.
    void updateHexes();
    QVector<QPoint> m_hexes;
    QVector<QPoint> m_outlined;

    Shape m_shape = Shape::Rectangle;
    /// Rectangle: the first corner; hexagon: the centre; polygon: the
    /// corners so far. Empty when no shape is being drawn.
    QVector<QPoint> m_corners;
    /// Where the pointer (or the current hex) is: the shape's last corner.
    QPoint m_end;
    bool m_dragging = false;
};

} // namespace HexMap::Editor
