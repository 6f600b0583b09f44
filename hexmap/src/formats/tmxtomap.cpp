// SPDX-License-Identifier: MIT
#include "tmxtomap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QSet>
#include <QtMath>

#include <algorithm>
#include <limits>
#include <type_traits>

#include "io/platform.h"
#include "io/warninglist.h"
#include "tmxcolor.h"
#include "tmxgeometry.h"
#include "tmxnames.h"
#include "tmxtiledata.h"

namespace HexMap {

namespace {

namespace N = TmxNames;

// The tileset a global id falls in (the one with the largest first id not
// above it), or nullptr.
const TmxTileset *tilesetOf(const TmxDocument &d, quint32 gid)
{
    const TmxTileset *found = nullptr;
    for (const TmxTileset &tileset : d.tilesets)
        if (tileset.firstGid <= gid && (!found || tileset.firstGid > found->firstGid))
            found = &tileset;
    return found;
}

bool parsePair(const QString &text, QPointF *pair)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return false;
    bool okX = false, okY = false;
    const double x = parts[0].toDouble(&okX);
    const double y = parts[1].toDouble(&okY);
    if (!okX || !okY || !qIsFinite(x) || !qIsFinite(y))
        return false;
    *pair = QPointF(x, y);
    return true;
}

bool boolValue(const QString &text, bool fallback)
{
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

// The average colour of a picture's pixels, each weighted by its alpha;
// invalid when every pixel is transparent.
QColor averageColor(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    double red = 0, green = 0, blue = 0, weight = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const double alpha = qAlpha(line[x]);
            red += alpha * qRed(line[x]);
            green += alpha * qGreen(line[x]);
            blue += alpha * qBlue(line[x]);
            weight += alpha;
        }
    }
    if (weight == 0)
        return QColor();
    return QColor(qRound(red / weight), qRound(green / weight), qRound(blue / weight));
}

// Tileset pictures, read once each, with a size limit before decoding.
class PictureCache
{
public:
    explicit PictureCache(const QString &folder) : m_folder(folder) {}

    QImage picture(const QString &source)
    {
        if (m_folder.isEmpty() || source.isEmpty())
            return QImage();
        const auto found = m_pictures.constFind(source);
        if (found != m_pictures.cend())
            return *found;
        QImage image;
        QFile file;
        QString why;
        if (Platform::openForReading(QDir(m_folder).filePath(source), file, &why)
            == Platform::OpenOutcome::Opened) {
            QImageReader reader(&file);
            const QSize size = reader.size();
            // Tileset pictures are small; 8192 a side is far beyond real ones.
            if (size.isValid() && size.width() <= 8192 && size.height() <= 8192)
                image = reader.read();
        }
        if (image.isNull())
            m_failed.insert(source);
        m_pictures.insert(source, image);
        return image;
    }
    QStringList failed() const { return QStringList(m_failed.cbegin(), m_failed.cend()); }

private:
    QString m_folder;
    QHash<QString, QImage> m_pictures;
    QSet<QString> m_failed;
};

// The part of a tileset's picture that shows a tile.
QImage tilePicture(const TmxTileset &tileset, const TmxTile *tile, int id, PictureCache &cache)
{
    if (tile && !tile->image.source.isEmpty())
        return cache.picture(tile->image.source);
    if (tileset.image.source.isEmpty() || tileset.tileWidth <= 0 || tileset.tileHeight <= 0)
        return QImage();
    const QImage sheet = cache.picture(tileset.image.source);
    if (sheet.isNull())
        return QImage();
    int columns = tileset.columns;
    if (columns <= 0)
        columns = qMax(1, (sheet.width() - 2 * tileset.margin + tileset.spacing)
                              / (tileset.tileWidth + tileset.spacing));
    const int x = tileset.margin + (id % columns) * (tileset.tileWidth + tileset.spacing);
    const int y = tileset.margin + (id / columns) * (tileset.tileHeight + tileset.spacing);
    const QRect area(x, y, tileset.tileWidth, tileset.tileHeight);
    if (!sheet.rect().contains(area))
        return QImage();
    return sheet.copy(area);
}

// A colour for a tile that has none, far from its neighbours' in hue.
QColor generatedColor(int index)
{
    // As 8-bit RGB, what files hold: QColor compares its colour model and its
    // 16-bit channels too.
    return QColor(QColor::fromHsv(int(index * 137.508) % 360, 140, 210).rgb());
}

// A property's value as its type says; text when it says nothing usable.
QVariant typedValue(const TmxProperty &property)
{
    bool ok = false;
    if (property.type == QLatin1String("int")) {
        const qlonglong value = property.value.toLongLong(&ok);
        if (ok)
            return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
                ? QVariant(int(value)) : QVariant(value);
    } else if (property.type == QLatin1String("float")) {
        const double value = property.value.toDouble(&ok);
        if (ok)
            return value;
    } else if (property.type == QLatin1String("bool")) {
        if (property.value == QLatin1String("true") || property.value == QLatin1String("false"))
            return property.value == QLatin1String("true");
    }
    return property.value;
}

QVariant jsonValue(const QString &text)
{
    // Wrapped in a list so that scalars parse too.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + QByteArray("]"));
    if (!document.isArray() || document.array().size() != 1)
        return text;
    return document.array().first().toVariant();
}

struct TileMeaning
{
    enum Kind { Terrain, Fill, Empty } kind = Terrain;
    int terrain = -1;
    QColor fill;
};

class Converter
{
public:
    Converter(const TmxDocument &document, const QString &folder)
        : d(document)
        , m_pictures(folder)
        , m_folder(folder)
    {
    }

    MapReadResult run();

private:
    bool fail(const QString &message)
    {
        m_result.errorString = message;
        return false;
    }
    void warn(const QString &message) { m_warnings.append(message); }

    bool readGrid();
    bool readStyle();
    bool readTerrains(const QVector<quint32> &usedGids);
    bool readCells();
    void readCellObjects();
    void readPicture();
    void warnSkipped();

    const TmxDocument &d;
    PictureCache m_pictures;
    QString m_folder;
    MapReadResult m_result;
    WarningList m_warnings;
    TmxHexMetrics m_metrics;
    /// Where TMX puts its tiles; the map's own layout may differ in size
    /// and origin when this library's exact numbers were kept.
    HexLayout m_tmxLayout;
    /// The TMX tile at this 0-based column/row is our hex (1, 1).
    QPoint m_firstTile;
    QHash<quint32, TileMeaning> m_meanings;
};

bool Converter::readGrid()
{
    if (d.orientation != QLatin1String("hexagonal")) {
        if (d.orientation == QLatin1String("orthogonal") || d.orientation == QLatin1String("isometric")
            || d.orientation == QLatin1String("staggered"))
            return fail(QStringLiteral("%1 maps are not supported: only hexagonal TMX maps "
                                       "(orientation=\"hexagonal\") can be read")
                            .arg(d.orientation));
        return fail(QStringLiteral("orientation \"%1\" is not supported: only hexagonal TMX maps "
                                   "(orientation=\"hexagonal\") can be read")
                        .arg(d.orientation.left(40)));
    }
    // Absent attributes take TMX's defaults for hexagonal maps.
    Orientation orientation = Orientation::PointyTop;
    Stagger stagger = Stagger::StaggerOdd;
    if (!d.staggerAxis.isEmpty() && !tmxStaggerAxisFromName(d.staggerAxis, &orientation))
        return fail(QStringLiteral("staggeraxis \"%1\" is neither x nor y").arg(d.staggerAxis.left(40)));
    if (!d.staggerIndex.isEmpty() && !tmxStaggerIndexFromName(d.staggerIndex, &stagger))
        return fail(QStringLiteral("staggerindex \"%1\" is neither odd nor even")
                        .arg(d.staggerIndex.left(40)));
    QStringList defaulted;
    if (d.staggerAxis.isEmpty())
        defaulted.append(QStringLiteral("staggeraxis (y: rows staggered, pointy tops)"));
    if (d.staggerIndex.isEmpty())
        defaulted.append(QStringLiteral("staggerindex (odd)"));
    if (!defaulted.isEmpty())
        warn(QStringLiteral("the map gives no %1: TMX's default taken")
                 .arg(defaulted.join(QStringLiteral(" and no "))));
    m_metrics = {d.tileWidth, d.tileHeight, d.hexSideLength, orientation, stagger};
    const int longSide = orientation == Orientation::FlatTop ? d.tileWidth : d.tileHeight;
    if (d.tileWidth <= 0 || d.tileHeight <= 0)
        return fail(QStringLiteral("a tile of %1 x %2 pixels places no hex")
                        .arg(d.tileWidth)
                        .arg(d.tileHeight));
    if (d.hexSideLength > longSide)
        return fail(QStringLiteral("hexsidelength %1 is longer than the tile's %2 pixels")
                        .arg(d.hexSideLength)
                        .arg(longSide));

    int columns = d.width;
    int rows = d.height;
    if (d.infinite) {
        // The map is the rectangle that holds every chunk of the first
        // layer; its top left tile becomes our hex (1, 1).
        QRect bounds;
        if (!d.tileLayers.isEmpty())
            for (const TmxChunk &chunk : d.tileLayers.first().chunks)
                bounds = bounds.united(chunk.area);
        if (bounds.width() > Map::maximumSide || bounds.height() > Map::maximumSide
            || qint64(bounds.width()) * bounds.height() > Map::maximumHexes)
            return fail(QStringLiteral("the chunks of the infinite map span %1 x %2 tiles, more "
                                       "than a map may have")
                            .arg(bounds.width())
                            .arg(bounds.height()));
        m_firstTile = bounds.topLeft();
        columns = bounds.width();
        rows = bounds.height();
        warn(QStringLiteral("infinite map: read as the %1 x %2 tiles its chunks cover, from tile "
                            "(%3, %4)")
                 .arg(columns)
                 .arg(rows)
                 .arg(bounds.x())
                 .arg(bounds.y()));
    }

    // Starting anywhere but at tile (0, 0) may put an odd line first: the
    // stagger then flips, and the origin moves to where that tile is.
    TmxHexMetrics shifted = m_metrics;
    const int along = orientation == Orientation::FlatTop ? m_firstTile.x() : m_firstTile.y();
    if (along & 1)
        shifted.stagger = stagger == Stagger::StaggerOdd ? Stagger::StaggerEven : Stagger::StaggerOdd;
    m_tmxLayout = layoutFromTmx(shifted);
    m_tmxLayout.setOrigin(m_tmxLayout.origin() + tmxTileCentre(m_metrics, m_firstTile)
                          - tmxTileCentre(shifted, QPoint(0, 0)));

    HexLayout layout = m_tmxLayout;
    if (!tmxShapeMatches(m_metrics))
        warn(QStringLiteral("hexsidelength %1 is not half the tile's %2 pixels: the hexes stand "
                            "on the tiles' centres but are drawn regular, not in the tiles' shape")
                 .arg(d.hexSideLength)
                 .arg(longSide));
    // Our own exact size and origin, when the tiles still agree with them.
    QPointF size, origin;
    if (parsePair(d.properties.value(N::hexSize()), &size) && size.x() > 0 && size.y() > 0
        && !d.infinite) {
        const HexLayout exact(orientation, stagger, QSizeF(size.x(), size.y()));
        if (tmxFromLayout(exact) == m_metrics) {
            layout.setSize(exact.size());
            if (parsePair(d.properties.value(N::origin()), &origin))
                layout.setOrigin(origin);
        }
    }
    m_result.map = Map(columns, rows, layout);
    if (m_result.map.columns() != columns || m_result.map.rows() != rows)
        return fail(QStringLiteral("a map of %1 x %2 hexes is larger than a map may be")
                        .arg(columns)
                        .arg(rows));
    return true;
}

bool Converter::readStyle()
{
    MapStyle style;
    const QColor background = tmxColorFromName(d.backgroundColor);
    if (background.isValid())
        style.backgroundColor = background;
    auto color = [&](const QString &name, QColor *target) {
        const QColor value = tmxColorFromName(d.properties.value(name));
        if (value.isValid())
            *target = value;
    };
    color(N::hexColor(), &style.hexColor);
    color(N::lineColor(), &style.lineColor);
    color(N::labelColor(), &style.labelColor);
    style.bevel = boolValue(d.properties.value(N::bevel()), style.bevel);
    style.showLabels = boolValue(d.properties.value(N::showLabels()), style.showLabels);
    style.gridOn = boolValue(d.properties.value(N::gridOn()), style.gridOn);
    if (d.properties.contains(N::labelFont()))
        style.labelFont.fromString(d.properties.value(N::labelFont()));
    if (d.properties.contains(N::labelFormat()))
        style.labelFormat = d.properties.value(N::labelFormat());
    m_result.map.setStyle(style);

    QStringList dropped;
    for (const TmxProperty &property : d.properties)
        if (!property.name.startsWith(QLatin1String("hexmap:")))
            dropped.append(property.name);
    if (!dropped.isEmpty())
        warn(QStringLiteral("map properties dropped: %1").arg(dropped.join(QStringLiteral(", "))));
    return true;
}

// One terrain a distinct tile, in the order of their ids; tiles this
// library wrote take back their place in the palette, their fills and the
// empty hexes.
bool Converter::readTerrains(const QVector<quint32> &usedGids)
{
    QVector<Terrain> terrains;
    QMap<int, Terrain> indexed; // palette index -> terrain, from our tiles
    QVector<quint32> plain;     // other tiles, in id order
    QStringList external;
    int generated = 0;

    // Every tile of ours counts, used or not, so the palette comes back
    // whole; other tiles only when the layer uses them.
    QSet<quint32> candidates(usedGids.cbegin(), usedGids.cend());
    for (const TmxTileset &tileset : d.tilesets)
        for (const TmxTile &tile : tileset.tiles)
            if (tile.properties.contains(N::terrainIndex()))
                candidates.insert(tileset.firstGid + quint32(tile.id));
    QVector<quint32> gids(candidates.cbegin(), candidates.cend());
    std::sort(gids.begin(), gids.end());
    constexpr int kMaximumTerrains = Map::maximumTerrainIndex + 1;
    if (gids.size() > kMaximumTerrains)
        return fail(QStringLiteral("the tile layer uses %1 different tiles; a map has at most %2 "
                                   "terrains")
                        .arg(gids.size())
                        .arg(kMaximumTerrains));

    qint64 orphans = 0;
    for (quint32 gid : gids) {
        const TmxTileset *tileset = tilesetOf(d, gid);
        const int id = tileset ? int(gid - tileset->firstGid) : -1;
        if (!tileset || (tileset->tileCount > 0 && id >= tileset->tileCount && !tileset->tile(id))) {
            ++orphans;
            continue;
        }
        const TmxTile *tile = tileset->tile(id);
        const TmxProperties none;
        const TmxProperties &properties = tile ? tile->properties : none;
        if (properties.contains(N::emptyTile())) {
            m_meanings.insert(gid, {TileMeaning::Empty, -1, QColor()});
            continue;
        }
        QColor color = tmxColorFromName(properties.value(N::tileColor()));
        if (properties.contains(N::fillTile()) && color.isValid()) {
            m_meanings.insert(gid, {TileMeaning::Fill, -1, color});
            continue;
        }
        Terrain terrain;
        terrain.name = properties.value(N::tileName());
        if (terrain.name.isEmpty() && tile)
            terrain.name = tile->className;
        if (terrain.name.isEmpty() && tile && !tile->image.source.isEmpty())
            terrain.name = QFileInfo(tile->image.source).completeBaseName();
        if (terrain.name.isEmpty())
            terrain.name = tileset->name.isEmpty()
                ? QStringLiteral("tile %1").arg(gid)
                : QStringLiteral("%1 %2").arg(tileset->name).arg(id);
        if (!tileset->source.isEmpty() && tileset->tiles.isEmpty() && tileset->tileWidth == 0
            && !external.contains(tileset->source))
            external.append(tileset->source);
        if (!color.isValid())
            color = averageColor(tilePicture(*tileset, tile, id, m_pictures));
        if (!color.isValid()) {
            color = generatedColor(generated++);
        }
        terrain.color = color;
        bool ok = false;
        const double cost = properties.value(N::movementCost()).toDouble(&ok);
        if (ok)
            terrain.movementCost = cost;
        const int index = properties.value(N::terrainIndex()).toInt(&ok);
        if (ok && index >= 0 && index < (1 << 20) && !indexed.contains(index)) {
            indexed.insert(index, terrain);
            m_meanings.insert(gid, {TileMeaning::Terrain, index, QColor()});
        } else {
            plain.append(gid);
            m_meanings.insert(gid, {TileMeaning::Terrain, -1, QColor()});
            terrains.append(terrain);
        }
    }
    // Our tiles first, at their indexes (a gap gets a plain terrain), then
    // the others.
    QVector<Terrain> palette;
    if (!indexed.isEmpty()) {
        palette.resize(indexed.lastKey() + 1);
        for (int i = 0; i < palette.size(); ++i)
            palette[i] = indexed.value(i, Terrain{QStringLiteral("terrain %1").arg(i), Qt::gray, 1.0});
    }
    for (int i = 0; i < plain.size(); ++i)
        m_meanings[plain[i]].terrain = int(palette.size()) + i;
    palette += terrains;
    m_result.map.setTerrains(palette);

    if (!external.isEmpty())
        warn(QStringLiteral("external tilesets not read (%1): their tiles got names and colours "
                            "of their own")
                 .arg(external.join(QStringLiteral(", "))));
    else if (generated > 0)
        warn(QStringLiteral("%1 tiles have neither a colour property nor a picture: they got "
                            "colours of their own")
                 .arg(generated));
    const QStringList failed = m_pictures.failed();
    if (!failed.isEmpty())
        warn(QStringLiteral("tile pictures that could not be read: %1")
                 .arg(failed.join(QStringLiteral(", "))));
    if (orphans > 0)
        warn(QStringLiteral("%1 tile ids belong to no tileset: their hexes are left empty")
                 .arg(orphans));
    return true;
}

bool Converter::readCells()
{
    if (d.tileLayers.isEmpty())
        return readTerrains({});
    const TmxTileLayer &layer = d.tileLayers.first();
    QSet<quint32> used;
    for (const TmxChunk &chunk : layer.chunks)
        for (quint32 gid : chunk.gids)
            if (gid & ~tmxFlipBits)
                used.insert(gid & ~tmxFlipBits);
    if (!readTerrains(QVector<quint32>(used.cbegin(), used.cend())))
        return false;

    qint64 flipped = 0;
    Map &map = m_result.map;
    for (const TmxChunk &chunk : layer.chunks) {
        for (qsizetype i = 0; i < chunk.gids.size(); ++i) {
            const quint32 gid = chunk.gids[i] & ~tmxFlipBits;
            if (gid == 0)
                continue;
            const auto meaning = m_meanings.constFind(gid);
            if (meaning == m_meanings.cend())
                continue;
            const QPoint tile = chunk.area.topLeft()
                + QPoint(int(i % chunk.area.width()), int(i / chunk.area.width()));
            const QPoint columnRow = tile - m_firstTile + QPoint(1, 1);
            Cell cell;
            if (meaning->kind == TileMeaning::Terrain)
                cell.terrain = meaning->terrain;
            else if (meaning->kind == TileMeaning::Fill)
                cell.fill = meaning->fill;
            else
                continue;
            map.setCell(columnRow, cell);
            // Kept where a tile stays a tile when written back.
            if (chunk.gids[i] & tmxFlipBits) {
                ++flipped;
                map.setHexProperties(columnRow, {{N::flipProperty(), int(chunk.gids[i] >> 28)}});
            }
        }
    }
    if (flipped > 0)
        warn(QStringLiteral("%1 tiles were flipped or rotated: the flips are kept as the hex "
                            "property \"%2\" (and written back), not drawn")
                 .arg(flipped)
                 .arg(N::flipProperty()));
    if (!d.skippedTileLayers.isEmpty())
        warn(QStringLiteral("tile layers after the first dropped (a map has one layer of "
                            "terrain): %1")
                 .arg(d.skippedTileLayers.join(QStringLiteral(", "))));
    return true;
}

void Converter::readCellObjects()
{
    Map &map = m_result.map;
    QStringList droppedGroups;
    for (const TmxObjectGroup &group : d.objectGroups) {
        if (group.name != N::cellLayer()) {
            droppedGroups.append(QStringLiteral("\"%1\" (%2 objects)").arg(group.name).arg(group.objects.size()));
            continue;
        }
        int outside = 0;
        for (const TmxObject &object : group.objects) {
            bool okColumn = false, okRow = false;
            QPoint columnRow(object.properties.value(N::column()).toInt(&okColumn),
                             object.properties.value(N::row()).toInt(&okRow));
            if (!okColumn || !okRow)
                columnRow = m_tmxLayout.hexAt(object.position + group.offset, map.columns(),
                                              map.rows());
            if (!map.contains(columnRow)) {
                ++outside;
                continue;
            }
            Cell cell = map.cell(columnRow);
            cell.label = object.name;
            auto integer = [&](const QString &name, auto *target, qint64 minimum, qint64 maximum) {
                bool ok = false;
                const qint64 value = object.properties.value(name).toLongLong(&ok);
                if (ok && value >= minimum && value <= maximum)
                    *target = std::remove_pointer_t<decltype(target)>(value);
            };
            integer(N::value(), &cell.value, std::numeric_limits<qint32>::min(),
                    std::numeric_limits<qint32>::max());
            integer(N::rivers(), &cell.rivers, 0, allHexSides);
            integer(N::borders(), &cell.borders, 0, allHexSides);
            integer(N::roads(), &cell.roads, 0, allHexSides);
            integer(N::terrain(), &cell.terrain, -1, map.terrains().size() - 1);
            map.setCell(columnRow, cell);
            QVariantMap properties = map.hexProperties(columnRow);
            for (const TmxProperty &property : object.properties) {
                if (property.name.startsWith(N::dataPrefix()))
                    properties.insert(property.name.mid(N::dataPrefix().size()), typedValue(property));
                else if (property.name.startsWith(N::jsonPrefix()))
                    properties.insert(property.name.mid(N::jsonPrefix().size()), jsonValue(property.value));
            }
            map.setHexProperties(columnRow, properties);
        }
        if (outside > 0)
            warn(QStringLiteral("%1 objects of \"%2\" lie on no hex: dropped").arg(outside).arg(group.name));
    }
    if (!droppedGroups.isEmpty())
        warn(QStringLiteral("object layers dropped: %1").arg(droppedGroups.join(QStringLiteral(", "))));
}

void Converter::readPicture()
{
    // An image layer without a picture places nothing.
    if (d.imageLayers.isEmpty() || d.imageLayers.first().image.source.isEmpty())
        return;
    const TmxImageLayer &layer = d.imageLayers.first();
    MapPicture picture;
    picture.fileName = layer.image.source;
    picture.visible = layer.visible;
    // TMX places the layer in its own pixels; ours may have moved by the
    // exact origin kept above.
    picture.topLeft = layer.offset - m_tmxLayout.origin() + m_result.map.layout().origin();
    QPointF exact;
    if (parsePair(layer.properties.value(N::pictureTopLeft()), &exact))
        picture.topLeft = exact;
    if (parsePair(layer.properties.value(N::pictureScale()), &exact) && exact.x() > 0 && exact.y() > 0)
        picture.scale = QSizeF(exact.x(), exact.y());
    m_result.map.setPicture(picture);
    if (d.imageLayers.size() > 1) {
        QStringList names;
        for (qsizetype i = 1; i < d.imageLayers.size(); ++i)
            names.append(d.imageLayers[i].name);
        warn(QStringLiteral("image layers after the first dropped (a map has one picture): %1")
                 .arg(names.join(QStringLiteral(", "))));
    }
}

void Converter::warnSkipped()
{
    if (!d.skipped.isEmpty())
        warn(QStringLiteral("not read: %1").arg(d.skipped.join(QStringLiteral(", "))));
}

MapReadResult Converter::run()
{
    if (readGrid() && readStyle() && readCells()) {
        readCellObjects();
        readPicture();
        warnSkipped();
    }
    m_result.warnings = m_warnings.list();
    return m_result;
}

} // namespace

MapReadResult tmxDocumentToMap(const TmxDocument &document, const QString &folder)
{
    MapReadResult result = Converter(document, folder).run();
    if (!result.ok()) {
        result.map = Map(0, 0);
        result.warnings.clear();
    }
    return result;
}

} // namespace HexMap
