// SPDX-License-Identifier: MIT
#include "layerplan.h"

#include "hexmap/layer.h"
#include "hexmap/map.h"
#include "hexmap/maprenderer.h"

#include "builtindrawers.h"

namespace HexMap {

namespace {

// Drawn as the ground draws it: at full opacity, where it lies, by the
// built-in drawing.
bool isPlain(const Layer &layer, const std::function<bool(const Layer &)> &hasOwnDrawer)
{
    // The comparison with 1 is exact, so a layer at opacity 0.99 is not plain. hasOwnDrawer is
    // asked only once the first two tests hold.
    return layer.opacity() == 1 && layer.offset().isNull() && !hasOwnDrawer(layer);
}

} // namespace

bool isLayerDrawn(const Map &map, int index, const RenderOptions &options)
{
    // A single chosen layer is drawn even when it is invisible or among hiddenLayers; an index
    // past the last layer draws nothing. Without onlyLayer, index must be one the map has.
    if (options.onlyLayer >= 0)
        return index == options.onlyLayer && index < map.layerCount();
    return map.layer(index).isVisible() && !options.hiddenLayers.contains(index);
}

LayerPlan planLayers(const Map &map, const RenderOptions &options,
                     const std::function<bool(const Layer &)> &hasOwnDrawer)
{
    LayerPlan plan;
    plan.firstCellLayer = map.indexOfFirstLayer(LayerKind::Cells);
    plan.firstPictureLayer = map.indexOfFirstLayer(LayerKind::Picture);
    const int count = map.layerCount();
    // Starts true only when a first cell layer exists and is drawn; the loop can only take it
    // back.
    bool groundAlone = plan.firstCellLayer >= 0 && isLayerDrawn(map, plan.firstCellLayer, options);
    for (int index = 0; index < count; ++index) {
        const Layer layer = map.layer(index);
        const bool drawn = isLayerDrawn(map, index, options);
        if (drawn)
            plan.layers.append(DrawnLayer{index});
        if (index == plan.firstCellLayer) {
            // A drawn layer that is neither of the ground's two ends groundAlone. With a picture
            // at 0 and visible cells at 1 and 2, layer 2 clears it, yet groundLaysBackground can
            // stay true, as only layers below 1 count there.
            groundAlone = groundAlone && isPlain(layer, hasOwnDrawer);
        } else if (index == plan.firstPictureLayer && index < plan.firstCellLayer) {
            // The ground draws its picture as the map's visibility says,
            // so one that options hide is not the ground's.
            groundAlone = groundAlone && drawn == layer.isVisible() && isPlain(layer, hasOwnDrawer);
        } else if (drawn) {
            groundAlone = false;
        }
    }
    plan.groundAlone = groundAlone && !hasTerrainArt(map);
    plan.groundLaysBackground = plan.firstCellLayer >= 0
        && isLayerDrawn(map, plan.firstCellLayer, options)
        && isPlain(map.layer(plan.firstCellLayer), hasOwnDrawer);
    // The layers were appended by rising index, so the first one at or above the cell layer ends
    // the search.
    for (const DrawnLayer &drawn : plan.layers) {
        if (drawn.index >= plan.firstCellLayer)
            break;
        const bool groundPicture = drawn.index == plan.firstPictureLayer
            && isPlain(map.layer(drawn.index), hasOwnDrawer);
        plan.groundLaysBackground = plan.groundLaysBackground && groundPicture;
    }
    return plan;
}

} // namespace HexMap
