// SPDX-License-Identifier: MIT
#include "hexmap/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "canvas/bitmapfile.h"
#include "hexmap/colors.h"
#include "hexmap/errors.h"
#include "canvas/imageconversion.h"
#include "canvas/pixellinewalk.h"

namespace HexMap {

namespace {

// Bitmaps measure text like the screen does (96 dots per inch), so a font
// given in points draws at the size the user sees.
constexpr int kDotsPerMeter = 3780;

Qt::BrushStyle ToQtBrushStyle(TBrushStyle style)
{
    switch (style) {
    case bsSolid: return Qt::SolidPattern;
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

// Lines longer than this cannot lie within any bitmap; they come from
// absurd coordinates (a huge radius, a hex far off the grid), and walking
// them pixel by pixel could take billions of steps.
constexpr long long kLongestWalkedLine = 1 << 16;

// The canvas's lines: from the first point to one pixel short of the last,
// in the pen's dashes (pixels on, off, on, off ...). Lines up to
// kLongestWalkedLine are walked whole, so they keep their exact pixels;
// longer ones are first cut to bounds, and their pixels inside may then lie
// one pixel off the full walk.
PixelLineOptions LineOptions(TPenStyle style, const QRect &bounds)
{
    PixelLineOptions line;
    line.lastPixel = false;
    line.longestWalk = kLongestWalkedLine;
    line.cutTo = bounds;
    const auto dashes = [&](std::initializer_list<int> lengths) {
        std::copy(lengths.begin(), lengths.end(), line.dashes.begin());
        line.dashCount = int(lengths.size());
    };
    switch (style) {
    case psDash: dashes({18, 6}); break;
    case psDot: dashes({3, 3}); break;
    case psDashDot: dashes({9, 6, 3, 6}); break;
    case psDashDotDot: dashes({9, 3, 3, 3, 3, 3}); break;
    default: break;
    }
    return line;
}

QBrush ToQBrush(const TBrush &brush)
{
    return QBrush(ToQColor(brush.Color), ToQtBrushStyle(brush.Style));
}

QImage NewImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    return image;
}

} // namespace

// ---- TCanvas -------------------------------------------------------------

TCanvas::TCanvas(QPaintDevice *device)
    : m_device(device)
{
}

TCanvas::~TCanvas() = default;

void TCanvas::SetClipRect(const QRect &rect)
{
    m_clip = rect;
    if (m_painter) {
        if (m_clip.isNull())
            m_painter->setClipping(false);
        else
            m_painter->setClipRect(m_clip);
    }
}

bool TCanvas::CanDraw() const
{
    return m_device && m_device->width() > 0 && m_device->height() > 0;
}

QPainter &TCanvas::Painter()
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(m_device);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        if (!m_clip.isNull())
            m_painter->setClipRect(m_clip);
    }
    return *m_painter;
}

void TCanvas::Release()
{
    m_painter.reset();
}

void TCanvas::MoveTo(Integer x, Integer y)
{
    m_penPos = {x, y};
}

void TCanvas::StrokeLine(QPainter &painter, TPoint from, TPoint to)
{
    // Qt's own lines leave out whichever end it draws towards; ours always
    // start on the first point and stop one pixel short of the last, so a
    // closed run of lines meets itself exactly.
    if (Pen.Style == psClear)
        return;
    const QRect bounds(0, 0, m_device->width(), m_device->height());
    // One allocation a line: no line has more pixels than its longer side,
    // nor more than lie along the bitmap's edges once it is cut to them.
    const long long longer = std::max(std::llabs((long long)to.X - from.X),
                                      std::llabs((long long)to.Y - from.Y)) + 1;
    std::vector<QPoint> pixels;
    pixels.reserve(std::size_t(std::min(longer, 2LL * (bounds.width() + bounds.height()) + 2)));
    walkPixelLine(QPoint(from.X, from.Y), QPoint(to.X, to.Y), LineOptions(Pen.Style, bounds),
                  [&](long long x, long long y) { pixels.emplace_back(int(x), int(y)); });
    if (pixels.empty())
        return;
    painter.setPen(QPen(ToQColor(Pen.Color), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPoints(pixels.data(), int(pixels.size()));
}

void TCanvas::LineTo(Integer x, Integer y)
{
    const TPoint from = m_penPos;
    m_penPos = {x, y};
    if (!CanDraw() || Pen.Style == psClear)
        return;
    StrokeLine(Painter(), from, m_penPos);
}

void TCanvas::Polygon(const TPoint *points, std::size_t count)
{
    if (count == 0 || !CanDraw())
        return;
    QPainter &painter = Painter();
    if (Brush.Style != bsClear) {
        QPolygon polygon(static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i)
            polygon.setPoint(static_cast<int>(i), points[i].X, points[i].Y);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQBrush(Brush));
        painter.drawPolygon(polygon);
    }
    // Qt's own polygon outline misses a corner pixel; edge it line by line.
    if (Pen.Style == psClear)
        return;
    for (std::size_t i = 0; i < count; ++i)
        StrokeLine(painter, points[i], points[(i + 1) % count]);
}

void TCanvas::Polyline(const TPoint *points, std::size_t count)
{
    if (count == 0)
        return;
    MoveTo(points[0].X, points[0].Y);
    for (std::size_t i = 1; i < count; ++i)
        LineTo(points[i].X, points[i].Y);
}

void TCanvas::FillRect(const TRect &rect)
{
    if (!CanDraw() || Brush.Style == bsClear)
        return;
    const QRect area(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1));
    if (area.isEmpty())
        return;
    Painter().fillRect(area, ToQBrush(Brush));
}

void TCanvas::TextOut(Integer x, Integer y, const QString &text)
{
    if (!CanDraw() || text.isEmpty())
        return;
    QPainter &painter = Painter();
    const QFontMetrics metrics(Font.Font, m_device);
    if (Brush.Style == bsSolid)
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()),
                         ToQColor(Brush.Color));
    painter.setFont(Font.Font);
    painter.setPen(ToQColor(Font.Color));
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

Integer TCanvas::TextWidth(const QString &text) const
{
    return m_device ? QFontMetrics(Font.Font, m_device).horizontalAdvance(text) : 0;
}

Integer TCanvas::TextHeight(const QString &text) const
{
    Q_UNUSED(text);
    return m_device ? QFontMetrics(Font.Font, m_device).height() : 0;
}

void TCanvas::Draw(Integer x, Integer y, const TBitmap &bitmap)
{
    if (!CanDraw() || bitmap.Empty())
        return;
    const QImage &image = bitmap.Image();
    QRect target(x, y, image.width(), image.height());
    if (!m_clip.isNull())
        target &= m_clip;
    if (target.isEmpty())
        return;
    QPainter &painter = Painter();
    // SRCCOPY is the only raster operation the map uses: pixels copy as they are.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(target, image, target.translated(-x, -y));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// ---- TBitmap -------------------------------------------------------------

TBitmap::TBitmap()
    : m_canvas(std::make_unique<TCanvas>(&m_image))
{
}

TBitmap::~TBitmap()
{
    m_canvas->Release();
}

void TBitmap::SetSize(Integer width, Integer height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height())
        return;
    if (width > MaxSide || height > MaxSide || (long long)width * height > MaxPixels)
        throw EMapTooLarge(width, height);
    m_canvas->Release();
    if (width == 0 || height == 0) {
        m_image = QImage();
        return;
    }
    QImage resized = NewImage(width, height);
    if (resized.isNull())
        throw EMapTooLarge(width, height);
    resized.fill(Qt::white);
    if (!m_image.isNull()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, m_image);
    }
    m_image = std::move(resized);
}

const QImage &TBitmap::Image() const
{
    m_canvas->Release();
    return m_image;
}

QImage &TBitmap::Pixels()
{
    m_canvas->Release();
    return m_image;
}

void TBitmap::Assign(const QImage &image)
{
    if (image.width() > MaxSide || image.height() > MaxSide
        || (long long)image.width() * image.height() > MaxPixels)
        throw EMapTooLarge(image.width(), image.height());
    QImage converted = ConvertedInBands(image, QImage::Format_RGB32);
    if (converted.isNull() != image.isNull())
        throw EMapTooLarge(image.width(), image.height());
    converted.setDotsPerMeterX(kDotsPerMeter);
    converted.setDotsPerMeterY(kDotsPerMeter);
    m_canvas->Release();
    m_image = std::move(converted);
}

void TBitmap::LoadFromFile(const QString &fileName)
{
    Assign(ReadPictureFile(fileName));
}

} // namespace HexMap
