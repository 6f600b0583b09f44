// SPDX-License-Identifier: MIT
#pragma once

// Fills the region of a clicked hex: every hex reachable from it through
// hexes that show the same (the same terrain, or the same colour where no
// terrain shows) gets what the palette last picked from holds: the chosen
// terrain, or the fill colour. One undo step.

#include "edittool.h"

namespace HexMap::Editor {

class FloodFillTool : public EditTool
{
    Q_OBJECT

public:
    explicit FloodFillTool(EditorContext *context, QObject *parent = nullptr);

    QString name() const override;
    QString toolTip() const override;
    QKeySequence shortcut() const override;
    QString id() const override;
    QString keyAction() const override;

    void press(const ToolEvent &event) override;
};

} // namespace HexMap::Editor
