// SPDX-License-Identifier: MIT
#pragma once

// What the tools share: the document being edited, the canvas that shows
// it, and the brush (fill colour, terrain) the paint tools lay down.

#include <QColor>
#include <QObject>
#include <QPointer>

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

public:
    EditorContext(MapDocument *document, EditorCanvas *canvas, QObject *parent = nullptr);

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

signals:
    void fillColorChanged(const QColor &color);
    void terrainChanged(int terrain);
    void paintsTerrainChanged(bool paintsTerrain);
    void brushRadiusChanged(int radius);
    /// A tool's read-out (a distance, a path's cost) for the status bar.
    void toolMessage(const QString &message);

private:
    void setPaintsTerrain(bool on);

    MapDocument *m_document;
    EditorCanvas *m_canvas;
    QColor m_fillColor = QColor(0x2e, 0x8b, 0x57);
    int m_terrain = -1;
    bool m_paintsTerrain = false;
    int m_brushRadius = 0;
};

} // namespace HexMap::Editor
