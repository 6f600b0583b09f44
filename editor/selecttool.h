// SPDX-License-Identifier: MIT
#pragma once

// Selects hexes: a click selects one (Shift adds the hexes up to it, Ctrl
// adds or removes one, as the view does), a drag selects those inside the
// box (with Shift or Ctrl: adds them to the selection). From the keyboard,
// Space adds the current hex to the selection or takes it out.
//
// On a layer of symbols, text or objects it selects the layer's items the
// same way (a click on one, a box around several, Shift or Ctrl to add), and
// a drag that starts on a selected item moves the selection. [ and ] turn
// the selected items, Shift+[ and Shift+] size the selected symbols.

#include <QRect>
#include <QSet>
#include <QVector>

#include "hexmap/layeritems.h"

#include "edittool.h"

namespace HexMap::Editor {

class SelectTool : public EditTool
{
    Q_OBJECT

public:
    explicit SelectTool(EditorContext *context, QObject *parent = nullptr);

    QString name() const override;
    QString toolTip() const override;
    QKeySequence shortcut() const override;
    QString id() const override;
    std::optional<LayerKind> layerKind() const override { return std::nullopt; }
    QString keyAction() const override;
    void applyAt(QPoint hex) override;
    bool usesViewSelection() const override { return !onItemLayer(); }

    void press(const ToolEvent &event) override;
    void move(const ToolEvent &event) override;
    void release(const ToolEvent &event) override;
    void paintOverlay(QPainter &painter) const override;
    void deactivate() override;
    bool takeKey(const QKeyEvent &event) override;

private:
    QRect box() const;
    void selectBox();
    bool onItemLayer() const;
    /// The topmost item of the active layer drawn at the point; 0 for none.
    ItemId itemAt(QPointF layoutPos) const;
    void pressItems(const ToolEvent &event);
    void selectItemsInBox();
    void drawItemFrames(QPainter &painter) const;
    void turnAndSizeItems(double degrees, double factor);

    bool m_pressed = false;
    bool m_dragging = false;
    bool m_adding = false;
    QPoint m_start;
    QPoint m_end;
    QSet<QPoint> m_before;
    QVector<ItemId> m_itemsBefore;
    // A drag moving the selected items, and how far it has gone.
    bool m_movingItems = false;
    QPointF m_moveStart;
    QPointF m_moveDelta;
};

} // namespace HexMap::Editor
