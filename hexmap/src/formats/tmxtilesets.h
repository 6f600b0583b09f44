// SPDX-License-Identifier: MIT
#pragma once

// The tilesets a written TMX file needs for pictures: terrain art, tile
// objects and symbols. Each picture asked for becomes a tile: parts of one
// picture on a grid a tileset of that picture, whole pictures tiles of an
// image-collection tileset, one tileset for each tile offset. Ask for every
// tile first, then number them (assign) and write them.

#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamWriter>

#include "hexmap/layeritems.h"
#include "tmxdocument.h"

namespace HexMap {

class TmxPictureTilesets
{
public:
    /// cell: the map's tile size. folder: where relative picture names
    /// start, to learn their sizes; empty to take the sizes asked for.
    TmxPictureTilesets(QSizeF cell, const QString &folder);

    /// A tile of terrain art: image drawn size large on a cell, its centre
    /// offset from the cell's. The same picture and offset give the same
    /// tile. Returns its handle.
    int addArt(const TileImage &image, QSizeF size, QPointF offset);
    /// A tile for tile objects and symbols, in a tileset of no offset (the
    /// other editor moves tile objects by it too); size is what is drawn
    /// when the picture's own size cannot be learnt.
    int addPicture(const TileImage &image, QSizeF size);
    /// Adds a property to the tile; a second value for the same name is
    /// appended to the first, a space apart.
    void addProperty(int handle, const QString &name, const QString &type, const QString &value);
    /// The picture's own size in pixels: what the other editor draws.
    QSize pixelSize(int handle) const;

    /// Numbers the tilesets from firstGid on; returns the next free id.
    quint32 assign(quint32 firstGid);
    /// The tile's global id; 0 for a part of a picture that lies on no grid
    /// the other editor can cut (said in warnings()).
    quint32 gid(int handle) const;
    void write(QXmlStreamWriter &xml) const;
    QStringList warnings() const { return m_warnings; }

private:
    struct Entry
    {
        TileImage image;
        QSize size;
        QPointF tileOffset;
        /// Terrain art: its centre's offset from the cell's, as asked.
        QPointF artOffset;
        bool art = false;
        TmxProperties properties;
        int set = -1;
        int id = -1;
    };
    struct Set
    {
        QString name;
        /// Empty for a collection.
        TmxImage sheet;
        QSize tileSize;
        int margin = 0;
        int spacing = 0;
        int columns = 0;
        int tileCount = 0;
        QPointF tileOffset;
        quint32 firstGid = 0;
        QVector<int> entries;
    };

    QSize pictureSize(const QString &fileName) const;
    int add(const TileImage &image, QSizeF size, QPointF offset, bool art);
    void placeSheet(const QVector<int> &entries);
    void placeCollection(const QVector<int> &entries);

    QSizeF m_cell;
    QString m_folder;
    QVector<Entry> m_entries;
    QHash<QString, int> m_byKey;
    QVector<Set> m_sets;
    QStringList m_warnings;
};

} // namespace HexMap
