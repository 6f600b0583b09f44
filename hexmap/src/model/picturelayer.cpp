// SPDX-License-Identifier: MIT
#include "hexmap/layer.h"

#include "layerdata.h"

namespace HexMap {

// Presents a layer as a picture whose visibility and opacity are held by the layer itself.
// setPicture() hands both to the layer and stores the rest with default values in their place, and
// picture() fills them in again on reading. Without layer data, reading gives a default picture
// and setting one does nothing.
PictureLayer::PictureLayer(const MapPicture &picture, const QString &name)
    : Layer(new PictureLayerData)
{
    d->name = name;
    setPicture(picture);
}

PictureLayer::PictureLayer(const Layer &layer)
    : Layer(ofKind(layer, LayerKind::Picture))
{
}

MapPicture PictureLayer::picture() const
{
    if (!d)
        return MapPicture();
    MapPicture picture = static_cast<const PictureLayerData *>(d.constData())->picture;
    picture.visible = d->visible;
    picture.opacity = d->opacity;
    return picture;
}

void PictureLayer::setPicture(const MapPicture &given)
{
    if (!d || picture() == given)
        return;
    MapPicture kept = given;
    setVisible(kept.visible);
    setOpacity(kept.opacity);
    // One truth: the layer's own visibility and opacity.
    kept.visible = MapPicture().visible;
    kept.opacity = MapPicture().opacity;
    if (static_cast<const PictureLayerData *>(d.constData())->picture != kept)
        static_cast<PictureLayerData *>(d.data())->picture = kept;
}

} // namespace HexMap
