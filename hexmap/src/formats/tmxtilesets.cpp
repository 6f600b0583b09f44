// SPDX-License-Identifier: MIT
#include "tmxtilesets.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QtMath>

#include "io/artfile.h"
#include "tmxnames.h"
#include "tmxobjectgeometry.h"
#include "tmxtileart.h"
#include "tmxxml.h"

namespace HexMap {

namespace {

// Gathers the pictures a written TMX file needs, turns them into numbered tilesets and writes
// those as XML. addArt and addPicture both go through add, which returns an index into m_entries
// as the handle, the earlier one when a tile is asked for again. assign then groups the entries,
// and placeSheet or placeCollection makes a Set of a group and notes its index and the local ids
// back in the entries. gid and write read those notes, so tiles and their properties must be in
// before assign. assign appends to m_sets without emptying it, so it is made for one call.
QString offsetKey(QPointF offset)
{
    return tmxPair(offset.x(), offset.y());
}

} // namespace

TmxPictureTilesets::TmxPictureTilesets(QSizeF cell, const QString &folder)
    : m_cell(cell)
    , m_folder(folder)
{
}

QSize TmxPictureTilesets::pictureSize(const QString &fileName) const
{
    // An empty folder would make QDir mean the current directory, where a stray file of that name
    // could give a wrong size. The invalid QSize makes add fall back to the size asked for.
    if (m_folder.isEmpty() && QFileInfo(fileName).isRelative())
        return QSize();
    return artPictureSize(QDir(m_folder).filePath(fileName));
}

int TmxPictureTilesets::addArt(const TileImage &image, QSizeF size, QPointF offset)
{
    return add(image, size, offset, true);
}

int TmxPictureTilesets::addPicture(const TileImage &image, QSizeF size)
{
    return add(image, size, QPointF(), false);
}

int TmxPictureTilesets::add(const TileImage &image, QSizeF size, QPointF offset, bool art)
{
    Entry entry;
    entry.image = image;
    // What the other editor draws: the part's size, or the picture's own.
    if (!image.sourceRect.isNull()) {
        entry.size = image.sourceRect.size();
    } else {
        entry.size = pictureSize(image.fileName);
        // A picture that could not be measured takes the asked size in whole pixels, at least 1
        // each way: 0.3 x 20.6 becomes 1 x 21.
        if (!entry.size.isValid() || entry.size.isEmpty())
            entry.size = QSize(qMax(1, qRound(size.width())), qMax(1, qRound(size.height())));
    }
    // Worked out from the size settled above, not the one asked for. The offset asked for is kept
    // beside it, for assign to compare.
    entry.tileOffset = art ? tmxTileOffsetFor(m_cell, QSizeF(entry.size), offset) : QPointF();
    entry.art = art;
    entry.artOffset = offset;
    // The size is not in the key: a whole picture asked for again at another size is still one
    // tile if its tile offset comes out the same.
    const QString key = QStringLiteral("%1|%2,%3,%4,%5|%6")
                            .arg(image.fileName)
                            .arg(image.sourceRect.x())
                            .arg(image.sourceRect.y())
                            .arg(image.sourceRect.width())
                            .arg(image.sourceRect.height())
                            .arg(offsetKey(entry.tileOffset));
    const auto found = m_byKey.constFind(key);
    if (found != m_byKey.cend())
        return *found;
    // Entries are appended and not removed, so an index stays good as a handle.
    m_entries.append(entry);
    m_byKey.insert(key, int(m_entries.size()) - 1);
    return int(m_entries.size()) - 1;
}

void TmxPictureTilesets::addProperty(int handle, const QString &name, const QString &type,
                                     const QString &value)
{
    TmxProperties &properties = m_entries[handle].properties;
    for (TmxProperty &property : properties)
        if (property.name == name) {
            // "0:1" and then "2:0" become "0:1 2:0", a list that can be split at the spaces again.
            // The first type given stays.
            property.value += QLatin1Char(' ') + value;
            return;
        }
    TmxProperty property;
    property.name = name;
    property.type = type;
    property.value = value;
    properties.append(property);
}

QSize TmxPictureTilesets::pixelSize(int handle) const
{
    return m_entries[handle].size;
}

// Parts of one picture, of one size and offset: a tileset cut from it, when
// they lie on a grid.
void TmxPictureTilesets::placeSheet(const QVector<int> &entries)
{
    // assign makes a group together with its first member, so entries is not empty; the group
    // shares file, size and offset, so the first can speak for the rest.
    const Entry &first = m_entries[entries.first()];
    QVector<QRect> parts;
    for (int e : entries)
        parts.append(m_entries[e].image.sourceRect);
    Set set;
    if (!tmxFitSheetGrid(parts, &set.margin, &set.spacing)) {
        // Tiles of their own, each naming its part (which versions of the
        // other editor before 1.9 do not read: they show the whole picture).
        m_warnings.append(QStringLiteral("parts of %1 lie on no grid of tiles: written as tiles "
                                         "naming their parts, which older versions of the other "
                                         "editor show whole")
                              .arg(first.image.fileName));
        placeCollection(entries);
        return;
    }
    set.tileSize = parts.first().size();
    set.tileOffset = first.tileOffset;
    set.sheet.source = first.image.fileName;
    QSize picture = pictureSize(first.image.fileName);
    const int stepX = set.tileSize.width() + set.spacing;
    const int stepY = set.tileSize.height() + set.spacing;
    QRect extent;
    for (const QRect &part : parts)
        extent = extent.united(part);
    // With no picture to measure, the parts give the least size that holds them. QRect's right()
    // is the last pixel inside, hence the + 1: a part at x 36, 32 wide, ends at 67, and with
    // margin 2 the picture is 70 wide.
    if (!picture.isValid())
        picture = QSize(extent.right() + 1 + set.margin, extent.bottom() + 1 + set.margin)
                      .boundedTo(QSize(kTmxMaximumPictureSide, kTmxMaximumPictureSide));
    set.sheet.width = picture.width();
    set.sheet.height = picture.height();
    // The last column has no spacing after it, so one spacing is added back before dividing: width
    // 70, margin 2, spacing 2 and tiles of 32 give (70 - 4 + 2) / 34 = 2 columns.
    set.columns = qMax(1, (picture.width() - 2 * set.margin + set.spacing) / stepX);
    const int rows = qMax(1, (picture.height() - 2 * set.margin + set.spacing) / stepY);
    set.tileCount = int(qMin<qint64>(qint64(set.columns) * rows, kTmxMaximumTileId));
    set.name = QFileInfo(first.image.fileName).completeBaseName();
    const int index = int(m_sets.size());
    for (int e : entries) {
        const QRect &part = m_entries[e].image.sourceRect;
        // With the same numbers a part at x 36 is in column (36 - 2) / 34 = 1.
        const int column = (part.x() - set.margin) / stepX;
        const int row = (part.y() - set.margin) / stepY;
        if (column >= set.columns || qint64(row) * set.columns + column >= kTmxMaximumTileId) {
            // Past the picture's right edge: TMX would number it on the next
            // row.
            m_warnings.append(QStringLiteral("a part of %1 lies outside the picture: left out")
                                  .arg(first.image.fileName));
            // The entry keeps set -1, for which gid returns 0.
            continue;
        }
        m_entries[e].set = index;
        m_entries[e].id = row * set.columns + column;
        // A part below the counted rows still gets an id; the count grows with it, or the ids
        // assign gives the next set would overlap this one's.
        set.tileCount = qMax(set.tileCount, m_entries[e].id + 1);
        set.entries.append(e);
    }
    m_sets.append(set);
}

void TmxPictureTilesets::placeCollection(const QVector<int> &entries)
{
    Set set;
    // The number counts sets of both kinds: after one sheet, the first collection is "pictures 2".
    set.name = m_sets.isEmpty() ? QStringLiteral("pictures")
                                : QStringLiteral("pictures %1").arg(m_sets.size() + 1);
    set.tileOffset = m_entries[entries.first()].tileOffset;
    const int index = int(m_sets.size());
    for (int e : entries) {
        m_entries[e].set = index;
        m_entries[e].id = int(set.entries.size());
        // Pictures of 32 x 48 and 64 x 16 give 64 x 48, which holds both though neither has that
        // size.
        set.tileSize = set.tileSize.expandedTo(m_entries[e].size);
        set.entries.append(e);
    }
    set.tileCount = int(set.entries.size());
    m_sets.append(set);
}

quint32 TmxPictureTilesets::assign(quint32 firstGid)
{
    // The file gives a tileset's offset in whole pixels: art that lands
    // elsewhere keeps its exact offset on the tile.
    for (Entry &entry : m_entries) {
        const QPointF whole(qRound(entry.tileOffset.x()), qRound(entry.tileOffset.y()));
        // An offset of 3.4 is written as 3, so the art would come back 0.4 off; the property lets
        // Converter::terrainImage restore it. The entry's distance from the start of m_entries is
        // its handle, and addProperty leaves m_entries itself in place, so the loop may go on.
        if (entry.art && tmxTileArtOffset(m_cell, QSizeF(entry.size), whole) != entry.artOffset)
            addProperty(int(&entry - m_entries.data()), TmxNames::terrainArtOffset(), QStringLiteral("string"),
                        tmxPair(entry.artOffset.x(), entry.artOffset.y()));
    }
    // In the order asked for: the first tile of each kind of set decides
    // where that set comes.
    QMap<QString, QVector<int>> groups;
    QStringList order;
    for (int e = 0; e < m_entries.size(); ++e) {
        const Entry &entry = m_entries[e];
        // A tileset has one tile offset, and a sheet also one picture and one tile size, so these
        // make up the key.
        const QString key = entry.image.sourceRect.isNull()
            ? QStringLiteral("collection|") + offsetKey(entry.tileOffset)
            : QStringLiteral("sheet|%1|%2x%3|%4")
                  .arg(entry.image.fileName)
                  .arg(entry.size.width())
                  .arg(entry.size.height())
                  .arg(offsetKey(entry.tileOffset));
        // QMap sorts by key, so the order of first use needs a list of its own.
        if (!groups.contains(key))
            order.append(key);
        groups[key].append(e);
    }
    for (const QString &key : order) {
        if (key.startsWith(QLatin1String("collection|")))
            placeCollection(groups.value(key));
        else
            placeSheet(groups.value(key));
    }
    // Sets take consecutive ranges: from 1, sets of 4 and 3 tiles get 1 to 4 and 5 to 7, and 8 is
    // returned. A set takes at least one id, so no two share a firstgid.
    quint32 next = firstGid;
    for (Set &set : m_sets) {
        set.firstGid = next;
        next += quint32(qMax(1, set.tileCount));
    }
    return next;
}

quint32 TmxPictureTilesets::gid(int handle) const
{
    const Entry &entry = m_entries[handle];
    // True before assign, and after it for a part placeSheet left out.
    if (entry.set < 0)
        return 0;
    return m_sets[entry.set].firstGid + quint32(entry.id);
}

void TmxPictureTilesets::write(QXmlStreamWriter &xml) const
{
    for (const Set &set : m_sets) {
        xml.writeStartElement(QStringLiteral("tileset"));
        xml.writeAttribute(QStringLiteral("firstgid"), QString::number(set.firstGid));
        xml.writeAttribute(QStringLiteral("name"), tmxXmlText(set.name));
        xml.writeAttribute(QStringLiteral("tilewidth"), QString::number(set.tileSize.width()));
        xml.writeAttribute(QStringLiteral("tileheight"), QString::number(set.tileSize.height()));
        if (set.spacing != 0)
            xml.writeAttribute(QStringLiteral("spacing"), QString::number(set.spacing));
        if (set.margin != 0)
            xml.writeAttribute(QStringLiteral("margin"), QString::number(set.margin));
        xml.writeAttribute(QStringLiteral("tilecount"), QString::number(set.tileCount));
        xml.writeAttribute(QStringLiteral("columns"), QString::number(set.columns));
        if (set.tileOffset != QPointF()) {
            xml.writeStartElement(QStringLiteral("tileoffset"));
            xml.writeAttribute(QStringLiteral("x"), QString::number(qRound(set.tileOffset.x())));
            xml.writeAttribute(QStringLiteral("y"), QString::number(qRound(set.tileOffset.y())));
            xml.writeEndElement();
        }
        if (!set.sheet.source.isEmpty()) {
            xml.writeStartElement(QStringLiteral("image"));
            xml.writeAttribute(QStringLiteral("source"), tmxXmlText(set.sheet.source));
            xml.writeAttribute(QStringLiteral("width"), QString::number(set.sheet.width));
            xml.writeAttribute(QStringLiteral("height"), QString::number(set.sheet.height));
            xml.writeEndElement();
        }
        for (int e : set.entries) {
            const Entry &entry = m_entries[e];
            const bool collection = set.sheet.source.isEmpty();
            // The grid already defines a sheet's tiles, so one is named here just to carry
            // properties.
            if (!collection && entry.properties.isEmpty())
                continue;
            xml.writeStartElement(QStringLiteral("tile"));
            xml.writeAttribute(QStringLiteral("id"), QString::number(entry.id));
            const QRect part = entry.image.sourceRect;
            if (collection && !part.isNull()) {
                xml.writeAttribute(QStringLiteral("x"), QString::number(part.x()));
                xml.writeAttribute(QStringLiteral("y"), QString::number(part.y()));
                xml.writeAttribute(QStringLiteral("width"), QString::number(part.width()));
                xml.writeAttribute(QStringLiteral("height"), QString::number(part.height()));
            }
            if (!entry.properties.isEmpty()) {
                xml.writeStartElement(QStringLiteral("properties"));
                for (const TmxProperty &property : entry.properties)
                    writeTmxProperty(xml, property.name, property.type, property.value);
                xml.writeEndElement();
            }
            if (collection) {
                xml.writeStartElement(QStringLiteral("image"));
                // For a part, entry.size is the part's size and would be wrong as the picture's.
                if (part.isNull()) {
                    xml.writeAttribute(QStringLiteral("width"), QString::number(entry.size.width()));
                    xml.writeAttribute(QStringLiteral("height"), QString::number(entry.size.height()));
                }
                xml.writeAttribute(QStringLiteral("source"), tmxXmlText(entry.image.fileName));
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
}

} // namespace HexMap
