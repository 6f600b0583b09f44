// SPDX-License-Identifier: MIT
#pragma once

// Terrain art laid with the classic ground's hexes. Where a hex's picture and
// symbol fall only on pixels of its own stamp that no other hex's stamp sets,
// the hex's stamp is composed once with its art blended in, as the painter
// blends it over the hex, and is then copied like any stamp: the art's
// pixels are written once with the hex's instead of blended over them on
// every frame. Where any hex of a render cannot take its art so, the cell
// drawer draws all of it as ever.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "hexmap/hexlayout.h"

#include "canvas/pixelstamp.h"

#include "classichexstamps.h"
#include "terrainart.h"

namespace HexMap {

class ImageCache;
class Map;
struct VisibleHex;

/// The pixels of a hex's stamp that no other hex's stamp sets, around the
/// stamp's anchor.
struct OwnPixels
{
    QRect box;
    std::vector<std::uint8_t> mask;

    bool contains(QPoint pixel) const
    {
        return box.contains(pixel)
            && mask[size_t((pixel.y() - box.top()) * box.width() + (pixel.x() - box.left()))];
    }
};

class GroundArt
{
public:
    /// Readies map's terrain art for one render, its files found in folder
    /// and their pictures in images. False when it cannot go with the
    /// hexes: a terrain has a pattern, or none has a picture or a symbol.
    bool begin(const Map &map, ImageCache &images, const QString &folder);

    /// The stamp of hex with its art over ground, its own stamp drawn with
    /// key, with the anchor on anchor (device pixels through toDevice) and
    /// own the pixels of ground no other stamp sets: ground itself where the
    /// hex has no art, null where its art reaches beyond own or cannot be
    /// drawn as a copied picture.
    const TPixelStamp *stamp(const VisibleHex &hex, const TPixelStamp &ground,
                             const ClassicHexKey &key, QPoint anchor, const OwnPixels &own,
                             const QTransform &toDevice, QImage::Format format);

    /// Whether the hexes of the last render took their art.
    bool laid() const { return m_laid; }
    void setLaid(bool laid) { m_laid = laid; }

private:
    /// A picture copied onto whole pixels: its top left from the anchor.
    struct Piece
    {
        QImage image;
        QPoint at;
    };
    struct Key
    {
        ClassicHexKey ground;
        qint64 tile = 0;
        QPoint tileAt;
        qint64 symbol = 0;
        QPoint symbolAt;
        QImage::Format format = QImage::Format_Invalid;

        friend bool operator==(const Key &a, const Key &b)
        {
            return a.ground == b.ground && a.tile == b.tile && a.tileAt == b.tileAt
                && a.symbol == b.symbol && a.symbolAt == b.symbolAt && a.format == b.format;
        }
    };
    struct KeyHash
    {
        std::size_t operator()(const Key &key) const noexcept;
    };
    struct Entry
    {
        bool usable = false;
        TPixelStamp stamp;
    };
    /// The picture of the cache for the key, looked up once per render.
    struct Found
    {
        bool symbol;
        const QString *file; // held by m_art
        QRect source;
        QSize size;
        QImage image;
    };

    /// What a hex's art was laid as, for the next hexes of the render whose
    /// art lies the same way over the same stamp.
    struct Recent
    {
        const TerrainArt *art;
        int variant;
        ClassicHexKey ground;
        QRect tile; // from the anchor
        QRect symbol;
        const TPixelStamp *stamp; // null: the art cannot be laid so
        bool plain;               // the hex keeps its own stamp
    };

    const QImage &picture(bool symbol, const QString &file, const QRect &source, QSize size);
    const TPixelStamp *composed(const TPixelStamp &ground, const ClassicHexKey &key,
                                const TerrainImage *image, const QRect &tilePixels,
                                const TerrainArt *art, const QRect &symbolPixels,
                                const OwnPixels &own, QImage::Format format);
    std::unique_ptr<Entry> compose(const TPixelStamp &ground, const Piece &tile,
                                   const Piece &symbol, const OwnPixels &own,
                                   QImage::Format format) const;

    ImageCache *m_images = nullptr;
    std::vector<TerrainArt> m_art;
    qreal m_symbolSide = 0;
    HexLayout m_layout;
    std::vector<Found> m_found;
    std::vector<Recent> m_recent;
    std::unordered_map<Key, std::unique_ptr<Entry>, KeyHash> m_stamps;
    qint64 m_keptPixels = 0;
    bool m_laid = false;
};

} // namespace HexMap
