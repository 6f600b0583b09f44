// SPDX-License-Identifier: MIT
#include "tfiledialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>

#include <memory>

TFileDialog::TFileDialog(Kind kind, const QString &filter, QWidget *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_filter(filter)
{
}

bool TFileDialog::Execute()
{
    const auto dialog = std::make_unique<QFileDialog>(qobject_cast<QWidget *>(parent()));
    // Qt's own dialog filters without regard to letter case on every system
    // and can be answered by the tests.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(m_filter);
    if (m_kind == Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->setDefaultSuffix(QString());
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
    }
    if (m_fileName.isEmpty()) {
        dialog->setDirectory(QDir::current());
        dialog->selectFile(QString());
    } else {
        const QFileInfo last(m_fileName);
        dialog->setDirectory(last.absoluteDir());
        dialog->selectFile(last.fileName());
        // The last file is offered by name only: a selection in the list
        // would win over a name typed in its place.
        for (QListView *list : dialog->findChildren<QListView *>())
            list->clearSelection();
    }
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const QStringList chosen = accepted ? dialog->selectedFiles() : QStringList();
    // Return accepts the dialog with the completion popup still up.
    for (QLineEdit *field : dialog->findChildren<QLineEdit *>()) {
        if (QCompleter *completer = field->completer(); completer && completer->popup())
            completer->popup()->hide();
    }
    if (chosen.isEmpty())
        return false;
    m_fileName = chosen.front();
    return true;
}
