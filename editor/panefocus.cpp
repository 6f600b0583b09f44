// SPDX-License-Identifier: MIT
#include "panefocus.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>

#include <algorithm>
#include <tuple>

namespace HexMap::Editor {

namespace {

// Steps the keyboard focus around a ring of panes: the map, the tool bars, then the docks.
// focusNextPane has focusPanes build the ring anew on each call, so nothing is remembered between
// calls and a pane closed since then drops out. Both rely on focusTarget, which finds the widget
// inside a pane that can take the focus, or null.
bool takesFocus(const QWidget *widget, const QWidget *pane)
{
    // Visibility is asked relative to the pane, so the widgets of a dock hidden behind a tab still
    // count.
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
        && widget->isVisibleTo(pane);
}

// The first widget of pane that takes the focus from the keyboard.
QWidget *focusTarget(QWidget *pane)
{
    if (takesFocus(pane, pane))
        return pane;
    for (QWidget *child : pane->findChildren<QWidget *>()) {
        if (takesFocus(child, pane))
            return child;
    }
    return nullptr;
}

} // namespace

QVector<QWidget *> focusPanes(const QMainWindow *window, QWidget *map)
{
    // The map goes in without a check, so the list is never empty and the modulo in focusNextPane
    // has a divisor.
    QVector<QWidget *> panes{map};
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        if (bar->isVisible() && focusTarget(bar))
            panes << bar;
    }
    // In an order that stays put: raise() restacks the children, and a
    // panel behind a tab has no place of its own on the screen.
    QVector<QDockWidget *> docks;
    for (QDockWidget *dock : window->findChildren<QDockWidget *>()) {
        if (dock->toggleViewAction()->isChecked() && focusTarget(dock))
            docks << dock;
    }
    const auto place = [window](QDockWidget *dock) {
        // Docked panels sort before floating ones, as false is less than true; then come area and
        // object name.
        return std::make_tuple(dock->isFloating(), int(window->dockWidgetArea(dock)),
                               dock->objectName());
    };
    std::sort(docks.begin(), docks.end(),
              [&](QDockWidget *a, QDockWidget *b) { return place(a) < place(b); });
    for (QDockWidget *dock : docks)
        panes << dock;
    return panes;
}

QWidget *focusNextPane(QMainWindow *window, QWidget *map, bool forward)
{
    const QVector<QWidget *> panes = focusPanes(window, map);
    const QWidget *focused = QApplication::focusWidget();
    // With the focus in none of the panes, the walk starts from the map.
    int at = 0;
    for (int i = 0; i < panes.size(); ++i) {
        if (focused && (panes[i] == focused || panes[i]->isAncestorOf(focused)))
            at = i;
    }
    for (int step = 1; step <= panes.size(); ++step) {
        // Adding the size once per step keeps the sum from going negative: with 4 panes, one step
        // back from 0 is (0 - 1 + 4) % 4 = 3.
        const int next = (at + (forward ? step : -step) + panes.size() * step) % panes.size();
        QWidget *pane = panes[next];
        if (auto *dock = qobject_cast<QDockWidget *>(pane))
            dock->raise();
        if (QWidget *target = focusTarget(pane)) {
            // A floating dock is a window of its own and gets no keys until it is active.
            if (target->window() != QApplication::activeWindow())
                target->window()->activateWindow();
            target->setFocus(Qt::ShortcutFocusReason);
            return pane;
        }
    }
    return nullptr;
}

} // namespace HexMap::Editor
