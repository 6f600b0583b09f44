// SPDX-License-Identifier: MIT
#include "restoredialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace HexMap::Editor {

// Lists the kept pieces of work and records what the user decides about them. A row of m_list and
// the entry of m_works at the same index belong together, so the two must change in step. The
// dialog only collects the answers: the caller reads chosen() and declined() after it closes and
// acts on them.
QString RestoreDialog::nameOf(const AutosavedWork &work)
{
    return work.originalFile.isEmpty() ? tr("an untitled map")
                                       : QFileInfo(work.originalFile).fileName();
}

QString RestoreDialog::sizeOf(const AutosavedWork &work)
{
    const QString bytes = QLocale().formattedDataSize(work.bytes);
    // Without a known grid size only the bytes are shown.
    if (work.columns <= 0 || work.rows <= 0)
        return bytes;
    return tr("%1 x %2 hexes, %3").arg(work.columns).arg(work.rows).arg(bytes);
}

RestoreDialog::RestoreDialog(const QVector<AutosavedWork> &works, QWidget *parent)
    : QDialog(parent), m_works(works), m_list(new QTreeWidget(this))
{
    setWindowTitle(tr("Restore Unsaved Work"));
    auto *text = new QLabel(
        works.size() == 1
            ? tr("The editor did not close properly last time. This unsaved work was kept:")
            : tr("The editor did not close properly last time. This unsaved work was kept; "
                 "restore one here, and the others at the next start or in another window:"),
        this);
    text->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("keptWork"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("Map"), tr("Kept at"), tr("Size"), tr("Folder")});
    for (const AutosavedWork &work : works) {
        // Giving the list as parent appends the item, so the rows follow the order of works.
        auto *item = new QTreeWidgetItem(
            m_list, {nameOf(work), QLocale().toString(work.savedAt, QLocale::ShortFormat),
                     sizeOf(work),
                     work.originalFile.isEmpty()
                         ? QString()
                         : QDir::toNativeSeparators(QFileInfo(work.originalFile).absolutePath())});
        item->setToolTip(0, QDir::toNativeSeparators(work.originalFile));
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Done before currentItemChanged is connected, since updateButtons uses m_restore and
    // m_delete, which are not set yet. Both buttons start enabled, which fits a first row that is
    // selected.
    m_list->setCurrentItem(m_list->topLevelItem(0));

    auto *buttons = new QDialogButtonBox(this);
    m_restore = buttons->addButton(tr("&Restore"), QDialogButtonBox::AcceptRole);
    m_restore->setObjectName(QStringLiteral("restore"));
    // The destructive role does not close the dialog, so several pieces can be deleted in a row.
    m_delete = buttons->addButton(tr("&Delete"), QDialogButtonBox::DestructiveRole);
    m_delete->setObjectName(QStringLiteral("delete"));
    QPushButton *later = buttons->addButton(tr("Keep for &Later"), QDialogButtonBox::RejectRole);
    later->setObjectName(QStringLiteral("later"));
    m_restore->setDefault(true);
    connect(m_restore, &QPushButton::clicked, this, &RestoreDialog::restoreSelected);
    connect(m_delete, &QPushButton::clicked, this, &RestoreDialog::deleteSelected);
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &RestoreDialog::restoreSelected);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &RestoreDialog::updateButtons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(620, 300);
}

void RestoreDialog::restoreSelected()
{
    // The index is -1 when no row is current.
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0)
        return;
    m_chosen = m_works.at(row);
    accept();
}

void RestoreDialog::deleteSelected()
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0)
        return;
    // The entry and its row go together, which keeps the indexes matching for the next click.
    m_declined << m_works.takeAt(row);
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
    delete m_list->takeTopLevelItem(row);
    // Nothing is left to decide. The dialog ends as rejected, yet declined() holds the deleted
    // work, so a caller has to read it after a rejection too.
    if (m_works.isEmpty())
        reject();
}

void RestoreDialog::updateButtons()
{
    // There is no current item once the last row is gone.
    const bool any = m_list->currentItem() != nullptr;
    m_restore->setEnabled(any);
    m_delete->setEnabled(any);
}

} // namespace HexMap::Editor
