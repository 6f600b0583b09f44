// SPDX-License-Identifier: MIT
#pragma once

// Types a hex's label: a click opens a line edit over the hex with its
// label; Enter keeps what was typed (one undo step), Escape drops it. An
// empty label gives the hex back the map's own label.

#include <QPointer>

#include "edittool.h"

QT_BEGIN_NAMESPACE
class QLineEdit;
QT_END_NAMESPACE

namespace HexMap::Editor {

class LabelTool : public EditTool
{
    Q_OBJECT

public:
    explicit LabelTool(EditorContext *context, QObject *parent = nullptr);

    QString name() const override;
    QString toolTip() const override;
    QKeySequence shortcut() const override;
    QString id() const override;
    QString keyAction() const override;

    void press(const ToolEvent &event) override;
    void deactivate() override;
    void finish() override { commit(); }
    /// The open editor, or nullptr.
    QLineEdit *editor() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commit();

    QPointer<QLineEdit> m_editor;
    QPoint m_hex;
    int m_layer = -1;
};

} // namespace HexMap::Editor
