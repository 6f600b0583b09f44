// SPDX-License-Identifier: MIT
#pragma once

// One TMX object as one of our items: shapes, points and tile objects as
// MapObjects, text objects as TextItems, tiles of our symbols' tileset (and
// the points standing for symbols without a file) as SymbolItems. Positions
// move from the corner TMX gives to the centre we keep.

#include <QFont>

#include "hexmap/hexlayout.h"
#include "hexmap/layer.h"
#include "hexmap/layeritems.h"
#include "tmxdocument.h"
#include "tmxtileart.h"

namespace HexMap {

struct TmxItemContext
{
    const TmxDocument *document = nullptr;
    TmxPictureCache *pictures = nullptr;
    /// Added to the file's pixel coordinates, gives the map's layout
    /// coordinates.
    QPointF shift;
    HexLayout layout;
};

/// One of the three, as type says.
struct TmxItem
{
    ItemType type = ItemType::None;
    SymbolItem symbol;
    TextItem text;
    MapObject object;
};

/// What the conversion could not keep, counted for the warnings.
struct TmxItemLosses
{
    int templates = 0;
    /// Hidden text and symbol objects, which are shown.
    int shownHidden = 0;
    /// Names, classes and properties of text and symbol objects.
    int droppedDetails = 0;
    int flippedSymbols = 0;
    /// Tile objects whose tile has no picture: kept as rectangles.
    int orphanTiles = 0;
};

TmxItem tmxObjectToItem(const TmxObject &object, const TmxItemContext &context,
                        TmxItemLosses *losses);

/// The side of a symbol drawn at scale 1 on layout: the smaller of a hex's
/// width and height.
qreal tmxSymbolSide(const HexLayout &layout);

/// The font a text object's attributes give (its size is the item's).
QFont tmxTextFont(const TmxText &text);

/// The scale of a symbol drawn in a box of size.
qreal tmxSymbolScale(QSizeF size, const HexLayout &layout);

/// "x y" with every digit, and back.
QString tmxPairText(QPointF point);
bool tmxPairFromText(const QString &text, QPointF *point);

/// "column row" and back.
QString tmxHexText(QPoint columnRow);
bool tmxHexFromText(const QString &text, QPoint *columnRow);
/// "x,y x,y ..." and back (false for anything else).
QString tmxPointsText(const QPolygonF &points);
bool tmxPointsFromText(const QString &text, QPolygonF *points);

} // namespace HexMap
