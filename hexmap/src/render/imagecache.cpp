// SPDX-License-Identifier: MIT
#include "hexmap/imagecache.h"

#include <QCache>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

#include <algorithm>
#include <limits>

#include "hexmap/picturefile.h"

#include "io/artfile.h"
#include "symbolpicture.h"

namespace HexMap {

namespace {

// Keeps finished pictures in a cost-limited cache behind one mutex, so that reading, scaling and
// symbol rendering need not be repeated. The public calls build a key, whose kind keeps the sorts
// of picture apart, and pass it to Private::find with a function that makes the picture. That
// function runs with the mutex released, which lets scaled() call file() from within its own and
// share one whole picture between sizes. Null results are stored as well.
struct Key
{
    QString fileName;
    QRect source;
    QSize size;
    QRgb colour = 0;
    int kind = 0; // 0 file, 1 scaled part, 2 symbol, 3 recoloured symbol, 4 made

    friend bool operator==(const Key &a, const Key &b)
    {
        return a.kind == b.kind && a.fileName == b.fileName && a.source == b.source
            && a.size == b.size && a.colour == b.colour;
    }
};

size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, key.fileName, key.source.x(), key.source.y(), key.source.width(),
                      key.source.height(), key.size.width(), key.size.height(), key.colour,
                      key.kind);
}

int costOf(const QImage &image)
{
    // QCache counts in ints: kilobytes, at least one for a null image (a
    // file that cannot be read is remembered too).
    return int(std::max<qint64>(1, image.sizeInBytes() / 1024));
}

QImage readImage(const QString &fileName)
{
    return readArtPicture(fileName, maximumPictureSide);
}

} // namespace

class ImageCache::Private
{
public:
    // Bytes become kilobytes, the unit of costOf: 1048576 gives 1024. A limit under 1024, even a
    // negative one, gives 1.
    explicit Private(qint64 limit)
        : cache(int(std::clamp<qint64>(limit / 1024, 1, std::numeric_limits<int>::max())))
    {
    }

    // Looks key up, else makes it with make() outside the lock (two threads
    // may make the same picture; the second one's is kept, both are equal).
    template <typename Make>
    QImage find(const Key &key, Make &&make)
    {
        {
            QMutexLocker lock(&mutex);
            // The image is copied while the lock is held, since another thread's insert could
            // evict the entry and delete it.
            if (const QImage *found = cache.object(key))
                return *found;
        }
        const QImage made = make();
        QMutexLocker lock(&mutex);
        // QCache owns the new image and deletes it at once if it costs more than the whole limit,
        // so made is returned instead.
        cache.insert(key, new QImage(made), costOf(made));
        return made;
    }

    mutable QMutex mutex;
    QCache<Key, QImage> cache;
};

ImageCache::ImageCache(qint64 costLimitBytes)
    : d(std::make_unique<Private>(costLimitBytes))
{
}

ImageCache::~ImageCache() = default;

QImage ImageCache::file(const QString &fileName)
{
    if (fileName.isEmpty())
        return QImage();
    return d->find(Key{fileName, QRect(), QSize(), 0, 0}, [&] { return readImage(fileName); });
}

QImage ImageCache::scaled(const QString &fileName, const QRect &source, QSize size)
{
    if (fileName.isEmpty() || size.isEmpty())
        return QImage();
    return d->find(Key{fileName, source, size, 0, 1}, [&] {
        const QImage whole = file(fileName);
        if (whole.isNull())
            return QImage();
        // Clipping keeps copy() from padding with clear pixels: columns 90 to 109 of a picture 100
        // wide leave ten columns.
        const QRect part = source.isNull() ? whole.rect() : (source & whole.rect());
        if (part.isEmpty())
            return QImage();
        const QImage cut = part == whole.rect() ? whole : whole.copy(part);
        if (cut.size() == size)
            return cut;
        return cut.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    });
}

QImage ImageCache::symbol(const QString &fileName, QSize size, const QColor &colour)
{
    if (fileName.isEmpty() || size.isEmpty())
        return QImage();
    // Fully clear black also has the value 0, so kind, not rgb, tells a colour from none.
    const QRgb rgb = colour.isValid() ? colour.rgba() : 0u;
    return d->find(Key{fileName, QRect(), size, rgb, colour.isValid() ? 3 : 2},
                   [&] { return renderSymbolFile(fileName, size, colour); });
}

QImage ImageCache::picture(const QString &key, const std::function<QImage()> &make)
{
    // Kind 4 keeps a caller's key from meeting an equal file name.
    return d->find(Key{key, QRect(), QSize(), 0, 4}, make);
}

qint64 ImageCache::costBytes() const
{
    QMutexLocker lock(&d->mutex);
    return qint64(d->cache.totalCost()) * 1024;
}

void ImageCache::clear()
{
    QMutexLocker lock(&d->mutex);
    d->cache.clear();
}

} // namespace HexMap
