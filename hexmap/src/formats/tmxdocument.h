// SPDX-License-Identifier: MIT
#pragma once

// A TMX file as read, before it becomes a Map: the elements and attributes
// this library understands, and counts of what it skipped. The parser fills
// it (tmxparser.h); tmxtomap.h turns it into a Map.

#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include "hexmap/map.h"

namespace HexMap {

/// A custom property as written: name, type ("string" when not given) and
/// value text.
struct TmxProperty
{
    QString name;
    QString type;
    QString value;
};

class TmxProperties : public QVector<TmxProperty>
{
public:
    const TmxProperty *find(const QString &name) const;
    /// The value text of name, or fallback when there is none.
    QString value(const QString &name, const QString &fallback = QString()) const;
    bool contains(const QString &name) const { return find(name) != nullptr; }
};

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
    /// A tile of an image-collection tileset has its own picture.
    TmxImage image;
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
    TmxImage image;
    QVector<TmxTile> tiles;

    const TmxTile *tile(int id) const;
};

/// Tile ids of one rectangle of a layer, row by row.
struct TmxChunk
{
    QRect area;
    QVector<quint32> gids;
};

struct TmxTileLayer
{
    QString name;
    int width = 0;
    int height = 0;
    /// A finite map's layer is one chunk at (0, 0) of width x height.
    QVector<TmxChunk> chunks;
};

struct TmxObject
{
    int id = 0;
    QString name;
    QPointF position;
    TmxProperties properties;
};

struct TmxObjectGroup
{
    QString name;
    QPointF offset;
    QVector<TmxObject> objects;
};

struct TmxImageLayer
{
    QString name;
    QPointF offset;
    bool visible = true;
    TmxImage image;
    TmxProperties properties;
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
    /// The first tile layer only; later ones are counted, not decoded.
    QVector<TmxTileLayer> tileLayers;
    QStringList skippedTileLayers;
    QVector<TmxObjectGroup> objectGroups;
    QVector<TmxImageLayer> imageLayers;
    /// Other layers (groups) and elements read past, named for a warning.
    QStringList skipped;
};

} // namespace HexMap
