// SPDX-License-Identifier: MIT
#include "canvas/pixelstamp.h"

#include <algorithm>
#include <cstring>

#include "hexmap/errors.h"

namespace HexMap {

namespace {

// Captures a drawing as horizontal runs of opaque pixels placed relative to an anchor, and copies
// them into other images. To find which pixels a drawing touches, it is made once on a dark and
// once on a light ground: Clear prepares both, the caller draws the same thing on each, and Take
// compares them. TakeArea instead takes a whole rectangle from one image. Both leave the runs in
// row order with a row index, which TouchesRow relies on.
constexpr QRgb kDark = 0xff000000u;
constexpr QRgb kLight = 0xffffffffu;

void FillImage(QImage &image, QRgb colour)
{
    if (!image.isNull())
        image.fill(colour);
}

} // namespace

// Returns false when a bitmap refuses the size; the dark one may already be resized by then. Take
// reads both grounds, so it needs both set.
bool TStampEasel::Clear(Integer width, Integer height, bool both)
{
    try {
        m_dark.SetSize(width, height);
        if (both)
            m_light.SetSize(width, height);
    } catch (const EMapTooLarge &) {
        return false;
    }
    // The fill is needed on each call, since SetSize keeps earlier pixels and does nothing when
    // the size is unchanged.
    FillImage(m_dark.Pixels(), kDark);
    if (both)
        FillImage(m_light.Pixels(), kLight);
    return true;
}

// Keeps the shape and reads new colours from image at the same places. Nothing is clipped here:
// each run, placed at anchor, must lie within image, which must hold 32-bit pixels.
TPixelStamp TPixelStamp::Repainted(const QImage &image, TPoint anchor) const
{
    TPixelStamp repainted = *this;
    for (const Run &run : m_runs) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(anchor.Y + run.Dy));
        std::memcpy(repainted.m_pixels.data() + run.Offset, line + anchor.X + run.Dx,
                    size_t(run.Length) * sizeof(QRgb));
    }
    return repainted;
}

// Stores one run per row of the area, clipped to the image, whatever the colours. Right and bottom
// bounds are exclusive: rows 8 to 12 with the anchor at 10 give m_top -2 and m_bottom 3. An empty
// area leaves an empty stamp.
void TPixelStamp::TakeArea(const QImage &image, const QRect &area, TPoint anchor)
{
    m_runs.clear();
    m_pixels.clear();
    const QRect inside = area & image.rect();
    m_top = m_bottom = m_left = m_right = 0;
    if (!inside.isEmpty()) {
        m_top = inside.top() - anchor.Y;
        m_bottom = inside.bottom() + 1 - anchor.Y;
        m_left = inside.left() - anchor.X;
        m_right = inside.right() + 1 - anchor.X;
    }
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        m_runs.push_back({y - anchor.Y, m_left, inside.width(), Integer(m_pixels.size())});
        m_pixels.insert(m_pixels.end(), line + inside.left(), line + inside.right() + 1);
    }
    IndexRows();
}

// Returns false, leaving the stamp empty, when a pixel depends on its ground or the drawing
// reaches the area's edge. Nothing drawn is a success with no runs.
bool TPixelStamp::Take(TStampEasel &easel, const QRect &area, TPoint anchor)
{
    m_runs.clear();
    m_pixels.clear();
    m_rowFirst.assign(1, 0);
    m_top = m_bottom = m_left = m_right = 0;
    const QImage &dark = easel.Dark().Image();
    const QImage &light = easel.Light().Image();
    // Clipped to the dark image alone, so the light one must be at least as large.
    const QRect inside = area & dark.rect();
    bool first = true;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto *darkLine = reinterpret_cast<const QRgb *>(dark.constScanLine(y));
        const auto *lightLine = reinterpret_cast<const QRgb *>(light.constScanLine(y));
        int x = inside.left();
        while (x <= inside.right()) {
            // Untouched only if both grounds still show. A pixel drawn black matches the dark
            // ground but not the light one, so it is kept.
            if (darkLine[x] == kDark && lightLine[x] == kLight) {
                ++x;
                continue;
            }
            const int start = x;
            for (; x <= inside.right() && (darkLine[x] != kDark || lightLine[x] != kLight); ++x) {
                // Differing results mean the pixel was blended with its ground, as a smoothed edge
                // is, and no single colour can stand for it.
                if (darkLine[x] != lightLine[x]) {
                    m_runs.clear();
                    m_pixels.clear();
                    m_top = m_bottom = m_left = m_right = 0;
                    return false;
                }
                m_pixels.push_back(darkLine[x]);
            }
            // The run's pixels are already appended, so its offset is the new size less its
            // length: 5 stored before and 3 added give 8 - 3 = 5.
            const Run run{y - anchor.Y, start - anchor.X, x - start,
                          Integer(m_pixels.size()) - (x - start)};
            m_runs.push_back(run);
            if (first) {
                m_top = run.Dy;
                m_left = run.Dx;
                m_right = run.Dx + run.Length;
                first = false;
            }
            m_bottom = run.Dy + 1;
            m_left = std::min(m_left, run.Dx);
            m_right = std::max(m_right, run.Dx + run.Length);
        }
    }
    // A drawing that reaches the edge of the area may go on past it.
    if (!m_runs.empty()
        && (m_top + anchor.Y == inside.top() || m_bottom + anchor.Y == inside.bottom() + 1
            || m_left + anchor.X == inside.left() || m_right + anchor.X == inside.right() + 1)) {
        m_runs.clear();
        m_pixels.clear();
        m_top = m_bottom = m_left = m_right = 0;
        return false;
    }
    IndexRows();
    return true;
}

// Makes row r's runs span m_rowFirst[r] up to m_rowFirst[r + 1], which needs runs sorted by row.
// Runs in rows 0, 0 and 2 first give 0, 3, 2, 3; the backward pass turns that into 0, 2, 2, 3,
// leaving row 1 empty.
void TPixelStamp::IndexRows()
{
    m_rowFirst.assign(size_t(m_bottom - m_top) + 1, Integer(m_runs.size()));
    for (std::size_t i = m_runs.size(); i-- > 0;)
        m_rowFirst[size_t(m_runs[i].Dy - m_top)] = Integer(i);
    // Rows without runs start where the next row starts.
    for (std::size_t row = m_rowFirst.size() - 1; row-- > 0;)
        m_rowFirst[row] = std::min(m_rowFirst[row], m_rowFirst[row + 1]);
}

// Coordinates are relative to the anchor, and to is exclusive.
bool TPixelStamp::TouchesRow(Integer dy, Integer from, Integer to) const
{
    if (dy < m_top || dy >= m_bottom)
        return false;
    for (Integer i = m_rowFirst[dy - m_top]; i < m_rowFirst[dy - m_top + 1]; ++i) {
        const Run &run = m_runs[size_t(i)];
        if (run.Dx < to && run.Dx + run.Length > from)
            return true;
    }
    return false;
}

void TPixelStamp::StampAt(QImage &target, Integer x, Integer y) const
{
    const int width = target.width();
    const int height = target.height();
    // Fetched once, because bits() detaches an image that shares its data.
    uchar *bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    const QRgb *pixels = m_pixels.data();
    // When the whole bounding box fits, the runs need no clipping.
    if (x + m_left >= 0 && x + m_right <= width && y + m_top >= 0 && y + m_bottom <= height) {
        for (const Run &run : m_runs) {
            auto *line = reinterpret_cast<QRgb *>(bits + (y + run.Dy) * stride);
            std::memcpy(line + x + run.Dx, pixels + run.Offset, size_t(run.Length) * sizeof(QRgb));
        }
        return;
    }
    for (const Run &run : m_runs) {
        const int row = y + run.Dy;
        if (row < 0 || row >= height)
            continue;
        const int from = std::max(x + run.Dx, 0);
        const int to = std::min(x + run.Dx + run.Length, width);
        if (from >= to)
            continue;
        auto *line = reinterpret_cast<QRgb *>(bits + row * stride);
        // Skips the source pixels cut off on the left: a run of 5 starting at -2 copies 3 pixels,
        // beginning with its third.
        std::memcpy(line + from, pixels + run.Offset + (from - x - run.Dx),
                    size_t(to - from) * sizeof(QRgb));
    }
}

// An empty stamp returns false and leaves colour alone; a mixed one returns false with colour set
// to its first pixel.
bool TPixelStamp::SingleColour(QRgb &colour) const
{
    if (m_pixels.empty())
        return false;
    colour = m_pixels.front();
    return std::all_of(m_pixels.begin(), m_pixels.end(), [&](QRgb p) { return p == colour; });
}

// Colours are not compared, only the runs in order.
bool TPixelStamp::CoversSamePixels(const TPixelStamp &other) const
{
    return std::equal(m_runs.begin(), m_runs.end(), other.m_runs.begin(), other.m_runs.end(),
                      [](const Run &a, const Run &b) {
                          return a.Dy == b.Dy && a.Dx == b.Dx && a.Length == b.Length;
                      });
}

} // namespace HexMap
