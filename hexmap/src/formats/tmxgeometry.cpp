// SPDX-License-Identifier: MIT
#include "tmxgeometry.h"

#include <QtMath>

namespace HexMap {

bool tmxLineIsPushed(int index, Stagger stagger)
{
    const bool odd = (index & 1) != 0; // & keeps negative indexes right
    return stagger == Stagger::StaggerOdd ? odd : !odd;
}

QPointF tmxTileCentre(const TmxHexMetrics &m, QPoint columnRow0)
{
    const qreal width = m.tileWidth;
    const qreal height = m.tileHeight;
    const qreal side = m.hexSideLength;
    const int column = columnRow0.x();
    const int row = columnRow0.y();
    QPointF topLeft;
    if (m.orientation == Orientation::FlatTop) {
        // Columns interlock: each starts where the previous one's flat top
        // ends, (width + side) / 2 further on; pushed columns go down by
        // half a tile.
        topLeft.setX(column * (width + side) / 2);
        topLeft.setY(row * height + (tmxLineIsPushed(column, m.stagger) ? height / 2 : 0));
    } else {
        topLeft.setX(column * width + (tmxLineIsPushed(row, m.stagger) ? width / 2 : 0));
        topLeft.setY(row * (height + side) / 2);
    }
    return topLeft + QPointF(width / 2, height / 2);
}

HexLayout layoutFromTmx(const TmxHexMetrics &m)
{
    // Our pitch along the stagger axis is 1.5 times the hex's long half
    // size; TMX's is (tile + side) / 2. Matching the pitches keeps every
    // centre where TMX has it, whatever the side length.
    QSizeF size;
    if (m.orientation == Orientation::FlatTop)
        size = QSizeF((m.tileWidth + m.hexSideLength) / 3.0, m.tileHeight / 2.0);
    else
        size = QSizeF(m.tileWidth / 2.0, (m.tileHeight + m.hexSideLength) / 3.0);
    HexLayout layout(m.orientation, m.stagger, size);
    // Our origin is the top left of column 1, row 1's box: put that hex's
    // centre on the centre of TMX's tile (0, 0).
    const QPointF shift = tmxTileCentre(m, QPoint(0, 0)) - layout.toPixel(QPoint(1, 1));
    layout.setOrigin(shift);
    return layout;
}

bool tmxShapeMatches(const TmxHexMetrics &m)
{
    const int longSide = m.orientation == Orientation::FlatTop ? m.tileWidth : m.tileHeight;
    return 2 * m.hexSideLength == longSide;
}

TmxHexMetrics tmxFromLayout(const HexLayout &layout, bool *exact)
{
    TmxHexMetrics m;
    m.orientation = layout.orientation();
    m.stagger = layout.stagger();
    const QSizeF size = layout.size();
    // The long half size becomes the side length and the tile is twice
    // that. The other editor works in whole pixels: it halves the tile's
    // short side to push lines and takes (tile - side) / 2 = side / 2 as the
    // slanted part, so both are made even.
    const qreal longHalf = m.orientation == Orientation::FlatTop ? size.width() : size.height();
    const qreal shortHalf = m.orientation == Orientation::FlatTop ? size.height() : size.width();
    // Within the largest tile a file may give (any size rounds to an int).
    const auto whole = [](qreal value) { return qRound(qBound<qreal>(1, value, 1 << 14)); };
    const int side = 2 * whole(longHalf / 2);
    const int across = 2 * whole(shortHalf);
    m.hexSideLength = side;
    if (m.orientation == Orientation::FlatTop) {
        m.tileWidth = 2 * side;
        m.tileHeight = across;
    } else {
        m.tileWidth = across;
        m.tileHeight = 2 * side;
    }
    if (exact)
        *exact = layoutFromTmx(m).size() == size;
    return m;
}

QString tmxStaggerAxisName(Orientation orientation)
{
    return orientation == Orientation::FlatTop ? QStringLiteral("x") : QStringLiteral("y");
}

QString tmxStaggerIndexName(Stagger stagger)
{
    return stagger == Stagger::StaggerOdd ? QStringLiteral("odd") : QStringLiteral("even");
}

bool tmxStaggerAxisFromName(const QString &name, Orientation *orientation)
{
    if (name == QLatin1String("x"))
        *orientation = Orientation::FlatTop;
    else if (name == QLatin1String("y"))
        *orientation = Orientation::PointyTop;
    else
        return false;
    return true;
}

bool tmxStaggerIndexFromName(const QString &name, Stagger *stagger)
{
    if (name == QLatin1String("odd"))
        *stagger = Stagger::StaggerOdd;
    else if (name == QLatin1String("even"))
        *stagger = Stagger::StaggerEven;
    else
        return false;
    return true;
}

} // namespace HexMap
