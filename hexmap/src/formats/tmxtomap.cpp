// SPDX-License-Identifier: MIT
#include "tmxtomap.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QtMath>

#include <algorithm>
#include <limits>
#include <type_traits>

#include "io/warninglist.h"
#include "tmxcolor.h"
#include "tmxgeometry.h"
#include "tmxitemreader.h"
#include "tmxnames.h"
#include "tmxobjectgeometry.h"
#include "tmxproperties.h"
#include "tmxtileart.h"
#include "tmxtiledata.h"
#include "io/fontdescription.h"

namespace HexMap {

namespace {

namespace N = TmxNames;

// Turns a parsed TMX document into a map, with warnings for what could not come across.
// Converter::run reads the grid, the style and then the layers, and stops at the first step that
// fails. The grid comes first because it creates the map the other steps change; readTerrains
// comes before the layers because it fills m_meanings, the table from tile id to what a hex gets.
// Layers are then added in document order, from bottom to top. Losses are counted in members on
// the way, and warnAtEnd puts them into words once the counts are final.
bool boolValue(const QString &text, bool fallback)
{
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    // Other spellings, "True" among them, and a missing property's empty text end here.
    return fallback;
}

// A colour for a tile that has none, far from its neighbours' in hue.
QColor generatedColor(int index)
{
    // As 8-bit RGB, what files hold: QColor compares its colour model and its
    // 16-bit channels too.
    return QColor(QColor::fromHsv(int(index * 137.508) % 360, 140, 210).rgb());
}

// "terrain:variant terrain:variant ..." of a tile of our terrain art.
QVector<QPoint> artPairs(const QString &text)
{
    // A malformed pair is skipped and the rest kept: "3:0 x:1 5:2" gives (3, 0) and (5, 2).
    QVector<QPoint> pairs;
    for (const QString &pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int colon = pair.indexOf(QLatin1Char(':'));
        bool okTerrain = false, okVariant = false;
        const int terrain = pair.left(colon).toInt(&okTerrain);
        const int variant = pair.mid(colon + 1).toInt(&okVariant);
        // Without a colon, indexOf gives -1 and both halves are the whole text, so the colon > 0
        // test is what refuses a lone number. The terrain's limit matters because readTerrains
        // makes the palette as long as the highest index named here.
        if (colon > 0 && okTerrain && okVariant && terrain >= 0 && terrain <= Map::maximumTerrainIndex
            && variant >= 0 && variant < 1024)
            pairs.append(QPoint(terrain, variant));
    }
    return pairs;
}

// A layer's attributes with those of the groups it sits in folded in.
struct FoldedAttributes
{
    QString name;
    bool visible = true;
    bool locked = false;
    double opacity = 1;
    QPointF offset;
    // Outermost group first, the layer's direct group last.
    QStringList groupPath;
    QVariantMap properties;
};

// What a tile id puts on a hex: a terrain of the palette, a colour of its own, or nothing.
struct TileMeaning
{
    enum Kind { Terrain, Fill, Empty } kind = Terrain;
    // A palette index. It stays -1 for Fill and Empty, and for a while for a plain tile, until
    // readTerrains knows where the plain ones start.
    int terrain = -1;
    QColor fill;
};

// Made for one run: the members gather state on the way and are not reset. It keeps a reference to
// the document, which has to outlive it.
class Converter
{
public:
    Converter(const TmxDocument &document, const QString &folder)
        : d(document)
        , m_pictures(folder)
    {
    }

    MapReadResult run();

private:
    // Gives false so that a step can end with "return fail(...)", which also stops the chain in
    // run.
    bool fail(const QString &message)
    {
        m_result.errorString = message;
        return false;
    }
    void warn(const QString &message) { m_warnings.append(message); }

    bool readGrid();
    bool readStyle();
    void showTilesAlone();
    bool readTerrains();
    TerrainImage terrainImage(const TmxTileArt &art) const;
    bool readLayers();
    FoldedAttributes fold(const TmxLayerAttributes &attributes);
    void applyAttributes(int index, const FoldedAttributes &attributes);
    int cellLayerFor(bool first);
    // ordinal counts the tile layers from 0, while index is the layer's place in the map, where
    // other kinds count too.
    void readCells(const TmxTileLayer &layer, int index, int ordinal);
    void readCellObjects(const TmxObjectGroup &group, int layer);
    void readItems(const TmxObjectGroup &group);
    void readPicture(const TmxImageLayer &layer);
    void warnAtEnd();

    const TmxDocument &d;
    // Shared by tiles and objects; it also remembers the pictures that failed, which readTerrains
    // reports and showTilesAlone asks for.
    TmxPictureCache m_pictures;
    MapReadResult m_result;
    WarningList m_warnings;
    TmxHexMetrics m_metrics;
    /// Where TMX puts its tiles; the map's own layout may differ in size
    /// and origin when this library's exact numbers were kept.
    HexLayout m_tmxLayout;
    /// The TMX tile at this 0-based column/row is our hex (1, 1).
    QPoint m_firstTile;
    // Keyed by tile id without the flip bits. An id of no tileset has no entry, and readCells
    // leaves its hexes alone.
    QHash<quint32, TileMeaning> m_meanings;

    // Counted for the warnings.
    qint64 m_flipped = 0;
    TmxItemLosses m_itemLosses;
    int m_refusedItems = 0;
    int m_renumbered = 0;
    QStringList m_tinted;
    QStringList m_parallax;
    QStringList m_repeated;
    QStringList m_groupProperties;
    QStringList m_emptyImageLayers;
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
    // An absent attribute is told from an unknown one: the first takes the default set above, the
    // second ends the reading.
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
    // The extent that runs through two opposite corners of the hex: the width with flat tops, the
    // height with pointy ones. In a regular hexagon the side is half of it, 32 for 64 pixels.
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
        // The map is the rectangle that holds every chunk of every layer;
        // its top left tile becomes our hex (1, 1).
        QRect bounds;
        // Uniting with a null QRect gives the other one, so the first chunk sets the bounds.
        // Without chunks they stay null: 0 x 0 from tile (0, 0).
        for (const TmxTileLayer &layer : d.tileLayers)
            for (const TmxChunk &chunk : layer.chunks)
                bounds = bounds.united(chunk.area);
        // The product is taken in 64 bits so that two long sides cannot overflow it.
        if (bounds.width() > Map::maximumSide || bounds.height() > Map::maximumSide
            || qint64(bounds.width()) * bounds.height() > Map::maximumHexes)
            return fail(QStringLiteral("the chunks of the infinite map span %1 x %2 tiles, more "
                                       "than a map may have")
                            .arg(bounds.width())
                            .arg(bounds.height()));
        // Chunk positions may be negative: 16 x 16 chunks at (-16, 0) and (0, 0) give 32 x 16
        // tiles, with tile (-16, 0) as hex (1, 1).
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
    // The lowest bit also tells odd from even for negative numbers: -15 & 1 is 1, where -15 % 2
    // would be -1.
    if (along & 1)
        shifted.stagger = stagger == Stagger::StaggerOdd ? Stagger::StaggerEven : Stagger::StaggerOdd;
    m_tmxLayout = layoutFromTmx(shifted);
    // The shifted layout stands as if its first tile were tile (0, 0). The difference of the two
    // centres, both in TMX pixels, carries it to where m_firstTile really is; for a first tile of
    // (0, 0) it is zero.
    m_tmxLayout.setOrigin(m_tmxLayout.origin() + tmxTileCentre(m_metrics, m_firstTile)
                          - tmxTileCentre(shifted, QPoint(0, 0)));

    // From here there are two layouts. This one may take the exact numbers kept in the properties;
    // m_tmxLayout stays in the file's own pixels, in which objects and image layers are placed.
    HexLayout layout = m_tmxLayout;
    if (!tmxShapeMatches(m_metrics))
        warn(QStringLiteral("hexsidelength %1 is not half the tile's %2 pixels: the hexes stand "
                            "on the tiles' centres but are drawn regular, not in the tiles' shape")
                 .arg(d.hexSideLength)
                 .arg(longSide));
    // Our own exact size and origin, when the tiles still agree with them.
    QPointF size, origin;
    // Not for infinite maps: their first tile may be another one, with the stagger flipped, while
    // the exact layout below is built with the stagger as the file gives it.
    if (tmxPairFromText(d.properties.value(N::hexSize()), &size) && size.x() > 0 && size.y() > 0
        && !d.infinite) {
        const HexLayout exact(orientation, stagger, QSizeF(size.x(), size.y()));
        // The kept size counts only if it would be written as these very metrics. Once the tile
        // size, side or stagger has been changed in the file, the property is stale and the tiles
        // win, for the origin too.
        if (tmxFromLayout(exact) == m_metrics) {
            layout.setSize(exact.size());
            if (tmxPairFromText(d.properties.value(N::origin()), &origin))
                layout.setOrigin(origin);
        }
    }
    m_result.map = Map(columns, rows, layout);
    // The map is asked which size it took, so its own limits decide here and need no second copy.
    if (m_result.map.columns() != columns || m_result.map.rows() != rows)
        return fail(QStringLiteral("a map of %1 x %2 hexes is larger than a map may be")
                        .arg(columns)
                        .arg(rows));
    return true;
}

// Has no way to fail; it returns bool to fit the chain in run. Values start from the defaults of
// MapStyle and MapSheet, and a property replaces one where it can be read.
bool Converter::readStyle()
{
    MapStyle style;
    const QColor background = tmxColorFromName(d.backgroundColor);
    if (background.isValid())
        style.backgroundColor = background;
    // A missing property reads as an empty text, which is no colour, so the default in target
    // stays.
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
    // Asked with contains first, so that a map without the property brings no warning.
    if (d.properties.contains(N::labelFont())
        && !fontFromDescription(d.properties.value(N::labelFont()), &style.labelFont))
        warn(QStringLiteral("the label font \"%1\" is no font description: the default kept")
                 .arg(d.properties.value(N::labelFont()).left(40)));
    // A format that is present but empty is taken as it is; just a missing one leaves the default.
    if (d.properties.contains(N::labelFormat()))
        style.labelFormat = d.properties.value(N::labelFormat());
    m_result.map.setStyle(style);

    MapSheet sheet;
    sheet.title = d.properties.value(N::sheetTitle());
    bool ok = false;
    const double distance = d.properties.value(N::sheetHexDistance()).toDouble(&ok);
    if (ok && qIsFinite(distance))
        sheet.hexDistance = distance;
    sheet.distanceUnit = d.properties.value(N::sheetDistanceUnit());
    m_result.map.setSheet(sheet);
    QVector<SymbolSetSource> sets;
    // A value that is no JSON list turns into an empty one here, and the map gets no symbol sets.
    for (const QVariant &entry : tmxJsonValue(d.properties.value(N::symbolSets())).toList()) {
        const QVariantMap set = entry.toMap();
        sets.append({set.value(QStringLiteral("name")).toString(), set.value(QStringLiteral("folder")).toString()});
    }
    m_result.map.setSymbolSets(sets);

    // Names with our prefix are left out of the warning, whether or not something above read them.
    QStringList dropped;
    for (const TmxProperty &property : d.properties)
        if (!property.name.startsWith(QLatin1String("hexmap:")))
            dropped.append(property.name);
    if (!dropped.isEmpty())
        warn(QStringLiteral("map properties dropped: %1").arg(dropped.join(QStringLiteral(", "))));
    return true;
}

// One terrain a distinct tile (of every tile layer), in the order of their
// ids, with the tile's picture as its art; tiles this library wrote take
// back their place in the palette, their art, their fills and the empty
// hexes.
bool Converter::readTerrains()
{
    // The flip bits are masked off, so a tile and its flipped uses are one terrain: 0x80000005 and
    // 5 both count as 5. An id of 0 is an empty hex and no candidate.
    QSet<quint32> candidates;
    for (const TmxTileLayer &layer : d.tileLayers)
        for (const TmxChunk &chunk : layer.chunks)
            for (quint32 gid : chunk.gids)
                if (gid & ~tmxFlipBits)
                    candidates.insert(gid & ~tmxFlipBits);
    // Copied before the palette's tiles join, because the warning about tiles of no tileset is to
    // count ids that some layer really uses.
    const QSet<quint32> used = candidates;
    // Every tile of ours counts, used or not, so the palette comes back
    // whole with all its art.
    for (const TmxTileset &tileset : d.tilesets)
        for (const TmxTile &tile : tileset.tiles)
            if (tile.properties.contains(N::terrainIndex()) || tile.properties.contains(N::terrainArt()))
                candidates.insert(tileset.firstGid + quint32(tile.id));
    QVector<quint32> gids(candidates.cbegin(), candidates.cend());
    // A QSet has no fixed order; sorting makes the palette come out the same on each reading, and
    // lets the lower id win where two tiles claim one index.
    std::sort(gids.begin(), gids.end());
    constexpr int kMaximumTerrains = Map::maximumTerrainIndex + 1;
    // A first check, before pictures are looked at. The palette can still grow past this through
    // gaps between indexes and through terrains named by art, so it is checked again once built.
    if (gids.size() > kMaximumTerrains)
        return fail(QStringLiteral("the tile layers use %1 different tiles; a map has at most %2 "
                                   "terrains")
                        .arg(gids.size())
                        .arg(kMaximumTerrains));

    QVector<Terrain> terrains;
    QMap<int, Terrain> indexed;                 // palette index -> terrain, from our tiles
    QMap<int, QMap<int, TerrainImage>> art;     // palette index -> variant -> art
    int artTerrains = 0;                        // the terrains our art tiles name
    QVector<quint32> plain;                     // other tiles, in id order
    QStringList external;
    int generated = 0;
    qint64 orphans = 0;
    for (quint32 gid : gids) {
        const TmxTileArt tile = tmxTileArt(d, gid, m_pictures);
        // No meaning is stored, so readCells passes over these ids.
        if (!tile.tileset) {
            orphans += used.contains(gid) ? 1 : 0;
            continue;
        }
        const TmxTileset &tileset = *tile.tileset;
        // Stands in for a tile the tileset does not describe, so that the lookups below need no
        // null test; they then find empty texts.
        const TmxProperties none;
        const TmxProperties &properties = tile.tile ? tile.tile->properties : none;
        // The order of the tests decides what a tile with several marks becomes: empty before
        // fill, fill before art, art before a terrain of its own.
        if (properties.contains(N::emptyTile())) {
            m_meanings.insert(gid, {TileMeaning::Empty, -1, QColor()});
            continue;
        }
        QColor color = tmxColorFromName(properties.value(N::tileColor()));
        // Without a readable colour there is nothing to fill with, and the tile goes on to be
        // treated as a terrain.
        if (properties.contains(N::fillTile()) && color.isValid()) {
            m_meanings.insert(gid, {TileMeaning::Fill, -1, color});
            continue;
        }
        const QVector<QPoint> pairs = artPairs(properties.value(N::terrainArt()));
        if (!pairs.isEmpty()) {
            // One tile can be the art of several terrains. "2:0 5:1" gives its picture to terrain
            // 2 as variant 0 and to terrain 5 as variant 1, and raises artTerrains to 6, one past
            // the highest index.
            for (QPoint pair : pairs) {
                artTerrains = qMax(artTerrains, pair.x() + 1);
                if (!tile.image.isNull())
                    art[pair.x()].insert(pair.y(), terrainImage(tile));
            }
            // A hex holds one terrain, so a tile shared by several puts down the first one named.
            m_meanings.insert(gid, {TileMeaning::Terrain, pairs.first().x(), QColor()});
            continue;
        }
        Terrain terrain;
        terrain.name = properties.value(N::tileName());
        // The name comes from the first of these that has one: our property, the tile's class, its
        // own picture's file name, the tileset's name with the tile's number, and last the global
        // id.
        if (terrain.name.isEmpty() && tile.tile)
            terrain.name = tile.tile->className;
        if (terrain.name.isEmpty() && tile.tile && !tile.tile->image.source.isEmpty())
            terrain.name = QFileInfo(tile.tile->image.source).completeBaseName();
        if (terrain.name.isEmpty())
            terrain.name = tileset.name.isEmpty()
                ? QStringLiteral("tile %1").arg(gid)
                : QStringLiteral("%1 %2").arg(tileset.name).arg(tile.id);
        // A tileset that names a source but has neither tiles nor a tile width was not loaded. The
        // source is noted once, however many of its tiles are used.
        if (!tileset.source.isEmpty() && tileset.tiles.isEmpty() && tileset.tileWidth == 0
            && !external.contains(tileset.source))
            external.append(tileset.source);
        bool ok = false;
        const int index = properties.value(N::terrainIndex()).toInt(&ok);
        // ok has to be tested, since toInt gives 0 for a missing property and 0 is a real index.
        const bool ours = ok && index >= 0 && index <= Map::maximumTerrainIndex;
        // Our own tiles are flat hexagons of the terrain's colour: no art.
        if (!ours && !tile.image.isNull())
            terrain.images.append(terrainImage(tile));
        // A colour given by property wins, then the average of the tile's pixels, then a made-up
        // one. The count of the last kind both varies the hue and feeds the warning.
        if (!color.isValid())
            color = tmxAverageColor(tmxTilePixels(tile, m_pictures));
        if (!color.isValid())
            color = generatedColor(generated++);
        terrain.color = color;
        const double cost = properties.value(N::movementCost()).toDouble(&ok);
        if (ok)
            terrain.movementCost = cost;
        // A second tile with an index already taken becomes a plain terrain, so neither is lost.
        if (ours && !indexed.contains(index)) {
            indexed.insert(index, terrain);
            m_meanings.insert(gid, {TileMeaning::Terrain, index, QColor()});
        } else {
            plain.append(gid);
            // The -1 is filled in below, when the number of our own terrains is known.
            m_meanings.insert(gid, {TileMeaning::Terrain, -1, QColor()});
            terrains.append(terrain);
        }
    }
    // Our tiles first, at their indexes (a gap gets a plain terrain), then
    // the others.
    const int ourCount = qMax(indexed.isEmpty() ? 0 : indexed.lastKey() + 1, artTerrains);
    QVector<Terrain> palette(ourCount);
    for (int i = 0; i < palette.size(); ++i) {
        palette[i] = indexed.value(i, Terrain{QStringLiteral("terrain %1").arg(i), QColor(QColor(Qt::gray).rgb()), 1.0});
        // The variants in their order (one whose picture is gone is left out).
        palette[i].images = art.value(i).values();
    }
    // plain and terrains grew in step, so the i-th plain tile is the i-th terrain after ours: with
    // 5 of ours, the second plain tile gets index 6. This must run before readCells copies the
    // indexes into cells.
    for (int i = 0; i < plain.size(); ++i)
        m_meanings[plain[i]].terrain = int(palette.size()) + i;
    palette += terrains;
    if (palette.size() > kMaximumTerrains)
        return fail(QStringLiteral("the map names %1 terrains; a map has at most %2")
                        .arg(palette.size())
                        .arg(kMaximumTerrains));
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
    // Counts different ids, not the hexes that show them.
    if (orphans > 0)
        warn(QStringLiteral("%1 tile ids belong to no tileset: their hexes are left empty")
                 .arg(orphans));
    return true;
}

// The tile's picture where the other editor draws it on a cell: its bottom
// left on the cell's, moved by the tileset's offset.
TerrainImage Converter::terrainImage(const TmxTileArt &art) const
{
    TerrainImage image;
    image.image = art.image;
    image.size = QSizeF(art.size);
    image.offset = tmxTileArtOffset(QSizeF(d.tileWidth, d.tileHeight), QSizeF(art.size),
                                    art.tileset ? art.tileset->tileOffset : QPointF());
    // Ours, exact, while it is within a pixel of where the tile lands.
    QPointF exact;
    // Writing rounds the tileset's offset to whole pixels, so the exact one is normally less than
    // a pixel away: 3.4 is taken when the tile lands at 3. When it lands at 8, the offset has been
    // changed since and the file's place stands.
    if (art.tile && tmxPairFromText(art.tile->properties.value(N::terrainArtOffset()), &exact)
        && qAbs(exact.x() - image.offset.x()) <= 1 && qAbs(exact.y() - image.offset.y()) <= 1)
        image.offset = exact;
    return image;
}

// Walks from the layer outwards through its groups. A layer is visible if it and its groups are,
// locked if one of them is; opacities multiply, so 0.5 inside 0.5 gives 0.25, and offsets add up.
// Properties of groups are not folded in but reported.
FoldedAttributes Converter::fold(const TmxLayerAttributes &a)
{
    FoldedAttributes folded;
    folded.name = a.name;
    folded.visible = a.visible;
    folded.locked = a.locked;
    folded.opacity = a.opacity;
    folded.offset = a.offset;
    folded.properties = tmxPropertiesToVariantMap(a.properties);
    if (!a.tint.isEmpty())
        m_tinted.append(a.name);
    if (a.parallax)
        m_parallax.append(a.name);
    for (int g = a.group; g >= 0 && g < d.groups.size(); g = d.groups[g].attributes.group) {
        const TmxLayerAttributes &group = d.groups[g].attributes;
        folded.groupPath.prepend(group.name);
        folded.visible = folded.visible && group.visible;
        folded.locked = folded.locked || group.locked;
        folded.opacity *= group.opacity;
        folded.offset += group.offset;
        // A group is met once for each layer inside it, so its name is noted the first time only.
        if (!group.tint.isEmpty() && !m_tinted.contains(group.name))
            m_tinted.append(group.name);
        if (group.parallax && !m_parallax.contains(group.name))
            m_parallax.append(group.name);
        if (!group.properties.isEmpty() && !m_groupProperties.contains(group.name))
            m_groupProperties.append(group.name);
        // A valid parent has a lower index, as in 3, 1, 0, -1. Stopping at one that does not keeps
        // a group that names itself, or a ring of groups, from looping for ever.
        if (g <= group.group)
            break; // groups only nest in the order they are read
    }
    return folded;
}

void Converter::applyAttributes(int index, const FoldedAttributes &a)
{
    Map &map = m_result.map;
    Layer layer = map.layer(index);
    layer.setName(a.name);
    layer.setLocked(a.locked);
    // A picture layer has these three in its MapPicture, where readPicture has put them, so they
    // are not set here as well.
    if (layer.kind() != LayerKind::Picture) {
        layer.setVisible(a.visible);
        layer.setOpacity(a.opacity);
        layer.setOffset(a.offset);
    }
    layer.setGroupPath(a.groupPath);
    layer.setProperties(a.properties);
    // layer is a copy; the changes reach the map with this call.
    map.replaceLayer(index, layer);
}

// The index of a new cell layer on top; the first one is the map's own,
// moved up over what came before it.
int Converter::cellLayerFor(bool first)
{
    Map &map = m_result.map;
    if (first) {
        // Filling the map's own layer, instead of adding one for the first tile layer too, avoids
        // an empty cell layer left at the bottom.
        const int own = map.indexOfFirstLayer(LayerKind::Cells);
        map.moveLayer(own, map.layerCount() - 1);
    } else {
        map.insertLayer(map.layerCount(), CellLayer());
    }
    return map.layerCount() - 1;
}

// Puts a layer's tiles on the hexes through m_meanings, so it relies on readTerrains having given
// the plain tiles their final indexes. Ids of 0, unknown ids and empty tiles leave the hex as it
// is.
void Converter::readCells(const TmxTileLayer &layer, int index, int ordinal)
{
    Map &map = m_result.map;
    // Flips stay in a hex property, one for each tile layer.
    const QString flipName = ordinal == 0 ? N::flipProperty()
                                          : N::flipProperty() + QLatin1Char(':') + QString::number(ordinal);
    for (const TmxChunk &chunk : layer.chunks) {
        for (qsizetype i = 0; i < chunk.gids.size(); ++i) {
            const quint32 gid = chunk.gids[i] & ~tmxFlipBits;
            if (gid == 0)
                continue;
            const auto meaning = m_meanings.constFind(gid);
            if (meaning == m_meanings.cend())
                continue;
            // The ids run row by row: number 35 in a chunk 16 wide is column 3, row 2 of that
            // chunk. A chunk with ids must therefore have a width above 0.
            const QPoint tile = chunk.area.topLeft()
                + QPoint(int(i % chunk.area.width()), int(i / chunk.area.width()));
            // Hexes count from 1: with the first tile at (-16, 0), tile (-14, 2) is hex (3, 3).
            const QPoint columnRow = tile - m_firstTile + QPoint(1, 1);
            Cell cell;
            if (meaning->kind == TileMeaning::Terrain)
                cell.terrain = meaning->terrain;
            else if (meaning->kind == TileMeaning::Fill)
                cell.fill = meaning->fill;
            else
                continue;
            // A hex the map refuses gets no flip property either.
            if (!map.setCell(index, columnRow, cell))
                continue;
            // Kept where a tile stays a tile when written back.
            if (chunk.gids[i] & tmxFlipBits) {
                ++m_flipped;
                // Read, added to and put back, because another tile layer may have left its own
                // flips on this hex.
                QVariantMap properties = map.hexProperties(columnRow);
                // The four flip bits come down to a number from 1 to 15: a horizontal flip alone,
                // 0x80000000, is kept as 8.
                properties.insert(flipName, int(chunk.gids[i] >> 28));
                map.setHexProperties(columnRow, properties);
            }
        }
    }
}

// Adds labels, edges and data to hexes whose tiles are already there: it works on the cells
// readCells filled in the layer given, so it has to come after it.
void Converter::readCellObjects(const TmxObjectGroup &group, int layer)
{
    Map &map = m_result.map;
    const QPointF offset = group.attributes.offset;
    int outside = 0;
    for (const TmxObject &object : group.objects) {
        bool okColumn = false, okRow = false;
        QPoint columnRow(object.properties.value(N::column()).toInt(&okColumn),
                         object.properties.value(N::row()).toInt(&okRow));
        // The column and row the object names come first. Without both, its position decides,
        // looked up in m_tmxLayout because object positions are in the file's pixels.
        if (!okColumn || !okRow)
            columnRow = m_tmxLayout.hexAt(object.position + offset, map.columns(), map.rows());
        if (!map.contains(columnRow)) {
            ++outside;
            continue;
        }
        // Starts from the cell as it stands, so what the tile put there survives where the object
        // says nothing of it.
        Cell cell = map.cell(layer, columnRow);
        cell.label = object.name;
        // Parsed as 64 bits and then tested, so that a number too large for the field is ignored
        // and not cut down to a wrong one. The field then keeps what it had.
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
        // The upper limit is the last terrain of the palette, which readTerrains has already set;
        // -1 is allowed.
        integer(N::terrain(), &cell.terrain, -1, map.terrains().size() - 1);
        map.setCell(layer, columnRow, cell);
        QVariantMap properties = map.hexProperties(columnRow);
        for (const TmxProperty &property : object.properties) {
            // Flips come from the tiles alone.
            const QString key = property.name.mid(property.name.indexOf(QLatin1Char(':')) + 1);
            // key is the name after its first colon, or the whole name when it has none, since
            // indexOf then gives -1. Letting these through could put an old flip over the one
            // readCells has just stored.
            if (key == N::flipProperty() || key.startsWith(N::flipProperty() + QLatin1Char(':')))
                continue;
            // The prefix is cut off to give the hex property's name. The two prefixes differ in
            // how the value is read: by the property's TMX type, or as JSON text.
            if (property.name.startsWith(N::dataPrefix()))
                properties.insert(property.name.mid(N::dataPrefix().size()), tmxPropertyValue(property));
            else if (property.name.startsWith(N::jsonPrefix()))
                properties.insert(property.name.mid(N::jsonPrefix().size()), tmxJsonValue(property.value));
        }
        map.setHexProperties(columnRow, properties);
    }
    if (outside > 0)
        warn(QStringLiteral("%1 objects of \"%2\" lie on no hex: dropped")
                 .arg(outside)
                 .arg(group.attributes.name));
}

void Converter::readItems(const TmxObjectGroup &group)
{
    Map &map = m_result.map;
    FoldedAttributes attributes = fold(group.attributes);
    // take also removes the marker, which has done its work once the kind of layer is chosen and
    // would otherwise stay as an ordinary property. A missing or unknown kind gives an object
    // layer.
    const QString kind = attributes.properties.take(N::layerKind()).toString();
    Layer layer;
    if (kind == N::symbolsKind())
        layer = SymbolLayer();
    else if (kind == N::textKind())
        layer = TextLayer();
    else
        layer = ObjectLayer();
    map.insertLayer(map.layerCount(), layer);
    const int index = map.layerCount() - 1;
    // Comes after the insertion, because applyAttributes changes a layer that is already in the
    // map.
    applyAttributes(index, attributes);

    TmxItemContext context;
    context.document = &d;
    context.pictures = &m_pictures;
    // Objects are placed in TMX pixels. This is the way from there to the map's own origin, zero
    // unless an exact origin was taken in readGrid.
    context.shift = map.layout().origin() - m_tmxLayout.origin();
    context.layout = map.layout();
    for (const TmxObject &object : group.objects) {
        TmxItem item = tmxObjectToItem(object, context, &m_itemLosses);
        // Ids are one space in the map; one taken already gets a new one.
        const ItemId id = item.type == ItemType::Symbol ? item.symbol.id
            : item.type == ItemType::Text             ? item.text.id
                                                      : item.object.id;
        if (id != 0 && map.layerOfItem(id) >= 0) {
            ++m_renumbered;
            // An id of 0 asks the map for a new one. Clearing the three is simpler than picking
            // the one in use, and the other two are not read.
            item.symbol.id = item.text.id = item.object.id = 0;
        }
        ItemId added = 0;
        if (item.type == ItemType::Symbol)
            added = map.addItem(index, item.symbol);
        else if (item.type == ItemType::Text)
            added = map.addItem(index, item.text);
        else if (item.type == ItemType::Object)
            added = map.addItem(index, item.object);
        // added also stays 0 for an item of none of the three types, which is counted here as
        // well.
        if (added == 0)
            ++m_refusedItems;
    }
}

void Converter::readPicture(const TmxImageLayer &layer)
{
    Map &map = m_result.map;
    // Folded before the test for a picture, so that tints and parallax of a layer that is then
    // dropped are still noted.
    const FoldedAttributes attributes = fold(layer.attributes);
    // An image layer without a picture places nothing.
    if (layer.image.source.isEmpty()) {
        m_emptyImageLayers.append(attributes.name);
        return;
    }
    if (layer.repeatX || layer.repeatY)
        m_repeated.append(attributes.name);
    MapPicture picture;
    picture.fileName = layer.image.source;
    picture.visible = attributes.visible;
    picture.opacity = attributes.opacity;
    // TMX places the layer in its own pixels; ours may have moved by the
    // exact origin kept above.
    picture.topLeft = attributes.offset - m_tmxLayout.origin() + map.layout().origin();
    QPointF exact;
    // A corner kept by property replaces the one worked out from the offset. If the text cannot be
    // read, the worked-out one stays.
    if (tmxPairFromText(layer.attributes.properties.value(N::pictureTopLeft()), &exact))
        picture.topLeft = exact;
    // A scale of zero or less would leave nothing to draw or mirror the picture, so the default
    // stays instead.
    if (tmxPairFromText(layer.attributes.properties.value(N::pictureScale()), &exact) && exact.x() > 0
        && exact.y() > 0)
        picture.scale = QSizeF(exact.x(), exact.y());
    bool ok = false;
    const double rotation = layer.attributes.properties.value(N::pictureRotation()).toDouble(&ok);
    if (ok && qIsFinite(rotation))
        picture.rotation = rotation;
    // These three are now in the picture itself. Left among the layer's properties they would be a
    // second copy that goes stale when the picture is moved.
    FoldedAttributes rest = attributes;
    for (const QString &name : {N::pictureTopLeft(), N::pictureScale(), N::pictureRotation()})
        rest.properties.remove(name);
    map.insertLayer(map.layerCount(), PictureLayer(picture));
    applyAttributes(map.layerCount() - 1, rest);
}

// A file of the other editor, which draws its tiles and no hexes round them:
// where the file does not say (as ours do), a map whose tiles have pictures
// is drawn so. Where a picture could not be read, the hexes stay, in the
// tiles' colours, so that no part of the map goes blank.
void Converter::showTilesAlone()
{
    // Has to run after readLayers, which loads the pictures and sets the terrains looked at here.
    if (d.properties.contains(N::gridOn()) || !m_pictures.failed().isEmpty())
        return;
    const QVector<Terrain> terrains = m_result.map.terrains();
    const bool art = std::any_of(terrains.cbegin(), terrains.cend(),
                                 [](const Terrain &terrain) { return !terrain.images.isEmpty(); });
    if (!art)
        return;
    MapStyle style = m_result.map.style();
    style.gridOn = false;
    m_result.map.setStyle(style);
}

bool Converter::readLayers()
{
    // Comes before the loop, as cells need the tile meanings and per-hex objects are tested
    // against the size of the palette.
    if (!readTerrains())
        return false;
    int ordinal = 0;
    int lastCellLayer = -1;
    for (const TmxLayerEntry &entry : d.layers) {
        switch (entry.kind) {
        case TmxLayerEntry::Kind::Tiles: {
            const TmxTileLayer &layer = d.tileLayers[entry.index];
            // The index stays good while later layers are read: those are added on top, and the
            // one move, of the map's own cell layer, happens for the first tile layer, before an
            // index is kept.
            lastCellLayer = cellLayerFor(ordinal == 0);
            applyAttributes(lastCellLayer, fold(layer.attributes));
            readCells(layer, lastCellLayer, ordinal++);
            break;
        }
        case TmxLayerEntry::Kind::Objects: {
            const TmxObjectGroup &group = d.objectGroups[entry.index];
            // Our per-hex data belongs to the tile layer before it.
            if (group.attributes.name == N::cellLayer())
                readCellObjects(group, lastCellLayer >= 0
                                           ? lastCellLayer
                                           : m_result.map.indexOfFirstLayer(LayerKind::Cells));
            else
                readItems(group);
            break;
        }
        case TmxLayerEntry::Kind::Image:
            readPicture(d.imageLayers[entry.index]);
            break;
        }
    }
    return true;
}

// Gives one warning for each kind of loss, however many tiles or layers it struck. It is called
// last because the counts grow until the final layer is read.
void Converter::warnAtEnd()
{
    const auto names = [](const QStringList &list) { return list.join(QStringLiteral(", ")); };
    if (m_flipped > 0)
        warn(QStringLiteral("%1 tiles were flipped or rotated: the flips are kept as the hex "
                            "property \"%2\" (and written back), not drawn")
                 .arg(m_flipped)
                 .arg(N::flipProperty()));
    if (!m_emptyImageLayers.isEmpty())
        warn(QStringLiteral("image layers without a picture dropped: %1").arg(names(m_emptyImageLayers)));
    if (!m_repeated.isEmpty())
        warn(QStringLiteral("image layers the other editor repeats are drawn once: %1").arg(names(m_repeated)));
    if (!m_tinted.isEmpty())
        warn(QStringLiteral("tint colours ignored (layers and groups %1)").arg(names(m_tinted)));
    if (!m_parallax.isEmpty())
        warn(QStringLiteral("parallax factors ignored (layers and groups %1)").arg(names(m_parallax)));
    if (!m_groupProperties.isEmpty())
        warn(QStringLiteral("properties of group layers dropped: %1").arg(names(m_groupProperties)));
    const TmxItemLosses &losses = m_itemLosses;
    if (losses.templates > 0)
        warn(QStringLiteral("%1 objects are instances of templates, which are not read: only what "
                            "the object itself says is kept")
                 .arg(losses.templates));
    if (losses.shownHidden > 0)
        warn(QStringLiteral("%1 hidden text or symbol objects are shown").arg(losses.shownHidden));
    if (losses.droppedDetails > 0)
        warn(QStringLiteral("names, classes and properties of %1 text or symbol objects dropped")
                 .arg(losses.droppedDetails));
    if (losses.flippedSymbols > 0)
        warn(QStringLiteral("%1 symbols were flipped: drawn unflipped").arg(losses.flippedSymbols));
    if (losses.orphanTiles > 0)
        warn(QStringLiteral("%1 tile objects show a tile without a picture: kept as rectangles (points "
                            "when of no size)")
                 .arg(losses.orphanTiles));
    if (m_renumbered > 0)
        warn(QStringLiteral("%1 objects had an id another one had: they got new ids").arg(m_renumbered));
    if (m_refusedItems > 0)
        warn(QStringLiteral("%1 objects could not be placed (no size, or numbers out of range): "
                            "dropped")
                 .arg(m_refusedItems));
    if (!d.skipped.isEmpty())
        warn(QStringLiteral("not read: %1").arg(names(d.skipped)));
}

MapReadResult Converter::run()
{
    // The && chain keeps the order and skips the later steps after a failure, which has then set
    // errorString.
    if (readGrid() && readStyle() && readLayers()) {
        showTilesAlone();
        warnAtEnd();
    }
    m_result.warnings = m_warnings.list();
    return m_result;
}

} // namespace

MapReadResult tmxDocumentToMap(const TmxDocument &document, const QString &folder)
{
    // The converter lives for this statement only, so its reference to the document cannot outlast
    // the call.
    MapReadResult result = Converter(document, folder).run();
    if (!result.ok()) {
        // A failed reading can leave a half-filled map; the caller gets an empty one with the
        // error text, and no warnings about a map it will not see.
        result.map = Map(0, 0);
        result.warnings.clear();
    }
    return result;
}

} // namespace HexMap
