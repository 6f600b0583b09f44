// SPDX-License-Identifier: MIT
#pragma once

// What the item layers of a map hold: symbols, texts and objects, each at a
// hex or at a free point. These are the values a program reads and writes;
// a layer keeps them packed (see layer.h), so reading one builds it anew.

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include "hexmap/hexmap_export.h"

namespace HexMap {

/// An item's identity: unique among all the items of one map; 0 is no item.
using ItemId = quint32;

/// Where an item sits: at the centre of a hex (it follows the hex when the
/// layout changes) or at a free point in layout coordinates.
class HEXMAP_EXPORT MapPosition
{
public:
    /// No position: an item placed there is refused.
    MapPosition() = default;
    static MapPosition atHex(QPoint columnRow);
    static MapPosition atPoint(QPointF point);

    bool isNull() const { return m_kind == Kind::None; }
    bool isHex() const { return m_kind == Kind::Hex; }
    bool isPoint() const { return m_kind == Kind::Point; }
    /// The hex's 1-based column/row; (0, 0) for a point.
    QPoint columnRow() const { return isHex() ? m_columnRow : QPoint(); }
    /// The free point; (0, 0) for a hex (ask the map's layout for its centre).
    QPointF point() const { return isPoint() ? m_point : QPointF(); }

    friend bool operator==(const MapPosition &a, const MapPosition &b)
    {
        return a.m_kind == b.m_kind && a.m_columnRow == b.m_columnRow && a.m_point == b.m_point;
    }
    friend bool operator!=(const MapPosition &a, const MapPosition &b) { return !(a == b); }

private:
    enum class Kind : quint8 { None, Hex, Point };
    Kind m_kind = Kind::None;
    QPoint m_columnRow;
    QPointF m_point;
};

/// A picture cut from a tileset picture, or a picture file of its own.
struct HEXMAP_EXPORT TileImage
{
    /// The picture file; a relative name is relative to the map's folder.
    QString fileName;
    /// The part of the picture used, in its pixels; a null rectangle for the
    /// whole picture.
    QRect sourceRect;

    bool isNull() const { return fileName.isEmpty(); }

    friend bool operator==(const TileImage &a, const TileImage &b)
    {
        return a.fileName == b.fileName && a.sourceRect == b.sourceRect;
    }
    friend bool operator!=(const TileImage &a, const TileImage &b) { return !(a == b); }
};

/// A symbol from a symbol set, drawn centred on its position. At scale 1 it
/// fills a square as wide as the smaller of a hex's width and height.
struct HEXMAP_EXPORT SymbolItem
{
    /// 0 when adding: the map gives the item its id.
    ItemId id = 0;
    MapPosition position;
    /// "set:name", for instance "hexmap:trees" (see symbolset.h).
    QString symbol;
    /// Above 0.
    double scale = 1;
    /// Degrees clockwise as drawn.
    double rotation = 0;
    /// The colour of a one-colour symbol; invalid for the symbol's own.
    QColor color;

    friend HEXMAP_EXPORT bool operator==(const SymbolItem &a, const SymbolItem &b);
    friend bool operator!=(const SymbolItem &a, const SymbolItem &b) { return !(a == b); }
};

/// Text centred on its position, or laid along a path (a river's or a
/// region's name).
struct HEXMAP_EXPORT TextItem
{
    ItemId id = 0;
    MapPosition position;
    QString text;
    /// Family and style; the size is size, not the font's own.
    QFont font;
    /// The height of a line, in layout units (above 0).
    double size = 12;
    QColor color = QColor(0, 0, 0);
    /// A light (or dark) rim that keeps the text readable over art; invalid
    /// for none.
    QColor haloColor;
    /// Degrees clockwise as drawn, about the position.
    double rotation = 0;
    /// A box the text is wrapped and aligned in, centred on the position;
    /// empty for one line per line of text.
    QSizeF box;
    /// Where in the box (or about the position) the text sits.
    Qt::Alignment alignment = Qt::AlignCenter;
    /// When it has two or more points, the text runs along this path (layout
    /// coordinates, relative to the position) instead.
    QPolygonF path;

    friend HEXMAP_EXPORT bool operator==(const TextItem &a, const TextItem &b);
    friend bool operator!=(const TextItem &a, const TextItem &b) { return !(a == b); }
};

/// A thing on the map with a name and properties: a unit, a token, a town,
/// a region. Its shape is drawn about its position.
struct HEXMAP_EXPORT MapObject
{
    enum class Shape : quint8 {
        Point,     // a place, drawn as its symbol or a marker
        Rectangle, // size, centred on the position
        Ellipse,   // size, centred on the position
        Polygon,   // polygon, relative to the position, closed
        Polyline,  // polygon, relative to the position, open
        Tile,      // image, in size, centred on the position
    };

    ItemId id = 0;
    MapPosition position;
    QString name;
    /// What it is for the program ("unit", "town"): free text.
    QString kind;
    Shape shape = Shape::Point;
    /// Rectangle, Ellipse and Tile: width and height in layout units.
    QSizeF size;
    /// Degrees clockwise as drawn, about the position.
    double rotation = 0;
    /// Polygon and Polyline: the corners, relative to the position.
    QPolygonF polygon;
    /// Tile: the picture drawn.
    TileImage image;
    /// "set:name" of a symbol drawn at the position, or empty.
    QString symbol;
    /// The hexes it covers (1-based column/rows): a region, a large unit.
    QVector<QPoint> footprint;
    QVariantMap properties;

    friend HEXMAP_EXPORT bool operator==(const MapObject &a, const MapObject &b);
    friend bool operator!=(const MapObject &a, const MapObject &b) { return !(a == b); }
};

/// Which item of which layer: what hit tests and item searches give.
struct HEXMAP_EXPORT ItemReference
{
    int layer = -1;
    ItemId id = 0;

    bool isNull() const { return id == 0; }
    friend bool operator==(ItemReference a, ItemReference b)
    {
        return a.layer == b.layer && a.id == b.id;
    }
    friend bool operator!=(ItemReference a, ItemReference b) { return !(a == b); }
};

} // namespace HexMap

Q_DECLARE_METATYPE(HexMap::MapPosition)
Q_DECLARE_METATYPE(HexMap::SymbolItem)
Q_DECLARE_METATYPE(HexMap::TextItem)
Q_DECLARE_METATYPE(HexMap::MapObject)
