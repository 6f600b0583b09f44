// SPDX-License-Identifier: MIT
#include "renderplan.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

#include "hexmap/map.h"

#include "hexcolours.h"

namespace HexMap {

namespace {

// Most room around the smooth look's layer, in device pixels: lines wider
// than a pixel and text are only cut there, far from the area.
constexpr int kMostLayerMargin = 128;

bool isWholePixelShift(const QTransform &transform)
{
    return transform.type() <= QTransform::TxTranslate
        && transform.dx() == std::floor(transform.dx())
        && transform.dy() == std::floor(transform.dy());
}

// The device pixels a rectangle reaches, whole ones.
QRect pixelsReached(const QRectF &rect)
{
    if (rect.isEmpty())
        return QRect();
    const double limit = 1 << 30;
    const auto clamp = [&](double value) { return int(std::clamp(value, -limit, limit)); };
    return QRect(QPoint(clamp(std::floor(rect.left())), clamp(std::floor(rect.top()))),
                 QPoint(clamp(std::ceil(rect.right())) - 1, clamp(std::ceil(rect.bottom())) - 1));
}

bool isRasterDevice(const QPaintDevice *device)
{
    const int type = device->devType();
    return type == QInternal::Image || type == QInternal::Pixmap;
}

// The device's pixels.
QRect deviceRect(const QPaintDevice *device)
{
    if (isRasterDevice(device))
        return QRect(0, 0, device->width(), device->height());
    const qreal ratio = device->devicePixelRatioF();
    return QRect(0, 0, int(std::ceil(device->width() * ratio)),
                 int(std::ceil(device->height() * ratio)));
}

bool isWritableImage(const QPaintDevice *device)
{
    if (device->devType() != QInternal::Image)
        return false;
    const QImage::Format format = static_cast<const QImage *>(device)->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// A picture that covers the pixels one to a device pixel, in the device's
// format, is copied in, one pass over them: the device pixels it covers, or
// a null rectangle when it cannot be.
QRect copiedPicture(const QPaintDevice *device, const Map &map, const QImage &picture,
                    const QTransform &toDevice, const QRect &pixels)
{
    const QImage::Format format = static_cast<const QImage *>(device)->format();
    if (picture.format() != format || format != QImage::Format_RGB32)
        return QRect();
    const QRect covered = pictureOnWholePixels(map, picture.size(), toDevice);
    return !covered.isNull() && covered.contains(pixels) ? covered : QRect();
}

// Antialiased lines and text cut by the clip come out a little differently
// (lines of a pixel or less all along their length), so a tile would not
// match the whole. The layer reaches a hex beyond the area, so nothing that
// reaches the area is cut.
int smoothLayerMargin(const HexShape &shape)
{
    qreal hexExtent = 0;
    for (const QPointF &corner : shape.corners)
        hexExtent = std::max({hexExtent, std::abs(corner.x()), std::abs(corner.y())});
    return std::min(kMostLayerMargin, int(std::ceil(2 * hexExtent)) + 4);
}

} // namespace

QRect pictureOnWholePixels(const Map &map, QSize pictureSize, const QTransform &toDevice)
{
    const MapPicture placed = map.picture();
    if (placed.scale != QSizeF(1, 1) || placed.rotation != 0 || placed.opacity < 1)
        return QRect();
    const QPointF at = toDevice.map(placed.topLeft);
    if (at.x() != std::floor(at.x()) || at.y() != std::floor(at.y())
        || std::abs(at.x()) > (1 << 30) || std::abs(at.y()) > (1 << 30))
        return QRect();
    return QRect(QPoint(int(at.x()), int(at.y())), pictureSize);
}

RenderPlan planRender(const QPainter &painter, const Map &map, const HexColours &colours,
                      const QRectF &area, const RenderOptions &options)
{
    RenderPlan plan;
    const QPaintDevice *device = painter.device();
    plan.toDevice = painter.deviceTransform();
    // The caller's clip on the device, before the area is added to it.
    const bool clipped = painter.hasClipping();
    const QRegion callerClip = clipped ? plan.toDevice.map(painter.clipRegion()) : QRegion();

    const bool classic = options.look == RenderLook::Classic;
    const HexLayout layout = map.layout();
    const bool anything = (colours.style.gridOn || colours.style.showLabels) && map.columns() > 0
        && map.rows() > 0 && layout.isValid();
    plan.shape = hexShapeOnDevice(layout, plan.toDevice);
    plan.devicePixels = pixelsReached(plan.toDevice.mapRect(area)) & deviceRect(device)
        & (clipped ? callerClip.boundingRect() : deviceRect(device));
    const bool detailed = plan.shape.across >= options.detailThreshold;
    plan.scale = std::sqrt(std::abs(plan.toDevice.determinant()));
    const bool hexes = anything && detailed && !plan.devicePixels.isEmpty() && plan.scale > 0
        && std::isfinite(plan.scale);

    if (!hexes) {
        if (anything && !detailed && colours.style.gridOn && !plan.devicePixels.isEmpty())
            plan.path = RenderPath::DetailBlocks;
    } else if (classic) {
        // Straight into an image's pixels where the painter only shifts by
        // whole pixels and blends nothing.
        const bool onImage = isWritableImage(device) && isWholePixelShift(plan.toDevice)
            && painter.opacity() == 1.0
            && painter.compositionMode() == QPainter::CompositionMode_SourceOver
            && (!clipped || callerClip.rectCount() <= 1);
        plan.path = onImage ? RenderPath::ClassicOnImage : RenderPath::ClassicInBands;
        // Fitted labels go on through a layer of their own there.
        if (onImage && colours.style.showLabels
            && colours.style.labelLayout == MapStyle::LabelLayout::NumberAndName)
            plan.layerMargin = smoothLayerMargin(plan.shape);
    } else {
        plan.layerMargin = smoothLayerMargin(plan.shape);
        const QRect layer = plan.layerPixels();
        const bool onLayer = isRasterDevice(device)
            && qint64(layer.width()) * layer.height() <= kMostPixelsAtOnce;
        plan.path = onLayer ? RenderPath::SmoothOnLayer : RenderPath::Smooth;
        if (!onLayer)
            plan.layerMargin = 0;
    }

    const bool showsPicture = colours.overPicture && !options.picture.isNull();
    if (plan.path == RenderPath::ClassicOnImage && options.drawBackground) {
        plan.plainBackgroundByRows =
            colours.style.backgroundColor.alpha() == 255 && !showsPicture;
        if (showsPicture)
            plan.copiedPicture =
                copiedPicture(device, map, options.picture, plan.toDevice, plan.devicePixels);
    }
    // The layer lays its own background.
    plan.paintBackground = options.drawBackground && !plan.plainBackgroundByRows
        && plan.copiedPicture.isNull() && plan.path != RenderPath::SmoothOnLayer;
    return plan;
}

} // namespace HexMap
