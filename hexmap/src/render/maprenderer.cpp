#include "hexmap/maprenderer.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "hexmap/labelformat.h"

#include "classicrenderer.h"
#include "detailblocks.h"
#include "hexcolours.h"
#include "hexshape.h"
#include "hexwalk.h"
#include "pictureplacement.h"
#include "pixelrows.h"
#include "smoothrenderer.h"

namespace HexMap {

namespace {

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

// The device's pixels.
QRect deviceRect(const QPaintDevice *device)
{
    const int type = device->devType();
    if (type == QInternal::Image || type == QInternal::Pixmap)
        return QRect(0, 0, device->width(), device->height());
    const qreal ratio = device->devicePixelRatioF();
    return QRect(0, 0, int(std::ceil(device->width() * ratio)),
                 int(std::ceil(device->height() * ratio)));
}

// Most room around the smooth look's layer, in device pixels: lines wider
// than a pixel and text are only cut there, far from the area.
constexpr int kMostLayerMargin = 128;
// Most pixels of a layer or of a band of classic pixels drawn at once.
constexpr qint64 kMostPixelsAtOnce = qint64(16) << 20;

bool isRasterDevice(const QPaintDevice *device)
{
    const int type = device->devType();
    return type == QInternal::Image || type == QInternal::Pixmap;
}

bool isWritableImage(const QPaintDevice *device)
{
    if (device->devType() != QInternal::Image)
        return false;
    const QImage::Format format = static_cast<const QImage *>(device)->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// Draws source of image (all of it by default) with its top left on device
// pixel at, one image pixel to a device pixel, whatever the painter's
// transform.
void drawOnDevicePixels(QPainter &painter, const QImage &image, QPoint at,
                        const QRect &source = QRect())
{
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

// The picture's own pixels where it lies one to a device pixel, on whole
// pixels, over all of pixels, in the device's format: copied row by row
// instead of drawn over a filled background. False where it does not.
bool copyPicture(QImage &device, const Map &map, const QImage &picture, const QTransform &toDevice,
                 const QRect &pixels)
{
    if (picture.format() != device.format() || device.format() != QImage::Format_RGB32)
        return false;
    const MapPicture placed = map.picture();
    if (placed.scale != QSizeF(1, 1) || placed.rotation != 0 || placed.opacity < 1)
        return false;
    const QPointF at = toDevice.map(placed.topLeft);
    if (at.x() != std::floor(at.x()) || at.y() != std::floor(at.y())
        || std::abs(at.x()) > (1 << 30) || std::abs(at.y()) > (1 << 30))
        return false;
    const QRect covered(QPoint(int(at.x()), int(at.y())), picture.size());
    if (!covered.contains(pixels))
        return false;
    const size_t rowBytes = size_t(pixels.width()) * sizeof(QRgb);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb *>(device.scanLine(y)) + pixels.left(),
                    reinterpret_cast<const QRgb *>(picture.constScanLine(y - covered.top()))
                        + (pixels.left() - covered.left()),
                    rowBytes);
    return true;
}

void drawBackground(QPainter &painter, const Map &map, const HexColours &colours,
                    const QRectF &area, const RenderOptions &options)
{
    painter.fillRect(area, colours.style.backgroundColor);
    drawPicture(painter, map, colours, options);
}

// How far a label may reach past its hex, beyond what the hex's drawing
// does, in the units of font and shape: the format's label for the far
// corner of the grid stands for the format's widest, and the labels cells
// set are measured for the hexes a few hexes round area. (A label reaching
// further still is cut where a tile ends.)
qreal labelOverhang(const Map &map, const HexColours &colours, const HexShape &shape,
                    const QFont &font, const QRectF &area)
{
    if (!colours.style.showLabels)
        return 0;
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
    QRect around;
    layout.forEachHexIn(area.adjusted(-band, -band, band, band), map.columns(), map.rows(),
                        [&](QPoint columnRow) { around |= QRect(columnRow, QSize(1, 1)); });
    map.forEachCellIn(around, [&](QPoint, const Cell &cell) {
        if (!cell.label.isEmpty())
            widest = std::max(widest, metrics.horizontalAdvance(cell.label));
    });
    return std::max<qreal>(0, widest / 2.0 + metrics.height() - shape.innerRadius)
        + metrics.height();
}

} // namespace

class MapRenderer::Private
{
public:
    ClassicRenderer classic;
};

MapRenderer::MapRenderer()
    : d(std::make_unique<Private>())
{
}

MapRenderer::~MapRenderer() = default;

void MapRenderer::render(QPainter &painter, const Map &map, const QRectF &area,
                         const RenderOptions &options)
{
    if (!painter.isActive() || !area.isValid() || area.isEmpty())
        return;
    QPaintDevice *device = painter.device();
    const QTransform toDevice = painter.deviceTransform();
    // The caller's clip on the device, taken before the area is added to it.
    const bool clipped = painter.hasClipping();
    const QRegion callerClip = clipped ? toDevice.map(painter.clipRegion()) : QRegion();

    const HexColours colours(map);
    const bool classic = options.look == RenderLook::Classic;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, !classic);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !classic);
    painter.setClipRect(area, Qt::IntersectClip);

    const HexLayout layout = map.layout();
    const bool anything = (colours.style.gridOn || colours.style.showLabels) && map.columns() > 0
        && map.rows() > 0 && layout.isValid();
    const HexShape shape = hexShapeOnDevice(layout, toDevice);
    const QRect devicePixels = pixelsReached(toDevice.mapRect(area)) & deviceRect(device)
        & (clipped ? callerClip.boundingRect() : deviceRect(device));
    const bool detailed = shape.across >= options.detailThreshold;
    const qreal scale = std::sqrt(std::abs(toDevice.determinant()));
    const bool hexes = anything && detailed && !devicePixels.isEmpty() && scale > 0
        && std::isfinite(scale);

    // The classic look writes straight into an image's pixels where the
    // painter only shifts by whole pixels, laying a plain background itself
    // and leaving out what its hexes cover.
    const bool direct = hexes && classic && isWritableImage(device)
        && isWholePixelShift(toDevice) && painter.opacity() == 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver
        && (!clipped || callerClip.rectCount() <= 1);
    const bool ownBackground = direct && options.drawBackground
        && colours.style.backgroundColor.alpha() == 255
        && (!colours.overPicture || options.picture.isNull());
    // A picture that covers the pixels is copied in, one pass over them.
    const bool pictureCopied = direct && options.drawBackground && colours.overPicture
        && !options.picture.isNull()
        && copyPicture(*static_cast<QImage *>(device), map, options.picture, toDevice,
                       devicePixels);
    // Antialiased lines and text cut by the clip come out a little
    // differently (lines of a pixel or less all along their length), so a
    // tile would not match the whole. On pixels the smooth look draws a hex
    // beyond the area on a layer of its own and keeps the area: nothing
    // that reaches the area is cut.
    qreal hexExtent = 0;
    for (const QPointF &corner : shape.corners)
        hexExtent = std::max({hexExtent, std::abs(corner.x()), std::abs(corner.y())});
    const int layerMargin = std::min(kMostLayerMargin, int(std::ceil(2 * hexExtent)) + 4);
    const QRect layerPixels =
        devicePixels.adjusted(-layerMargin, -layerMargin, layerMargin, layerMargin);
    QImage layer;
    if (hexes && !classic && isRasterDevice(device)
        && qint64(layerPixels.width()) * layerPixels.height() <= kMostPixelsAtOnce)
        layer = QImage(layerPixels.size(), QImage::Format_ARGB32_Premultiplied);
    const bool layered = !layer.isNull();
    if (options.drawBackground && !ownBackground && !pictureCopied && !layered)
        drawBackground(painter, map, colours, area, options);

    if (!hexes) {
        if (anything && !detailed && colours.style.gridOn && !devicePixels.isEmpty()) {
            const QImage blocks = detailBlocks(map, colours, toDevice, devicePixels);
            drawOnDevicePixels(painter, blocks, devicePixels.topLeft());
        }
    } else if (classic) {
        const QFont font = fontOnDevice(colours.style.labelFont, toDevice);
        const qreal margin =
            (ClassicRenderer::reach(shape) + labelOverhang(map, colours, shape, font, area)) / scale;
        if (direct) {
            const HexWalk walk(map, area.adjusted(-margin, -margin, margin, margin));
            QImage &image = *static_cast<QImage *>(device);
            d->classic.render(PixelRows(image, devicePixels), map, colours, walk, toDevice,
                              ownBackground ? colours.style.backgroundColor : QColor(),
                              options.labelsInHexOrder);
        } else {
            // Elsewhere through images of a band of device rows at a time.
            const int bandHeight = int(std::clamp<qint64>(
                kMostPixelsAtOnce / std::max(devicePixels.width(), 1), 1, devicePixels.height()));
            for (int top = devicePixels.top(); top <= devicePixels.bottom(); top += bandHeight) {
                const QRect band(devicePixels.left(), top, devicePixels.width(),
                                 std::min(bandHeight, devicePixels.bottom() + 1 - top));
                QImage pixels(band.size(), QImage::Format_ARGB32_Premultiplied);
                if (pixels.isNull())
                    break;
                pixels.fill(Qt::transparent);
                const QRectF reached = toDevice.inverted().mapRect(QRectF(band)) & area;
                const HexWalk walk(map, reached.adjusted(-margin, -margin, margin, margin));
                d->classic.render(PixelRows(pixels, pixels.rect()), map, colours, walk,
                                  toDevice * QTransform::fromTranslate(-band.left(), -band.top()),
                                  QColor(), options.labelsInHexOrder);
                drawOnDevicePixels(painter, pixels, band.topLeft());
            }
        }
    } else {
        const qreal margin = SmoothRenderer::reach(layout)
            + labelOverhang(map, colours, hexShapeOnDevice(layout, QTransform()),
                            fontInLayoutUnits(colours.style.labelFont, nullptr), area);
        const HexWalk walk(map, area.adjusted(-margin, -margin, margin, margin));
        if (!layered) {
            SmoothRenderer::render(painter, map, colours, walk, options.alignToPixels);
        } else {
            layer.setDotsPerMeterX(3780);
            layer.setDotsPerMeterY(3780);
            layer.fill(options.drawBackground ? colours.style.backgroundColor
                                              : QColor(Qt::transparent));
            {
                QPainter onLayer(&layer);
                onLayer.setRenderHint(QPainter::Antialiasing, true);
                onLayer.setRenderHint(QPainter::SmoothPixmapTransform, true);
                onLayer.setTransform(toDevice
                                     * QTransform::fromTranslate(-layerPixels.left(),
                                                                 -layerPixels.top()));
                if (options.drawBackground)
                    drawPicture(onLayer, map, colours, options);
                SmoothRenderer::render(onLayer, map, colours, walk, options.alignToPixels);
            }
            drawOnDevicePixels(painter, layer, devicePixels.topLeft(),
                               QRect(QPoint(layerMargin, layerMargin), devicePixels.size()));
        }
    }
    painter.restore();
}

QImage MapRenderer::renderImage(const Map &map, const QRectF &area, qreal scale,
                                const RenderOptions &options)
{
    if (!area.isValid() || area.isEmpty() || !(scale > 0) || !std::isfinite(scale))
        return QImage();
    const qreal width = std::ceil(area.width() * scale - 1e-9);
    const qreal height = std::ceil(area.height() * scale - 1e-9);
    if (width > 32767 || height > 32767 || width * height > 16384.0 * 16384.0)
        return QImage();
    const bool opaque = options.drawBackground && map.style().backgroundColor.alpha() == 255;
    QImage image(int(width), int(height),
                 opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // Where the area ends inside a pixel, that pixel is only partly drawn.
    const bool partPixels = width != area.width() * scale || height != area.height() * scale;
    if (!opaque)
        image.fill(Qt::transparent);
    else if (partPixels)
        image.fill(map.style().backgroundColor);
    QPainter painter(&image);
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
    const QRect grid = QRect(1, 1, map.columns(), map.rows()) & columnRows;
    if (grid.isEmpty())
        return colours;
    const QColor plain = look.fill(nullptr);
    if (plain.isValid()) {
        for (int row = grid.top(); row <= grid.bottom(); ++row) {
            auto *line = reinterpret_cast<QRgb *>(colours.scanLine(row - columnRows.top()));
            std::fill(line + (grid.left() - columnRows.left()),
                      line + (grid.right() + 1 - columnRows.left()), plain.rgba());
        }
    }
    map.forEachCellIn(grid, [&](QPoint columnRow, const Cell &cell) {
        const QColor colour = look.fill(&cell);
        colours.setPixel(columnRow - columnRows.topLeft(), colour.isValid() ? colour.rgba() : 0u);
    });
    return colours;
}

} // namespace HexMap
