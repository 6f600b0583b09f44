// SPDX-License-Identifier: MIT
#pragma once

// Which of a map's layers one render draws, and whether the ground alone (the
// background, the first picture layer under the first cell layer and that
// cell layer, as plain as a map before layers) is all there is: then the
// render takes the ground's own paths and gives their pixels unchanged.

#include <QVector>

#include <functional>

namespace HexMap {

class Layer;
class Map;
struct RenderOptions;

struct DrawnLayer
{
    int index = -1;
};

struct LayerPlan
{
    /// The layers drawn, from the bottom.
    QVector<DrawnLayer> layers;
    int firstCellLayer = -1;
    int firstPictureLayer = -1;
    bool groundAlone = false;
    /// Nothing is drawn under the first cell layer but the background and
    /// the first picture layer, so the ground lays them as it always has.
    bool groundLaysBackground = false;
};

/// Whether options draw layer index of map (its own visibility, onlyLayer
/// and hiddenLayers).
bool isLayerDrawn(const Map &map, int index, const RenderOptions &options);

/// hasOwnDrawer: whether a program's drawer takes the layer.
LayerPlan planLayers(const Map &map, const RenderOptions &options,
                     const std::function<bool(const Layer &)> &hasOwnDrawer);

} // namespace HexMap
