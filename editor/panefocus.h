// SPDX-License-Identifier: MIT
#pragma once

// F6 and Shift+F6 walk the keyboard's focus from the map to each open panel
// and tool bar of a main window and back, as desktop programs do. Tab alone
// does not get there: the map keeps the arrows, and a panel tabbed behind
// another is hidden until it is raised.

#include <QVector>

QT_BEGIN_NAMESPACE
class QMainWindow;
class QWidget;
QT_END_NAMESPACE

namespace HexMap::Editor {

/// The map, then every shown tool bar with something to focus, then every
/// open dock with something to focus (a tabbed one too), in the order
/// they were made.
QVector<QWidget *> focusPanes(const QMainWindow *window, QWidget *map);

/// Moves the focus to the next pane after (or before) the one that holds
/// it; a dock behind a tab is raised first. The pane now focused.
QWidget *focusNextPane(QMainWindow *window, QWidget *map, bool forward = true);

} // namespace HexMap::Editor
