// SPDX-License-Identifier: MIT
#pragma once

// Pictures a map's layers draw (terrain tiles, tile objects, picture layers,
// symbols), read once and kept scaled to the size they are drawn at, so that
// they come out sharp at any zoom without being scaled again on every paint.
// One cache is meant to be shared by the renderers of a view (they may draw
// on several threads at once): every function is thread-safe.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

#include "hexmap/hexmap_export.h"

namespace HexMap {

class HEXMAP_EXPORT ImageCache
{
public:
    /// Keeps at most about costLimitBytes of pictures; beyond it the least
    /// recently used go.
    explicit ImageCache(qint64 costLimitBytes = qint64(256) << 20);
    ~ImageCache();
    ImageCache(const ImageCache &) = delete;
    ImageCache &operator=(const ImageCache &) = delete;

    /// The picture file as read; a null image when it cannot be read.
    QImage file(const QString &fileName);
    /// The part source of the file (all of it for a null rectangle) scaled
    /// smoothly to size device pixels; a null image when it cannot be read.
    QImage scaled(const QString &fileName, const QRect &source, QSize size);
    /// A symbol picture (an SVG drawn at that size, or a PNG scaled to it),
    /// its opaque pixels recoloured to colour when colour is valid.
    QImage symbol(const QString &fileName, QSize size, const QColor &colour = QColor());

    /// Any picture a drawer makes (a label, a marker), kept under a key of
    /// its own: make() is called when the cache does not hold it.
    QImage picture(const QString &key, const std::function<QImage()> &make);

    qint64 costBytes() const;
    void clear();

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace HexMap
