#include "hexmap/maprenderer.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

#include "hexmap/labelformat.h"

#include "classicrenderer.h"
#include "detailblocks.h"
#include "hexcolours.h"
#include "hexshape.h"
#include "hexwalk.h"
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

bool isWritableImage(const QPaintDevice *device)
{
    if (device->devType() != QInternal::Image)
        return false;
    const QImage::Format format = static_cast<const QImage *>(device)->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// Draws image with its top left on device pixel at, one image pixel to a
// device pixel, whatever the painter's transform.
void drawOnDevicePixels(QPainter &painter, const QImage &image, QPoint at)
{
    painter.save();
    painter.setWorldTransform(QTransform());
    bool invertible = false;
    const QTransform fromDevice = painter.deviceTransform().inverted(&invertible);
    if (invertible) {
        painter.setWorldTransform(fromDevice);
        painter.drawImage(at, image);
    }
    painter.restore();
}

void drawBackground(QPainter &painter, const Map &map, const HexColours &colours,
                    const QRectF &area, const RenderOptions &options)
{
    painter.fillRect(area, colours.style.backgroundColor);
    if (!colours.overPicture || options.picture.isNull())
        return;
    const MapPicture picture = map.picture();
    const QRectF target(picture.topLeft,
                        QSizeF(options.picture.width() * picture.scale.width(),
                               options.picture.height() * picture.scale.height()));
    painter.drawImage(target, options.picture);
}

// How far a label may reach past its hex, beyond what the hex's drawing
// does, in device pixels: the format's label for the far corner of the grid
// stands for the widest.
qreal labelOverhang(const Map &map, const HexColours &colours, const HexShape &shape,
                    const QFont &font)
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
    const QString widest = formatHexLabel(colours.style.labelFormat, map.columns(), map.rows());
    const qreal halfWidth = metrics.horizontalAdvance(widest) / 2.0 + metrics.height();
    return std::max<qreal>(0, halfWidth - shape.innerRadius) + metrics.height();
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
    if (options.drawBackground)
        drawBackground(painter, map, colours, area, options);

    const HexLayout layout = map.layout();
    const bool anything = (colours.style.gridOn || colours.style.showLabels) && map.columns() > 0
        && map.rows() > 0 && layout.isValid();
    const HexShape shape = hexShapeOnDevice(layout, toDevice);
    const QRect devicePixels = pixelsReached(toDevice.mapRect(area)) & deviceRect(device)
        & (clipped ? callerClip.boundingRect() : deviceRect(device));
    if (!anything || devicePixels.isEmpty()) {
        painter.restore();
        return;
    }

    if (shape.across < options.detailThreshold) {
        if (colours.style.gridOn) {
            const QImage blocks = detailBlocks(map, colours, toDevice, devicePixels);
            drawOnDevicePixels(painter, blocks, devicePixels.topLeft());
        }
        painter.restore();
        return;
    }

    const qreal scale = std::sqrt(std::abs(toDevice.determinant()));
    if (classic) {
        const QFont font = fontOnDevice(colours.style.labelFont, toDevice);
        const qreal margin =
            (ClassicRenderer::reach(shape) + labelOverhang(map, colours, shape, font)) / scale;
        const HexWalk walk(map, area.adjusted(-margin, -margin, margin, margin));
        const bool direct = isWritableImage(device) && isWholePixelShift(toDevice)
            && painter.opacity() == 1.0
            && painter.compositionMode() == QPainter::CompositionMode_SourceOver
            && (!clipped || callerClip.rectCount() <= 1);
        if (direct) {
            // Straight into the image's pixels: the painter has drawn the
            // background there already.
            QImage &image = *static_cast<QImage *>(device);
            d->classic.render(PixelRows(image, devicePixels), map, colours, walk, toDevice);
        } else {
            QImage pixels(devicePixels.size(), QImage::Format_ARGB32_Premultiplied);
            if (!pixels.isNull()) {
                pixels.fill(Qt::transparent);
                d->classic.render(PixelRows(pixels, pixels.rect()), map, colours, walk,
                                  toDevice
                                      * QTransform::fromTranslate(-devicePixels.left(),
                                                                  -devicePixels.top()));
                drawOnDevicePixels(painter, pixels, devicePixels.topLeft());
            }
        }
    } else {
        const qreal margin = SmoothRenderer::reach(layout)
            + labelOverhang(map, colours, hexShapeOnDevice(layout, QTransform()),
                            fontInLayoutUnits(colours.style.labelFont, nullptr));
        const HexWalk walk(map, area.adjusted(-margin, -margin, margin, margin));
        SmoothRenderer::render(painter, map, colours, walk, options.alignToPixels);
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
