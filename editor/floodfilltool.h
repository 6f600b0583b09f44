#pragma once

// Fills the region of a clicked hex: every hex reachable from it through
// hexes that show the same colour gets the fill colour, in one undo step.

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

    void press(const ToolEvent &event) override;
};

} // namespace HexMap::Editor
