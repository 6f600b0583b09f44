// SPDX-License-Identifier: MIT
#pragma once

// The symbols panel: the built-in symbols and those of the map's own sets,
// by category, narrowed by a search of their names. The chosen one is what
// the stamp tool places and the terrain art panel puts on a terrain. A set
// of the user's (a folder of SVG or PNG pictures) is added to the map here.

#include <QDockWidget>

QT_BEGIN_NAMESPACE
class QComboBox;
class QLineEdit;
class QListWidget;
QT_END_NAMESPACE

namespace HexMap::Editor {

class EditorContext;

class SymbolDock : public QDockWidget
{
    Q_OBJECT

public:
    explicit SymbolDock(EditorContext *context, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    QLineEdit *search() const { return m_search; }
    QComboBox *category() const { return m_category; }
    /// Adds the folder as a symbol set of the map (one undo step).
    void addSymbolSet(const QString &folder);

private:
    void chooseFolder();
    void reload();
    void filter();

    EditorContext *m_context;
    QLineEdit *m_search;
    QComboBox *m_category;
    QListWidget *m_list;
};

} // namespace HexMap::Editor
