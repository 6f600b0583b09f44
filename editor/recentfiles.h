// SPDX-License-Identifier: MIT
#pragma once

// The files opened or saved last, kept in the settings, as a menu.

#include <QObject>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QMenu;
QT_END_NAMESPACE

namespace HexMap::Editor {

class RecentFiles : public QObject
{
    Q_OBJECT

public:
    explicit RecentFiles(QMenu *menu, QObject *parent = nullptr);

    QStringList files() const;
    void add(const QString &fileName);

    static constexpr int maximumFiles = 8;

signals:
    void openRequested(const QString &fileName);

private:
    void rebuild();

    QMenu *m_menu;
};

} // namespace HexMap::Editor
