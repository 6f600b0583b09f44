// SPDX-License-Identifier: MIT
#pragma once

// Free text on the map. A click writes text at that point; a drag draws
// the line a river's or a region's name follows; a click on a text opens
// it again. The panel (textpanel.h) takes the words and their look; Enter
// keeps them (one undo step: a text layer is added with the first text when
// the map has none), Escape drops them, and emptied words take the text
// away.

#include <QPointer>
#include <QPolygonF>

#include "edittool.h"
#include "hexmap/layeritems.h"
#include "textpanel.h"

namespace HexMap::Editor {

class TextTool : public EditTool
{
    Q_OBJECT

public:
    explicit TextTool(EditorContext *context, QObject *parent = nullptr);

    QString name() const override;
    QString toolTip() const override;
    QKeySequence shortcut() const override;
    QString id() const override;
    QString keyAction() const override;
    std::optional<LayerKind> layerKind() const override { return LayerKind::Text; }

    void press(const ToolEvent &event) override;
    void move(const ToolEvent &event) override;
    void release(const ToolEvent &event) override;
    void paintOverlay(QPainter &painter) const override;
    void deactivate() override;
    void finish() override { commit(); }
    void applyAt(QPoint hex) override;

    /// The open panel, or nullptr.
    TextPanel *panel() const { return m_panel; }
    /// The look the next new text takes: the last one kept.
    TextItem style() const { return m_style; }

private:
    void openNew(QPointF point, const QPolygonF &path);
    void openExisting(ItemId id);
    void openPanel(const TextItem &item);
    void placePanel();
    void commit();
    void closePanel();
    void addText(const TextItem &item);

    QPointer<TextPanel> m_panel;
    TextItem m_editing;
    TextItem m_style;
    bool m_pressed = false;
    QPolygonF m_stroke;
};

} // namespace HexMap::Editor
