/*
 * Draws hex maps by copying ready pixels: a hex is drawn once on m_easel, taken as a stamp and
 * copied to the grid's centres. RenderSolidMap and RenderImageMap first gather the stamp, labels
 * and background they need, and hand the map to the ByHex methods if one is unavailable. Otherwise
 * ComposeRows builds it row by row with the labels stamped afterwards, or StampGrid goes hex by
 * hex where drawing order matters. LeaveCanvas then sets the canvas state. The easel, stamps and
 * row buffers are members reused between renders, so one object must not render on two threads at
 * once.
 */
#include "hexmap/stampedmaprenderer.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "hexmap/colors.h"
#include "hexmap/hexdrawing.h"
#include "hexmap/hexgeometry.h"

namespace HexMap {

namespace {

// Room around a hex on the easel, so the stamp shows all the drawing sets.
constexpr Integer kMargin = 2;

// Maps from this size on are written past the cache.
constexpr qsizetype kStreamingBytes = 32 << 20;

template <typename Slot>
Slot &OldestSlot(std::array<Slot, 4> &entries)
{
    return *std::min_element(entries.begin(), entries.end(), [](const Slot &a, const Slot &b) {
        return a.LastUse < b.LastUse;
    });
}

// Cache keys use the resolved colour, so two TColor values that come out as the same pixel value
// share one entry.
QRgb Resolved(TColor colour)
{
    return ToQColor(colour).rgba();
}

bool HasHexes(const TMapLook &look)
{
    return look.GridOn && look.Columns >= 1 && look.Rows >= 1;
}

// Pixels are read and written directly as 32-bit QRgb values, so an image in another format has to
// take the ByHex path.
bool Stampable(const QImage &image)
{
    return !image.isNull() && image.format() == QImage::Format_RGB32;
}

} // namespace

// Looks for a cached stamp with the same shape and colours, else draws one into the least recently
// used of four slots. The pointer returned refers to that slot, so a later call for another look
// may change what it shows. Null means that this look can't be stamped.
const TPixelStamp *TStampedMapRenderer::HexStampFor(const TMapLook &look, bool filled)
{
    // An outline doesn't use HexColor, so its key holds 0 there and a change of that colour still
    // finds the cached stamp.
    const QRgb hexColour = filled ? Resolved(look.HexColor) : 0;
    const QRgb lineColour = Resolved(look.LineColor);
    for (HexStamp &slot : m_hexStamps) {
        if (slot.InUse && slot.Filled == filled && slot.Bevel == look.Bevel
            && slot.Radius == look.Radius && slot.HalfHeight == look.HalfHeight
            && slot.HexColour == hexColour && slot.LineColour == lineColour) {
            slot.LastUse = ++m_uses;
            return slot.Usable ? &slot.Stamp : nullptr;
        }
    }
    HexStamp &slot = OldestSlot(m_hexStamps);
    slot.InUse = true;
    slot.LastUse = ++m_uses;
    slot.Filled = filled;
    slot.Bevel = look.Bevel;
    slot.Radius = look.Radius;
    slot.HalfHeight = look.HalfHeight;
    slot.HexColour = hexColour;
    slot.LineColour = lineColour;
    // The slot already carries its key here, so a failure below is remembered too: the next call
    // with this look returns null without drawing again.
    slot.Usable = false;
    // Computed in long long so that a huge radius can't overflow before the size check. Radius 10
    // gives 21 + 4 = 25 pixels, with the anchor at 12 and the hex's own columns at 2 to 22.
    const long long width = 2LL * look.Radius + 1 + 2 * kMargin;
    const long long height = 2LL * look.HalfHeight + 1 + 2 * kMargin;
    if (look.Radius < 0 || look.HalfHeight < 0 || width > TBitmap::MaxSide
        || height > TBitmap::MaxSide)
        return nullptr;
    const TPoint anchor{look.Radius + kMargin, look.HalfHeight + kMargin};
    if (!m_easel.Clear(Integer(width), Integer(height)))
        return nullptr;
    m_easel.DrawOnBoth([&](TCanvas &canvas) {
        if (filled)
            FillHex(canvas, bsSolid, look.HexColor, psSolid, look.LineColor, anchor.X, anchor.Y,
                    look.Radius, look.HalfHeight, look.Bevel);
        else
            OutlineHex(canvas, psSolid, look.LineColor, anchor.X, anchor.Y, look.Radius,
                       look.HalfHeight, look.Bevel);
    });
    slot.Usable = slot.Stamp.Take(m_easel, QRect(0, 0, int(width), int(height)), anchor);
    return slot.Usable ? &slot.Stamp : nullptr;
}

// Finds the pixel that a solid brush of this colour really leaves, by painting one pixel in the
// middle of a 3 x 3 easel. The value in pixel counts only when the result is true; a failed colour
// is cached as unusable.
bool TStampedMapRenderer::SolidPixel(TColor colour, QRgb &pixel)
{
    const QRgb key = Resolved(colour);
    for (Swatch &swatch : m_swatches) {
        if (swatch.InUse && swatch.Key == key) {
            swatch.LastUse = ++m_uses;
            pixel = swatch.Pixel;
            return swatch.Usable;
        }
    }
    Swatch &swatch = OldestSlot(m_swatches);
    swatch = Swatch{true, ++m_uses, key, false, 0};
    if (!m_easel.Clear(3, 3))
        return false;
    m_easel.DrawOnBoth([&](TCanvas &canvas) {
        canvas.Brush.Color = colour;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect({1, 1, 2, 2});
    });
    TPixelStamp stamp;
    swatch.Usable = stamp.Take(m_easel, QRect(0, 0, 3, 3), {1, 1}) && stamp.SingleColour(swatch.Pixel);
    pixel = swatch.Pixel;
    return swatch.Usable;
}

// Stamps each hex and then its label in grid order, so a later hex may cover part of an earlier
// label just as in direct drawing. fillRows(from, to) supplies the background for rows from up to
// but not including to.
template <typename FillRows>
void TStampedMapRenderer::StampGrid(QImage &image, const TMapLook &look, const TPixelStamp *hex,
                                    FillRows &&fillRows)
{
    const int height = image.height();
    int filled = 0;
    // The filled edge only moves down, so each row gets its background once. With 30 rows filled,
    // fillTo(42) fills rows 30 to 41, and a later fillTo(40) does nothing.
    const auto fillTo = [&](long long to) {
        to = std::clamp<long long>(to, 0, height);
        if (to > filled) {
            fillRows(filled, int(to));
            filled = int(to);
        }
    };
    // The reach is the larger of the label's and the hex's, so no stamp extends below the rows
    // already filled, where a later fill would wipe it out.
    Integer reach = look.ShowLabels ? m_labels.Bottom() : 0;
    if (hex)
        reach = std::max(reach, hex->Bottom());
    for (Integer row = 1; row <= look.Rows; ++row) {
        // Every row of pixels gets its background before the first hex or
        // label that reaches it, as if the whole map had been filled first.
        long long lowest = HexToPixel({1, row}, look.Radius, look.HalfHeight).Y;
        // Odd and even columns sit at different heights, and all columns of one parity share
        // theirs, so columns 1 and 2 are enough to find the lowest centre.
        if (look.Columns >= 2)
            lowest = std::max<long long>(lowest,
                                         HexToPixel({2, row}, look.Radius, look.HalfHeight).Y);
        fillTo(lowest + reach);
        for (Integer column = 1; column <= look.Columns; ++column) {
            const TPoint centre = HexToPixel({column, row}, look.Radius, look.HalfHeight);
            if (hex)
                hex->StampAt(image, centre.X, centre.Y);
            if (look.ShowLabels)
                m_labels.At(column, row).StampAt(image, centre.X, centre.Y);
        }
    }
    fillTo(height);
}

namespace {

long long FloorDivide(long long a, long long b)
{
    const long long q = a / b;
    // C++ division rounds towards zero, but rows above a centre give negative values: -1 / 20 is 0
    // with a remainder, so the result is corrected to -1.
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace

// Writes a finished row to the map. A map much larger than the cache is
// written without reading its memory first (where the processor can), so a
// row costs one pass over memory; a smaller one stays in the cache.
void WriteRow(QRgb *target, const QRgb *row, int width, bool streaming)
{
    if (!streaming) {
        std::memcpy(target, row, size_t(width) * sizeof(QRgb));
        return;
    }
#if defined(__SSE2__)
    int x = 0;
    // The streaming store needs a target aligned to 16 bytes, so up to three pixels go singly
    // first. With width 10 and a target 4 bytes past a boundary, 3 pixels go singly, 4 are
    // streamed and 3 are left for the last loop.
    for (; x < width && (reinterpret_cast<quintptr>(target + x) & 15) != 0; ++x)
        target[x] = row[x];
    for (; x + 4 <= width; x += 4)
        _mm_stream_si128(reinterpret_cast<__m128i *>(target + x),
                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + x)));
    for (; x < width; ++x)
        target[x] = row[x];
#else
    std::memcpy(target, row, size_t(width) * sizeof(QRgb));
#endif
}

void EndRowWrites()
{
#if defined(__SSE2__)
    // Streaming stores are weakly ordered; the fence makes them visible before any store that
    // follows, such as one telling another thread that the map is ready.
    _mm_sfence();
#endif
}

// The hexes of a grid that reach a row of pixels, for stamps covering the
// rows top .. bottom - 1 around their centres.
class HexRowWalker
{
public:
    // Works out the centres once per render. The caller's vector holds the columns' x positions,
    // so its memory is reused, and it must outlive the walker. HalfHeight must be above 0, since
    // the row arithmetic divides by the pitch.
    HexRowWalker(const TMapLook &look, Integer top, Integer bottom, std::vector<Integer> &columnX)
        : m_rows(look.Rows)
        , m_columns(std::max(look.Columns, 0))
        , m_pitch(2LL * look.HalfHeight)
        , m_top(top)
        , m_bottom(bottom)
        , m_columnX(columnX)
    {
        m_columnX.resize(size_t(m_columns));
        for (Integer column = 1; column <= m_columns; ++column)
            m_columnX[size_t(column - 1)] = HexToPixel({column, 1}, look.Radius, look.HalfHeight).X;
        // Row r of a column has its centre at base + pitch (r - 1).
        m_bases[0] = HexToPixel({2, 1}, look.Radius, look.HalfHeight).Y;
        m_bases[1] = HexToPixel({1, 1}, look.Radius, look.HalfHeight).Y;
    }

    long long Pitch() const { return m_pitch; }

    /// Whether the hex rows reaching y are some and all on the grid. Two
    /// such rows one pitch apart meet the same hexes at the same places.
    bool AllOnGrid(long long y) const
    {
        // The range is not clipped to the grid here, so a row of pixels near the top or bottom
        // edge that a hex row 0 or m_rows + 1 would reach gives false.
        long long first = 0;
        long long last = 0;
        Reaching(y, first, last);
        return first <= last && first >= 1 && last <= m_rows;
    }

    /// Calls visit(x, dy) for each hex reaching row y, in drawing order, with
    /// its centre's x and the row relative to its centre.
    template <typename Visit>
    void ForEachOnRow(long long y, Visit &&visit) const
    {
        long long first = 0;
        long long last = 0;
        Reaching(y, first, last);
        first = std::max<long long>(first, 1);
        last = std::min<long long>(last, m_rows);
        for (long long row = first; row <= last; ++row) {
            for (Integer column = 1; column <= m_columns; ++column) {
                // The range of hex rows is shared by odd and even columns, so dy can lie outside
                // top .. bottom - 1 for columns of one parity.
                const long long centreY = m_bases[column & 1] + m_pitch * (row - 1);
                visit(m_columnX[size_t(column - 1)], Integer(y - centreY));
            }
        }
    }

private:
    void Reaching(long long y, long long &first, long long &last) const
    {
        // A hex reaches y when its centre is above y - bottom and at most y - top. With base 10,
        // pitch 20, top -10 and bottom 11, y = 20 gives first = -1 + 2 = 1 and last = 1 + 1 = 2:
        // the hexes centred at 10 and 30 share that row.
        first = FloorDivide(y - m_bases[1] - m_bottom, m_pitch) + 2;
        last = FloorDivide(y - m_bases[1] - m_top, m_pitch) + 1;
        if (m_columns >= 2) {
            first = std::min(first, FloorDivide(y - m_bases[0] - m_bottom, m_pitch) + 2);
            last = std::max(last, FloorDivide(y - m_bases[0] - m_top, m_pitch) + 1);
        }
    }

    Integer m_rows;
    Integer m_columns;
    long long m_pitch;
    long long m_top;
    long long m_bottom;
    long long m_bases[2] = {0, 0};
    std::vector<Integer> &m_columnX;
};

// Prepares one overlay per row of a pitch. Which pixels the hexes cover depends only on the grid,
// the width and the stamp's shape, so the spans survive a change of colour; the pixel values are
// rebuilt for each render.
void TStampedMapRenderer::StartOverlayRows(const TMapLook &look, const TPixelStamp &hex, int width,
                                           long long pitch)
{
    OverlayShape &shape = m_overlayShape;
    const bool sameShape = shape.Known && shape.Columns == look.Columns && shape.Rows == look.Rows
        && shape.Radius == look.Radius && shape.HalfHeight == look.HalfHeight
        && shape.Width == width && hex.CoversSamePixels(shape.Hex);
    // Stays false until the new shape is complete, so that an exception from the resize or the
    // copy of the stamp can't leave old spans passing as a match.
    shape.Known = false;
    m_overlayRows.resize(size_t(pitch));
    for (OverlayRow &overlay : m_overlayRows) {
        overlay.Built = false;
        overlay.SpansBuilt = overlay.SpansBuilt && sameShape;
    }
    shape.Columns = look.Columns;
    shape.Rows = look.Rows;
    shape.Radius = look.Radius;
    shape.HalfHeight = look.HalfHeight;
    shape.Width = width;
    shape.Hex = hex;
    shape.Known = true;
}

void TStampedMapRenderer::BuildOverlayRow(OverlayRow &overlay, const HexRowWalker &walker,
                                          const TPixelStamp &hex, int width, long long y)
{
    // Needs no clearing: the hexes write every pixel in the spans again, and whatever lies between
    // the spans is never read.
    if (overlay.SpansBuilt) {
        // The same pixels as last time, in this render's colours.
        walker.ForEachOnRow(y, [&](Integer x, Integer dy) {
            hex.StampRow(overlay.Pixels.data(), width, x, dy);
        });
        overlay.Built = true;
        return;
    }
    overlay.Pixels.resize(size_t(width));
    m_written.assign(size_t(width), 0);
    walker.ForEachOnRow(y, [&](Integer x, Integer dy) {
        hex.StampRow(overlay.Pixels.data(), width, x, dy);
        hex.MarkRow(m_written.data(), width, x, dy);
    });
    overlay.Spans.clear();
    // Joins touching pixels into pairs of start and length: the marks 0 1 1 0 1 give 1, 2, 4, 1.
    for (int x = 0; x < width;) {
        if (!m_written[size_t(x)]) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < width && m_written[size_t(x)])
            ++x;
        overlay.Spans.push_back(start);
        overlay.Spans.push_back(x - start);
    }
    overlay.Built = true;
    overlay.SpansBuilt = true;
}

// Builds the image from top to bottom in one of three ways. Repeat copies finished rows from one
// pitch above, which needs a background that is the same on every row. Buffered puts the
// background and hexes together in m_row before writing the row out. Over adds hexes to the pixels
// already in the image and never calls fillRow. Labels must come afterwards, or Repeat would copy
// them too.
template <typename FillRow>
void TStampedMapRenderer::ComposeRows(QImage &image, const TMapLook &look, const TPixelStamp &hex,
                                      FillRow &&fillRow, RowMode mode)
{
    const bool repeat = mode == RowMode::Repeat;
    const bool buffered = mode == RowMode::Buffered;
    const int width = image.width();
    const int height = image.height();
    const HexRowWalker walker(look, hex.Top(), hex.Bottom(), m_columnX);
    const long long pitch = walker.Pitch();
    if (!repeat)
        StartOverlayRows(look, hex, width, pitch);
    const qsizetype stride = image.bytesPerLine();
    uchar *bits = image.bits();
    // Over a picture each row is put together in a buffer that stays in the
    // cache and then written out once.
    m_row.resize(size_t(width));
    // A 4096 x 2048 map takes exactly 32 MiB at 4 bytes a pixel and so is streamed. Only Buffered
    // rows make use of this.
    const bool streaming = image.sizeInBytes() >= kStreamingBytes;
    for (int y = 0; y < height; ++y) {
        auto *target = reinterpret_cast<QRgb *>(bits + y * stride);
        QRgb *line = buffered ? m_row.data() : target;
        const bool allOnGrid = walker.AllOnGrid(y);
        // Both rows must meet only hex rows on the grid. Near the edges some hexes are absent, so
        // a copy would add or lose parts of hexes.
        if (repeat && y >= pitch && allOnGrid && walker.AllOnGrid(y - pitch)) {
            std::memcpy(line, bits + (y - pitch) * stride, size_t(width) * sizeof(QRgb));
            continue;
        }
        if (mode != RowMode::Over)
            fillRow(line, y);
        // Edge rows don't match the repeating pattern, so their hexes are stamped one by one and
        // no overlay is built from them.
        if (repeat || !allOnGrid) {
            walker.ForEachOnRow(y, [&](Integer x, Integer dy) { hex.StampRow(line, width, x, dy); });
            if (buffered)
                WriteRow(target, line, width, streaming);
            continue;
        }
        // What the hexes leave on a row that meets them all is the same one
        // pitch further down: merge it into spans once, then copy the spans.
        OverlayRow &overlay = m_overlayRows[size_t(y % pitch)];
        if (!overlay.Built)
            BuildOverlayRow(overlay, walker, hex, width, y);
        const QRgb *pixels = overlay.Pixels.data();
        const Integer *span = overlay.Spans.data();
        const Integer *end = span + overlay.Spans.size();
        for (; span != end; span += 2) {
            const Integer x = span[0];
            const Integer length = span[1];
            if (length <= 8) {
                for (Integer i = 0; i < length; ++i)
                    line[x + i] = pixels[x + i];
            } else {
                std::memcpy(line + x, pixels + x, size_t(length) * sizeof(QRgb));
            }
        }
        if (buffered)
            WriteRow(target, line, width, streaming);
    }
    EndRowWrites();
}

// Tells whether stamping all hexes first and all labels afterwards gives the same pixels as
// stamping each label right after its hex. That holds only if no label touches a hex other than
// its own.
bool TStampedMapRenderer::LabelsClearOfOtherHexes(const TMapLook &look,
                                                  const TPixelStamp &hex) const
{
    // Other hexes sit at (i * column pitch, j * h) with i and j both even or
    // both odd; farther ones than these cannot reach a hex's own area.
    const Integer columnPitch = ColumnPitch(look.Radius);
    bool clear = true;
    m_labels.ForEachCoveredRow([&](Integer dy, Integer from, Integer to) {
        for (Integer i = -2; i <= 2 && clear; ++i) {
            for (Integer j = -4; j <= 4 && clear; ++j) {
                // Skips the hex itself and places where no hex sits: i = 1, j = 0 is empty, while
                // i = 1, j = 1 is a diagonal neighbour and i = 0, j = 2 the hex straight below.
                if ((i == 0 && j == 0) || ((i - j) & 1) != 0)
                    continue;
                const Integer dx = i * columnPitch;
                // Moves the label's span into the other hex's own coordinates, where the stamp can
                // be asked about it.
                if (hex.TouchesRow(dy - j * look.HalfHeight, from - dx, to - dx))
                    clear = false;
            }
        }
    });
    return clear;
}

void TStampedMapRenderer::StampLabels(QImage &image, const TMapLook &look) const
{
    for (Integer row = 1; row <= look.Rows; ++row) {
        for (Integer column = 1; column <= look.Columns; ++column) {
            const TPoint centre = HexToPixel({column, row}, look.Radius, look.HalfHeight);
            m_labels.At(column, row).StampAt(image, centre.X, centre.Y);
        }
    }
}

// Stamping bypasses the canvas, so its state is set by hand here for whatever is drawn on it next.
void TStampedMapRenderer::LeaveCanvas(TCanvas &canvas, const TMapLook &look, bool filled)
{
    // The pen and brush as the last hex drawn leaves them.
    if (!look.GridOn || look.Columns < 1 || look.Rows < 1)
        return;
    const TPoint centre = HexToPixel({look.Columns, look.Rows}, look.Radius, look.HalfHeight);
    const HexCorners corners = HexCornersAt(centre.X, centre.Y, look.Radius, look.HalfHeight);
    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = look.Bevel ? clBlack : look.LineColor;
    if (filled) {
        canvas.Brush.Color = look.HexColor;
        canvas.Brush.Style = bsSolid;
    } else {
        canvas.MoveTo(corners[0].X, corners[0].Y);
    }
    // Comes last because the bevel's pen position replaces the one set above for an outline. A
    // filled hex without a bevel leaves the position alone.
    if (look.Bevel) {
        canvas.Pen.Mode = pmCopy;
        canvas.MoveTo(corners[4].X + 1, corners[4].Y - 1);
    }
}

void TStampedMapRenderer::RenderSolidMap(TBitmap &map, const TMapLook &look)
{
    // This render overwrites the map, so a record of what an earlier picture render left on it
    // must not be used again.
    m_pictureOverlay.Forget();
    StartRender(map.Canvas(), look);
    QRgb background = 0;
    const TPixelStamp *hex = nullptr;
    // The order counts: hex is assigned inside the condition and stays null for a map without
    // hexes, and the labels are prepared only once the background and the stamp are available.
    const bool stampable =
        Stampable(map.Image()) && SolidPixel(look.BackColor, background)
        && (!HasHexes(look) || (hex = HexStampFor(look, true)) != nullptr)
        && (!look.ShowLabels
            || m_labels.Prepare(look.Font, look.FontColor,
                                look.GridOn ? look.HexColor : look.BackColor, look.Columns,
                                look.Rows, m_easel, map.Image().size()));
    if (!stampable) {
        ++m_rendersByHex;
        RenderSolidMapByHex(map, look);
        return;
    }
    QImage &image = map.Pixels();
    const int width = image.width();
    // ComposeRows needs a hex stamp and a pitch above 0, and is right only while labels keep clear
    // of other hexes. StampGrid handles the rest, including a map without a grid.
    if (hex && look.HalfHeight > 0 && (!look.ShowLabels || LabelsClearOfOtherHexes(look, *hex))) {
        ComposeRows(
            image, look, *hex,
            [&](QRgb *line, int) { std::fill(line, line + width, background); },
            RowMode::Repeat);
        if (look.ShowLabels)
            StampLabels(image, look);
    } else {
        StampGrid(image, look, hex, [&](int from, int to) {
            for (int y = from; y < to; ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                std::fill(line, line + width, background);
            }
        });
    }
    LeaveCanvas(map.Canvas(), look, true);
}

// Uses the picture as the background, which must match the map in size and pixel format to be
// stamped. A successful render is recorded, so that the next one over the same picture can skip
// copying it where the hexes cover the same pixels.
void TStampedMapRenderer::RenderImageMap(TBitmap &map, const TBitmap &picture,
                                         const TMapLook &look)
{
    StartRender(map.Canvas(), look);
    map.Canvas().CopyMode = SRCCOPY;
    const TPixelStamp *hex = nullptr;
    // The picture covers the whole map, so the background never shows.
    const bool stampable =
        Stampable(map.Image()) && Stampable(picture.Image())
        && picture.Image().size() == map.Image().size()
        && (!HasHexes(look) || (hex = HexStampFor(look, false)) != nullptr)
        && (!look.ShowLabels
            || m_labels.Prepare(look.Font, look.FontColor, look.BackColor, look.Columns,
                                look.Rows, m_easel, map.Image().size()));
    const QImage &source = picture.Image();
    // When the map holds the last render over this picture, and the new
    // hexes cover the pixels the old ones did, only the old labels need the
    // picture back: everything else the new render writes over.
    const bool over = stampable && m_pictureOverlay.Holds(map.Image(), source, look, hex);
    // Must come after Holds, which needs the record, and before any drawing: if the render falls
    // back or is cut short, no record is left describing pixels that have changed.
    m_pictureOverlay.Forget();
    if (!stampable) {
        ++m_rendersByHex;
        RenderImageMapByHex(map, picture, look);
        return;
    }
    QImage &image = map.Pixels();
    if (over) {
        ++m_rendersOverPicture;
        m_pictureOverlay.RestoreLabels(image, source);
    }
    const size_t rowBytes = size_t(image.width()) * sizeof(QRgb);
    if (hex && look.HalfHeight > 0 && (!look.ShowLabels || LabelsClearOfOtherHexes(look, *hex))) {
        ComposeRows(
            image, look, *hex,
            [&](QRgb *line, int y) { std::memcpy(line, source.constScanLine(y), rowBytes); },
            over ? RowMode::Over : RowMode::Buffered);
        if (look.ShowLabels)
            StampLabels(image, look);
    } else {
        StampGrid(image, look, hex, [&](int from, int to) {
            // When rendering over the last result the picture is already in place and the old
            // labels are gone, so copying rows would be wasted work.
            if (!over)
                for (int y = from; y < to; ++y)
                    std::memcpy(image.scanLine(y), source.constScanLine(y), rowBytes);
        });
    }
    LeaveCanvas(map.Canvas(), look, false);
    // Recorded only once hexes and labels are all in the image, since the next render relies on
    // this to know which pixels it has to restore.
    m_pictureOverlay.Record(map.Image(), source, look, hex, m_labels);
}

} // namespace HexMap
