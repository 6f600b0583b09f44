// SPDX-License-Identifier: MIT
#pragma once

// The layers panel: the map's layers from the top one down, each with its
// name (edited in place), kind, whether it is shown and whether it is
// locked; the chosen row is the layer the tools edit. Layers are added,
// removed, dragged or moved up and down, and their opacity set; each change
// is one undo step.

#include <QDockWidget>

QT_BEGIN_NAMESPACE
class QSlider;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
QT_END_NAMESPACE

namespace HexMap {
class Layer;
}

namespace HexMap::Editor {

class EditorContext;

class LayersDock : public QDockWidget
{
    Q_OBJECT

public:
    explicit LayersDock(EditorContext *context, QWidget *parent = nullptr);

    QTreeWidget *list() const { return m_list; }
    QSpinBox *opacity() const { return m_opacitySpin; }
    /// The list's row of a layer and back: the top layer is the first row.
    int rowOfLayer(int layer) const;
    int layerOfRow(int row) const;

    /// Adds layer above the active one and makes it active.
    void addLayer(const Layer &layer);
    void removeActiveLayer();
    /// Moves the active layer up (towards the top) or down by one.
    void moveActiveLayer(int steps);
    /// Moves the layer of list row from so that it shows at list row to.
    void moveRow(int from, int to);

private:
    void refresh();
    void itemChanged(QTreeWidgetItem *item, int column);
    void commitOpacity(int percent);

    EditorContext *m_context;
    QTreeWidget *m_list;
    QSlider *m_opacitySlider;
    QSpinBox *m_opacitySpin;
    QToolButton *m_remove;
    bool m_refreshing = false;
};

} // namespace HexMap::Editor
