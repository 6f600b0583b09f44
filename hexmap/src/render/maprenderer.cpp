// SPDX-License-Identifier: MIT
#include "hexmap/maprenderer.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "hexmap/imagecache.h"
#include "hexmap/labelformat.h"
#include "hexmap/layerdrawer.h"

#include "builtindrawers.h"
#include "classicrenderer.h"
#include "detailblocks.h"
#include "fittedlabels.h"
#include "groundart.h"
#include "hexcolours.h"
#include "hexshape.h"
#include "hexwalk.h"
#include "labelstamps.h"
#include "layerplan.h"
#include "pictureplacement.h"
#include "pixelrows.h"
#include "renderplan.h"
#include "smoothrenderer.h"

namespace HexMap {

namespace {

// Draws source of image (all of it by default) with its top left on device
// pixel at, one image pixel to a device pixel, whatever the painter's
// transform.
void drawOnDevicePixels(QPainter &painter, const QImage &image, QPoint at,
                        const QRect &source = QRect())
{
    // With the world transform at identity, deviceTransform() gives just what the painter applies
    // beyond it, such as a device pixel ratio. Its inverse as the new world transform cancels
    // that: a ratio of 2 is met by a scale of 0.5. If there is no inverse, nothing is drawn.
    painter.save();
    painter.setWorldTransform(QTransform());
    bool invertible = false;
    const QTransform fromDevice = painter.deviceTransform().inverted(&invertible);
    if (invertible) {
        painter.setWorldTransform(fromDevice);
        painter.drawImage(at, image, source.isNull() ? image.rect() : source);
    }
    painter.restore();
}

// The picture where the map puts it, when it shows one.
void drawPicture(QPainter &painter, const Map &map, const HexColours &colours,
                 const RenderOptions &options)
{
    if (!colours.overPicture || options.picture.isNull())
        return;
    drawPlacedPicture(painter, map.picture(), options.picture);
}

// The picture's own pixels copied row by row over pixels, where the plan
// found it lying one to a device pixel over all of them, at covered.
void copyPicture(QImage &device, const QImage &picture, const QRect &covered, const QRect &pixels)
{
    // Both images are read as four bytes a pixel, and pixels has to lie inside covered. With
    // covered starting at (10, 20) and pixels at (15, 30), device row 30 is filled from column 15
    // with picture row 10 from its column 5.
    const size_t rowBytes = size_t(pixels.width()) * sizeof(QRgb);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb *>(device.scanLine(y)) + pixels.left(),
                    reinterpret_cast<const QRgb *>(picture.constScanLine(y - covered.top()))
                        + (pixels.left() - covered.left()),
                    rowBytes);
}

void drawBackground(QPainter &painter, const Map &map, const HexColours &colours,
                    const QRectF &area, const RenderOptions &options)
{
    painter.fillRect(area, colours.style.backgroundColor);
    drawPicture(painter, map, colours, options);
}

// Labels of this layout are drawn hex by hex through FittedLabels. The classic paths therefore
// leave them out of the hex pass, and the stamps are not tried for them.
bool fitsLabels(const MapStyle &style)
{
    return style.showLabels && style.labelLayout == MapStyle::LabelLayout::NumberAndName;
}

// How far a label may reach past its hex, beyond what the hex's drawing
// does, in the units of font and shape: the format's label for the far
// corner of the grid stands for the format's widest, and the labels cells
// set are measured for the hexes a few hexes round area. (A label reaching
// further still is cut where a tile ends.)
qreal labelOverhang(const Map &map, const HexColours &colours, const HexShape &shape,
                    const QFont &font, const QRectF &area)
{
    // Fitted labels count as zero here because the margin functions add FittedLabels::reach on
    // their own.
    if (!colours.style.showLabels || fitsLabels(colours.style))
        return 0;
    // A font set in points measures differently from one device to another, so the metrics come
    // from an image of the same 3780 dots per metre (about 96 per inch) that the images and layers
    // made here are given.
    static const QImage measure = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    const QFontMetrics metrics(font, &measure);
    int widest = metrics.horizontalAdvance(
        formatHexLabel(colours.style.labelFormat, map.columns(), map.rows()));
    const HexLayout layout = map.layout();
    const qreal band = 6 * std::max(layout.size().width(), layout.size().height());
    // Grows from empty to the smallest column and row rectangle that holds the hexes found in the
    // band, which is the form forEachCellIn takes.
    QRect around;
    layout.forEachHexIn(area.adjusted(-band, -band, band, band), map.columns(), map.rows(),
                        [&](QPoint columnRow) { around |= QRect(columnRow, QSize(1, 1)); });
    map.forEachCellIn(around, [&](QPoint, const Cell &cell) {
        if (!cell.label.isEmpty())
            widest = std::max(widest, metrics.horizontalAdvance(cell.label));
    });
    // With a widest label of 60, a height of 12 and an inner radius of 20 this is 30 + 12 - 20 =
    // 22, plus 12, so 34. A short label gives a negative first part, which counts as zero, so the
    // result is never less than one text height.
    return std::max<qreal>(0, widest / 2.0 + metrics.height() - shape.innerRadius)
        + metrics.height();
}

// The margin round the area whose hexes the classic look draws, in layout
// units: the hexes whose drawing or label reaches into it.
qreal classicMargin(const Map &map, const HexColours &colours, const RenderPlan &plan,
                    const QRectF &area)
{
    // The font and plan.shape are in device units, so their reach is divided by the scale: 30
    // device pixels at scale 2 are 15 layout units. FittedLabels::reach is added after the
    // division, being in layout units already.
    const QFont font = fontOnDevice(colours.style.labelFont, plan.toDevice);
    return (ClassicRenderer::reach(plan.shape)
            + labelOverhang(map, colours, plan.shape, font, area))
        / plan.scale
        + FittedLabels::reach(colours.style);
}

// The same for the smooth look.
qreal smoothMargin(const Map &map, const HexColours &colours, const QRectF &area)
{
    // The shape is made with the identity transform and the font in layout units, so unlike in
    // classicMargin nothing has to be divided by a scale.
    const HexLayout layout = map.layout();
    return SmoothRenderer::reach(layout)
        + labelOverhang(map, colours, hexShapeOnDevice(layout, QTransform()),
                        fontInLayoutUnits(colours.style.labelFont, nullptr), area)
        + FittedLabels::reach(colours.style);
}

// The colours the classic look draws its hexes in: without labels where
// they are fitted, which go on afterwards through the painter.
HexColours hexesOnly(const HexColours &colours)
{
    HexColours hexes = colours;
    hexes.style.showLabels = false;
    return hexes;
}

// Whether a rectangle on the device starts and ends on pixel edges: then a
// clip to it and the pixels it reaches are the same.
bool onWholePixels(const QRectF &rect)
{
    // An edge at 20.5 fails the test, since floor gives 20. The comparison is exact, so even a
    // tiny rounding error in the mapped edge makes the answer false.
    return rect.left() == std::floor(rect.left()) && rect.top() == std::floor(rect.top())
        && rect.right() == std::floor(rect.right()) && rect.bottom() == std::floor(rect.bottom());
}

QRectF grown(const QRectF &area, qreal margin)
{
    return area.adjusted(-margin, -margin, margin, margin);
}

void renderDetailBlocks(QPainter &painter, const Map &map, const HexColours &colours,
                        const RenderPlan &plan)
{
    const QImage blocks = detailBlocks(map, colours, plan.toDevice, plan.devicePixels);
    drawOnDevicePixels(painter, blocks, plan.devicePixels.topLeft());
}

} // namespace

// What a renderer keeps from one render to the next. A render goes either straight to renderGround
// or through renderLayered, which hands the first cell layer to renderGroundLayer and so to
// renderGround, once or twice. Renders change these members without a lock, ownImages for one, so
// a renderer serves one render at a time.
class MapRenderer::Private
{
public:
    void renderGround(QPainter &painter, const Map &map, const HexColours &colours,
                      const QRectF &area, const RenderOptions &options,
                      GroundArt *art = nullptr);
    void renderLayered(QPainter &painter, const Map &map, const QRectF &area,
                       const RenderOptions &options, const LayerPlan &plan);
    void renderGroundLayer(QPainter &painter, const Map &map, const QRectF &area,
                           const RenderOptions &options, const LayerDrawContext &context,
                           bool withBackground);
    LayerDrawer *builtInDrawer(LayerKind kind);
    LayerDrawer *customDrawer(const Layer &layer) const;
    void renderClassicOnImage(QPainter &painter, const Map &map, const HexColours &colours,
                              const QRectF &area, const RenderOptions &options,
                              const RenderPlan &plan, GroundArt *art);
    void renderClassicInBands(QPainter &painter, const Map &map, const HexColours &colours,
                              const QRectF &area, const RenderOptions &options,
                              const RenderPlan &plan);
    void renderSmooth(QPainter &painter, const Map &map, const HexColours &colours,
                      const QRectF &area, const RenderOptions &options);
    void renderFittedLabels(QPainter &painter, const Map &map, const HexColours &colours,
                            const QRectF &area, const RenderPlan &plan);
    void renderSmoothOnLayer(QPainter &painter, const Map &map, const HexColours &colours,
                                    const QRectF &area, const RenderOptions &options,
                                    const RenderPlan &plan);

    ClassicRenderer classic;
    FittedLabels fitted;
    LabelStamps labelStamps;
    CellLayerDrawer cellDrawer;
    // Readied by begin() in renderGroundLayer, filled while the classic hexes are written, then
    // asked through laid() whether the art still has to be drawn by cellDrawer.
    GroundArt groundArt;
    PictureLayerDrawer pictureDrawer;
    ItemLayerDrawer itemDrawer;
    struct Custom
    {
        std::shared_ptr<LayerDrawer> drawer;
        std::function<bool(const Layer &)> accepts;
    };
    // Kept in the order of adding and searched from the back, so a drawer added later goes before
    // an earlier one that accepts the same layer.
    std::vector<Custom> customDrawers;
    // Made by the first layered render that brings no cache in its options, then kept for later
    // ones.
    std::shared_ptr<ImageCache> ownImages;
};

void MapRenderer::Private::renderClassicOnImage(QPainter &painter, const Map &map,
                                                const HexColours &colours, const QRectF &area,
                                                const RenderOptions &options,
                                                const RenderPlan &plan, GroundArt *art)
{
    // The cast needs a painter whose device is a QImage; renderGround comes here for
    // RenderPath::ClassicOnImage alone. The picture is copied before the hexes, since they are
    // drawn over it.
    QImage &image = *static_cast<QImage *>(painter.device());
    if (!plan.copiedPicture.isNull())
        copyPicture(image, options.picture, plan.copiedPicture, plan.devicePixels);
    const HexWalk walk(map, grown(area, classicMargin(map, colours, plan, area)));
    // These writes go to the image's memory and not through the painter, so its clip cannot trim
    // them. Art is handed on only where the area ends on pixel edges; otherwise renderGroundLayer
    // can still draw it through the clipped painter. An invalid QColor stands for no background by
    // rows.
    classic.render(PixelRows(image, plan.devicePixels), map,
                   fitsLabels(colours.style) ? hexesOnly(colours) : colours, walk, plan.toDevice,
                   plan.plainBackgroundByRows ? colours.style.backgroundColor : QColor(),
                   options.labelsInHexOrder,
                   onWholePixels(plan.toDevice.mapRect(area)) ? art : nullptr);
}

void MapRenderer::Private::renderClassicInBands(QPainter &painter, const Map &map,
                                                const HexColours &colours, const QRectF &area,
                                                const RenderOptions &options,
                                                const RenderPlan &plan)
{
    const qreal margin = classicMargin(map, colours, plan, area);
    // The conditional makes a temporary whichever side is taken, and the const reference keeps
    // that temporary alive until the function ends.
    const HexColours &hexes = fitsLabels(colours.style) ? hexesOnly(colours) : colours;
    const QRect &pixels = plan.devicePixels;
    // As many rows as stay within kMostPixelsAtOnce, but at least one, however wide the row. Were
    // the limit 1,000,000, a width of 4000 would give bands of 250 rows.
    const int bandHeight = int(
        std::clamp<qint64>(kMostPixelsAtOnce / std::max(pixels.width(), 1), 1, pixels.height()));
    for (int top = pixels.top(); top <= pixels.bottom(); top += bandHeight) {
        // QRect's bottom is the last row inside it, hence the + 1. Rows 0 to 599 in bands of 250
        // give heights of 250, 250 and 100.
        const QRect band(pixels.left(), top, pixels.width(),
                         std::min(bandHeight, pixels.bottom() + 1 - top));
        QImage bandPixels(band.size(), QImage::Format_ARGB32_Premultiplied);
        // Without memory for a band the loop ends; the bands before it are already on the painter.
        if (bandPixels.isNull())
            break;
        bandPixels.fill(Qt::transparent);
        // The band is taken back to layout units and cut to the area, then widened by the margin
        // measured for the whole area. A hex or label that crosses a band's edge is thus walked
        // for both bands, and each keeps its own part.
        const QRectF reached = plan.toDevice.inverted().mapRect(QRectF(band)) & area;
        const HexWalk walk(map, grown(reached, margin));
        // The added translation puts the band's first device pixel at (0, 0) of its image. No
        // background colour is passed: the band stays transparent between the hexes, so what the
        // painter already holds shows through.
        classic.render(PixelRows(bandPixels, bandPixels.rect()), map, hexes, walk,
                       plan.toDevice * QTransform::fromTranslate(-band.left(), -band.top()),
                       QColor(), options.labelsInHexOrder);
        drawOnDevicePixels(painter, bandPixels, band.topLeft());
    }
}

void MapRenderer::Private::renderSmooth(QPainter &painter, const Map &map,
                                        const HexColours &colours, const QRectF &area,
                                        const RenderOptions &options)
{
    // The area is widened so that hexes outside it whose drawing or label reaches in are drawn
    // too. What then falls outside the area is left for the caller's clip to cut off.
    SmoothRenderer::render(painter, map, colours, grown(area, smoothMargin(map, colours, area)),
                           options.alignToPixels, &fitted);
}

void MapRenderer::Private::renderFittedLabels(QPainter &painter, const Map &map,
                                              const HexColours &colours, const QRectF &area,
                                              const RenderPlan &plan)
{
    const HexWalk walk(map, grown(area, classicMargin(map, colours, plan, area)));
    const auto drawOn = [&](QPainter &onto) {
        onto.setRenderHint(QPainter::Antialiasing, true);
        onto.setRenderHint(QPainter::TextAntialiasing, true);
        // begin() has to come before the first draw() and gets the device the text will land on,
        // which is the layer or the painter's own device depending on the case below.
        fitted.begin(map, colours, onto.device());
        walk.forEach([&](const VisibleHex &hex) { fitted.draw(onto, hex); });
    };
    // On an image, through a layer a hex wider than the pixels: Qt places
    // glyphs that start left of or above a device's first pixel otherwise
    // than the rest, and a tile's pixels would not be the whole's.
    const int margin = plan.layerMargin;
    // The device pixels with layerMargin more on every side, which is why the copy at the end
    // starts at (margin, margin). The product below is taken in 64 bits, since 50,000 by 50,000
    // would not fit an int.
    const QRect layerPixels = plan.layerPixels();
    QImage layer;
    if (plan.path == RenderPath::ClassicOnImage && margin > 0
        && qint64(layerPixels.width()) * layerPixels.height() <= kMostPixelsAtOnce)
        layer = QImage(layerPixels.size(), QImage::Format_ARGB32_Premultiplied);
    // Null when no layer is called for, when it would be too large, and also when its memory could
    // not be had. The labels then go straight through the painter.
    if (layer.isNull()) {
        painter.save();
        drawOn(painter);
        painter.restore();
        return;
    }
    layer.setDotsPerMeterX(3780);
    layer.setDotsPerMeterY(3780);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the layer is drawn from. Its transform moves
        // the corner of layerPixels to (0, 0), so the first wanted device pixel lies at (margin,
        // margin).
        QPainter onLayer(&layer);
        onLayer.setTransform(plan.toDevice
                             * QTransform::fromTranslate(-layerPixels.left(), -layerPixels.top()));
        drawOn(onLayer);
    }
    drawOnDevicePixels(painter, layer, plan.devicePixels.topLeft(),
                       QRect(QPoint(margin, margin), plan.devicePixels.size()));
}

void MapRenderer::Private::renderSmoothOnLayer(QPainter &painter, const Map &map,
                                               const HexColours &colours, const QRectF &area,
                                               const RenderOptions &options,
                                               const RenderPlan &plan)
{
    const QRect layerPixels = plan.layerPixels();
    QImage layer(layerPixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) {
        // No memory for the layer: straight through the painter.
        if (options.drawBackground)
            drawBackground(painter, map, colours, area, options);
        renderSmooth(painter, map, colours, area, options);
        return;
    }
    layer.setDotsPerMeterX(3780);
    layer.setDotsPerMeterY(3780);
    // fill() sets the pixels outright. A background colour that is partly transparent is blended
    // with what the painter holds just once, when the finished layer is drawn.
    layer.fill(options.drawBackground ? colours.style.backgroundColor : QColor(Qt::transparent));
    {
        QPainter onLayer(&layer);
        // A new painter takes over none of the hints renderGround set on the other one, so they
        // are set again here.
        onLayer.setRenderHint(QPainter::Antialiasing, true);
        onLayer.setRenderHint(QPainter::SmoothPixmapTransform, true);
        onLayer.setTransform(plan.toDevice
                             * QTransform::fromTranslate(-layerPixels.left(), -layerPixels.top()));
        if (options.drawBackground)
            drawPicture(onLayer, map, colours, options);
        renderSmooth(onLayer, map, colours, area, options);
    }
    // Leaves out the margin round the layer. Drawing goes through the caller's painter, so its
    // clip to the area and its opacity apply to the layer as a whole.
    drawOnDevicePixels(painter, layer, plan.devicePixels.topLeft(),
                       QRect(QPoint(plan.layerMargin, plan.layerMargin), plan.devicePixels.size()));
}

MapRenderer::MapRenderer()
    : d(std::make_unique<Private>())
{
}

// Defined here, where Private is a complete type, as destroying d requires.
MapRenderer::~MapRenderer() = default;

void MapRenderer::render(QPainter &painter, const Map &map, const QRectF &area,
                         const RenderOptions &options)
{
    // An inactive painter or an area without width or height draws nothing. renderLayered relies
    // on this check when it asks the painter for its paint engine.
    if (!painter.isActive() || !area.isValid() || area.isEmpty())
        return;
    // The planner is told which layers have a custom drawer, by the same lookup renderLayered
    // makes later, so the plan and the drawing agree on who draws a layer.
    const LayerPlan layers = planLayers(
        map, options, [this](const Layer &layer) { return d->customDrawer(layer) != nullptr; });
    if (layers.groundAlone) {
        d->renderGround(painter, map, HexColours(map), area, options);
        return;
    }
    d->renderLayered(painter, map, area, options, layers);
}

// A null drawer or an empty accepts is ignored without notice, so customDrawer can call and
// dereference its entries unchecked.
void MapRenderer::addLayerDrawer(std::shared_ptr<LayerDrawer> drawer,
                                 std::function<bool(const Layer &layer)> accepts)
{
    if (drawer && accepts)
        d->customDrawers.push_back({std::move(drawer), std::move(accepts)});
}

// The pointer is borrowed: the entry in customDrawers keeps the drawer alive. Null means that no
// custom drawer accepts the layer and the built-in ones apply.
LayerDrawer *MapRenderer::Private::customDrawer(const Layer &layer) const
{
    for (auto it = customDrawers.rbegin(); it != customDrawers.rend(); ++it) {
        if (it->accepts(layer))
            return it->drawer.get();
    }
    return nullptr;
}

LayerDrawer *MapRenderer::Private::builtInDrawer(LayerKind kind)
{
    switch (kind) {
    case LayerKind::Cells:
        return &cellDrawer;
    case LayerKind::Picture:
        return &pictureDrawer;
    case LayerKind::Symbols:
    case LayerKind::Text:
    case LayerKind::Objects:
        return &itemDrawer;
    }
    // Reached by a kind that none of the cases names; renderLayered skips a layer without a
    // drawer.
    return nullptr;
}

// The map's first cell layer as the ground draws it, over what lies under
// it: the hexes, then their terrain art, then the labels over the art.
void MapRenderer::Private::renderGroundLayer(QPainter &painter, const Map &map, const QRectF &area,
                                             const RenderOptions &options,
                                             const LayerDrawContext &context, bool withBackground)
{
    // Works on a copy because the picture and background settings differ between the passes below.
    // Without the background, renderLayered has already laid the colour, and the picture is drawn
    // as a layer of its own; with it, the picture is still dropped when its layer is not drawn.
    RenderOptions hexOptions = options;
    if (!withBackground) {
        hexOptions.drawBackground = false;
        hexOptions.picture = QImage();
    } else if (!isLayerDrawn(map, map.indexOfFirstLayer(LayerKind::Picture), options)) {
        hexOptions.picture = QImage();
    }
    const bool art = hasTerrainArt(map);
    HexColours colours(map);
    if (!art) {
        renderGround(painter, map, colours, area, hexOptions);
        return;
    }
    // Terrain art has to lie over the hexes but under the labels. The labels are therefore
    // switched off for the first pass, and this remembers whether the style wants them.
    const bool labels = colours.style.showLabels;
    colours.style.showLabels = false;
    // The hexes may take their art as they are written.
    GroundArt *withHexes = !context.vectorDevice
            && groundArt.begin(map, *context.images, context.folder)
        ? &groundArt
        : nullptr;
    renderGround(painter, map, colours, area, hexOptions, withHexes);
    painter.save();
    // Set after renderGround has returned, because the ground sets its own clip. The guard makes
    // up for the save() on both the early returns and the normal end.
    painter.setClipRect(area, Qt::IntersectClip);
    const auto restore = qScopeGuard([&painter] { painter.restore(); });
    const int layerIndex = map.indexOfFirstLayer(LayerKind::Cells);
    // The art is drawn here if it was not offered to the hexes, or if laid() says that they did
    // not take it.
    if (!withHexes || !groundArt.laid())
        cellDrawer.draw(painter, map, layerIndex, grown(area, cellDrawer.reach(map, layerIndex)),
                        context);
    if (!labels)
        return;
    colours.style.showLabels = true;
    // The first pass has already had its turn at the grid, so the label pass goes without it.
    colours.style.gridOn = false;
    // Fitted names are laid out hex by hex, not as stamps.
    if (!fitsLabels(colours.style) && labelStamps.draw(painter, map, colours, area))
        return;
    // Reached for fitted labels, or when the stamps return false. The background stays off, as
    // laying it again would cover the hexes and art beneath.
    hexOptions.look = RenderLook::Smooth;
    hexOptions.drawBackground = false;
    renderGround(painter, map, colours, area, hexOptions);
}

void MapRenderer::Private::renderLayered(QPainter &painter, const Map &map, const QRectF &area,
                                         const RenderOptions &options, const LayerPlan &plan)
{
    const bool classic = options.look == RenderLook::Classic;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, !classic);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Each layer is clipped to the area on its own: the ground sets its clip
    // itself, and one set already would move its pixels where the area
    // starts inside a device pixel.
    if (options.drawBackground && !plan.groundLaysBackground) {
        // Unblended: a tile's edge pixels are wholly its own.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(area, map.style().backgroundColor);
        painter.restore();
    }
    if (!options.images && !ownImages)
        ownImages = std::make_shared<ImageCache>();
    LayerDrawContext context;
    context.look = options.look;
    context.folder = options.folder;
    // A borrowed pointer: options or ownImages holds the cache for longer than the loop below uses
    // it.
    context.images = options.images ? options.images.get() : ownImages.get();
    // Whatever is not Qt's raster engine counts as a vector device, and renderGroundLayer then
    // does not offer its art to the hexes.
    context.vectorDevice = painter.paintEngine()->type() != QPaintEngine::Raster;
    for (const DrawnLayer &drawn : plan.layers) {
        const Layer layer = map.layer(drawn.index);
        painter.save();
        // Opacities multiply: a painter at 0.5 and a layer at 0.5 give 0.25. The save and restore
        // round each layer keep one layer's opacity and offset from adding to the next.
        painter.setOpacity(painter.opacity() * layer.opacity());
        painter.translate(layer.offset());
        // The shift undoes the translation, so the same part of the device is drawn. With an
        // offset of 10, an area starting at 100 becomes 90, and 90 + 10 is 100 again.
        const QRectF local = area.translated(-layer.offset());
        // Read after the translation so that the layer's offset is part of it.
        context.toDevice = painter.deviceTransform();
        // The square root of the area scale: 2 across and 8 down give a determinant of 16 and a
        // scale of 4. A mirroring transform has a negative determinant, hence the abs.
        context.deviceScale = std::sqrt(std::abs(context.toDevice.determinant()));
        LayerDrawer *drawer = customDrawer(layer);
        const bool ground = !drawer && drawn.index == plan.firstCellLayer;
        if (!ground)
            painter.setClipRect(local, Qt::IntersectClip);
        if (ground) {
            renderGroundLayer(painter, map, local, options, context, plan.groundLaysBackground);
        } else if (!drawer && drawn.index == plan.firstPictureLayer && plan.groundLaysBackground) {
            // Laid by the ground with the background.
        } else if (!drawer && drawn.index == plan.firstPictureLayer && !options.picture.isNull()) {
            // options.picture takes the place of the first picture layer alone. The opacity is
            // reset on a copy because the painter carries the layer's already, and using both
            // would fade the picture twice.
            MapPicture placement = map.picture();
            placement.opacity = 1; // set on the painter
            drawPlacedPicture(painter, placement, options.picture);
        } else {
            if (!drawer)
                drawer = builtInDrawer(layer.kind());
            if (drawer)
                drawer->draw(painter, map, drawn.index, grown(local, drawer->reach(map, drawn.index)),
                             context);
        }
        painter.restore();
    }
    painter.restore();
}

void MapRenderer::Private::renderGround(QPainter &painter, const Map &map,
                                        const HexColours &colours, const QRectF &area,
                                        const RenderOptions &options, GroundArt *art)
{
    // Planned from the painter as it arrives, before the hints and clip below change its state.
    const RenderPlan plan = planRender(painter, map, colours, area, options);
    const bool classic = options.look == RenderLook::Classic;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, !classic);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !classic);
    painter.setClipRect(area, Qt::IntersectClip);
    // Some paths see to the background themselves: SmoothOnLayer lays it in its layer, and
    // ClassicOnImage can write it along with the rows. The plan says whether it has to be painted
    // here, under what follows.
    if (plan.paintBackground)
        drawBackground(painter, map, colours, area, options);
    switch (plan.path) {
    case RenderPath::Background:
        break;
    case RenderPath::DetailBlocks:
        renderDetailBlocks(painter, map, colours, plan);
        break;
    case RenderPath::ClassicOnImage:
        renderClassicOnImage(painter, map, colours, area, options, plan, art);
        if (fitsLabels(colours.style))
            renderFittedLabels(painter, map, colours, area, plan);
        break;
    case RenderPath::ClassicInBands:
        // The labels wait until the last band is down, so that no later band is drawn over a name
        // reaching into it.
        renderClassicInBands(painter, map, colours, area, options, plan);
        if (fitsLabels(colours.style))
            renderFittedLabels(painter, map, colours, area, plan);
        break;
    case RenderPath::Smooth:
        renderSmooth(painter, map, colours, area, options);
        break;
    case RenderPath::SmoothOnLayer:
        renderSmoothOnLayer(painter, map, colours, area, options, plan);
        break;
    }
    painter.restore();
}

QImage MapRenderer::renderImage(const Map &map, const QRectF &area, qreal scale,
                                const RenderOptions &options)
{
    // Written as !(scale > 0) so that NaN is refused as well, since a comparison with NaN is
    // false.
    if (!area.isValid() || area.isEmpty() || !(scale > 0) || !std::isfinite(scale))
        return QImage();
    // Takes off rounding noise before rounding up: 100 * 1.1 comes to 110.00000000000001, which
    // would otherwise give 111 pixels and not 110.
    const qreal width = std::ceil(area.width() * scale - 1e-9);
    const qreal height = std::ceil(area.height() * scale - 1e-9);
    // Checked as floating point, before the casts to int. A size of 20,000 by 20,000 keeps to the
    // side limit but fails the second test, as its 400 million pixels exceed 16384 * 16384, about
    // 268 million.
    if (width > 32767 || height > 32767 || width * height > 16384.0 * 16384.0)
        return QImage();
    const bool opaque = options.drawBackground && map.style().backgroundColor.alpha() == 255;
    QImage image(int(width), int(height),
                 opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // Null when memory runs out, and also when an area of no more than a billionth of a pixel has
    // rounded to zero width or height.
    if (image.isNull())
        return image;
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // Where the area ends inside a pixel, that pixel is only partly drawn.
    const bool partPixels = width != area.width() * scale || height != area.height() * scale;
    // A new QImage holds undefined pixels. An opaque render over whole pixels covers them with its
    // background, so a fill is needed only for a transparent image or for edge pixels that are
    // partly drawn.
    if (!opaque)
        image.fill(Qt::transparent);
    else if (partPixels)
        image.fill(map.style().backgroundColor);
    QPainter painter(&image);
    // The call made last acts first on a point: at scale 2 with an area starting at 100, layout x
    // 110 becomes 10 and then pixel 20.
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    render(painter, map, area, options);
    return image;
}

QImage MapRenderer::cellColors(const Map &map, const QRect &columnRows)
{
    if (columnRows.isEmpty())
        return QImage();
    QImage colours(columnRows.size(), QImage::Format_ARGB32);
    if (colours.isNull())
        return colours;
    colours.fill(Qt::transparent);
    const HexColours look(map);
    // Columns and rows count from 1. Asked for 4 by 4 cells from (0, 0) on a 3 by 3 map, the image
    // has 4 by 4 pixels, its first row and column stay transparent, and cell (1, 1) is at pixel
    // (1, 1).
    const QRect grid = QRect(1, 1, map.columns(), map.rows()) & columnRows;
    if (grid.isEmpty())
        return colours;
    // The colour of a hex without a cell of its own is laid over the whole grid part first; if it
    // is invalid, those pixels stay transparent.
    const QColor plain = look.fill(nullptr);
    if (plain.isValid()) {
        for (int row = grid.top(); row <= grid.bottom(); ++row) {
            auto *line = reinterpret_cast<QRgb *>(colours.scanLine(row - columnRows.top()));
            std::fill(line + (grid.left() - columnRows.left()),
                      line + (grid.right() + 1 - columnRows.left()), plain.rgba());
        }
    }
    // Runs after the plain fill so that the cells replace it. A cell without a valid colour writes
    // 0, which makes its pixel transparent again.
    map.forEachCellIn(grid, [&](QPoint columnRow, const Cell &cell) {
        const QColor colour = look.fill(&cell);
        colours.setPixel(columnRow - columnRows.topLeft(), colour.isValid() ? colour.rgba() : 0u);
    });
    return colours;
}

} // namespace HexMap
