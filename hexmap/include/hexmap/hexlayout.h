// SPDX-License-Identifier: MIT
#pragma once

// Where hexes stand on the pixel plane: orientation, stagger, size and
// origin, and the conversions between hexes and points. A value type with no
// notion of a particular map beyond the columns x rows a call names.

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QVector>

#include <array>
#include <functional>

#include "hexmap/hex.h"
#include "hexmap/hexmap_export.h"

namespace HexMap {

class HEXMAP_EXPORT HexLayout
{
public:
    /// Flat-top, StaggerOdd, regular hexes of radius 30 at the origin.
    HexLayout();
    /// size: half the width and half the height of one hexagon's bounding
    /// box. For FlatTop, width() is the radius (centre to the left and right
    /// corners) and height() the half-height (centre to the flat top); for
    /// PointyTop, width() is centre to the flat sides and height() the
    /// radius. A regular hexagon has the short one = long one x sqrt(3) / 2;
    /// printed maps whose hexes are not quite regular set the two apart.
    /// origin: the top left of the bounding box of column 1, row 1. With
    /// StaggerEven the even lines stand half a hex nearer still, so the
    /// grid's boundingRect() starts half a hex above (FlatTop) or left of
    /// (PointyTop) the origin; with StaggerOdd it starts at the origin.
    HexLayout(Orientation orientation, Stagger stagger, const QSizeF &size,
              const QPointF &origin = QPointF());

    /// Regular hexes of the given radius (centre to corner).
    static HexLayout regular(Orientation orientation, Stagger stagger, qreal radius,
                             const QPointF &origin = QPointF());
    /// THexMap's own layout for a radius: FlatTop, StaggerOdd, the radius
    /// made even and the half-height rounded as the control rounds them, hex
    /// (1, 1) touching the top left corner. toPixel and corners then give
    /// exactly the control's whole-pixel numbers.
    static HexLayout classic(int radius);

    Orientation orientation() const { return m_orientation; }
    Stagger stagger() const { return m_stagger; }
    QSizeF size() const { return m_size; }
    QPointF origin() const { return m_origin; }
    void setOrientation(Orientation orientation) { m_orientation = orientation; }
    void setStagger(Stagger stagger) { m_stagger = stagger; }
    void setSize(const QSizeF &size) { m_size = size; }
    void setOrigin(const QPointF &origin) { m_origin = origin; }

    /// False for a size of zero or less on either side, or not finite: such
    /// a layout places no hex (hexAt answers QPoint(), hexesIn nothing).
    bool isValid() const;

    /// Distance between the centres of neighbouring columns (flat-top: 1.5 x
    /// width) and rows (flat-top: 2 x height) along the stagger axis and
    /// across it.
    qreal columnPitch() const;
    qreal rowPitch() const;

    Hex toHex(QPoint columnRow) const;
    QPoint toColumnRow(Hex hex) const;

    /// The centre of a hex. Any hex gives a point, on the grid or not.
    QPointF toPixel(Hex hex) const;
    QPointF toPixel(QPoint columnRow) const;

    /// The six corners, clockwise on the screen. FlatTop starts at the top
    /// left (top left, top right, right, bottom right, bottom left, left);
    /// PointyTop at the top (top, upper right, lower right, bottom, lower
    /// left, upper left).
    std::array<QPointF, 6> cornerOffsets() const;
    QPolygonF corners(Hex hex) const;
    QPolygonF corners(QPoint columnRow) const;

    /// The hex of a columns x rows grid whose closed hexagon holds point, or
    /// QPoint() when none does. A point on an edge or corner shared by
    /// several goes to the lowest column, then the lowest row (in both
    /// orientations); a point on the grid's outer rim to the hex there. The
    /// test is exact wherever the numbers are (whole and half pixels on the
    /// classic layout, where it agrees with the control's exact hit test on
    /// every pixel centre).
    QPoint hexAt(const QPointF &point, int columns, int rows) const;

    /// Every hex of a columns x rows grid whose closed hexagon meets the
    /// closed rectangle rect, row by row and within a row column by column:
    /// the order in which hexes are drawn. Touching a corner or side counts;
    /// a rectangle of no width or height is a segment or a point and meets
    /// the hexes along it; a rectangle with NaN in it meets nothing. The cost
    /// grows with the hexes the rectangle meets, not with the grid.
    QVector<QPoint> hexesIn(const QRectF &rect, int columns, int rows) const;
    /// The same hexes in the same order, handed to visit one by one instead
    /// of gathered in a list.
    void forEachHexIn(const QRectF &rect, int columns, int rows,
                      const std::function<void(QPoint columnRow)> &visit) const;

    /// The smallest rectangle that holds every hexagon of a columns x rows
    /// grid; empty for a grid without hexes. (A single column has no lower
    /// neighbours, so it is half a hex shorter than THexMap's map of one
    /// column, which always adds the half.)
    QRectF boundingRect(int columns, int rows) const;

    friend bool operator==(const HexLayout &a, const HexLayout &b)
    {
        return a.m_orientation == b.m_orientation && a.m_stagger == b.m_stagger
            && a.m_size == b.m_size && a.m_origin == b.m_origin;
    }
    friend bool operator!=(const HexLayout &a, const HexLayout &b) { return !(a == b); }

private:
    Orientation m_orientation = Orientation::FlatTop;
    Stagger m_stagger = Stagger::StaggerOdd;
    QSizeF m_size;
    QPointF m_origin;
};

/// A grid's shape without pixels: which column/rows exist and how they map
/// to axial coordinates. The algorithms that stay on a map take one.
struct HEXMAP_EXPORT HexGrid
{
    int columns = 0;
    int rows = 0;
    Orientation orientation = Orientation::FlatTop;
    Stagger stagger = Stagger::StaggerOdd;

    bool contains(QPoint columnRow) const;
    bool contains(Hex hex) const;
    Hex toHex(QPoint columnRow) const { return hexFromColumnRow(columnRow, orientation, stagger); }
    QPoint toColumnRow(Hex hex) const { return columnRowFromHex(hex, orientation, stagger); }
    QVector<QPoint> toColumnRows(const QVector<Hex> &hexes) const;
};

} // namespace HexMap
