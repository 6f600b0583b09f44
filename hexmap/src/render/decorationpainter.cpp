// SPDX-License-Identifier: MIT
#include "decorationpainter.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

#include "hexmap/hexalgorithms.h"
#include "hexmap/map.h"

#include "decorationsets.h"

namespace HexMap {

namespace {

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

void paintTints(QPainter &painter, const HexLayout &layout, const QVector<DecoratedHex> &hexes)
{
    // One path a colour: neighbours of one tint have no seam between them.
    QVector<std::pair<QColor, QPainterPath>> shapes;
    for (const DecoratedHex &hex : hexes) {
        const QColor &tint = hex.decoration->tint;
        if (!tint.isValid())
            continue;
        auto shape = std::find_if(shapes.begin(), shapes.end(),
                                  [&tint](const auto &entry) { return entry.first == tint; });
        if (shape == shapes.end()) {
            shapes.append({tint, QPainterPath()});
            shape = shapes.end() - 1;
        }
        shape->second.addPolygon(layout.corners(hex.columnRow));
    }
    for (const auto &[tint, path] : std::as_const(shapes))
        painter.fillPath(path, tint);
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
    layout.forEachHexIn(area, map.columns(), map.rows(),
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
        paintTints(painter, layout, hexes);
        paintOutlines(painter, set, layout, hexes);
        paintMarks(painter, layout, hexes);
    }
    painter.restore();
}

} // namespace HexMap
