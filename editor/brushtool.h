// SPDX-License-Identifier: MIT
#pragma once

// Paints hexes as the pointer passes over them: the fill colour, the chosen
// terrain, or nothing (erase), on every hex within the brush's radius of
// the one under the pointer. One stroke, press to release, is one undo
// step; a fast stroke fills the hexes between two pointer events too. A
// Ctrl+click picks the hex's terrain and colour instead.

#include <QSet>

#include "edittool.h"
#include "hexmap/cell.h"
#include "hexmap/hex.h"

namespace HexMap::Editor {

class BrushTool : public EditTool
{
    Q_OBJECT

public:
    enum class Mode {
        Fill,
        Terrain,
        Erase,
    };

    BrushTool(Mode mode, EditorContext *context, QObject *parent = nullptr);

    QString name() const override;
    QString toolTip() const override;
    QKeySequence shortcut() const override;
    QString id() const override;
    QString keyAction() const override;

    void press(const ToolEvent &event) override;
    void move(const ToolEvent &event) override;
    void release(const ToolEvent &event) override;
    void deactivate() override;
    void paintOverlay(QPainter &painter) const override;

private:
    void paintTo(QPoint hex);
    void paint(const QVector<Hex> &centres);
    QVector<QPair<QPoint, Cell>> erased(const QSet<QPoint> &hexes) const;

    Mode m_mode;
    bool m_stroking = false;
    int m_layer = -1;
    QPoint m_last;
    /// The hex under the pointer, for the outline of the brush.
    QPoint m_hover;
};

} // namespace HexMap::Editor
