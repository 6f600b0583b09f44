// SPDX-License-Identifier: MIT
#include "tmxtileart.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include "io/platform.h"
#include "tmxtiledata.h"

namespace HexMap {

// Finds which picture, and which part of it, shows a global tile id, and reads its pixels.
// tmxTileArt picks the tileset here, turns the id into a local one and fills a TmxTileArt from the
// tile's own image or, through sheetPart, from the tileset's sheet. tmxTilePixels then cuts those
// pixels out. Both go through one TmxPictureCache, which tmxTileArt asks for a picture only when
// the document leaves out a size it needs.
const TmxTileset *tmxTilesetOf(const TmxDocument &d, quint32 gid)
{
    const TmxTileset *found = nullptr;
    for (const TmxTileset &tileset : d.tilesets)
        if (tileset.firstGid <= gid && (!found || tileset.firstGid > found->firstGid))
            found = &tileset;
    return found;
}

TmxPictureCache::TmxPictureCache(const QString &folder)
    : m_folder(folder)
{
}

QImage TmxPictureCache::picture(const QString &source)
{
    if (m_folder.isEmpty() || source.isEmpty())
        return QImage();
    // Failures are stored as null images too, so a missing file is tried only once.
    const auto found = m_pictures.constFind(source);
    if (found != m_pictures.cend())
        return *found;
    QImage image;
    QFile file;
    QString why;
    if (Platform::openForReading(QDir(m_folder).filePath(source), file, &why)
        == Platform::OpenOutcome::Opened) {
        QImageReader reader(&file);
        // The size is asked for before decoding, so an oversized picture is turned down without
        // its pixels being allocated. A format that cannot tell its size is turned down as well.
        const QSize size = reader.size();
        // Tileset pictures are small; 8192 a side is far beyond real ones.
        if (size.isValid() && size.width() <= 8192 && size.height() <= 8192)
            image = reader.read();
    }
    if (image.isNull())
        m_failed.insert(source);
    m_pictures.insert(source, image);
    return image;
}

QStringList TmxPictureCache::failed() const
{
    QStringList names(m_failed.cbegin(), m_failed.cend());
    names.sort();
    return names;
}

namespace {

// The part of a tileset's picture that shows tile id, as TMX cuts it.
QRect sheetPart(const TmxTileset &tileset, int id, TmxPictureCache &pictures)
{
    const int stepX = tileset.tileWidth + tileset.spacing;
    const int stepY = tileset.tileHeight + tileset.spacing;
    int columns = tileset.columns;
    if (columns <= 0) {
        int width = tileset.image.width;
        if (width <= 0)
            width = pictures.picture(tileset.image.source).width();
        // The last column has no spacing after it, so one spacing is added back before dividing.
        // With 32 pixel tiles, spacing 2, margin 1 and a width of 102, (102 - 2 + 2) / 34 gives 3
        // columns. An unreadable picture has width 0 and ends up with 1.
        columns = qMax(1, (width - 2 * tileset.margin + tileset.spacing) / qMax(1, stepX));
    }
    // A part beyond the largest picture a file may name shows nothing (and
    // its corner would not fit an int).
    const qint64 x = tileset.margin + qint64(id % columns) * stepX;
    // With those numbers, id 4 lies in column 1 of row 1, at x = 1 + 34 = 35 and y = 35.
    const qint64 y = tileset.margin + qint64(id / columns) * stepY;
    if (x + tileset.tileWidth > kTmxMaximumPictureSide || y + tileset.tileHeight > kTmxMaximumPictureSide)
        return QRect();
    return QRect(int(x), int(y), tileset.tileWidth, tileset.tileHeight);
}

} // namespace

TmxTileArt tmxTileArt(const TmxDocument &d, quint32 gid, TmxPictureCache &pictures)
{
    TmxTileArt art;
    // The flip bits sit in the same number as the id and would otherwise select the wrong tileset.
    gid &= ~tmxFlipBits;
    const TmxTileset *tileset = gid == 0 ? nullptr : tmxTilesetOf(d, gid);
    if (!tileset)
        return art;
    // Cannot wrap below zero, as tmxTilesetOf returns only a tileset whose first id is not above
    // gid.
    const int id = int(gid - tileset->firstGid);
    // A tile with its own element is accepted whatever its id, even at or past tileCount; the
    // limits apply only to ids without one.
    const TmxTile *tile = tileset->tile(id);
    // Past the tiles a tileset says it has, or can have.
    if (!tile && (id >= kTmxMaximumTileId || (tileset->tileCount > 0 && id >= tileset->tileCount)))
        return art;
    // These point into the document, so the art must not outlive it or a change to its tilesets.
    art.tileset = tileset;
    art.tile = tile;
    art.id = id;
    art.size = QSize(tileset->tileWidth, tileset->tileHeight);
    if (tile && !tile->image.source.isEmpty()) {
        art.image.fileName = tile->image.source;
        if (!tile->imageRect.isNull()) {
            art.image.sourceRect = tile->imageRect;
            art.size = tile->imageRect.size();
        } else if (tile->image.width > 0 && tile->image.height > 0) {
            art.size = QSize(tile->image.width, tile->image.height);
        } else {
            const QImage image = pictures.picture(tile->image.source);
            if (!image.isNull())
                art.size = image.size();
        }
    } else if (!tileset->image.source.isEmpty() && tileset->tileWidth > 0 && tileset->tileHeight > 0) {
        const QRect part = sheetPart(*tileset, id, pictures);
        // A picture of a known size shows no part beyond its edges.
        const QSize sheet(tileset->image.width, tileset->image.height);
        // When the sheet's size is not given, the part is accepted unchecked here, and
        // tmxTilePixels compares it with the real picture.
        if (!part.isNull() && (sheet.isEmpty() || QRect(QPoint(), sheet).contains(part))) {
            art.image.fileName = tileset->image.source;
            art.image.sourceRect = part;
        }
    }
    // A picture of no known size places nothing.
    if (art.size.isEmpty())
        art.image = TileImage();
    return art;
}

QImage tmxTilePixels(const TmxTileArt &art, TmxPictureCache &pictures)
{
    if (art.image.isNull())
        return QImage();
    const QImage picture = pictures.picture(art.image.fileName);
    if (picture.isNull() || art.image.sourceRect.isNull())
        return picture;
    // QImage::copy would fill the area outside the picture with transparent pixels, so a part that
    // does not fit is refused first.
    if (!picture.rect().contains(art.image.sourceRect))
        return QImage();
    return picture.copy(art.image.sourceRect);
}

QColor tmxAverageColor(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    double red = 0, green = 0, blue = 0, weight = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Weighting keeps the hidden colour of transparent pixels out: red at alpha 255 beside
            // blue at alpha 0 averages to pure red.
            const double alpha = qAlpha(line[x]);
            red += alpha * qRed(line[x]);
            green += alpha * qGreen(line[x]);
            blue += alpha * qBlue(line[x]);
            weight += alpha;
        }
    }
    // Also true for a null image, which has no pixels to loop over, and it avoids dividing by
    // zero.
    if (weight == 0)
        return QColor();
    return QColor(qRound(red / weight), qRound(green / weight), qRound(blue / weight));
}

} // namespace HexMap
