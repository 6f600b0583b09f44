// SPDX-License-Identifier: MIT
#pragma once

// What the tools share: the document being edited, the canvas that shows
// it, the brush (fill colour, terrain) the paint tools lay down, the layer
// the edits go to, the symbol the stamps place and the items selected.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVector>

#include "hexmap/layer.h"
#include "hexmap/mapdocument.h"

namespace HexMap {
class MapDocument;
}

namespace HexMap::Editor {

class EditorCanvas;

class EditorContext : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY fillColorChanged)
    Q_PROPERTY(int terrain READ terrain WRITE setTerrain NOTIFY terrainChanged)
    Q_PROPERTY(bool paintsTerrain READ paintsTerrain NOTIFY paintsTerrainChanged)
    Q_PROPERTY(int brushRadius READ brushRadius WRITE setBrushRadius NOTIFY brushRadiusChanged)
    Q_PROPERTY(int activeLayer READ activeLayer WRITE setActiveLayer NOTIFY activeLayerChanged)
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)

public:
    EditorContext(MapDocument *document, EditorCanvas *canvas, QObject *parent = nullptr);

    /// Null only while the window is being closed.
    MapDocument *document() const { return m_document; }
    EditorCanvas *canvas() const { return m_canvas; }

    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color);
    /// Index into the document's terrain palette, -1 when none is chosen.
    int terrain() const { return m_terrain; }
    void setTerrain(int terrain);
    /// The user picked a terrain: it becomes what the fill tools lay down.
    void chooseTerrain(int terrain);
    /// Whether the palette last picked from is the terrains' (a terrain
    /// chosen) rather than the fill colour's; a fill colour set picks it.
    bool paintsTerrain() const { return m_paintsTerrain && m_terrain >= 0; }
    /// How many hexes round the one under the pointer the brushes paint
    /// too (0 to maximumBrushRadius).
    int brushRadius() const { return m_brushRadius; }
    void setBrushRadius(int radius);
    static constexpr int maximumBrushRadius = 5;

    /// The layer the tools edit, an index into the map's layers; kept in
    /// range as layers come and go.
    int activeLayer() const { return m_activeLayer; }
    void setActiveLayer(int index);
    /// The active layer when it is of kind and not locked, else -1 with the
    /// reason on the status bar. A symbol, text or object layer is added on
    /// top (one undo step with the edit) when addWhenMissing and the map has
    /// none of that kind.
    int layerForEdit(LayerKind kind, bool addWhenMissing = false);
    /// A tool of kind was taken up: the topmost layer of that kind becomes
    /// the active one, unless the active one already is of that kind.
    void followTool(LayerKind kind);

    /// "set:name" of the symbol the stamp tool places; empty for none.
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);
    /// The colour stamps of one-colour symbols get; invalid for the
    /// symbol's own.
    QColor symbolColor() const { return m_symbolColor; }
    void setSymbolColor(const QColor &color) { m_symbolColor = color; }

    /// Items the select and object tools picked, of the active layer.
    QVector<ItemId> selectedItems() const { return m_selectedItems; }
    void setSelectedItems(const QVector<ItemId> &ids);

signals:
    void activeLayerChanged(int index);
    void symbolChanged(const QString &symbol);
    void selectedItemsChanged();
    void fillColorChanged(const QColor &color);
    void terrainChanged(int terrain);
    void paintsTerrainChanged(bool paintsTerrain);
    void brushRadiusChanged(int radius);
    /// A tool's read-out (a distance, a path's cost) for the status bar.
    void toolMessage(const QString &message);

private:
    void setPaintsTerrain(bool on);
    void documentChanged();

    // Guarded: panels that keep an edit on losing focus hear of it while
    // the window closes, after the document is gone.
    QPointer<MapDocument> m_document;
    EditorCanvas *m_canvas;
    QColor m_fillColor = QColor(0x2e, 0x8b, 0x57);
    int m_terrain = -1;
    bool m_paintsTerrain = false;
    int m_brushRadius = 0;
    int m_activeLayer = 0;
    QString m_symbol;
    QColor m_symbolColor;
    QVector<ItemId> m_selectedItems;
};

} // namespace HexMap::Editor
