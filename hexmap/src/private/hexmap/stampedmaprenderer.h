#pragma once

// The map's full render made fast. Every hex of a render has the same shape
// and colours, so one hex is drawn through the canvas into a stamp and its
// pixel runs are copied to every centre, in the order the hex-by-hex render
// draws them, so later hexes cover earlier ones where they meet; labels come
// from stamps kept per label. The background is filled (or the picture
// copied) a band of rows at a time just ahead of the hexes, while those rows
// are still in the cache. A render over the picture the map already holds,
// with hexes on the same pixels, writes over the last render instead of
// copying the picture again (see pictureoverlay.h). The result is exactly
// that of RenderSolidMapByHex and RenderImageMapByHex; whatever cannot be
// stamped (colours that blend, text reaching outside its box) is rendered
// hex by hex instead.

#include <QImage>

#include <array>
#include <cstdint>
#include <vector>

#include "hexmap/hexmap_export.h"
#include "hexmap/labelstamps.h"
#include "hexmap/maprendering.h"
#include "hexmap/pictureoverlay.h"
#include "hexmap/pixelstamp.h"

namespace HexMap {

class HexRowWalker;

class HEXMAP_EXPORT TStampedMapRenderer
{
public:
    /// As RenderSolidMapByHex.
    void RenderSolidMap(TBitmap &map, const TMapLook &look);
    /// As RenderImageMapByHex.
    void RenderImageMap(TBitmap &map, const TBitmap &picture, const TMapLook &look);

    /// Renders so far that could not be stamped and were drawn hex by hex.
    std::uint64_t RendersByHex() const { return m_rendersByHex; }
    /// Renders over a picture so far that wrote over the last one instead
    /// of copying the whole picture.
    std::uint64_t RendersOverPicture() const { return m_rendersOverPicture; }

private:
    struct HexStamp
    {
        bool InUse = false;
        std::uint64_t LastUse = 0;
        bool Filled = false;
        bool Bevel = false;
        Integer Radius = 0;
        Integer HalfHeight = 0;
        QRgb HexColour = 0;
        QRgb LineColour = 0;
        bool Usable = false;
        TPixelStamp Stamp;
    };
    struct Swatch
    {
        bool InUse = false;
        std::uint64_t LastUse = 0;
        QRgb Key = 0;
        bool Usable = false;
        QRgb Pixel = 0;
    };

    const TPixelStamp *HexStampFor(const TMapLook &look, bool filled);
    bool SolidPixel(TColor colour, QRgb &pixel);
    /// fillRows(from, to) lays down the background of rows from .. to - 1.
    template <typename FillRows>
    void StampGrid(QImage &image, const TMapLook &look, const TPixelStamp *hex,
                   FillRows &&fillRows);
    /// How ComposeRows puts a row together.
    enum class RowMode {
        /// In place; a row that meets the same hexes as the row one row
        /// pitch above is copied from it (for a plain background).
        Repeat,
        /// In a buffer that stays in the cache, then written out once.
        Buffered,
        /// The hexes alone written over what the map holds: no background.
        Over,
    };
    /// The hexes alone, a row of pixels at a time: fillRow(line, y) lays
    /// down the background of a row (but for RowMode::Over), then every hex
    /// that reaches the row adds its run there, in drawing order.
    template <typename FillRow>
    void ComposeRows(QImage &image, const TMapLook &look, const TPixelStamp &hex,
                     FillRow &&fillRow, RowMode mode);
    /// What the hexes leave on one row of pixels, as spans of x and length.
    struct OverlayRow
    {
        bool Built = false;      // Pixels hold this render's hexes
        bool SpansBuilt = false; // Spans fit the hexes of m_overlayShape
        std::vector<Integer> Spans;
        std::vector<QRgb> Pixels;
    };
    /// Which pixels the hexes set in the overlay rows' spans: the same hex
    /// shape at the same centres on rows as wide sets the same ones, in any
    /// colours.
    struct OverlayShape
    {
        bool Known = false;
        Integer Columns = 0;
        Integer Rows = 0;
        Integer Radius = 0;
        Integer HalfHeight = 0;
        int Width = 0;
        TPixelStamp Hex; // only which pixels it covers matters
    };
    void StartOverlayRows(const TMapLook &look, const TPixelStamp &hex, int width, long long pitch);
    void BuildOverlayRow(OverlayRow &overlay, const HexRowWalker &walker, const TPixelStamp &hex,
                         int width, long long y);
    /// Whether no hex but a label's own can reach any pixel of a label, so
    /// the labels may all go on after the hexes.
    bool LabelsClearOfOtherHexes(const TMapLook &look, const TPixelStamp &hex) const;
    void StampLabels(QImage &image, const TMapLook &look) const;
    static void LeaveCanvas(TCanvas &canvas, const TMapLook &look, bool filled);

    TStampEasel m_easel;
    std::array<HexStamp, 4> m_hexStamps;
    std::array<Swatch, 4> m_swatches;
    TLabelStamps m_labels;
    TPictureOverlay m_pictureOverlay;
    std::uint64_t m_uses = 0;
    std::uint64_t m_rendersByHex = 0;
    std::uint64_t m_rendersOverPicture = 0;
    std::vector<Integer> m_columnX;
    std::vector<OverlayRow> m_overlayRows;
    OverlayShape m_overlayShape;
    std::vector<std::uint8_t> m_written;
    std::vector<QRgb> m_row;
};

} // namespace HexMap
