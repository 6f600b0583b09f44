// SPDX-License-Identifier: MIT
#pragma once

// Draws any rectangle of a Map at any scale on a QPainter: a screen, a
// QImage, an SVG or a PDF. The renderer holds nothing about a particular map;
// what it keeps between calls are caches of drawn pieces (hex stamps, label
// glyphs) keyed by how they look. It is reentrant: threads that draw parts
// of one Map at once each use a MapRenderer of their own.

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

#include "hexmap/hexmap_export.h"
#include "hexmap/map.h"

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

namespace HexMap {

class ImageCache;
class Layer;
class LayerDrawer;

enum class RenderLook {
    /// THexMap's pixels: whole-pixel outlines and bevels without
    /// antialiasing. At one layout unit per device pixel on the control's
    /// layout it gives exactly the control's bitmap (with
    /// RenderOptions::labelsInHexOrder also where a label is wider than its
    /// hex; THexMap itself renders so). Colours are drawn opaque.
    Classic,
    /// Antialiased paths and text: for every other scale and device pixel
    /// ratio, and for vector output.
    Smooth,
};

struct HEXMAP_EXPORT RenderOptions
{
    RenderLook look = RenderLook::Smooth;
    /// The background picture, as MapDocument::picture() gives it; a null
    /// image draws the background colour even where the map shows a
    /// picture.
    QImage picture;
    /// Fill the area with the background (colour or picture) first; off
    /// leaves what the painter holds under the hexes.
    bool drawBackground = true;
    /// Where hexes are smaller than this many device pixels across, each is
    /// drawn as a block of its fill colour, without outlines or labels.
    qreal detailThreshold = 4.0;
    /// Smooth look on a screen: outlines and bevels one device pixel wide,
    /// as in the classic look, with their straight edges on whole device
    /// pixels, so that a horizontal outline is not smeared over two rows.
    /// Off (for SVG, PDF and prints) lines scale with the hexes.
    bool alignToPixels = false;
    /// Classic look: each hex's label is drawn right after the hex, so the
    /// hexes drawn after it cover a label wider than its own hex, as in
    /// THexMap's bitmap. Off, every label lies whole on top of the hexes.
    bool labelsInHexOrder = false;

    /// Which layers are drawn. By default every visible layer; with
    /// onlyLayer set (an index), that layer alone, visible or not (a layer
    /// panel's preview, an editor's "solo"); else every visible layer but
    /// those listed in hiddenLayers (hidden for this render only, the map
    /// unchanged). Indexes rather than names: names need not be unique.
    /// The background colour follows drawBackground either way.
    int onlyLayer = -1;
    QVector<int> hiddenLayers;
    /// Where relative picture names of the map's layers (picture layers
    /// beyond the first, terrain tiles, tile objects, symbol sets) are
    /// looked up: the map's folder (MapDocument::folder()).
    QString folder;
    /// The pictures those layers draw, kept at their drawn size; shared by
    /// the renderers of one view. Null: each renderer keeps its own.
    std::shared_ptr<ImageCache> images;
};

class HEXMAP_EXPORT MapRenderer
{
public:
    MapRenderer();
    ~MapRenderer();
    MapRenderer(const MapRenderer &) = delete;
    MapRenderer &operator=(const MapRenderer &) = delete;

    /// Draws everything of map that reaches into area (layout coordinates)
    /// through the painter's current transform, which takes layout
    /// coordinates to the device; nothing outside area is touched. The
    /// background, the hexes (fills, terrain colours, outlines, bevels; the
    /// hexes with a colour of their own over the plain ones), the side
    /// features, then the labels on top, in the map's drawing order. Any
    /// part drawn alone gives the pixels the whole map has there.
    void render(QPainter &painter, const Map &map, const QRectF &area,
                const RenderOptions &options = RenderOptions());

    /// area of map drawn into a new image, one layout unit per pixel times
    /// scale (the image is area's size times scale, rounded up).
    QImage renderImage(const Map &map, const QRectF &area, qreal scale = 1.0,
                       const RenderOptions &options = RenderOptions());

    /// One pixel per hex: the colour each hex of columnRows (1-based
    /// column/rows) is filled with, for overviews and distant zoom levels.
    static QImage cellColors(const Map &map, const QRect &columnRows);

    /// Draws the layers that accepts() takes with drawer instead of the
    /// built-in drawer of their kind. Drawers added later are asked first.
    /// Taking the map's first cell layer replaces the hexes' own drawing
    /// (the background stays).
    void addLayerDrawer(std::shared_ptr<LayerDrawer> drawer,
                        std::function<bool(const Layer &layer)> accepts);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace HexMap
