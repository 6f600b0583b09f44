// SPDX-License-Identifier: MIT
#pragma once

// A small drawing layer over QPainter and QImage with the rules the map's
// drawing code relies on: lines leave out their end pixel, polygons are filled
// and closed by the pen, rectangles are filled without their right and bottom
// edges, text sits on an opaque box when the brush is solid, and nothing is
// antialiased but text.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <cstddef>
#include <memory>

#include "hexmap/hexmap_export.h"
#include "hexmap/types.h"

class QPainter;
class QPaintDevice;

namespace HexMap {

class TBitmap;

struct TPen
{
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    Integer Width = 1;
};

struct TBrush
{
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

struct TFont
{
    QFont Font;
    TColor Color = clWindowText;
};

/// A rectangle by its edges; Right and Bottom lie just outside it.
struct TRect
{
    Integer Left = 0;
    Integer Top = 0;
    Integer Right = 0;
    Integer Bottom = 0;
};

class HEXMAP_EXPORT TCanvas
{
public:
    /// Draws on device, which must outlive the canvas. A widget's canvas may
    /// only be used while the widget handles its paint event.
    explicit TCanvas(QPaintDevice *device);
    ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TCopyMode CopyMode = SRCCOPY;

    /// Limits every later operation to rect; a null rect lifts the limit.
    void SetClipRect(const QRect &rect);

    TPoint PenPos() const { return m_penPos; }
    void MoveTo(Integer x, Integer y);
    /// Draws from the pen position to (x, y), leaving (x, y) itself out.
    void LineTo(Integer x, Integer y);

    /// Fills the closed polygon with the brush and edges it with the pen.
    void Polygon(const TPoint *points, std::size_t count);
    template <std::size_t N>
    void Polygon(const std::array<TPoint, N> &points) { Polygon(points.data(), N); }

    /// Lines from each point to the next, each without its end pixel.
    void Polyline(const TPoint *points, std::size_t count);
    template <std::size_t N>
    void Polyline(const std::array<TPoint, N> &points) { Polyline(points.data(), N); }

    void FillRect(const TRect &rect);

    /// Text with its top left at (x, y) in Font; on a box of Brush.Color when
    /// the brush is solid, transparent otherwise.
    void TextOut(Integer x, Integer y, const QString &text);
    Integer TextWidth(const QString &text) const;
    Integer TextHeight(const QString &text) const;

    /// Copies bitmap with its top left at (x, y) according to CopyMode.
    void Draw(Integer x, Integer y, const TBitmap &bitmap);

    /// Ends the open painter, so the device may be resized or read.
    void Release();

private:
    QPainter &Painter();
    bool CanDraw() const;
    void StrokeLine(QPainter &painter, TPoint from, TPoint to);

    QPaintDevice *m_device;
    std::unique_ptr<QPainter> m_painter;
    QRect m_clip;
    TPoint m_penPos;
};

/// An off-screen picture with a canvas that keeps its pen, brush and font.
class HEXMAP_EXPORT TBitmap
{
public:
    /// Largest side and area a bitmap may have. 16384 x 16384 fits.
    static constexpr Integer MaxSide = 32767;
    static constexpr long long MaxPixels = 16384LL * 16384LL;

    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    Integer Width() const { return m_image.width(); }
    Integer Height() const { return m_image.height(); }
    bool Empty() const { return m_image.isNull(); }

    /// Resizes the picture, keeping what fits at its top left; new pixels are
    /// white. Raises EMapTooLarge, leaving the bitmap as it was, beyond
    /// MaxSide or MaxPixels or when memory runs out. Negative sizes give 0.
    void SetSize(Integer width, Integer height);
    void SetWidth(Integer width) { SetSize(width, Height()); }
    void SetHeight(Integer height) { SetSize(Width(), height); }

    TCanvas &Canvas() { return *m_canvas; }

    /// The picture as it stands, with all drawing so far applied.
    const QImage &Image() const;

    /// The picture for writing pixels straight into it; ends the canvas's
    /// open painter first.
    QImage &Pixels();

    /// Replaces the picture by a copy of image.
    void Assign(const QImage &image);

    /// Replaces the picture by the one in a picture file (see ReadPictureFile).
    void LoadFromFile(const QString &fileName);

private:
    QImage m_image;
    std::unique_ptr<TCanvas> m_canvas;
};

} // namespace HexMap
