// SPDX-License-Identifier: MIT
#pragma once

// The terrain palette: the document's terrains with their names, colours and
// movement costs, editable in place (each change one undo step), and their
// art (pictures, a symbol, a pattern; the swatch shows it). The chosen row
// is the terrain the terrain brush paints.

#include <QDockWidget>

QT_BEGIN_NAMESPACE
class QTableWidget;
class QTableWidgetItem;
QT_END_NAMESPACE

namespace HexMap {
struct MapChange;
}

namespace HexMap::Editor {

class EditorContext;

class TerrainDock : public QDockWidget
{
    Q_OBJECT

public:
    explicit TerrainDock(EditorContext *context, QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    void addTerrain();
    void removeTerrain();
    /// Opens the art of the chosen terrain: pictures, symbol, pattern.
    void editArt();

private:
    void fitNames();
    void refresh();
    void itemChanged(QTableWidgetItem *item);
    void cellDoubleClicked(int row, int column);

    EditorContext *m_context;
    QTableWidget *m_table;
    bool m_refreshing = false;
};

} // namespace HexMap::Editor
