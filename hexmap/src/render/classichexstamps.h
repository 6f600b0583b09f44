// SPDX-License-Identifier: MIT
#pragma once

// Classic hexes kept as pixel stamps: a hex of a given whole-pixel shape and
// colours is drawn once through the canvas (the control's drawing rules) and
// then copied to every centre that needs it. At one layout unit per pixel on
// the control's layout every hex has the same shape, so a render needs one
// stamp per fill colour; other scales round corners to a few shapes more.

#include <QRgb>

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "hexmap/canvas.h"
#include "canvas/pixelstamp.h"

#include "hexshape.h"

namespace HexMap {

/// The hexagon of corners (relative to the anchor) through the canvas: filled
/// with fill and edged with line, or edged alone when not filled; the bevel
/// lit as shape says, one pixel inside the edges.
void drawClassicHex(TCanvas &canvas, TPoint anchor, const std::array<QPoint, 6> &corners,
                    const HexShape &shape, bool filled, QRgb fill, QRgb line, bool bevel);

struct ClassicHexKey
{
    std::array<QPoint, 6> corners;
    QRgb fill = 0;
    QRgb line = 0;
    bool filled = false;
    bool bevel = false;
    /// Which corners the bevel starts at and lights: part of the shape.
    int bevelStart = 0;
    int bevelLight = 0;

    friend bool operator==(const ClassicHexKey &a, const ClassicHexKey &b)
    {
        return a.corners == b.corners && a.fill == b.fill && a.line == b.line
            && a.filled == b.filled && a.bevel == b.bevel && a.bevelStart == b.bevelStart
            && a.bevelLight == b.bevelLight;
    }
};

struct ClassicHexKeyHash
{
    std::size_t operator()(const ClassicHexKey &key) const noexcept;
};

class ClassicHexStamps
{
public:
    /// The stamp of a hex, anchored on its centre; null when it cannot be
    /// stamped (it would not fit a bitmap).
    const TPixelStamp *stamp(const ClassicHexKey &key, const HexShape &shape);
    /// Counts the times the cache started again, dropping every stamp it
    /// had handed out.
    std::size_t generation() const { return m_generation; }

private:
    /// Most stamps kept; beyond it the cache starts again.
    static constexpr std::size_t maximumStamps = 512;

    struct Entry
    {
        bool usable = false;
        TPixelStamp stamp;
    };
    TStampEasel m_easel;
    std::unordered_map<ClassicHexKey, std::unique_ptr<Entry>, ClassicHexKeyHash> m_stamps;
    std::size_t m_generation = 0;
};

} // namespace HexMap
