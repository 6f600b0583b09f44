// SPDX-License-Identifier: MIT
#pragma once

// Where a hexagonal TMX map puts its tiles, and the HexLayout that puts our
// hexes on the same centres. Pure arithmetic, no XML.
//
// TMX counts columns and rows from 0; "staggerindex" names which of them
// (0-based) are pushed half a hex away from the origin: down for
// staggeraxis="x" (flat-top hexes in columns), right for staggeraxis="y"
// (pointy-top hexes in rows). Pushing the odd 0-based lines away leaves the
// odd 1-based lines nearer the origin, so "odd" is our StaggerOdd and "even"
// our StaggerEven on both axes.

#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include "hexmap/hexlayout.h"

namespace HexMap {

/// The numbers of a hexagonal TMX map that place its tiles.
struct TmxHexMetrics
{
    int tileWidth = 0;
    int tileHeight = 0;
    /// Length of the sides parallel to the stagger axis' cross direction:
    /// the flat top for staggeraxis x, the vertical sides for y.
    int hexSideLength = 0;
    /// staggeraxis x: FlatTop; y: PointyTop.
    Orientation orientation = Orientation::FlatTop;
    /// staggerindex odd: StaggerOdd; even: StaggerEven.
    Stagger stagger = Stagger::StaggerOdd;

    friend bool operator==(const TmxHexMetrics &a, const TmxHexMetrics &b)
    {
        return a.tileWidth == b.tileWidth && a.tileHeight == b.tileHeight
            && a.hexSideLength == b.hexSideLength && a.orientation == b.orientation
            && a.stagger == b.stagger;
    }
};

/// Whether the 0-based column (flat-top) or row (pointy-top) index is one
/// TMX pushes half a hex away from the origin.
bool tmxLineIsPushed(int index, Stagger stagger);

/// The centre of the tile at 0-based column, row, in the map's pixels:
/// where the other editor draws the middle of that tile's box.
QPointF tmxTileCentre(const TmxHexMetrics &metrics, QPoint columnRow0);

/// The layout whose toPixel(QPoint(c + 1, r + 1)) is tmxTileCentre(c, r)
/// for every c, r. Its hexes have the tile's size exactly when the side
/// length is half the tile's long side (tmxShapeMatches).
HexLayout layoutFromTmx(const TmxHexMetrics &metrics);
/// Whether the tiles' hexagon has the shape HexLayout draws: a side length
/// of half the tile width (staggeraxis x) or height (y).
bool tmxShapeMatches(const TmxHexMetrics &metrics);

/// Whole-pixel metrics for a layout: the tile is the hex's bounding box
/// rounded to even sides, so that the other editor's whole-pixel positions
/// (it halves both) are exact.
/// exact, when given, says whether layoutFromTmx gives back the same size.
TmxHexMetrics tmxFromLayout(const HexLayout &layout, bool *exact = nullptr);

/// The TMX attribute values, and back (false for anything else).
QString tmxStaggerAxisName(Orientation orientation);
QString tmxStaggerIndexName(Stagger stagger);
bool tmxStaggerAxisFromName(const QString &name, Orientation *orientation);
bool tmxStaggerIndexFromName(const QString &name, Stagger *stagger);

} // namespace HexMap
