// SPDX-License-Identifier: MIT
#include "recentfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace HexMap::Editor {

namespace {
// Keeps a list of file paths, newest first, in the settings and shows it as a menu. The settings
// are the only store: add writes the changed list there, and rebuild then makes the whole menu
// again from it.
const QString recentKey = QStringLiteral("recentFiles");
}

RecentFiles::RecentFiles(QMenu *menu, QObject *parent) : QObject(parent), m_menu(menu)
{
    rebuild();
}

QStringList RecentFiles::files() const
{
    return QSettings().value(recentKey).toStringList();
}

void RecentFiles::add(const QString &fileName)
{
    const QString absolute = QFileInfo(fileName).absoluteFilePath();
    QStringList list = files();
    // Removed before it is put in front, so a file opened again moves up instead of appearing
    // twice.
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > maximumFiles)
        list.removeLast();
    QSettings().setValue(recentKey, list);
    rebuild();
}

void RecentFiles::rebuild()
{
    m_menu->clear();
    const QStringList list = files();
    for (int i = 0; i < list.size(); ++i) {
        const QString file = list[i];
        QAction *action = m_menu->addAction(
            tr("&%1 %2").arg(i + 1).arg(QFileInfo(file).fileName()));
        action->setToolTip(QDir::toNativeSeparators(file));
        action->setStatusTip(QDir::toNativeSeparators(file));
        // The path is captured by value, as the loop's variable is gone when the action fires.
        connect(action, &QAction::triggered, this, [this, file] { emit openRequested(file); });
    }
    if (list.isEmpty())
        m_menu->addAction(tr("No recent files"))->setEnabled(false);
    m_menu->setEnabled(true);
}

} // namespace HexMap::Editor
