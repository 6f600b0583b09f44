// SPDX-License-Identifier: MIT
#include "groundart.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "hexmap/imagecache.h"
#include "hexmap/map.h"

#include "crisppictures.h"
#include "hexwalk.h"

namespace HexMap {

namespace {

// Composed stamps kept at most, and their pixels: a few per terrain, shape
// and colour.
constexpr std::size_t kMostStamps = 1024;
// 8 << 20 is 8,388,608 pixels. Both limits are tested only in begin(), so a single render may go
// past them.
constexpr qint64 kMostPixels = qint64(8) << 20;
// Hexes' art remembered in a render: a frame meets a few dozen ways.
constexpr std::size_t kMostRecent = 64;

// Whether every pixel of piece that is not clear lies on own.
bool liesOn(const OwnPixels &own, const QImage &image, QPoint at)
{
    // The conversion gives one 32-bit QRgb per pixel whatever format the picture came in, which
    // the scan line cast and qAlpha() below rely on.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(line[x]) != 0 && !own.contains(at + QPoint(x, y)))
                return false;
        }
    }
    return true;
}

// The pixels of own that stamp sets.
OwnPixels ownAndSet(const OwnPixels &own, const TPixelStamp &stamp)
{
    // The mask keeps own's box and row-by-row order, so both are indexed alike: in a box with left
    // -3, top -2 and width 7, pixel (0, 0) is entry 2 * 7 + 3 = 17.
    OwnPixels both{own.box, std::vector<std::uint8_t>(own.mask.size(), 0)};
    stamp.ForEachRun([&](int dy, int dx, int length) {
        for (int x = dx; x < dx + length; ++x) {
            const QPoint pixel(x, dy);
            if (own.contains(pixel))
                both.mask[size_t((dy - own.box.top()) * own.box.width() + (x - own.box.left()))] = 1;
        }
    });
    return both;
}

} // namespace

std::size_t GroundArt::KeyHash::operator()(const Key &key) const noexcept
{
    std::size_t hash = ClassicHexKeyHash()(key.ground);
    const auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    };
    mix(std::size_t(key.tile));
    // Going through uint32_t stops a negative y from being sign-extended over the half that holds
    // x: y = -1 fills the low 32 bits only.
    mix(std::size_t(std::uint32_t(key.tileAt.x())) << 32 | std::uint32_t(key.tileAt.y()));
    mix(std::size_t(key.symbol));
    mix(std::size_t(std::uint32_t(key.symbolAt.x())) << 32 | std::uint32_t(key.symbolAt.y()));
    mix(std::size_t(key.format));
    return hash;
}

// Must run before stamp() in each render. m_found and m_recent point into m_art, which is replaced
// here, so they are emptied with it; m_stamps is keyed by values and outlives the render.
bool GroundArt::begin(const Map &map, ImageCache &images, const QString &folder)
{
    m_laid = false;
    m_images = &images;
    m_art = terrainArtOf(map, folder);
    m_layout = map.layout();
    m_symbolSide = terrainSymbolSide(m_layout);
    m_found.clear();
    m_recent.clear();
    // Stamps are dropped only here, between renders, because stamp() hands out pointers into
    // m_stamps that the current render may still use.
    if (m_stamps.size() > kMostStamps || m_keptPixels > kMostPixels) {
        m_stamps.clear();
        m_keptPixels = 0;
    }
    bool pictures = false;
    for (const TerrainArt &art : m_art) {
        if (art.pattern != Qt::NoBrush)
            return false;
        pictures = pictures || !art.images.isEmpty() || art.symbol;
    }
    return pictures;
}

// The file is compared by address, which works because m_art holds the strings unchanged for the
// whole render. The reference returned points into m_found and lasts only until the next call adds
// an entry, so composed() copies the image at once.
const QImage &GroundArt::picture(bool symbol, const QString &file, const QRect &source, QSize size)
{
    for (const Found &found : m_found) {
        if (found.symbol == symbol && found.file == &file && found.source == source
            && found.size == size)
            return found.image;
    }
    // A null image is remembered too, so a file that fails to load is asked for once per render
    // and not once per hex.
    m_found.push_back({symbol, &file, source, size,
                       symbol ? m_images->symbol(file, size, QColor())
                              : m_images->scaled(file, source, size)});
    return m_found.back().image;
}

const TPixelStamp *GroundArt::stamp(const VisibleHex &hex, const TPixelStamp &ground,
                                    const ClassicHexKey &key, QPoint anchor,
                                    const OwnPixels &own, const QTransform &toDevice,
                                    QImage::Format format)
{
    const TerrainArt *art = hex.cell ? artOfCell(m_art, *hex.cell) : nullptr;
    if (!art || (art->images.isEmpty() && !art->symbol))
        return &ground;
    // Where the cell drawer's pictures would lie (see CrispPictures).
    const TerrainImage *image = nullptr;
    // -1 stands for a terrain without pictures, so it never matches a real variant in m_recent.
    int variant = -1;
    QRect tilePixels;
    if (!art->images.isEmpty()) {
        variant = terrainImageVariant(hex.columnRow, int(art->images.size()));
        image = &art->images[variant];
        tilePixels = pictureDevicePixels(toDevice, terrainImageRect(m_layout, *image, hex.centre));
        if (tilePixels.width() > kMostCrispSide || tilePixels.height() > kMostCrispSide)
            return nullptr;
    }
    QRect symbolPixels;
    if (art->symbol) {
        const QRectF target(hex.centre - QPointF(m_symbolSide / 2, m_symbolSide / 2),
                            QSizeF(m_symbolSide, m_symbolSide));
        // The square root of the determinant's size is the transform's length scale: doubling both
        // axes gives determinant 4 and scale 2. std::abs keeps it valid for mirroring transforms.
        const int side = symbolPixelSide(target, std::sqrt(std::abs(toDevice.determinant())));
        if (art->symbolFile.isEmpty() || side > kMostCrispSide)
            return nullptr;
        if (side > 0)
            symbolPixels =
                QRect(symbolTopLeft(toDevice.map(target.center()), side), QSize(side, side));
    }
    // Measured from the anchor, art that lies alike in different hexes compares equal: a tile at
    // (90, 42) with the anchor at (100, 50) becomes (-10, -8). Empty rectangles all become QRect()
    // for the same reason.
    const auto fromAnchor = [&](const QRect &pixels) {
        return pixels.isEmpty() ? QRect() : pixels.translated(-anchor);
    };
    const QRect tileFromAnchor = fromAnchor(tilePixels);
    const QRect symbolFromAnchor = fromAnchor(symbolPixels);
    // Neither own nor format is compared here, and own is not part of Key either. Hexes with equal
    // ground keys must therefore come with the same own pixels, and format must stay the same
    // through a render.
    for (const Recent &recent : m_recent) {
        if (recent.art == art && recent.variant == variant && recent.tile == tileFromAnchor
            && recent.symbol == symbolFromAnchor && recent.ground == key)
            return recent.plain ? &ground : recent.stamp;
    }
    const TPixelStamp *laid = composed(ground, key, image, tileFromAnchor, art, symbolFromAnchor,
                                       own, format);
    // Once the list is full, further kinds of hex still get the right stamp through composed(),
    // only by a longer way. The plain flag makes a later hex return the ground it was called with,
    // not a pointer kept from an earlier one.
    if (m_recent.size() < kMostRecent)
        m_recent.push_back(
            {art, variant, key, tileFromAnchor, symbolFromAnchor, laid, laid == &ground});
    return laid;
}

const TPixelStamp *GroundArt::composed(const TPixelStamp &ground, const ClassicHexKey &key,
                                       const TerrainImage *image, const QRect &tilePixels,
                                       const TerrainArt *art, const QRect &symbolPixels,
                                       const OwnPixels &own, QImage::Format format)
{
    Piece tile;
    if (image && !tilePixels.isEmpty())
        tile = {picture(false, image->image.fileName, image->image.sourceRect, tilePixels.size()),
                tilePixels.topLeft()};
    Piece symbol;
    if (!symbolPixels.isEmpty()) {
        symbol = {picture(true, art->symbolFile, QRect(), symbolPixels.size()),
                  symbolPixels.topLeft()};
        // A symbol that cannot be read is marked through the painter.
        if (symbol.image.isNull())
            return nullptr;
    }
    // A terrain picture that cannot be read is simply left out, while an unreadable symbol has
    // already returned null above.
    if (tile.image.isNull() && symbol.image.isNull())
        return &ground;
    // cacheKey() changes with an image's contents, so a picture loaded anew does not meet stamps
    // composed from the old one. 0 marks a missing piece.
    const Key composed{key,
                       tile.image.isNull() ? 0 : tile.image.cacheKey(),
                       tile.at,
                       symbol.image.isNull() ? 0 : symbol.image.cacheKey(),
                       symbol.at,
                       format};
    auto found = m_stamps.find(composed);
    // Entries that turn out unusable are stored as well, so the pixel check is not repeated for
    // them. Their box counts towards m_keptPixels all the same: 40 by 46 adds 1840.
    if (found == m_stamps.end()) {
        found = m_stamps.emplace(composed, compose(ground, tile, symbol, own, format)).first;
        m_keptPixels += qint64(ground.Right() - ground.Left()) * (ground.Bottom() - ground.Top());
    }
    // The entry is held by unique_ptr, so this address stays good when the map rehashes.
    return found->second->usable ? &found->second->stamp : nullptr;
}

std::unique_ptr<GroundArt::Entry> GroundArt::compose(const TPixelStamp &ground, const Piece &tile,
                                                     const Piece &symbol, const OwnPixels &own,
                                                     QImage::Format format) const
{
    auto entry = std::make_unique<Entry>();
    // Over the pixels the hex's stamp sets itself (not inside an unfilled
    // hex) that no other stamp sets.
    const OwnPixels under = ownAndSet(own, ground);
    for (const Piece *piece : {&tile, &symbol}) {
        if (!piece->image.isNull() && !liesOn(under, piece->image, piece->at))
            return entry;
    }
    // Right() and Bottom() lie one past the last pixel, while QRect's corners are inclusive: Left
    // -10 and Right 10 give a width of 20.
    const QRect box(QPoint(ground.Left(), ground.Top()),
                    QPoint(ground.Right() - 1, ground.Bottom() - 1));
    QImage pixels(box.size(), format);
    if (pixels.isNull())
        return entry;
    // A new QImage holds undefined data, and the stamp writes only its own pixels.
    pixels.fill(0u);
    const TPoint anchor{-box.left(), -box.top()};
    ground.StampInside(pixels.bits(), pixels.bytesPerLine(), anchor.X, anchor.Y);
    {
        // The cell drawer's order: the picture, then the symbol.
        QPainter painter(&pixels);
        for (const Piece *piece : {&tile, &symbol}) {
            if (!piece->image.isNull())
                painter.drawImage(piece->at - box.topLeft(), piece->image);
        }
    }
    // The painter has gone out of scope by now, so its drawing is finished before the pixels are
    // read back.
    entry->stamp = ground.Repainted(pixels, anchor);
    entry->usable = true;
    return entry;
}

} // namespace HexMap
