#include "editorcontext.h"

namespace HexMap::Editor {

EditorContext::EditorContext(MapDocument *document, EditorCanvas *canvas, QObject *parent)
    : QObject(parent), m_document(document), m_canvas(canvas)
{
}

void EditorContext::setFillColor(const QColor &color)
{
    if (!color.isValid() || color == m_fillColor)
        return;
    m_fillColor = color;
    emit fillColorChanged(color);
}

void EditorContext::setTerrain(int terrain)
{
    if (terrain == m_terrain)
        return;
    m_terrain = terrain;
    emit terrainChanged(terrain);
}

} // namespace HexMap::Editor
