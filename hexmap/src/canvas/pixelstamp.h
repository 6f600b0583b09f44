// SPDX-License-Identifier: MIT
#pragma once

// A drawing kept as pixel runs, to be copied anywhere without drawing again.
// A stamp is taken by drawing once over a dark and once over a light
// background: the pixels that differ from the background are the ones the
// drawing sets. Copying a stamp then gives exactly what drawing there would
// give, as long as the drawing does not blend with what lies beneath (which
// taking the stamp checks) and its pixels do not depend on where it is drawn.

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "hexmap/canvas.h"
#include "hexmap/types.h"

namespace HexMap {

/// The two scratch pictures a stamp is drawn on, kept for reuse.
class TStampEasel
{
public:
    /// Both pictures (or the dark one alone) at the given size, cleared to
    /// their backgrounds. False when pictures that large cannot be had.
    bool Clear(Integer width, Integer height, bool both = true);
    TBitmap &Dark() { return m_dark; }
    TBitmap &Light() { return m_light; }

    /// Draws with draw(canvas) on both pictures (after Clear).
    template <typename Draw>
    void DrawOnBoth(Draw &&draw)
    {
        draw(m_dark.Canvas());
        draw(m_light.Canvas());
    }

private:
    TBitmap m_dark;
    TBitmap m_light;
};

class TPixelStamp
{
public:
    /// Keeps what was drawn inside area of the easel's pictures, with anchor
    /// (in easel coordinates) as the point StampAt places. False, keeping
    /// nothing, when a pixel drawn came out differently on the two
    /// backgrounds or the drawing reaches the edge of area.
    bool Take(TStampEasel &easel, const QRect &area, TPoint anchor);

    /// Keeps every pixel of area of image, for a drawing known to set all of
    /// them and nothing outside.
    void TakeArea(const QImage &image, const QRect &area, TPoint anchor);

    /// The same runs, their pixels read from image with the anchor on
    /// anchor; every run must lie inside image.
    TPixelStamp Repainted(const QImage &image, TPoint anchor) const;

    bool Empty() const { return m_runs.empty(); }
    /// Columns the stamp covers, relative to its anchor; Right is just past.
    Integer Left() const { return m_left; }
    Integer Right() const { return m_right; }
    /// Rows the stamp covers, relative to its anchor; Bottom is just below.
    Integer Top() const { return m_top; }
    Integer Bottom() const { return m_bottom; }

    /// Copies the kept pixels with the anchor on (x, y), clipped to target,
    /// which must be Format_RGB32.
    void StampAt(QImage &target, Integer x, Integer y) const;

    /// Copies the kept pixels with the anchor on (x, y) into rows of 32-bit
    /// pixels stride bytes apart, every pixel of which lies inside them.
    void StampInside(uchar *bits, qsizetype stride, Integer x, Integer y) const
    {
        for (const Run &run : m_runs) {
            auto *line = reinterpret_cast<QRgb *>(bits + (y + run.Dy) * stride) + x + run.Dx;
            std::memcpy(line, m_pixels.data() + run.Offset, size_t(run.Length) * sizeof(QRgb));
        }
    }

    /// Copies the kept pixels of row dy (relative to the anchor) into line,
    /// a row of width pixels, with the anchor at x.
    void StampRow(QRgb *line, Integer width, Integer x, Integer dy) const
    {
        ForClippedRuns(width, x, dy, [&](const Run &run, Integer from, Integer to) {
            const QRgb *source = m_pixels.data() + run.Offset + (from - x - run.Dx);
            // Most runs are edges a few pixels long: too short for memcpy.
            if (to - from <= 8) {
                for (Integer i = 0; i < to - from; ++i)
                    line[from + i] = source[i];
            } else {
                std::memcpy(line + from, source, size_t(to - from) * sizeof(QRgb));
            }
        });
    }

    /// Sets mask[i] for each pixel StampRow(line, width, x, dy) would set.
    void MarkRow(std::uint8_t *mask, Integer width, Integer x, Integer dy) const
    {
        ForClippedRuns(width, x, dy, [&](const Run &, Integer from, Integer to) {
            for (Integer i = from; i < to; ++i)
                mask[i] = 1;
        });
    }

    /// Calls visit(dy, dx, length) for each run of kept pixels.
    template <typename Visit>
    void ForEachRun(Visit &&visit) const
    {
        for (const Run &run : m_runs)
            visit(run.Dy, run.Dx, run.Length);
    }

    /// Whether any kept pixel of row dy lies in columns from .. to - 1.
    bool TouchesRow(Integer dy, Integer from, Integer to) const;

    /// The one colour the stamp holds, when that is all it holds.
    bool SingleColour(QRgb &colour) const;

    /// Whether other sets the same pixels around its anchor, whatever their
    /// colours.
    bool CoversSamePixels(const TPixelStamp &other) const;

private:
    struct Run
    {
        Integer Dy;
        Integer Dx;
        Integer Length;
        Integer Offset; // first pixel in m_pixels
    };
    void IndexRows();

    // Calls visit(run, from, to) for each run of row dy placed with the
    // anchor at x, clipped to columns 0 .. width - 1 (from < to may fail).
    template <typename Visit>
    void ForClippedRuns(Integer width, Integer x, Integer dy, Visit &&visit) const
    {
        if (dy < m_top || dy >= m_bottom)
            return;
        const Run *run = m_runs.data() + m_rowFirst[dy - m_top];
        const Run *end = m_runs.data() + m_rowFirst[dy - m_top + 1];
        for (; run != end; ++run) {
            const Integer from = std::max(x + run->Dx, 0);
            const Integer to = std::min(x + run->Dx + run->Length, width);
            visit(*run, from, to);
        }
    }

    std::vector<Run> m_runs;
    std::vector<QRgb> m_pixels;
    std::vector<Integer> m_rowFirst; // first run of each row, and one past the last
    Integer m_top = 0;
    Integer m_bottom = 0;
    Integer m_left = 0;
    Integer m_right = 0;
};

} // namespace HexMap
