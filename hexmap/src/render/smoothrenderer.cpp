// SPDX-License-Identifier: MIT
#include "smoothrenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "hexmap/labelformat.h"
#include "hexmap/map.h"

#include "featurelook.h"
#include "fittedlabels.h"
#include "hexcolours.h"
#include "hexshape.h"
#include "hexwalk.h"
#include "pixelrows.h"
#include "smoothhexstamps.h"
#include "ownfont.h"

namespace HexMap {

namespace {

// Outlines are this share of the distance from centre to side: one unit on
// the control's layout at radius 30.
constexpr qreal kLineShare = 1.0 / 26.0;

QPolygonF hexagon(const HexShape &shape, const QPointF &centre, qreal shrink = 0)
{
    QPolygonF polygon(6);
    for (int k = 0; k < 6; ++k) {
        const QPointF corner = shape.corners[size_t(k)];
        const qreal length = std::hypot(corner.x(), corner.y());
        const qreal keep = length > 0 ? std::max<qreal>(0, 1 - shrink / length) : 0;
        polygon[k] = centre + corner * keep;
    }
    return polygon;
}

QPen linePen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPen featurePen(const FeatureLook &look, const HexShape &shape)
{
    QPen pen = linePen(look.colour, look.width * shape.innerRadius);
    if (look.dashed()) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({look.dashOn, look.dashOff});
    }
    return pen;
}

// Outlines and bevels for screens: one device pixel wide, as the classic
// look draws them, with their corners on pixel centres so that straight
// edges cover whole pixels. Only for transforms without rotation or shear.
struct PixelAlignment
{
    bool on = false;
    int width = 1;
    qreal pixel = 1; // one device pixel in layout units
    QTransform toDevice;
    QTransform fromDevice;

    PixelAlignment(const QPainter &painter, bool wanted)
    {
        toDevice = painter.deviceTransform();
        on = wanted && toDevice.type() <= QTransform::TxScale && toDevice.isInvertible();
        if (!on)
            return;
        pixel = 1 / std::max(std::abs(toDevice.m11()), std::abs(toDevice.m22()));
        fromDevice = toDevice.inverted();
    }
    /// How far inside the outline the bevel lies, in layout units.
    qreal bevelInset(qreal line) const { return on ? 1.2 * pixel : 1.5 * line; }
    QPen pen(const QColor &colour, qreal line) const
    {
        if (!on)
            return linePen(colour, line);
        QPen pen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        pen.setCosmetic(true);
        return pen;
    }
    QPolygonF place(QPolygonF polygon) const
    {
        if (!on)
            return polygon;
        // The small nudge keeps two hexes' copies of a shared corner, equal
        // but for rounding, on the same pixel.
        const qreal offset = (width % 2) ? 0.5 : 0.0;
        for (QPointF &point : polygon) {
            const QPointF device = toDevice.map(point);
            point = fromDevice.map(QPointF(std::floor(device.x() + 1e-7) + offset,
                                           std::floor(device.y() + 1e-7) + offset));
        }
        return polygon;
    }
};

// The device pixels whose centres PixelAlignment::place puts a hex's
// corners on, worked out the same way without a path: where the painter
// draws on an image's pixels, hexes are laid from stamps.
class StampedHexes
{
public:
    StampedHexes(QPainter &painter, const PixelAlignment &pixels, const HexShape &shape,
                 qreal bevelInset, SmoothHexStamps *kept)
        : m_stamps(kept)
        , m_toDevice(pixels.toDevice)
    {
        QPaintDevice *device = painter.device();
        qreal extent = 0;
        for (const QPointF &corner : shape.corners)
            extent = std::max({extent, std::abs(corner.x()), std::abs(corner.y())});
        // A stamp of a hex larger than this saves little drawing for the room
        // it takes.
        constexpr qreal kLargestStamped = 256;
        m_on = kept && pixels.on && pixels.width == 1 && 2 * extent <= kLargestStamped * pixels.pixel
            && device->devType() == QInternal::Image
            && static_cast<QImage *>(device)->format() == QImage::Format_ARGB32_Premultiplied
            && !painter.hasClipping() && painter.opacity() == 1.0
            && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
        if (!m_on)
            return;
        QImage &image = *static_cast<QImage *>(device);
        m_rows.emplace(image, image.rect());
        for (int k = 0; k < 6; ++k) {
            const QPointF corner = shape.corners[size_t(k)];
            const qreal length = std::hypot(corner.x(), corner.y());
            // As hexagon() shrinks them.
            const qreal keep = length > 0 ? std::max<qreal>(0, 1 - bevelInset / length) : 0;
            m_outline[size_t(k)] = corner;
            m_inside[size_t(k)] = corner * keep;
        }
    }
    bool isOn() const { return m_on; }

    /// The hexagon round centre (the bevel's, inside, when inside is set)
    /// in whole device pixels.
    std::array<QPoint, 6> corners(const QPointF &centre, bool inside) const
    {
        const std::array<QPointF, 6> &offsets = inside ? m_inside : m_outline;
        const qreal m11 = m_toDevice.m11(), m22 = m_toDevice.m22();
        const qreal dx = m_toDevice.dx(), dy = m_toDevice.dy();
        // Far from the limits of an int the corners need no clamping.
        const bool near = std::abs(centre.x() * m11 + dx) < qreal(1 << 29)
            && std::abs(centre.y() * m22 + dy) < qreal(1 << 29);
        std::array<QPoint, 6> pixels;
        for (size_t k = 0; k < 6; ++k) {
            const QPointF point = centre + offsets[k];
            const qreal x = point.x() * m11 + dx + 1e-7;
            const qreal y = point.y() * m22 + dy + 1e-7;
            pixels[k] = near ? QPoint(floorOf(x), floorOf(y))
                             : QPoint(floorOf(clamped(x)), floorOf(clamped(y)));
        }
        return pixels;
    }
    /// A colour as a stamp's key holds it (no colour: 0).
    static quint64 keyColour(const QColor &colour)
    {
        return colour.isValid() ? quint64(colour.rgba64()) : 0;
    }
    /// Lays a hex (kind Hex) or its bevel through corners, from corner
    /// first on.
    void lay(SmoothStampKey::Kind kind, const std::array<QPoint, 6> &corners, int first,
             quint64 line, quint64 fill = 0, int lightEdges = 0)
    {
        SmoothStampKey key;
        key.kind = kind;
        key.lightEdges = std::uint8_t(lightEdges);
        key.line = line;
        key.fill = fill;
        const QPoint anchor = corners[size_t(first % 6)];
        for (int i = 0; i < 6; ++i)
            key.points[size_t(i)] = corners[size_t((first + i) % 6)] - anchor;
        m_stamps->lay(*m_rows, key, anchor);
    }

private:
    static qreal clamped(qreal value)
    {
        const qreal limit = qreal(1 << 30);
        return std::clamp(value, -limit, limit);
    }
    // std::floor for values well inside an int, without a call.
    static int floorOf(qreal value)
    {
        const int truncated = int(value);
        return truncated - (qreal(truncated) > value ? 1 : 0);
    }

    SmoothHexStamps *m_stamps;
    QTransform m_toDevice;
    bool m_on = false;
    std::optional<PixelRows> m_rows;
    std::array<QPointF, 6> m_outline;
    std::array<QPointF, 6> m_inside;
};

// Fills, outlines and bevels laid from stamps, in the order drawHexPaths
// draws them but for the bevels: their lines lie inside their own hex, more
// than a pixel from its neighbours' (bevelInset), so no pixel meets the
// light line of one hex and the dark line of another, and each hex's bevel
// goes on in one stamp, the light line before the dark one.
template <typename ForEachHex>
void layStampedHexes(StampedHexes &stamped, const HexShape &shape, const HexColours &colours,
                     const ForEachHex &forEachHex)
{
    const MapStyle &style = colours.style;
    const quint64 lineColour = StampedHexes::keyColour(style.lineColor);
    const quint64 plainFill = StampedHexes::keyColour(colours.fill(nullptr));
    forEachHex([&](const VisibleHex &hex) {
        stamped.lay(SmoothStampKey::Kind::Hex, stamped.corners(hex.centre, false), 0, lineColour,
                    hex.cell ? StampedHexes::keyColour(colours.fill(hex.cell)) : plainFill);
    });
    if (style.bevel) {
        forEachHex([&](const VisibleHex &hex) {
            stamped.lay(SmoothStampKey::Kind::Bevel, stamped.corners(hex.centre, true),
                        shape.bevelStart, 0, 0, shape.bevelLight);
        });
    }
}

// Fills, outlines and bevels as antialiased paths through the painter.
template <typename EachWalk, typename ForEachHex>
void drawHexPaths(QPainter &painter, const PixelAlignment &pixels, const HexShape &shape,
                  const HexColours &colours, qreal line, const EachWalk &eachWalk,
                  const ForEachHex &forEachHex)
{
    const MapStyle &style = colours.style;
    painter.setPen(pixels.pen(style.lineColor, line));
    QColor brush;
    forEachHex([&](const VisibleHex &hex) {
        const QColor fill = colours.fill(hex.cell);
        if (fill != brush) {
            brush = fill;
            painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        }
        painter.drawPolygon(pixels.place(hexagon(shape, hex.centre)));
    });

    if (style.bevel) {
        // Light and dark lines just inside the edges, as the classic
        // bevel lies one pixel in.
        painter.setBrush(Qt::NoBrush);
        for (const bool lit : {true, false}) {
            painter.setPen(pixels.pen(lit ? Qt::white : Qt::black, line));
            eachWalk([&](const HexWalk &walk) {
                QPainterPath path;
                walk.forEach([&](const VisibleHex &hex) {
                    const QPolygonF inside =
                        pixels.place(hexagon(shape, hex.centre, pixels.bevelInset(line)));
                    const int start = shape.bevelStart;
                    const int from = lit ? 0 : shape.bevelLight;
                    const int to = lit ? shape.bevelLight : 6;
                    path.moveTo(inside[(start + from) % 6]);
                    for (int j = from + 1; j <= to; ++j)
                        path.lineTo(inside[(start + j) % 6]);
                });
                painter.drawPath(path);
            });
        }
    }
}

// Hexes walked at once; beyond them an area is walked in bands of rows.
constexpr qint64 kMostHexesAtOnce = qint64(1) << 16;

// Consecutive ranges of rows that together hold every hex reaching area,
// each of at most about kMostHexesAtOnce hexes; empty where the area holds
// fewer than that and is walked whole.
std::vector<std::pair<int, int>> rowBands(const Map &map, const QRectF &area)
{
    const HexLayout layout = map.layout();
    const qreal columnPitch = std::abs(layout.columnPitch());
    const qreal rowPitch = std::abs(layout.rowPitch());
    if (!(columnPitch > 0) || !(rowPitch > 0))
        return {};
    const QRectF grid = layout.boundingRect(map.columns(), map.rows()) & area;
    const qreal columns = std::min<qreal>(map.columns(), grid.width() / columnPitch + 2);
    const qreal rows = std::min<qreal>(map.rows(), grid.height() / rowPitch + 2);
    if (grid.isEmpty() || columns * rows <= kMostHexesAtOnce)
        return {};
    const int perBand = int(std::max<qreal>(1, kMostHexesAtOnce / columns));
    // The rows whose centres lie near the area, with a row to spare.
    const qreal firstY = layout.toPixel(QPoint(1, 1)).y();
    const qreal step = layout.toPixel(QPoint(1, 2)).y() - firstY;
    int first = 1, last = map.rows();
    if (step != 0) {
        const qreal a = (grid.top() - firstY) / step, b = (grid.bottom() - firstY) / step;
        first = int(std::clamp<qreal>(std::floor(std::min(a, b)), 1, map.rows()));
        last = int(std::clamp<qreal>(std::ceil(std::max(a, b)) + 2, 1, map.rows()));
    }
    std::vector<std::pair<int, int>> bands;
    for (int row = first; row <= last; row += perBand)
        bands.emplace_back(row, std::min(last, row + perBand - 1));
    return bands;
}

// The part of area where the hexes of rows first to last can lie.
QRectF rowsArea(const Map &map, const HexShape &shape, const QRectF &area, int first, int last)
{
    const HexLayout layout = map.layout();
    qreal extent = 1;
    for (const QPointF &corner : shape.corners)
        extent = std::max({extent, std::abs(corner.x()), std::abs(corner.y())});
    qreal top = std::numeric_limits<qreal>::max(), bottom = std::numeric_limits<qreal>::lowest();
    for (const int row : {first, last})
        for (const int column : {1, 2}) {
            const qreal y = layout.toPixel(QPoint(column, row)).y();
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    return area & QRectF(area.left(), top - extent, area.width(), bottom - top + 2 * extent);
}

} // namespace

qreal fontSizeInLayoutUnits(const QFont &font)
{
    return font.pixelSize() > 0 ? qreal(font.pixelSize()) : std::max<qreal>(font.pointSizeF(), 1) * 96 / 72;
}

QFont fontInLayoutUnits(const QFont &font, const QPaintDevice *device)
{
    const qreal units = fontSizeInLayoutUnits(font);
    const int dpi = device ? device->logicalDpiY() : 96;
    QFont sized = ownFont(font);
    sized.setPointSizeF(units * 72 / (dpi > 0 ? dpi : 96));
    return sized;
}

qreal SmoothRenderer::reach(const HexLayout &layout, const MapStyle &style)
{
    const HexShape shape = hexShapeOnDevice(layout, QTransform());
    return shape.innerRadius * (widestFeature(style) + kLineShare) + 1;
}

void SmoothRenderer::render(QPainter &painter, const Map &map, const HexColours &colours,
                            const QRectF &walked, bool alignToPixels, FittedLabels *fitted,
                            SmoothHexStamps *stamps)
{
    const HexShape shape = hexShapeOnDevice(map.layout(), QTransform());
    const std::vector<std::pair<int, int>> bands = rowBands(map, walked);
    std::optional<HexWalk> whole;
    if (bands.empty()) {
        whole.emplace(map, walked);
        if (whole->isEmpty())
            return;
    }
    // Each pass meets the hexes in the order of one walk over them all.
    const auto eachWalk = [&](const auto &pass) {
        if (whole) {
            pass(*whole);
            return;
        }
        for (const auto &[first, last] : bands) {
            const HexWalk walk(map, rowsArea(map, shape, walked, first, last), first, last);
            if (!walk.isEmpty())
                pass(walk);
        }
    };
    const auto forEachHex = [&](const auto &visit) {
        eachWalk([&](const HexWalk &walk) { walk.forEach(visit); });
    };
    const qreal line = shape.innerRadius * kLineShare;
    const MapStyle &style = colours.style;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const PixelAlignment pixels(painter, alignToPixels);

    StampedHexes stamped(painter, pixels, shape, pixels.bevelInset(line), stamps);
    if (style.gridOn) {
        if (stamped.isOn())
            layStampedHexes(stamped, shape, colours, forEachHex);
        else
            drawHexPaths(painter, pixels, shape, colours, line, eachWalk, forEachHex);

        // Roads under rivers under borders, each style's lines in one path.
        for (int pass = 0; pass < 3; ++pass) {
            std::array<FeatureLook, 4> looks;
            for (int index = 0; index < 4; ++index)
                looks[size_t(index)] = featureLook(style, featureOfPass(pass), index);
            eachWalk([&](const HexWalk &walk) {
                std::array<QPainterPath, 4> paths;
                walk.forEach([&](const VisibleHex &hex) {
                    if (!hex.cell)
                        return;
                    const HexSides sides = featureSides(*hex.cell, pass);
                    const quint16 styles = featureStyles(*hex.cell, pass);
                    for (int direction = 0; direction < 6; ++direction) {
                        if (!(sides & hexSide(direction)))
                            continue;
                        QPainterPath &path = paths[size_t(sideStyle(styles, direction))];
                        if (pass == 0) {
                            path.moveTo(hex.centre);
                            path.lineTo(hex.centre + shape.neighbours[size_t(direction)] / 2);
                            continue;
                        }
                        // Both hexes along a side draw it: the same way
                        // round from either, or one's dashes would fill the
                        // other's gaps.
                        const auto [a, b] = shape.sideCorners[size_t(direction)];
                        QPointF from = hex.centre + shape.corners[size_t(a)];
                        QPointF to = hex.centre + shape.corners[size_t(b)];
                        if (std::pair(std::lround(to.x() * 64), std::lround(to.y() * 64))
                            < std::pair(std::lround(from.x() * 64), std::lround(from.y() * 64)))
                            std::swap(from, to);
                        path.moveTo(from);
                        path.lineTo(to);
                    }
                });
                painter.setBrush(Qt::NoBrush);
                for (size_t index = 0; index < paths.size(); ++index) {
                    const FeatureLook &look = looks[index];
                    if (paths[index].isEmpty() || !look.colour.isValid())
                        continue;
                    painter.setPen(featurePen(look, shape));
                    painter.drawPath(paths[index]);
                    if (look.ties.isValid()) {
                        // A railway: light ties along the middle of the line.
                        QPen ties(look.ties, look.width * shape.innerRadius / 2, Qt::SolidLine,
                                  Qt::FlatCap, Qt::RoundJoin);
                        ties.setDashPattern({3, 3});
                        painter.setPen(ties);
                        painter.drawPath(paths[index]);
                    }
                }
            });
        }
    }

    if (style.showLabels && style.labelLayout == MapStyle::LabelLayout::NumberAndName) {
        FittedLabels own;
        FittedLabels &labels = fitted ? *fitted : own;
        labels.begin(map, colours, painter.device());
        forEachHex([&](const VisibleHex &hex) { labels.draw(painter, hex); });
    } else if (style.showLabels) {
        const QFont font = fontInLayoutUnits(style.labelFont, painter.device());
        painter.setFont(font);
        painter.setPen(style.labelColor);
        const QFontMetricsF metrics(font, painter.device());
        forEachHex([&](const VisibleHex &hex) {
            const QString text = hex.cell && !hex.cell->label.isEmpty()
                ? hex.cell->label
                : formatHexLabel(style.labelFormat, hex.columnRow.x(), hex.columnRow.y());
            // Centred, the bottom of the text's box on the centre line.
            const qreal width = metrics.horizontalAdvance(text);
            painter.drawText(QPointF(hex.centre.x() - width / 2, hex.centre.y() - metrics.descent()),
                             text);
        });
    }
    painter.restore();
}

} // namespace HexMap
