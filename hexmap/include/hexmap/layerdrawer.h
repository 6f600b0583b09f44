// SPDX-License-Identifier: MIT
#pragma once

// How the renderer draws a layer: one small drawer per kind of layer, behind
// this interface, so that a program can draw a layer of its own kind (a fog
// of war, a movement range) in its place among the map's layers
// (MapRenderer::addLayerDrawer).

#include <QRectF>
#include <QString>
#include <QTransform>

#include "hexmap/hexmap_export.h"

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

namespace HexMap {

class ImageCache;
class Map;
enum class RenderLook;

/// What a drawer knows of the render it takes part in.
struct HEXMAP_EXPORT LayerDrawContext
{
    RenderLook look;
    /// From the layer's layout coordinates (its offset applied) to the
    /// device.
    QTransform toDevice;
    /// Device pixels per layout unit.
    qreal deviceScale = 1;
    /// The device keeps shapes and text as vectors (SVG, PDF, a printer):
    /// draw symbols and text as paths and glyphs, not as pictures.
    bool vectorDevice = false;
    /// The folder relative picture and symbol set names are looked up in.
    QString folder;
    /// Pictures at their drawn size; never null during a draw.
    ImageCache *images = nullptr;
};

class HEXMAP_EXPORT LayerDrawer
{
public:
    virtual ~LayerDrawer();

    /// Draws layer layerIndex of map where it meets area (the layer's layout
    /// coordinates) through painter, whose transform takes them to the
    /// device. The renderer has set the layer's opacity and clip; the
    /// drawer draws whatever of the layer reaches area, and may draw more.
    virtual void draw(QPainter &painter, const Map &map, int layerIndex, const QRectF &area,
                      const LayerDrawContext &context) = 0;

    /// How far, in layout units, the drawing of something that lies outside
    /// area can still reach into it: the renderer asks draw() for area grown
    /// by this, so that a tile shows what the whole map shows there. 0 when
    /// the drawer finds such things itself (an item's bounds already hold its
    /// drawing).
    virtual qreal reach(const Map &map, int layerIndex) const;
};

} // namespace HexMap
