// SPDX-License-Identifier: MIT
#pragma once

// The tool bar's settings of the tool in hand, after its name: the brush radius for the
// paint, terrain and erase brushes (also on the keys , and .), the shape
// the shape fill draws, and the style a river, border or road tool lays
// down. Each shows only while a tool that uses it is in hand.

#include <QObject>
#include <QVector>

QT_BEGIN_NAMESPACE
class QAction;
class QComboBox;
class QLabel;
class QSpinBox;
class QToolBar;
QT_END_NAMESPACE

namespace HexMap::Editor {

class EditTool;
class EditorContext;
class ToolSet;

class ToolOptions : public QObject
{
    Q_OBJECT

public:
    /// Puts the settings on bar and the brush size keys on window.
    ToolOptions(ToolSet *tools, EditorContext *context, QToolBar *bar, QWidget *window);

    /// Smaller and larger brush, for the Tools menu.
    QVector<QAction *> brushActions() const { return {m_smaller, m_larger}; }

private:
    void toolChanged(EditTool *tool);

    ToolSet *m_tools;
    EditorContext *m_context;
    QLabel *m_toolName;
    QSpinBox *m_radius;
    QComboBox *m_shape;
    QComboBox *m_sideStyle;
    QAction *m_radiusShown;
    QAction *m_shapeShown;
    QAction *m_sideStyleShown;
    QAction *m_smaller;
    QAction *m_larger;
};

} // namespace HexMap::Editor
