// SPDX-License-Identifier: MIT
// The picture drawer: a picture layer's picture where its placement puts it.
#include "builtindrawers.h"

#include "hexmap/imagecache.h"
#include "hexmap/layer.h"
#include "hexmap/map.h"

#include "io/picturelocation.h"
#include "pictureplacement.h"

namespace HexMap {

void PictureLayerDrawer::draw(QPainter &painter, const Map &map, int layerIndex, const QRectF &,
                              const LayerDrawContext &context)
{
    const PictureLayer layer(map.layer(layerIndex));
    MapPicture placement = layer.picture();
    if (placement.fileName.isEmpty())
        return;
    const QImage picture = context.images->file(locatePictureFile(placement.fileName, context.folder));
    // The layer's opacity is the picture's, and the renderer has set it.
    placement.opacity = 1;
    drawPlacedPicture(painter, placement, picture);
}

} // namespace HexMap
