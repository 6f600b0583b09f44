// SPDX-License-Identifier: MIT
#pragma once

// The map view of the editor: a MapView that hands the left button to the
// tool in hand and draws the tool's marks (a line being drawn, a path, a
// measured distance, calibration points) over the map. Panning (middle
// button, Space + drag), zooming and the keys stay the view's own.
//
// From the keyboard: the arrow keys move the current hex (the view's
// rules), Space tapped without a drag or Enter applies the tool there, and
// Ctrl with an arrow moves the current hex without touching the selection.

#include <QPointer>

#include "hexmap/mapview.h"

namespace HexMap::Editor {

class EditTool;

class EditorCanvas : public MapView
{
    Q_OBJECT

public:
    explicit EditorCanvas(QWidget *parent = nullptr);

    void setTool(EditTool *tool);
    EditTool *tool() const;

    /// The centre of a hex in viewport coordinates.
    QPointF hexCentre(QPoint columnRow) const;

    /// The tool's work at the current hex, as Space or Enter does it.
    void applyToolAtCurrent();
    /// The current hex and what Space would do there, in words.
    QString keyStatus() const;

signals:
    /// keyStatus() may say something else.
    void keyStatusChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool isToolEvent(const QMouseEvent *event) const;
    struct ToolEvent toolEvent(const QMouseEvent *event) const;
    bool moveCurrentOnly(const QKeyEvent *event);

    QPointer<EditTool> m_tool;
    bool m_spaceHeld = false;
    // Space held for a drag pans; only a tap applies the tool.
    bool m_spacePanned = false;
    bool m_toolDragging = false;
};

} // namespace HexMap::Editor
