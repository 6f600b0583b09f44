// SPDX-License-Identifier: MIT
#pragma once

// What one MapRenderer::render call does, decided once from the painter, the
// map and the options before anything is drawn: which of the paths draws the
// hexes, and which of the background passes run. Nothing here draws.

#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QTransform>

#include "hexmap/maprenderer.h"

#include "hexshape.h"

namespace HexMap {

class Map;
struct HexColours;

// Most pixels of a layer or of a band of classic pixels drawn at once.
constexpr qint64 kMostPixelsAtOnce = qint64(16) << 20;

enum class RenderPath {
    /// Nothing but the background: no grid or labels to show, or no pixels.
    Background,
    /// Hexes too small for detail: a block of colour each.
    DetailBlocks,
    /// Classic look written straight into the device image's pixels.
    ClassicOnImage,
    /// Classic look through images of a band of device rows at a time.
    ClassicInBands,
    /// Smooth look through the painter.
    Smooth,
    /// Smooth look on a raster layer a margin larger than the area, so that
    /// nothing reaching the area is cut by the clip.
    SmoothOnLayer,
};

struct RenderPlan
{
    RenderPath path = RenderPath::Background;
    QTransform toDevice;
    HexShape shape;
    /// The device pixels drawn: the area's, within the device and the
    /// caller's clip.
    QRect devicePixels;
    /// The painter's linear scale to the device.
    qreal scale = 0;
    /// Background colour and picture laid through the painter before the hexes.
    bool paintBackground = false;
    /// ClassicOnImage lays the plain background colour itself.
    bool plainBackgroundByRows = false;
    /// Where the picture, copied into the device image row by row, lies in
    /// device pixels; a null rectangle when it is not copied.
    QRect copiedPicture;
    /// SmoothOnLayer, and ClassicOnImage with NumberAndName labels (which go
    /// on through a layer): the layer's room around devicePixels, in device
    /// pixels.
    int layerMargin = 0;

    /// The layer of SmoothOnLayer, in device pixels.
    QRect layerPixels() const
    {
        return devicePixels.adjusted(-layerMargin, -layerMargin, layerMargin, layerMargin);
    }
};

/// The plan for drawing area of map with painter (active, its state as the
/// caller left it).
RenderPlan planRender(const QPainter &painter, const Map &map, const HexColours &colours,
                      const QRectF &area, const RenderOptions &options);

/// The device pixels a picture of pictureSize placed by the map covers when
/// it lies one to a device pixel on whole pixels; a null rectangle where it
/// does not.
QRect pictureOnWholePixels(const Map &map, QSize pictureSize, const QTransform &toDevice);

} // namespace HexMap
