// SPDX-License-Identifier: MIT
#pragma once

// Measures the distance in hexes between the hex where the button went
// down and the hex under the pointer, shown beside the pointer and in the
// status bar as it moves. It changes nothing. From the keyboard, Space
// sets the start, the measure follows the current hex, and Space again
// keeps it.

#include "edittool.h"

namespace HexMap::Editor {

class MeasureTool : public EditTool
{
    Q_OBJECT

public:
    explicit MeasureTool(EditorContext *context, QObject *parent = nullptr);

    QString name() const override;
    QString toolTip() const override;
    QKeySequence shortcut() const override;
    QString id() const override;
    std::optional<LayerKind> layerKind() const override { return std::nullopt; }
    QString keyAction() const override;
    void applyAt(QPoint hex) override;
    void currentMoved(QPoint hex) override;

    void press(const ToolEvent &event) override;
    void move(const ToolEvent &event) override;
    void release(const ToolEvent &event) override;
    void paintOverlay(QPainter &painter) const override;
    void deactivate() override;

    /// "1 hex", "4 hexes".
    static QString hexCount(int hexes);
    /// The distance now shown; -1 when nothing is measured.
    int distance() const { return m_distance; }

private:
    void measureTo(QPoint hex);

    QPoint m_from;
    QPoint m_to;
    int m_distance = -1;
    bool m_dragging = false;
    bool m_keyMeasuring = false;
};

} // namespace HexMap::Editor
