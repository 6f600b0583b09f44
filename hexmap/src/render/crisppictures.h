// SPDX-License-Identifier: MIT
#pragma once

// Pictures drawn sharp at any zoom: on a raster device with no turn in the
// transform, a picture is taken from the cache already scaled to the whole
// device pixels it covers and copied onto them unscaled; elsewhere (turned,
// or on SVG and PDF) it is drawn through the painter's transform.

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <functional>
#include <vector>

#include <QImage>

class QPainter;

namespace HexMap {

class ImageCache;

/// Larger than this a side, a picture is drawn scaled by the painter rather
/// than kept at its device size.
constexpr int kMostCrispSide = 2048;

/// The whole device pixels a picture over target (layout units) covers on
/// whole pixels: its edges rounded each on its own, so that pictures side by
/// side meet.
QRect pictureDevicePixels(const QTransform &layoutToDevice, const QRectF &target);
/// The side in device pixels of a symbol's picture fitted into target at
/// the painter's linear scale.
int symbolPixelSide(const QRectF &target, qreal scale);
/// The device pixel the top left of a symbol's picture of side pixels lies
/// on, centred on centre (device coordinates).
QPoint symbolTopLeft(QPointF centre, int side);

class CrispPictures
{
public:
    /// For drawing with painter as it stands now (its transform taking
    /// layout units to the device).
    CrispPictures(QPainter &painter, ImageCache &images, bool vectorDevice);
    ~CrispPictures();
    CrispPictures(const CrispPictures &) = delete;
    CrispPictures &operator=(const CrispPictures &) = delete;

    /// Part source (null: all) of picture file fileName over target (layout
    /// units).
    void drawFile(const QString &fileName, const QRect &source, const QRectF &target);
    /// The symbol in file fitted into the square target, turned by rotation
    /// degrees about its centre, in colour when valid.
    void drawSymbol(const QString &file, const QRectF &target, qreal rotation,
                    const QColor &colour);

    /// Whether pictures go onto whole device pixels (no turn, a raster
    /// device).
    bool onDevicePixels() const { return m_onPixels; }

    /// What paint draws (in layout units) within bounds: on whole device
    /// pixels, first drawn whole into a picture of its own and then copied
    /// on, so that any tile of a render shows the same pixels as the whole
    /// (shapes cut by a tile's edge come out a little differently);
    /// elsewhere straight through the painter.
    /// With a key that names what paint draws (the item, in full), the
    /// picture is kept in the cache and copied from there while the zoom
    /// stays.
    void drawSprite(const QRectF &bounds, const std::function<void(QPainter &)> &paint,
                    const QString &key = QString());

    /// Gives the painter its layout transform back (pictures may have left
    /// it drawing in device pixels), before anything else is drawn.
    void toLayout();

private:
    QRect devicePixels(const QRectF &target) const;
    /// The cache's picture for the key, looked up once per draw: a draw asks
    /// for the same few thousands of times.
    struct Found;
    Found scaledPicture(const QString &fileName, const QRect &source, QSize size);
    Found symbolPicture(const QString &file, QSize size, const QColor &colour);
    Found &keep(Found found);
    /// found's picture with its top left on device pixel at.
    void drawOnPixels(const Found &found, QPoint at);
    void toDevicePixels();

    QPainter &m_painter;
    ImageCache &m_images;
    QTransform m_layoutToDevice;
    QTransform m_deviceWorld; // the world transform that draws in device pixels
    QTransform m_layoutWorld;
    bool m_vector = false;
    bool m_onPixels = false;
    bool m_inPixels = false;

    struct Found
    {
        // Held, so that no other text takes its place: the same text
        // (shared) is then known by its address alone.
        QString name;
        QRect source;
        QSize size;
        QColor colour;
        bool symbol;
        QImage image;
        // The image cut to its pixels that are not clear, and where they lie
        // in it.
        QImage inked;
        QPoint inkedAt;
    };
    std::vector<Found> m_found;
};

} // namespace HexMap
