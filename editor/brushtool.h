// SPDX-License-Identifier: MIT
#pragma once

// Paints hexes as the pointer passes over them: the fill colour, the chosen
// terrain, or nothing (erase). One stroke, press to release, is one undo
// step; a fast stroke fills the hexes between two pointer events too.

#include <QSet>

#include "edittool.h"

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

private:
    void paintTo(QPoint hex);
    void paint(QPoint hex);

    Mode m_mode;
    bool m_stroking = false;
    int m_layer = -1;
    QPoint m_last;
};

} // namespace HexMap::Editor
