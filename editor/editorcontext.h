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

public:
    EditorContext(MapDocument *document, EditorCanvas *canvas, QObject *parent = nullptr);

    MapDocument *document() const { return m_document; }
    EditorCanvas *canvas() const { return m_canvas; }

    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color);
    /// Index into the document's terrain palette, -1 when none is chosen.
    int terrain() const { return m_terrain; }
    void setTerrain(int terrain);

signals:
    void fillColorChanged(const QColor &color);
    void terrainChanged(int terrain);
    /// A tool's read-out (a distance, a path's cost) for the status bar.
    void toolMessage(const QString &message);

private:
    MapDocument *m_document;
    EditorCanvas *m_canvas;
    QColor m_fillColor = QColor(0x2e, 0x8b, 0x57);
    int m_terrain = -1;
};

} // namespace HexMap::Editor
