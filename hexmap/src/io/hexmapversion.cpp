// SPDX-License-Identifier: MIT
#include "hexmapversion.h"

#include <algorithm>

#include "hexmapformat.h"

namespace HexMap::HexMapFormat {

namespace {

// All but visibility and opacity, which a picture layer takes from its
// picture.
bool sameAttributes(const Layer &a, const Layer &b)
{
    // Compares the layers' attributes, not the cells or picture they hold, so a layer full of
    // cells can still match that of a new map.
    return a.kind() == b.kind() && a.name() == b.name() && a.isLocked() == b.isLocked()
        && a.offset() == b.offset() && a.groupPath() == b.groupPath() && a.properties() == b.properties();
}

// Takes the layer of a fresh map as the measure, so a change to the defaults of new maps also
// changes which layers count as plain.
bool isPlainCellLayer(const Layer &layer)
{
    const Layer plain = Map(1, 1).layer(0);
    return sameAttributes(layer, plain) && layer.isVisible() == plain.isVisible()
        && layer.opacity() == plain.opacity();
}

// Builds a small map with the same picture and compares the layer setPicture() makes. A picture
// layer that was renamed, locked or moved into a group then differs and is not plain.
bool isPlainPictureLayer(const Layer &layer)
{
    if (layer.kind() != LayerKind::Picture)
        return false;
    const MapPicture picture = PictureLayer(layer).picture();
    // A default picture is no picture in a version 2 file.
    if (picture == MapPicture())
        return false;
    Map plain(1, 1);
    plain.setPicture(picture);
    return sameAttributes(layer, plain.layer(0));
}

bool hasCellSideStyles(const Map &map)
{
    bool any = false;
    // The walk goes over all cells, but hasSideStyles() is no longer called once one has been
    // found.
    map.forEachCell([&](QPoint, const Cell &cell) { any = any || hasSideStyles(cell); });
    return any;
}

} // namespace

bool hasPlainLayers(const Map &map)
{
    // Layer 0 is the lowest, so with two layers the picture must come first. A lone picture layer,
    // or cells below a picture, is not plain.
    switch (map.layerCount()) {
    case 1: return isPlainCellLayer(map.layer(0));
    case 2: return isPlainPictureLayer(map.layer(0)) && isPlainCellLayer(map.layer(1));
    default: return false;
    }
}

// Must cover the same fields as writeTerrainArt(), since writeTerrains() calls that only when this
// is true.
bool hasTerrainArt(const Terrain &terrain)
{
    return !terrain.images.isEmpty() || !terrain.symbol.isEmpty() || !patternName(terrain.pattern).isEmpty()
        || terrain.patternColor.isValid();
}

ItemId highestItemId(const Map &map)
{
    ItemId highest = 0;
    for (const Layer &layer : map.layers())
        if (layer.holdsItems()) {
            const QVector<ItemId> ids = ItemLayer(layer).ids();
            // Relies on ids() being in ascending order, so that the last is a layer's highest.
            // Layers ending in 4 and 9 give 9.
            if (!ids.isEmpty())
                highest = qMax(highest, ids.last());
        }
    return highest;
}

bool hasFittedLabels(const MapStyle &style)
{
    // A default style is the measure here; writeStyle() compares the same fields to decide which
    // keys to write.
    const MapStyle plain;
    return style.labelLayout != plain.labelLayout || style.labelContrast != plain.labelContrast
        || style.minimumNameScale != plain.minimumNameScale;
}

bool hasSideFeatureLooks(const MapStyle &style)
{
    const MapStyle plain;
    return style.riverLooks != plain.riverLooks || style.borderLooks != plain.borderLooks
        || style.roadLooks != plain.roadLooks;
}

quint64 versionFor(const Map &map)
{
    // Held in a variable so that both iterators below belong to the same vector.
    const QVector<Terrain> terrains = map.terrains();
    // One departure is enough for the newer version, such as a single terrain with a symbol. A
    // feature that only that version keeps must be tested here, or a map using it would be marked
    // as plainVersion.
    const bool plain = hasPlainLayers(map) && std::none_of(terrains.cbegin(), terrains.cend(), hasTerrainArt)
        && map.sheet() == MapSheet() && map.symbolSets().isEmpty() && !hasCellSideStyles(map)
        && !hasFittedLabels(map.style()) && !hasSideFeatureLooks(map.style());
    return plain ? plainVersion : version;
}

} // namespace HexMap::HexMapFormat
