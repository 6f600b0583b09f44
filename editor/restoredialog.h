// SPDX-License-Identifier: MIT
#pragma once

// The question at start when editors left unsaved work behind: each piece
// of work with its map, when it was kept and its size. One can be restored
// into the window; each can be deleted; what is neither stays for later.

#include <QDialog>
#include <QVector>

#include <optional>

#include "autosave.h"

QT_BEGIN_NAMESPACE
class QPushButton;
class QTreeWidget;
QT_END_NAMESPACE

namespace HexMap::Editor {

class RestoreDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RestoreDialog(const QVector<AutosavedWork> &works, QWidget *parent = nullptr);

    /// The work chosen to be restored; none when the dialog was closed.
    std::optional<AutosavedWork> chosen() const { return m_chosen; }
    /// The work the user chose to delete.
    QVector<AutosavedWork> declined() const { return m_declined; }

    /// "campaign.hexmap" or "an untitled map"; "30 x 20 hexes, 12 KB".
    static QString nameOf(const AutosavedWork &work);
    static QString sizeOf(const AutosavedWork &work);

private:
    void restoreSelected();
    void deleteSelected();
    void updateButtons();

    QVector<AutosavedWork> m_works;
    QTreeWidget *m_list;
    QPushButton *m_restore;
    QPushButton *m_delete;
    std::optional<AutosavedWork> m_chosen;
    QVector<AutosavedWork> m_declined;
};

} // namespace HexMap::Editor
