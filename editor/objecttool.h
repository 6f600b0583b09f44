// SPDX-License-Identifier: MIT
#pragma once

// Places, picks and moves the objects of the active object layer (one is
// added on top when the map has none). A click on an empty hex places an
// object there; a drag from an empty hex gives the new object the hexes it
// passes as its footprint. A click on an object picks it for the object
// panel; a drag from it moves it with its footprint. Shift with a click or
// a drag adds hexes to the picked object's footprint.

#include <QVector>

#include "edittool.h"
#include "hexmap/layeritems.h"

namespace HexMap::Editor {

class ObjectTool : public EditTool
{
    Q_OBJECT

public:
    explicit ObjectTool(EditorContext *context, QObject *parent = nullptr);

    QString name() const override;
    QString toolTip() const override;
    QKeySequence shortcut() const override;
    QString id() const override;
    QString keyAction() const override;
    std::optional<LayerKind> layerKind() const override { return LayerKind::Objects; }
    QIcon icon() const override;

    void press(const ToolEvent &event) override;
    void move(const ToolEvent &event) override;
    void release(const ToolEvent &event) override;
    void applyAt(QPoint hex) override;
    void paintOverlay(QPainter &painter) const override;
    void deactivate() override;

signals:
    /// A new object was placed: its name is for the user to give.
    void objectPlaced(HexMap::ItemId id);

private:
    ItemId objectAt(QPointF layoutPos) const;
    void addToFootprint(QPoint hex);
    void place(const QVector<QPoint> &hexes);
    void drawHexes(QPainter &painter, const QVector<QPoint> &hexes, const QColor &color) const;

    MapObject pickedObject() const;

    enum class Drag { None, Placing, Moving, Growing };
    Drag m_drag = Drag::None;
    QVector<QPoint> m_footprint;
    QPointF m_moveStart;
    QPointF m_moveDelta;
    QPoint m_pressAt;
    QPoint m_lastHex;
};

} // namespace HexMap::Editor
