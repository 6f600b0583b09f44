// SPDX-License-Identifier: MIT
#pragma once

// A paint engine that writes SVG as it is painted on: each shape, text and
// picture goes out as an element the moment it is drawn, so a drawing of any
// size needs no more memory than its largest element. A shape drawn again
// elsewhere (the hexagon of every hex) is defined once and then used by
// reference. Pen, brush, transform and opacity become attributes of a group
// around the elements drawn with them, the clip a clip path around those.

#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QBrush>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <unordered_map>

#include "svgoutput.h"

namespace HexMap {

struct SvgHeader
{
    /// The drawing's size on paper.
    QSizeF sizeMm;
    /// The painter's coordinates the drawing shows.
    QRectF viewBox;
    QString title;
};

class SvgPaintEngine : public QPaintEngine
{
public:
    SvgPaintEngine(QIODevice &device, const SvgHeader &header);
    ~SvgPaintEngine() override;

    bool begin(QPaintDevice *device) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;

    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint *points, int pointCount, PolygonDrawMode mode) override;
    void drawRects(const QRectF *rects, int rectCount) override;
    void drawRects(const QRect *rects, int rectCount) override;
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override;
    void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &sr) override;
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;

    Type type() const override { return QPaintEngine::SVG; }

    /// Whether everything reached the device; otherwise what went wrong.
    bool failed() const { return m_out.failed(); }
    QString errorString() const { return m_out.errorString(); }
    bool failedOnDevice() const { return m_out.failedOnDevice(); }

private:
    enum class Open { None, Style, Text };

    void writeHeader();
    /// Opens the groups the next element needs: its clip, then its style.
    void prepare(Open wanted);
    void closeStyle();
    void closeClip();
    void writeClip();
    void writeStyle();
    void writeTextStyle();
    /// The attributes both kinds of group share.
    void writeOpacityAndTransform();
    /// Path data of path, relative to origin.
    static QByteArray pathData(const QPainterPath &path, QPointF origin);
    /// Draws shape (path data relative to origin) as a use of its
    /// definition, defining it on first sight.
    void drawShape(const QByteArray &data, QPointF origin, bool winding);
    /// Runs write, turning a failed allocation into a reported failure.
    template <typename Write>
    void guarded(Write &&write);

    SvgOutput m_out;
    SvgHeader m_header;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    QTransform m_transform;
    qreal m_opacity = 1;
    bool m_styleChanged = true;
    bool m_clipChanged = true;
    bool m_clipOpen = false;
    Open m_open = Open::None;
    int m_clips = 0;
    std::unordered_map<QByteArray, int> m_shapes;
};

} // namespace HexMap
