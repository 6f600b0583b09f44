// SPDX-License-Identifier: MIT
#pragma once

// Picks what a hex holds into the palette: its terrain becomes the chosen
// terrain and its fill colour the fill colour, so the paint tools go on
// with what the map already shows. The paint tools pick the same way on a
// Ctrl+click.

#include "edittool.h"

namespace HexMap::Editor {

class EyedropperTool : public EditTool
{
    Q_OBJECT

public:
    explicit EyedropperTool(EditorContext *context, QObject *parent = nullptr);

    QString name() const override;
    QString toolTip() const override;
    QKeySequence shortcut() const override;
    QString id() const override;
    QString keyAction() const override;
    /// Picking edits no layer: the active one stays.
    std::optional<LayerKind> layerKind() const override { return std::nullopt; }

    void press(const ToolEvent &event) override;
};

/// Takes hex's terrain and fill colour into context's palette and says on
/// the status bar what was taken; false (and the palette as it was) for a
/// hex off the map or with neither.
bool pickFromHex(EditorContext *context, QPoint hex);

} // namespace HexMap::Editor
