// SPDX-License-Identifier: MIT
#include "decorationpainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <array>

#include "hexmap/hexalgorithms.h"
#include "hexmap/map.h"

#include "decorationsets.h"

namespace HexMap {

namespace {

// Qt's raster engine hands a fill of more than 96 spans to threads of its
// own; tiles are drawn on threads already, where that costs more than it
// saves. A solid fill is one span a row: in bands of 64 rows it stays here.
constexpr int bandRows = 64;

// Fills a device rectangle with colour, without antialiasing.
void fillDeviceRect(QPainter &painter, const QRect &device, const QColor &colour)
{
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int top = device.top(); top <= device.bottom(); top += bandRows) {
        painter.fillRect(QRect(device.left(), top, device.width(),
                               std::min(bandRows, device.bottom() + 1 - top)),
                         colour);
    }
    painter.restore();
}

struct DecoratedHex
{
    QPoint columnRow;
    const HexDecoration *decoration;
};

// The side (between corners i and i + 1) that faces each neighbour
// direction of the layout.
std::array<int, 6> sideOfDirection(const HexLayout &layout)
{
    const Hex hex = layout.toHex(QPoint(1, 1));
    const QPointF centre = layout.toPixel(hex);
    const std::array<QPointF, 6> corners = layout.cornerOffsets();
    const std::array<Hex, 6> around = neighbours(hex);
    std::array<int, 6> sides{};
    for (size_t direction = 0; direction < 6; ++direction) {
        const QPointF towards = layout.toPixel(around[direction]) - centre;
        qreal best = -1e300;
        for (size_t side = 0; side < 6; ++side) {
            const QPointF middle = (corners[side] + corners[(side + 1) % 6]) / 2;
            const qreal along = QPointF::dotProduct(towards, middle);
            if (along > best) {
                best = along;
                sides[direction] = int(side);
            }
        }
    }
    return sides;
}

// A corner as a key: neighbours work out their shared corners from their
// own centres, a rounding apart.
quint64 cornerKey(const QPointF &point)
{
    return (quint64(quint32(qint32(qRound(point.x() * 256)))) << 32)
        | quint32(qint32(qRound(point.y() * 256)));
}

// The border of hexes (clockwise corners, as the layout gives them) as
// closed loops: the edges between two of them cancel out, as they would in
// a fill of every hexagon, and are left out of the path.
struct Border
{
    QPainterPath path;
    // Each edge's bounds.
    QVector<QRectF> edges;

    // Closed rectangles: a level edge has no height and still crosses.
    bool crosses(const QRectF &rect) const
    {
        return std::any_of(edges.cbegin(), edges.cend(), [&rect](const QRectF &edge) {
            return edge.left() <= rect.right() && edge.right() >= rect.left()
                && edge.top() <= rect.bottom() && edge.bottom() >= rect.top();
        });
    }
};

Border borderOf(const HexLayout &layout, const QVector<QPoint> &hexes)
{
    const std::array<int, 6> sides = sideOfDirection(layout);
    const QSet<QPoint> inside(hexes.cbegin(), hexes.cend());
    struct Edge
    {
        QPointF from;
        QPointF to;
        bool used = false;
    };
    std::vector<Edge> edges;
    QHash<quint64, int> edgeFrom; // a border corner has one border edge out
    Border border;
    for (QPoint hex : hexes) {
        const QPolygonF corners = layout.corners(hex);
        const std::array<Hex, 6> around = neighbours(layout.toHex(hex));
        for (size_t direction = 0; direction < 6; ++direction) {
            if (inside.contains(layout.toColumnRow(around[direction])))
                continue;
            const int side = sides[direction];
            const QPointF from = corners[side];
            const QPointF to = corners[(side + 1) % 6];
            border.edges.append(QRectF(from, to).normalized());
            edgeFrom.insert(cornerKey(from), int(edges.size()));
            edges.push_back({from, to});
        }
    }
    QPainterPath &path = border.path;
    for (size_t first = 0; first < edges.size(); ++first) {
        if (edges[first].used)
            continue;
        path.moveTo(edges[first].from);
        for (int at = int(first); at >= 0 && !edges[size_t(at)].used;) {
            Edge &edge = edges[size_t(at)];
            edge.used = true;
            path.lineTo(edge.to);
            at = edgeFrom.value(cornerKey(edge.to), -1);
            if (at < 0) { // a corner on a rounding boundary: the nearest start
                for (size_t i = 0; i < edges.size() && at < 0; ++i) {
                    if (!edges[i].used && QLineF(edges[i].from, edge.to).length() < 1e-6)
                        at = int(i);
                }
            }
        }
        path.closeSubpath();
    }
    return border;
}

void paintTints(QPainter &painter, const HexLayout &layout, const QVector<DecoratedHex> &hexes,
                const QRectF &area)
{
    // One shape a colour: neighbours of one tint have no seam between them,
    // and a large tinted area costs its border.
    QVector<std::pair<QColor, QVector<QPoint>>> shapes;
    for (const DecoratedHex &hex : hexes) {
        const QColor &tint = hex.decoration->tint;
        if (!tint.isValid())
            continue;
        auto shape = std::find_if(shapes.begin(), shapes.end(),
                                  [&tint](const auto &entry) { return entry.first == tint; });
        if (shape == shapes.end()) {
            shapes.append({tint, {}});
            shape = shapes.end() - 1;
        }
        shape->second.append(hex.columnRow);
    }
    // A border that keeps out of the area leaves it all in or all out of
    // the shape: filled whole, its pixels are the ones the shape's would
    // be, at a fraction of the cost. Antialiased edges reach a pixel past
    // the border.
    const QTransform transform = painter.worldTransform();
    const qreal pixel = 1.5 / std::max<qreal>(1e-9, transform.m11());
    const QRectF reach = area.adjusted(-pixel, -pixel, pixel, pixel);
    for (const auto &[tint, tinted] : std::as_const(shapes)) {
        const Border border = borderOf(layout, tinted);
        if (border.crosses(reach))
            painter.fillPath(border.path, tint);
        else if (border.path.contains(area.center()))
            fillDeviceRect(painter, transform.mapRect(area).toAlignedRect(), tint);
    }
}

void paintOutlines(QPainter &painter, const DecorationSet &set, const HexLayout &layout,
                   const QVector<DecoratedHex> &hexes)
{
    const std::array<int, 6> sides = sideOfDirection(layout);
    QVector<std::pair<QPen, QPainterPath>> strokes;
    for (const DecoratedHex &hex : hexes) {
        const QPen &pen = hex.decoration->outline;
        if (pen.style() == Qt::NoPen)
            continue;
        const QPolygonF corners = layout.corners(hex.columnRow);
        const std::array<Hex, 6> around = neighbours(layout.toHex(hex.columnRow));
        auto stroke = strokes.end();
        for (size_t direction = 0; direction < 6; ++direction) {
            const HexDecoration *beside = set.at(layout.toColumnRow(around[direction]));
            if (beside && beside->outline == pen)
                continue;
            if (stroke == strokes.end()) {
                stroke = std::find_if(strokes.begin(), strokes.end(),
                                      [&pen](const auto &entry) { return entry.first == pen; });
                if (stroke == strokes.end()) {
                    strokes.append({pen, QPainterPath()});
                    stroke = strokes.end() - 1;
                }
            }
            const int side = sides[direction];
            stroke->second.moveTo(corners[side]);
            stroke->second.lineTo(corners[(side + 1) % 6]);
        }
    }
    // A stroke of one path covers each pixel once where its edges meet.
    for (const auto &[pen, path] : std::as_const(strokes))
        painter.strokePath(path, pen);
}

void paintMarks(QPainter &painter, const HexLayout &layout, const QVector<DecoratedHex> &hexes)
{
    const qreal half = layout.size().height(); // half the hex's height
    for (const DecoratedHex &hex : hexes) {
        const HexDecoration &decoration = *hex.decoration;
        const QPointF centre = layout.toPixel(hex.columnRow);
        switch (decoration.mark) {
        case MapDecorations::Mark::None:
            break;
        case MapDecorations::Mark::Dot:
            painter.setPen(Qt::NoPen);
            painter.setBrush(decoration.markColor);
            painter.drawEllipse(centre, half / 2, half / 2);
            break;
        case MapDecorations::Mark::Ring:
            painter.setPen(QPen(decoration.markColor, half / 8));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, half * 2 / 3, half * 2 / 3);
            break;
        case MapDecorations::Mark::Cross: {
            const qreal arm = half / 2 * M_SQRT1_2;
            painter.setPen(QPen(decoration.markColor, half / 8, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
            painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
            break;
        }
        }
    }
}

} // namespace

void paintDecorations(QPainter &painter, const DecorationSets &sets, const Map &map,
                      const QRectF &area)
{
    const HexLayout layout = map.layout();
    QVector<QPoint> reached;
    // Outlines are centred on the edges: hexes half a hex outside reach in.
    const qreal margin = layout.size().width();
    layout.forEachHexIn(area.adjusted(-margin, -margin, margin, margin), map.columns(), map.rows(),
                        [&reached](QPoint columnRow) { reached.append(columnRow); });
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QVector<DecoratedHex> hexes;
    for (const DecorationSet &set : sets.sets()) {
        if (!set.isVisible())
            continue;
        hexes.clear();
        for (QPoint columnRow : std::as_const(reached)) {
            if (const HexDecoration *decoration = set.at(columnRow); decoration && map.contains(columnRow))
                hexes.append({columnRow, decoration});
        }
        if (hexes.isEmpty())
            continue;
        paintTints(painter, layout, hexes, area);
        paintOutlines(painter, set, layout, hexes);
        paintMarks(painter, layout, hexes);
    }
    painter.restore();
}

} // namespace HexMap
