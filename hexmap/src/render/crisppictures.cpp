// SPDX-License-Identifier: MIT
#include "crisppictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "hexmap/imagecache.h"

#include "inkedrect.h"
#include "symbolpicture.h"

namespace HexMap {

namespace {

// A sprite reaches this far past the painter's clip, in device pixels: what
// it cuts there lies well outside what is shown.
constexpr int kSpriteMargin = 32;
// Sprites of up to this many pixels are drawn whole, however little shows.
constexpr qint64 kMostWholeSprite = 512 * 512;

// Most pixels of a sprite blended in one call.
constexpr int kMostSpritePixelsAtOnce = 8192;

// Pictures a draw keeps at hand; more go on to the cache each time.
constexpr size_t kMostFound = 64;

// Device coordinates of the whole and of a tile differ by whole pixels and a
// rounding error: the nudge keeps a coordinate on a half (or whole) pixel
// going the same way in both.
constexpr double kNudge = 1e-6;

// std::floor, without a call into the maths library where the coordinate
// lies well inside the range of int: a frame places thousands of pictures.
int floorToInt(double coordinate)
{
    if (!(std::abs(coordinate) < 1 << 30))
        return int(std::floor(coordinate));
    const int truncated = int(coordinate);
    return truncated - int(coordinate < truncated);
}

int roundedPixel(double coordinate)
{
    return floorToInt(coordinate + 0.5 + kNudge);
}

int pixelFloor(double coordinate)
{
    return floorToInt(coordinate + kNudge);
}

} // namespace

QRect pictureDevicePixels(const QTransform &layoutToDevice, const QRectF &target)
{
    const QRectF device = layoutToDevice.mapRect(target);
    const int left = roundedPixel(device.left()), top = roundedPixel(device.top());
    const int right = roundedPixel(device.right()), bottom = roundedPixel(device.bottom());
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int symbolPixelSide(const QRectF &target, qreal scale)
{
    return int(std::lround(std::max(target.width(), target.height()) * scale));
}

QPoint symbolTopLeft(QPointF centre, int side)
{
    return QPoint(roundedPixel(centre.x() - side / 2.0), roundedPixel(centre.y() - side / 2.0));
}

CrispPictures::CrispPictures(QPainter &painter, ImageCache &images, bool vectorDevice)
    : m_painter(painter)
    , m_images(images)
    , m_layoutToDevice(painter.deviceTransform())
    , m_layoutWorld(painter.worldTransform())
    , m_vector(vectorDevice)
{
    m_onPixels = !vectorDevice && m_layoutToDevice.type() <= QTransform::TxScale
        && m_layoutToDevice.m11() > 0 && m_layoutToDevice.m22() > 0;
    if (m_onPixels) {
        // The world transform whose product with the painter's view
        // transform is none: coordinates are device pixels.
        bool invertible = false;
        const QTransform view = m_layoutWorld.inverted(&invertible) * m_layoutToDevice;
        m_deviceWorld = invertible ? view.inverted(&invertible) : QTransform();
        m_onPixels = invertible;
    }
}

CrispPictures::~CrispPictures()
{
    toLayout();
}

void CrispPictures::toDevicePixels()
{
    if (m_inPixels)
        return;
    m_painter.setWorldTransform(m_deviceWorld);
    m_inPixels = true;
}

void CrispPictures::toLayout()
{
    if (!m_inPixels)
        return;
    m_painter.setWorldTransform(m_layoutWorld);
    m_inPixels = false;
}

CrispPictures::Found &CrispPictures::keep(Found found)
{
    const QRect inked = inkedRect(found.image);
    found.inked = inked == found.image.rect() ? found.image : found.image.copy(inked);
    found.inkedAt = inked.topLeft();
    m_found.push_back(std::move(found));
    return m_found.back();
}

CrispPictures::Found CrispPictures::scaledPicture(const QString &fileName, const QRect &source,
                                                  QSize size)
{
    for (const Found &found : m_found) {
        if (!found.symbol && found.name.constData() == fileName.constData()
            && found.name.size() == fileName.size() && found.source == source
            && found.size == size)
            return found;
    }
    Found found{fileName, source, size, QColor(), false, m_images.scaled(fileName, source, size),
                QImage(), QPoint()};
    if (m_found.size() < kMostFound && !found.image.isNull())
        return keep(std::move(found));
    found.inked = found.image;
    return found;
}

CrispPictures::Found CrispPictures::symbolPicture(const QString &file, QSize size,
                                                  const QColor &colour)
{
    for (const Found &found : m_found) {
        if (found.symbol && found.name.constData() == file.constData()
            && found.name.size() == file.size() && found.size == size && found.colour == colour)
            return found;
    }
    Found found{file, QRect(), size, colour, true, m_images.symbol(file, size, colour), QImage(),
                QPoint()};
    if (m_found.size() < kMostFound && !found.image.isNull())
        return keep(std::move(found));
    found.inked = found.image;
    return found;
}

void CrispPictures::drawOnPixels(const Found &found, QPoint at)
{
    toDevicePixels();
    // Clear pixels change nothing only where they are blended over.
    if (m_painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
        if (!found.inked.isNull())
            m_painter.drawImage(at + found.inkedAt, found.inked);
        return;
    }
    m_painter.drawImage(at, found.image);
}

QRect CrispPictures::devicePixels(const QRectF &target) const
{
    return pictureDevicePixels(m_layoutToDevice, target);
}

void CrispPictures::drawFile(const QString &fileName, const QRect &source, const QRectF &target)
{
    if (m_onPixels) {
        const QRect pixels = devicePixels(target);
        if (pixels.isEmpty())
            return;
        if (pixels.width() <= kMostCrispSide && pixels.height() <= kMostCrispSide) {
            const Found found = scaledPicture(fileName, source, pixels.size());
            if (!found.image.isNull())
                drawOnPixels(found, pixels.topLeft());
            return;
        }
    }
    const QImage whole = m_images.file(fileName);
    if (whole.isNull())
        return;
    toLayout();
    m_painter.drawImage(target, whole, source.isNull() ? QRectF(whole.rect()) : QRectF(source));
}

void CrispPictures::drawSprite(const QRectF &bounds, const std::function<void(QPainter &)> &paint,
                               const QString &key)
{
    if (!m_onPixels || bounds.isEmpty()) {
        toLayout();
        paint(m_painter);
        return;
    }
    const QRectF device = m_layoutToDevice.mapRect(bounds);
    QRect pixels(QPoint(pixelFloor(device.left()) - 1, pixelFloor(device.top()) - 1),
                 QPoint(pixelFloor(device.right()) + 2, pixelFloor(device.bottom()) + 2));
    const bool whole = qint64(pixels.width()) * pixels.height() <= kMostWholeSprite;
    // A large one is cut to what can be seen (a pattern in it may then start
    // elsewhere: large ones hold none).
    if (!whole && m_painter.hasClipping()) {
        const QRect clip =
            m_painter.deviceTransform().mapRect(m_painter.clipBoundingRect()).toAlignedRect();
        pixels &= clip.adjusted(-kSpriteMargin, -kSpriteMargin, kSpriteMargin, kSpriteMargin);
    }
    if (pixels.isEmpty())
        return;
    // Where the layout lies on the sprite: the same for every tile and pan
    // of one zoom, up to rounding.
    const QTransform onSprite =
        m_layoutToDevice * QTransform::fromTranslate(-pixels.left(), -pixels.top());
    const auto make = [&] {
        QImage sprite(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        if (sprite.isNull())
            return sprite;
        sprite.setDotsPerMeterX(3780);
        sprite.setDotsPerMeterY(3780);
        sprite.fill(Qt::transparent);
        QPainter painter(&sprite);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setTransform(onSprite);
        paint(painter);
        return sprite;
    };
    QImage sprite;
    if (whole && !key.isEmpty()) {
        const auto quantised = [](qreal value) { return QString::number(std::llround(value * 1024)); };
        sprite = m_images.picture(QStringLiteral("sprite\n%1 %2 %3 %4\n")
                                          .arg(quantised(onSprite.m11()), quantised(onSprite.m22()),
                                               quantised(onSprite.dx()), quantised(onSprite.dy()))
                                      + key,
                                  make);
    } else {
        sprite = make();
    }
    if (sprite.isNull()) {
        toLayout();
        paint(m_painter);
        return;
    }
    toDevicePixels();
    // Through a clip Qt hands a large picture to threads of its own, which
    // costs a frame more than blending a sprite does: a few rows at a time.
    const int rows = std::max(1, kMostSpritePixelsAtOnce / sprite.width());
    for (int top = 0; top < sprite.height(); top += rows)
        m_painter.drawImage(pixels.topLeft() + QPoint(0, top), sprite,
                            QRect(0, top, sprite.width(), std::min(rows, sprite.height() - top)));
}

void CrispPictures::drawSymbol(const QString &file, const QRectF &target, qreal rotation,
                               const QColor &colour)
{
    if (file.isEmpty()) {
        toLayout();
        drawMissingSymbol(m_painter, target, colour);
        return;
    }
    if (m_vector) {
        toLayout();
        m_painter.save();
        m_painter.translate(target.center());
        m_painter.rotate(rotation);
        const bool drawn = drawSymbolShapes(
            m_painter, file, target.translated(-target.center()), colour);
        if (!drawn)
            drawMissingSymbol(m_painter, target.translated(-target.center()), colour);
        m_painter.restore();
        return;
    }
    const qreal scale = std::sqrt(std::abs(m_layoutToDevice.determinant()));
    const int side = symbolPixelSide(target, scale);
    if (side <= 0)
        return;
    if (side > kMostCrispSide) {
        toLayout();
        m_painter.save();
        m_painter.translate(target.center());
        m_painter.rotate(rotation);
        if (!drawSymbolShapes(m_painter, file, target.translated(-target.center()), colour))
            drawMissingSymbol(m_painter, target.translated(-target.center()), colour);
        m_painter.restore();
        return;
    }
    const Found found = symbolPicture(file, QSize(side, side), colour);
    const QImage &picture = found.image;
    if (picture.isNull()) {
        toLayout();
        drawMissingSymbol(m_painter, target, colour);
        return;
    }
    if (m_onPixels && std::fmod(rotation, 360.0) == 0) {
        const QPointF centre = m_layoutToDevice.map(target.center());
        drawOnPixels(found, symbolTopLeft(centre, side));
        return;
    }
    const QRectF turned =
        QTransform().translate(target.center().x(), target.center().y()).rotate(rotation)
            .mapRect(target.translated(-target.center()));
    drawSprite(turned, [&](QPainter &painter) {
        painter.translate(target.center());
        painter.rotate(rotation);
        painter.drawImage(target.translated(-target.center()), picture);
    });
}

} // namespace HexMap
