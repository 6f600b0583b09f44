// SPDX-License-Identifier: MIT
#include "hexmap/hexlayout.h"

#include <algorithm>
#include <cmath>

#include "classichex.h"

namespace HexMap {

namespace {

constexpr qreal kSqrt3 = 1.7320508075688772;

// The arithmetic of hit tests and rectangle walks is written once, for
// flat-topped hexes: a pointy-topped grid is a flat-topped one mirrored about
// the diagonal x = y (x and y, width and height, column and row swapped). In
// this frame "lines" are the staggered columns and "across" counts hexes
// along a line.
struct FlatFrame
{
    qreal radius = 0; // centre to the corners on the line axis
    qreal half = 0; // centre to the flat sides
    qreal originX = 0;
    qreal originY = 0;
    bool flat = true;
    Stagger stagger = Stagger::StaggerOdd;

    explicit FlatFrame(const HexLayout &layout)
        : flat(layout.orientation() == Orientation::FlatTop), stagger(layout.stagger())
    {
        const QSizeF size = layout.size();
        const QPointF origin = layout.origin();
        radius = flat ? size.width() : size.height();
        half = flat ? size.height() : size.width();
        originX = flat ? origin.x() : origin.y();
        originY = flat ? origin.y() : origin.x();
    }

    QPointF toFrame(const QPointF &point) const
    {
        return flat ? point : QPointF(point.y(), point.x());
    }
    QPointF fromFrame(qreal x, qreal y) const { return flat ? QPointF(x, y) : QPointF(y, x); }
    int lines(int columns, int rows) const { return flat ? columns : rows; }
    int acrossCount(int columns, int rows) const { return flat ? rows : columns; }
    QPoint columnRow(int line, int across) const
    {
        return flat ? QPoint(line, across) : QPoint(across, line);
    }

    // Line 1 stands at the origin; the other lines of its parity with it, the
    // rest half a hex further (StaggerOdd) or nearer (StaggerEven).
    qreal lineShift(int line) const
    {
        if (line % 2 != 0)
            return 0;
        return stagger == Stagger::StaggerOdd ? half : -half;
    }
    qreal centreX(int line) const { return originX + radius + 1.5 * radius * (line - 1); }
    qreal centreY(int line, int across) const
    {
        return originY + half + 2 * half * (across - 1) + lineShift(line);
    }

    // Closed hexagon: under the flat sides and inside the slanted ones through
    // (radius / 2, half) and (radius, 0).
    bool holds(qreal cx, qreal cy, qreal x, qreal y) const
    {
        const qreal dx = std::abs(x - cx);
        const qreal dy = std::abs(y - cy);
        return dy <= half && 2 * half * dx + radius * dy <= 2 * half * radius;
    }

    // Closed hexagon against a closed rectangle: two convex sets meet unless
    // one of their edge normals separates them, here x, y and the two slants.
    bool meets(qreal cx, qreal cy, qreal x0, qreal y0, qreal x1, qreal y1) const
    {
        if (cx - radius > x1 || cx + radius < x0 || cy - half > y1 || cy + half < y0)
            return false;
        const qreal reach = 2 * half * radius;
        const qreal down = 2 * half * cx + radius * cy;
        if (2 * half * x0 + radius * y0 > down + reach || 2 * half * x1 + radius * y1 < down - reach)
            return false;
        const qreal up = 2 * half * cx - radius * cy;
        return !(2 * half * x0 - radius * y1 > up + reach || 2 * half * x1 - radius * y0 < up - reach);
    }
};

// Sides beyond this count as this, so that one past the last line or row
// still fits an int.
constexpr int kLargestSide = 1 << 30;

// A double to an int within [low, high]; NaN gives low.
int clampToInt(qreal value, int low, int high)
{
    if (!(value >= low))
        return low;
    if (value >= high)
        return high;
    return int(value);
}

} // namespace

HexLayout::HexLayout() : m_size(30, 30 * kSqrt3 / 2) {}

HexLayout::HexLayout(Orientation orientation, Stagger stagger, const QSizeF &size,
                     const QPointF &origin)
    : m_orientation(orientation), m_stagger(stagger), m_size(size), m_origin(origin)
{
}

HexLayout HexLayout::regular(Orientation orientation, Stagger stagger, qreal radius,
                             const QPointF &origin)
{
    const qreal half = radius * kSqrt3 / 2;
    const QSizeF size = orientation == Orientation::FlatTop ? QSizeF(radius, half)
                                                            : QSizeF(half, radius);
    return HexLayout(orientation, stagger, size, origin);
}

HexLayout HexLayout::classic(int radius)
{
    // The control's numbers: an even radius makes 1.5 R and R / 2 whole, so
    // the plain formulas below give its rounded pitch and corners exactly.
    const int even = classicEvenRadius(radius);
    return HexLayout(Orientation::FlatTop, Stagger::StaggerOdd,
                     QSizeF(even, classicHalfHeight(even)));
}

bool HexLayout::isValid() const
{
    return m_size.width() > 0 && m_size.height() > 0 && std::isfinite(m_size.width())
        && std::isfinite(m_size.height()) && std::isfinite(m_origin.x())
        && std::isfinite(m_origin.y());
}

qreal HexLayout::columnPitch() const
{
    return m_orientation == Orientation::FlatTop ? 1.5 * m_size.width() : 2 * m_size.width();
}

qreal HexLayout::rowPitch() const
{
    return m_orientation == Orientation::FlatTop ? 2 * m_size.height() : 1.5 * m_size.height();
}

Hex HexLayout::toHex(QPoint columnRow) const
{
    return hexFromColumnRow(columnRow, m_orientation, m_stagger);
}

QPoint HexLayout::toColumnRow(Hex hex) const
{
    return columnRowFromHex(hex, m_orientation, m_stagger);
}

QPointF HexLayout::toPixel(Hex hex) const
{
    const qreal w = m_size.width();
    const qreal h = m_size.height();
    // Hex (0, 0) is column 1, row 1, whose bounding box starts at the origin.
    // In doubles: any hex has a place, however far off the grid.
    if (m_orientation == Orientation::FlatTop)
        return {m_origin.x() + w + 1.5 * w * hex.q, m_origin.y() + h + h * (2.0 * hex.r + hex.q)};
    return {m_origin.x() + w + w * (2.0 * hex.q + hex.r), m_origin.y() + h + 1.5 * h * hex.r};
}

QPointF HexLayout::toPixel(QPoint columnRow) const
{
    return toPixel(toHex(columnRow));
}

std::array<QPointF, 6> HexLayout::cornerOffsets() const
{
    const qreal w = m_size.width();
    const qreal h = m_size.height();
    if (m_orientation == Orientation::FlatTop)
        return {QPointF(-w / 2, -h), QPointF(w / 2, -h), QPointF(w, 0),
                QPointF(w / 2, h),   QPointF(-w / 2, h), QPointF(-w, 0)};
    return {QPointF(0, -h), QPointF(w, -h / 2), QPointF(w, h / 2),
            QPointF(0, h),  QPointF(-w, h / 2), QPointF(-w, -h / 2)};
}

QPolygonF HexLayout::corners(Hex hex) const
{
    const QPointF centre = toPixel(hex);
    QPolygonF polygon;
    polygon.reserve(6);
    for (const QPointF &offset : cornerOffsets())
        polygon.append(centre + offset);
    return polygon;
}

QPolygonF HexLayout::corners(QPoint columnRow) const
{
    return corners(toHex(columnRow));
}

QPoint HexLayout::hexAt(const QPointF &point, int columns, int rows) const
{
    columns = std::min(columns, kLargestSide);
    rows = std::min(rows, kLargestSide);
    if (!isValid() || columns <= 0 || rows <= 0)
        return {};
    const FlatFrame frame(*this);
    const QPointF p = frame.toFrame(point);
    const int lines = frame.lines(columns, rows);
    const int across = frame.acrossCount(columns, rows);
    // A hexagon holding p has its centre within 2/3 of a line pitch and half
    // a row pitch of p, so the nearest line and row and one either side hold
    // every candidate. The winner is the lowest column, then the lowest row.
    const qreal nearLine = std::floor((p.x() - frame.originX - frame.radius) / (1.5 * frame.radius) + 0.5) + 1;
    const int firstLine = clampToInt(nearLine - 1, 1, lines + 1);
    const int lastLine = clampToInt(nearLine + 1, 0, lines);
    QPoint best;
    for (int line = firstLine; line <= lastLine; ++line) {
        const qreal cx = frame.centreX(line);
        const qreal firstY = frame.centreY(line, 1);
        const qreal nearAcross = std::floor((p.y() - firstY) / (2 * frame.half) + 0.5) + 1;
        const int low = clampToInt(nearAcross - 1, 1, across + 1);
        const int high = clampToInt(nearAcross + 1, 0, across);
        for (int k = low; k <= high; ++k) {
            if (!frame.holds(cx, frame.centreY(line, k), p.x(), p.y()))
                continue;
            const QPoint found = frame.columnRow(line, k);
            if (best.isNull() || found.x() < best.x()
                || (found.x() == best.x() && found.y() < best.y()))
                best = found;
        }
    }
    return best;
}

QVector<QPoint> HexLayout::hexesIn(const QRectF &rect, int columns, int rows) const
{
    QVector<QPoint> found;
    forEachHexIn(rect, columns, rows, [&found](QPoint columnRow) { found.append(columnRow); });
    return found;
}

void HexLayout::forEachHexIn(const QRectF &rect, int columns, int rows,
                             const std::function<void(QPoint)> &visit) const
{
    columns = std::min(columns, kLargestSide);
    rows = std::min(rows, kLargestSide);
    if (!isValid() || columns <= 0 || rows <= 0)
        return;
    const FlatFrame frame(*this);
    const QRectF r = rect.normalized();
    const QPointF a = frame.toFrame(r.topLeft());
    const QPointF b = frame.toFrame(r.bottomRight());
    const qreal x0 = a.x(), y0 = a.y(), x1 = b.x(), y1 = b.y();
    if (!(x0 <= x1) || !(y0 <= y1))
        return;
    const int lines = frame.lines(columns, rows);
    const int across = frame.acrossCount(columns, rows);
    const qreal pitch = 1.5 * frame.radius;
    const qreal rowPitch = 2 * frame.half;
    // Lines whose hexagons reach [x0, x1], and along them every hex whose
    // bounding box could reach [y0, y1] whichever way the line is shifted;
    // the exact test then drops the corners.
    const int firstLine = clampToInt(std::floor((x0 - frame.originX - 2 * frame.radius) / pitch) + 1, 1, lines + 1);
    const int lastLine = clampToInt(std::ceil((x1 - frame.originX) / pitch) + 1, 0, lines);
    const int firstAcross = clampToInt(std::ceil((y0 - frame.originY - 3 * frame.half) / rowPitch) + 1, 1, across + 1);
    const int lastAcross = clampToInt(std::floor((y1 - frame.originY + frame.half) / rowPitch) + 1, 0, across);
    if (firstLine > lastLine || firstAcross > lastAcross)
        return;
    const auto test = [&](int line, int k) {
        if (frame.meets(frame.centreX(line), frame.centreY(line, k), x0, y0, x1, y1))
            visit(frame.columnRow(line, k));
    };
    // Drawing order is row by row: across the lines for flat-topped hexes,
    // along them for pointy-topped ones.
    if (frame.flat) {
        for (int k = firstAcross; k <= lastAcross; ++k)
            for (int line = firstLine; line <= lastLine; ++line)
                test(line, k);
    } else {
        for (int line = firstLine; line <= lastLine; ++line)
            for (int k = firstAcross; k <= lastAcross; ++k)
                test(line, k);
    }
}

QRectF HexLayout::boundingRect(int columns, int rows) const
{
    columns = std::min(columns, kLargestSide);
    rows = std::min(rows, kLargestSide);
    if (!isValid() || columns <= 0 || rows <= 0)
        return {};
    const FlatFrame frame(*this);
    const int lines = frame.lines(columns, rows);
    const int across = frame.acrossCount(columns, rows);
    const qreal secondShift = lines >= 2 ? frame.lineShift(2) : 0;
    const qreal left = frame.originX;
    const qreal right = frame.originX + 2 * frame.radius + 1.5 * frame.radius * (lines - 1);
    const qreal top = frame.originY + std::min<qreal>(0, secondShift);
    const qreal bottom = frame.originY + 2 * frame.half * across + std::max<qreal>(0, secondShift);
    const QPointF topLeft = frame.fromFrame(left, top);
    const QPointF bottomRight = frame.fromFrame(right, bottom);
    return QRectF(topLeft, bottomRight);
}

bool HexGrid::contains(QPoint columnRow) const
{
    return columnRow.x() >= 1 && columnRow.x() <= columns && columnRow.y() >= 1
        && columnRow.y() <= rows;
}

bool HexGrid::contains(Hex hex) const
{
    return contains(toColumnRow(hex));
}

QVector<QPoint> HexGrid::toColumnRows(const QVector<Hex> &hexes) const
{
    QVector<QPoint> columnRows;
    columnRows.reserve(hexes.size());
    for (const Hex hex : hexes)
        columnRows.append(toColumnRow(hex));
    return columnRows;
}

} // namespace HexMap
