// SPDX-License-Identifier: MIT
#pragma once

// The editor's tools and their checkable actions (one group: one tool in
// hand at a time), in tool bar order.

#include <QObject>
#include <QVector>

QT_BEGIN_NAMESPACE
class QAction;
class QActionGroup;
QT_END_NAMESPACE

namespace HexMap::Editor {

class CalibrationTool;
class EditTool;
class EditorContext;

class ToolSet : public QObject
{
    Q_OBJECT

public:
    explicit ToolSet(EditorContext *context, QObject *parent = nullptr);

    QVector<QAction *> actions() const { return m_actions; }
    EditTool *tool(const QString &id) const;
    QAction *action(const QString &id) const;
    EditTool *current() const { return m_current; }
    CalibrationTool *calibration() const { return m_calibration; }

signals:
    void currentChanged(HexMap::Editor::EditTool *tool);

private:
    void add(EditTool *tool);

    EditorContext *m_context;
    QActionGroup *m_group;
    QVector<EditTool *> m_tools;
    QVector<QAction *> m_actions;
    EditTool *m_current = nullptr;
    CalibrationTool *m_calibration = nullptr;
};

} // namespace HexMap::Editor
