// SPDX-License-Identifier: MIT
#pragma once

// A TMX file as read, before it becomes a Map: the elements and attributes
// this library understands, and what it skipped. The parser fills it
// (tmxparser.h); tmxtomap.h turns it into a Map. Layers keep their own
// attributes; the groups they sit in are listed apart, so that what a group
// does to its layers is decided where the map is made.

#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

#include "hexmap/map.h"

namespace HexMap {

/// A custom property as written: name, type ("string" when not given) and
/// value text; a "class" property holds members instead.
struct TmxProperty
{
    QString name;
    QString type;
    QString value;
    /// The propertytype attribute of a class property.
    QString propertyType;
    std::vector<TmxProperty> members;
};

class TmxProperties : public QVector<TmxProperty>
{
public:
    const TmxProperty *find(const QString &name) const;
    /// The value text of name, or fallback when there is none.
    QString value(const QString &name, const QString &fallback = QString()) const;
    bool contains(const QString &name) const { return find(name) != nullptr; }
};

/// The largest side of a picture a TMX file may name, in pixels; a part of a
/// tileset's picture lies within it.
constexpr int kTmxMaximumPictureSide = 1 << 20;

struct TmxImage
{
    QString source;
    int width = 0;
    int height = 0;
};

struct TmxTile
{
    int id = 0;
    /// The class (older files: type) attribute.
    QString className;
    TmxProperties properties;
    /// A tile of an image-collection tileset has its own picture...
    TmxImage image;
    /// ...or a part of it (x, y, width and height on the tile); null for all.
    QRect imageRect;
};

struct TmxTileset
{
    quint32 firstGid = 0;
    /// The .tsx file it came from, for an external tileset; empty inside the
    /// map.
    QString source;
    QString name;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;
    int columns = 0;
    /// Where its tiles are drawn from where the grid puts them, in pixels.
    QPointF tileOffset;
    TmxImage image;
    QVector<TmxTile> tiles;

    const TmxTile *tile(int id) const;
};

/// What every layer has, as written on its element.
struct TmxLayerAttributes
{
    int id = 0;
    QString name;
    QString className;
    bool visible = true;
    bool locked = false;
    double opacity = 1;
    QPointF offset;
    /// "#rrggbb" or "#aarrggbb"; empty for none.
    QString tint;
    /// Parallax factors other than 1 (kept only to be named).
    bool parallax = false;
    TmxProperties properties;
    /// Index in TmxDocument::groups of the group it sits in, or -1.
    int group = -1;
};

/// Tile ids of one rectangle of a layer, row by row.
struct TmxChunk
{
    QRect area;
    QVector<quint32> gids;
};

struct TmxTileLayer
{
    TmxLayerAttributes attributes;
    int width = 0;
    int height = 0;
    /// A finite map's layer is one chunk at (0, 0) of width x height.
    QVector<TmxChunk> chunks;
};

struct TmxText
{
    QString text;
    QString fontFamily = QStringLiteral("sans-serif");
    int pixelSize = 16;
    bool wrap = false;
    /// As written, "#rrggbb" or "#aarrggbb".
    QString color = QStringLiteral("#000000");
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool kerning = true;
    /// left, center, right, justify; top, center, bottom.
    QString horizontalAlignment = QStringLiteral("left");
    QString verticalAlignment = QStringLiteral("top");
};

struct TmxObject
{
    enum class Shape { Rectangle, Point, Ellipse, Polygon, Polyline, Text };

    int id = 0;
    QString name;
    /// The class (older files: type) attribute.
    QString className;
    /// x and y as written: the top left of a rectangle, ellipse or text, the
    /// bottom left of a tile object, the origin of a polygon's points.
    QPointF position;
    double width = 0;
    double height = 0;
    /// Degrees clockwise about position.
    double rotation = 0;
    /// A tile object's global id with its flip bits; 0 for none.
    quint32 gid = 0;
    bool visible = true;
    Shape shape = Shape::Rectangle;
    /// Polygon and Polyline, relative to position.
    QPolygonF points;
    TmxText text;
    /// The template file an object is an instance of (not read).
    QString templateFile;
    TmxProperties properties;
};

struct TmxObjectGroup
{
    TmxLayerAttributes attributes;
    QVector<TmxObject> objects;
};

struct TmxImageLayer
{
    TmxLayerAttributes attributes;
    TmxImage image;
    bool repeatX = false;
    bool repeatY = false;
};

/// A group layer: its attributes apply to every layer in it.
struct TmxGroup
{
    TmxLayerAttributes attributes;
};

/// One layer in the file's order (the first drawn first): which list it is
/// in and where.
struct TmxLayerEntry
{
    enum class Kind { Tiles, Objects, Image };
    Kind kind = Kind::Tiles;
    int index = 0;
};

struct TmxDocument
{
    QString orientation;
    int width = 0;
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    int hexSideLength = 0;
    QString staggerAxis;
    QString staggerIndex;
    bool infinite = false;
    QString backgroundColor;
    TmxProperties properties;
    QVector<TmxTileset> tilesets;
    QVector<TmxTileLayer> tileLayers;
    QVector<TmxObjectGroup> objectGroups;
    QVector<TmxImageLayer> imageLayers;
    QVector<TmxGroup> groups;
    /// Every layer but the groups, bottom to top.
    QVector<TmxLayerEntry> layers;
    /// Elements read past, named for a warning.
    QStringList skipped;
};

} // namespace HexMap
