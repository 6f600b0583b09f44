#include "smoothrenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "hexmap/labelformat.h"
#include "hexmap/map.h"

#include "hexcolours.h"
#include "hexshape.h"
#include "hexwalk.h"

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

} // namespace

QFont fontInLayoutUnits(const QFont &font, const QPaintDevice *device)
{
    const qreal units = font.pixelSize() > 0 ? qreal(font.pixelSize())
                                             : std::max<qreal>(font.pointSizeF(), 1) * 96 / 72;
    const int dpi = device ? device->logicalDpiY() : 96;
    QFont sized = font;
    sized.setPointSizeF(units * 72 / (dpi > 0 ? dpi : 96));
    return sized;
}

qreal SmoothRenderer::reach(const HexLayout &layout)
{
    const HexShape shape = hexShapeOnDevice(layout, QTransform());
    const qreal widest = std::max({riverLook().width, roadLook().width, borderLook().width});
    return shape.innerRadius * (widest + kLineShare) + 1;
}

void SmoothRenderer::render(QPainter &painter, const Map &map, const HexColours &colours,
                            const HexWalk &walk, bool alignToPixels)
{
    if (walk.isEmpty())
        return;
    const HexShape shape = hexShapeOnDevice(map.layout(), QTransform());
    const qreal line = shape.innerRadius * kLineShare;
    const MapStyle &style = colours.style;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const PixelAlignment pixels(painter, alignToPixels);

    if (style.gridOn) {
        painter.setPen(pixels.pen(style.lineColor, line));
        QColor brush;
        walk.forEach([&](const VisibleHex &hex) {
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
            QPainterPath light;
            QPainterPath dark;
            walk.forEach([&](const VisibleHex &hex) {
                const QPolygonF inside = pixels.place(hexagon(shape, hex.centre, pixels.bevelInset(line)));
                const int start = shape.bevelStart;
                light.moveTo(inside[start]);
                for (int j = 1; j <= shape.bevelLight; ++j)
                    light.lineTo(inside[(start + j) % 6]);
                dark.moveTo(inside[(start + shape.bevelLight) % 6]);
                for (int j = shape.bevelLight + 1; j <= 6; ++j)
                    dark.lineTo(inside[(start + j) % 6]);
            });
            painter.setPen(pixels.pen(Qt::white, line));
            painter.drawPath(light);
            painter.setPen(pixels.pen(Qt::black, line));
            painter.drawPath(dark);
        }

        // Roads under rivers under borders.
        const FeatureLook looks[3] = {roadLook(), riverLook(), borderLook()};
        for (int pass = 0; pass < 3; ++pass) {
            QPainterPath path;
            walk.forEach([&](const VisibleHex &hex) {
                if (!hex.cell)
                    return;
                const HexSides sides = featureSides(*hex.cell, pass);
                for (int direction = 0; direction < 6; ++direction) {
                    if (!(sides & hexSide(direction)))
                        continue;
                    if (pass == 0) {
                        path.moveTo(hex.centre);
                        path.lineTo(hex.centre + shape.neighbours[size_t(direction)] / 2);
                        continue;
                    }
                    const auto [a, b] = shape.sideCorners[size_t(direction)];
                    path.moveTo(hex.centre + shape.corners[size_t(a)]);
                    path.lineTo(hex.centre + shape.corners[size_t(b)]);
                }
            });
            if (path.isEmpty())
                continue;
            QPen pen = linePen(looks[pass].colour, looks[pass].width * shape.innerRadius);
            if (looks[pass].dashed) {
                pen.setCapStyle(Qt::FlatCap);
                pen.setDashPattern({3, 2});
            }
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
    }

    if (style.showLabels) {
        const QFont font = fontInLayoutUnits(style.labelFont, painter.device());
        painter.setFont(font);
        painter.setPen(style.labelColor);
        const QFontMetricsF metrics(font, painter.device());
        walk.forEach([&](const VisibleHex &hex) {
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
