// SPDX-License-Identifier: MIT
#include "editorcontext.h"

namespace HexMap::Editor {

EditorContext::EditorContext(MapDocument *document, EditorCanvas *canvas, QObject *parent)
    : QObject(parent), m_document(document), m_canvas(canvas)
{
}

void EditorContext::setFillColor(const QColor &color)
{
    if (!color.isValid())
        return;
    setPaintsTerrain(false);
    if (color == m_fillColor)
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

void EditorContext::chooseTerrain(int terrain)
{
    setTerrain(terrain);
    setPaintsTerrain(terrain >= 0);
}

void EditorContext::setBrushRadius(int radius)
{
    radius = qBound(0, radius, maximumBrushRadius);
    if (radius == m_brushRadius)
        return;
    m_brushRadius = radius;
    emit brushRadiusChanged(radius);
}

void EditorContext::setPaintsTerrain(bool on)
{
    if (on == m_paintsTerrain)
        return;
    m_paintsTerrain = on;
    emit paintsTerrainChanged(paintsTerrain());
}

} // namespace HexMap::Editor
