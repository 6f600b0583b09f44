// SPDX-License-Identifier: MIT
#pragma once

// The smooth look on a screen puts every corner of a hex on a device
// pixel's centre, so two hexes whose corners lie the same whole pixels apart
// and that share their colours are antialiased alike, pixel for pixel. Such
// a shape is drawn once through Qt into a stamp (what it lays on a
// transparent image, kept as runs of pixels) and the stamp is laid over
// every hex that shares it: a pixel the shape covers once takes exactly what
// Qt's own blend would give it, so the hexes look as when each is drawn by
// Qt, for a copy of a few runs each.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRgb>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "pixelrows.h"

namespace HexMap {

/// One shape of whole-pixel points: a hexagon filled (in fill, unless that
/// is transparent) and outlined, or a bevel inside one, a light line along
/// its first edges and a dark one along the rest. The points are relative to
/// the first, which lies on the centre of the stamp's anchor pixel. Lines
/// are one device pixel wide.
struct SmoothStampKey
{
    enum class Kind : std::uint8_t { Hex, Bevel };
    Kind kind = Kind::Hex;
    /// Bevel: the edges of the light line, from the first point.
    std::uint8_t lightEdges = 0;
    std::array<QPoint, 6> points{};
    /// Colours as QColor::rgba64() gives them; no fill is 0.
    quint64 fill = 0;
    quint64 line = 0;

    bool operator==(const SmoothStampKey &other) const
    {
        return kind == other.kind && lightEdges == other.lightEdges && fill == other.fill
            && line == other.line && points == other.points;
    }
};

class SmoothHexStamps
{
public:
    /// Lays the stamp of key with its anchor on device pixel anchor into
    /// rows (Format_ARGB32_Premultiplied), inside their clip, as Qt's
    /// source-over blend of a premultiplied image would.
    void lay(const PixelRows &rows, const SmoothStampKey &key, QPoint anchor);

private:
    struct Run
    {
        int dy;
        int dx;
        int length;
        bool opaque;
        int offset;
    };
    struct Stamp
    {
        std::vector<Run> runs; // top to bottom
        std::vector<QRgb> pixels;
        // The columns the runs span, relative to the anchor.
        int left = 0;
        int right = 0;
    };
    struct KeyHash
    {
        size_t operator()(const SmoothStampKey &key) const;
    };

    const Stamp &stamp(const SmoothStampKey &key);
    static Stamp draw(const SmoothStampKey &key);

    std::unordered_map<SmoothStampKey, Stamp, KeyHash> m_stamps;
    size_t m_pixels = 0;
    // The stamps laid last: hexes near each other mostly share a few.
    struct Recent
    {
        SmoothStampKey key;
        const Stamp *stamp = nullptr;
    };
    std::array<Recent, 8> m_recent;
    unsigned m_nextRecent = 0;
};

} // namespace HexMap
