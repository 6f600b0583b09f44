// SPDX-License-Identifier: MIT
#pragma once

// One tool of the tool bar. The canvas hands it the pointer's presses,
// moves and releases (already turned into hexes and layout points) and lets
// it draw over the map; the tool edits the document through its commands,
// so every edit can be undone.

#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QPoint>
#include <QPointF>

#include <optional>

#include "hexmap/layer.h"

QT_BEGIN_NAMESPACE
class QKeyEvent;
class QPainter;
QT_END_NAMESPACE

namespace HexMap::Editor {

class EditorContext;

struct ToolEvent
{
    /// The hex under the pointer, QPoint() off the grid.
    QPoint hex;
    /// The pointer in layout coordinates and in the viewport.
    QPointF layoutPos;
    QPoint viewportPos;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

class EditTool : public QObject
{
    Q_OBJECT

public:
    explicit EditTool(EditorContext *context, QObject *parent = nullptr);

    /// Shown on the tool bar and in the menu; a short name with a mnemonic.
    virtual QString name() const = 0;
    virtual QString toolTip() const = 0;
    virtual QKeySequence shortcut() const = 0;
    /// A stable name for the action (tests and settings find it by this).
    virtual QString id() const = 0;

    /// The kind of layer the tool edits: taking the tool up makes such a
    /// layer the active one. None for a tool that edits no layer or any.
    virtual std::optional<LayerKind> layerKind() const { return LayerKind::Cells; }
    /// Drawn by the tool itself; a null icon takes the tool bar's own.
    virtual QIcon icon() const { return QIcon(); }

    /// Whether a plain left click should also reach the view's own handling
    /// (current hex, Shift/Ctrl selection): only the select tool wants it.
    virtual bool usesViewSelection() const { return false; }

    virtual void press(const ToolEvent &event);
    virtual void move(const ToolEvent &event);
    virtual void release(const ToolEvent &event);
    /// Drawn over the map, in viewport coordinates.
    virtual void paintOverlay(QPainter &painter) const;
    /// The tool is put down: it drops what it was doing.
    virtual void deactivate();
    /// The work is about to be saved: the tool ends what it was doing the
    /// way the user would (a stroke ends, typed text is kept).
    virtual void finish() { deactivate(); }

    /// Space or Enter on the map: the tool's work at the current hex. By
    /// default a click at the hex's centre; tools that need two hexes or a
    /// side take them from the keys.
    virtual void applyAt(QPoint hex);
    /// What applyAt would do now, in a few words for the status bar and a
    /// screen reader ("Space: paint the hex with the fill colour").
    virtual QString keyAction() const = 0;
    /// The keyboard moved the current hex (a tool measuring or drawing
    /// from a start follows it).
    virtual void currentMoved(QPoint hex) { Q_UNUSED(hex); }
    /// A key the tool takes for itself before the view sees it (a side
    /// tool's 1-6); true when taken.
    virtual bool takeKey(const QKeyEvent &event)
    {
        Q_UNUSED(event);
        return false;
    }

signals:
    void overlayChanged();
    /// What keyAction() says changed without the current hex moving.
    void keyActionChanged();

protected:
    EditorContext *context() const { return m_context; }
    /// A left click at hex's centre, as the pointer would give it.
    ToolEvent clickAt(QPoint hex) const;

private:
    EditorContext *m_context;
};

} // namespace HexMap::Editor
