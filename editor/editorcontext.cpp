// SPDX-License-Identifier: MIT
#include "editorcontext.h"

#include <algorithm>

#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

// Holds the choices the tools and panels share and keeps them in step with the document. The
// setters that signal return early when nothing changes, so widgets connected in both directions
// come to rest. After a document change the active layer is brought back into range and selected
// items no longer on it are dropped; choosing another layer empties the item selection. The
// document must exist at construction, because its layers are read at once.
EditorContext::EditorContext(MapDocument *document, EditorCanvas *canvas, QObject *parent)
    : QObject(parent), m_document(document), m_canvas(canvas)
{
    m_activeLayer = std::max(0, document->map().indexOfFirstLayer(LayerKind::Cells));
    connect(document, &MapDocument::changed, this, &EditorContext::documentChanged);
}

void EditorContext::documentChanged()
{
    const Map &map = m_document->map();
    // With three layers left, an active index of 5 becomes 2. The switch also empties the
    // selection, so the loop below then has nothing to keep.
    if (m_activeLayer >= map.layerCount())
        setActiveLayer(map.layerCount() - 1);
    QVector<ItemId> kept;
    for (const ItemId id : std::as_const(m_selectedItems)) {
        if (map.layerOfItem(id) == m_activeLayer)
            kept << id;
    }
    if (kept != m_selectedItems)
        setSelectedItems(kept);
}

void EditorContext::setActiveLayer(int index)
{
    // The inner max keeps the upper bound at 0 for a map without layers; std::clamp needs bounds
    // in order.
    index = std::clamp(index, 0, std::max(0, m_document->map().layerCount() - 1));
    if (index == m_activeLayer)
        return;
    m_activeLayer = index;
    // The index is already the new one here, so listeners to selectedItemsChanged see the layer
    // that goes with the empty selection.
    setSelectedItems({});
    emit activeLayerChanged(index);
}

namespace {

QString kindName(LayerKind kind)
{
    switch (kind) {
    case LayerKind::Cells: return EditorContext::tr("cell");
    case LayerKind::Picture: return EditorContext::tr("picture");
    case LayerKind::Symbols: return EditorContext::tr("symbol");
    case LayerKind::Text: return EditorContext::tr("text");
    case LayerKind::Objects: return EditorContext::tr("object");
    }
    return QString();
}

Layer newItemLayer(LayerKind kind)
{
    switch (kind) {
    case LayerKind::Symbols: return SymbolLayer(EditorContext::tr("Symbols"));
    case LayerKind::Text: return TextLayer(EditorContext::tr("Text"));
    case LayerKind::Objects: return ObjectLayer(EditorContext::tr("Objects"));
    // Cell and picture layers are not made on demand; the invalid layer tells layerForEdit so.
    default: return Layer();
    }
}

} // namespace

int EditorContext::layerForEdit(LayerKind kind, bool addWhenMissing)
{
    const Map &map = m_document->map();
    const Layer active = map.layer(m_activeLayer);
    if (active.isValid() && active.kind() == kind) {
        // A locked layer of the right kind ends the search: no other layer is tried in its place.
        if (!active.isLocked())
            return m_activeLayer;
        emit toolMessage(tr("The layer %1 is locked: unlock it in the Layers panel").arg(active.name()));
        return -1;
    }
    // A layer is added only if the map has none of the kind. If one exists but is not active, the
    // user is asked to choose it.
    if (addWhenMissing && map.indexOfFirstLayer(kind) < 0) {
        const Layer layer = newItemLayer(kind);
        if (layer.isValid()) {
            m_document->addLayer(layer);
            // The added layer is the last one, which is the topmost.
            setActiveLayer(m_document->map().layerCount() - 1);
            return m_activeLayer;
        }
    }
    emit toolMessage(tr("The layer %1 is not a %2 layer: choose one in the Layers panel")
                         .arg(active.name(), kindName(kind)));
    return -1;
}

void EditorContext::followTool(LayerKind kind)
{
    const Map &map = m_document->map();
    if (map.layer(m_activeLayer).kind() == kind)
        return;
    // Searched from the top down, locked layers included; with no layer of the kind the active one
    // stays.
    for (int index = map.layerCount() - 1; index >= 0; --index) {
        if (map.layer(index).kind() == kind) {
            setActiveLayer(index);
            return;
        }
    }
}

void EditorContext::setSymbol(const QString &symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    emit symbolChanged(symbol);
}

void EditorContext::setSelectedItems(const QVector<ItemId> &ids)
{
    // Compared by element: QList's own comparison hands memcmp a null
    // pointer for two empty lists.
    if (ids.size() == m_selectedItems.size()
        && std::equal(ids.cbegin(), ids.cend(), m_selectedItems.cbegin()))
        return;
    m_selectedItems = ids;
    emit selectedItemsChanged();
}

void EditorContext::setFillColor(const QColor &color)
{
    if (!color.isValid())
        return;
    // Done before the comparison, so that picking the same colour again still switches the brush
    // back from terrain to colour.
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
    // The terrain is set first because paintsTerrain() also needs a valid index: listeners to the
    // second signal then read the right answer.
    setTerrain(terrain);
    setPaintsTerrain(terrain >= 0);
}

void EditorContext::setBrushRadius(int radius)
{
    // A radius of 9 becomes 5, and -2 becomes 0.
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
