// SPDX-License-Identifier: MIT
#include "maptotmx.h"

#include <QHash>
#include <QPainter>
#include <QSet>
#include <QXmlStreamWriter>
#include <QtMath>

#include <algorithm>
#include <memory>

#include "tmxcolor.h"
#include "tmxgeometry.h"
#include "tmxitemwriter.h"
#include "tmxnames.h"
#include "tmxproperties.h"
#include "tmxtiledata.h"
#include "tmxtilesets.h"
#include "tmxxml.h"

namespace HexMap {

namespace {

namespace N = TmxNames;

// Terrains fit in a cell's index; fills beyond this would make a tileset
// picture of thousands of pixels a side.
constexpr int kMaximumTiles = 1 << 16;

// Stand-ins for the two counters the map element gives before the layers
// and objects they count are written.
const char kNextLayerId[] = "hexmap-next-layer-id";
const char kNextObjectId[] = "hexmap-next-object-id";

void property(QXmlStreamWriter &xml, const QString &name, const QString &type, const QString &value)
{
    writeTmxProperty(xml, name, type, value);
}

// The hex property that keeps the flips of the tiles of one tile layer.
QString flipName(int ordinal)
{
    // The first cell layer uses the bare name and later ones add their ordinal: layer 0 has the
    // plain flip property, layer 2 the same name with ":2" at its end.
    return ordinal == 0 ? N::flipProperty()
                        : N::flipProperty() + QLatin1Char(':') + QString::number(ordinal);
}

// Matches the flip property of any ordinal, including one no cell layer has now, so that
// needsObject and writeCellObjects do not take it for the user's own data.
bool isFlipName(const QString &key)
{
    return key == N::flipProperty() || key.startsWith(N::flipProperty() + QLatin1Char(':'));
}

// One hexagon of the tiles picture. Its place in m_tiles is its tile id in the file, and its gid
// is that place plus one, because the tileset's firstgid is 1.
struct TileSpec
{
    QColor color;
    enum Kind { Terrain, Fill, Empty } kind;
    // Index into the map's terrains for a Terrain tile; -1 for the other two kinds.
    int terrain = -1;
};

// Writes one map as TMX, for a single run(): the counters, tile tables and XML buffer fill up as
// it goes and are not reset. The tables come first (hex tiles, terrain art, item pictures), then
// the gids are assigned, and then the XML is streamed from front to back, with cellGid and
// hiddenTerrain looking things up in the finished tables.
class Writer
{
public:
    // Keeps a reference to the map, so the map must outlive the writer. The XML writer is opened
    // on m_out.xml here, and its output collects there.
    Writer(const Map &map, const TmxWriteOptions &options, const QString &picture,
           const QString &folder, const QString &symbolsFolder)
        : m_map(map)
        , m_options(options)
        , m_pictureName(picture)
        , m_folder(folder)
        , m_symbolsFolder(symbolsFolder)
        , m_xml(&m_out.xml)
    {
    }
    TmxOutput run();

private:
    bool collectTiles();
    void collectArt();
    void drawTiles();
    void writeProperties();
    void writeTileset();
    void writeLayers();
    void openGroups(const QStringList &path, QStringList *open);
    void writeLayerAttributes(const Layer &layer);
    void writeLayerProperties(const Layer &layer, const TmxProperties &extra = TmxProperties());
    void writePictureLayer(const PictureLayer &layer);
    void writeTileLayer(int index, int ordinal);
    void writeItemLayer(int index);
    quint32 cellGid(QPoint columnRow, const Cell &cell, quint32 empty) const;
    bool hiddenTerrain(QPoint columnRow, const Cell &cell) const;
    bool needsObject(QPoint columnRow, const Cell &cell, const QVariantMap &properties, int ordinal) const;
    QVector<QPoint> objectHexes(int index, int ordinal) const;
    void writeCellObjects(int index, int ordinal);

    const Map &m_map;
    TmxWriteOptions m_options;
    QString m_pictureName;
    QString m_folder;
    QString m_symbolsFolder;
    // Must stay declared before m_xml, which is constructed on a pointer to this member's xml
    // buffer.
    TmxOutput m_out;
    QXmlStreamWriter m_xml;
    // Whole-pixel tile measures, set in run() before anything is drawn or placed with them.
    TmxHexMetrics m_metrics;
    // The layout rebuilt from m_metrics, so it has the rounded hex size and the file's own origin.
    // Positions of hexes in the file come from this one, not from the map's layout.
    HexLayout m_tmxLayout;
    /// Added to the file's pixels, gives layout coordinates.
    QPointF m_shift;
    // Terrains first, in the map's order, then the fill colours as they were met, then the empty
    // tile if there is one. cellGid relies on terrain i being tile i.
    QVector<TileSpec> m_tiles;
    // Fill colour -> its index in m_tiles. The gid is one more.
    QHash<QRgb, int> m_fillTiles;
    // Index in m_tiles of the tile for empty hexes; stays -1 when the grid is off, and empty hexes
    // then get gid 0, which is no tile.
    int m_emptyTile = -1;
    int m_columns = 1;
    // One sequence for groups, layers and the object groups of cells, since TMX ids of all these
    // share one space. When writing ends it is the value for nextlayerid.
    int m_nextLayerId = 1;
    qint64 m_nextObjectId = 1;
    int m_terrainCount = 0;
    // Declared before m_items, which is given a raw pointer to it, so that it is destroyed after
    // its user.
    std::unique_ptr<TmxPictureTilesets> m_tilesets;
    std::unique_ptr<TmxItemWriter> m_items;
    /// Terrain -> its art's tiles, one a variant.
    QVector<QVector<int>> m_art;
    /// Art tile -> the first terrain it shows (what a reader makes of it).
    QHash<int, int> m_artOwner;
};

// Fills m_tiles, m_fillTiles, m_emptyTile and m_columns. Returns false with errorString set when
// the colours are too many. With 3 terrains, 2 fills and the grid on, the terrains are tiles 0 to
// 2, the fills 3 and 4, the empty tile 5, and the picture has 3 columns, the root of 6 rounded up.
bool Writer::collectTiles()
{
    const QVector<Terrain> terrains = m_map.terrains();
    for (int i = 0; i < terrains.size(); ++i)
        m_tiles.append({terrains[i].color, TileSpec::Terrain, i});
    // A return inside the lambda leaves one cell, not the walk over the layer, so the overflow is
    // noted here and acted on after the loops.
    bool tooMany = false;
    for (int index = 0; index < m_map.layerCount(); ++index) {
        const CellLayer layer(m_map.layer(index));
        if (!layer.isValid())
            continue;
        layer.forEachCell([&](QPoint, const Cell &cell) {
            // Colours are compared by rgba(), which has 8 bits a channel: two fills that differ by
            // less than that share a tile.
            if (!cell.fill.isValid() || m_fillTiles.contains(cell.fill.rgba()))
                return;
            if (m_tiles.size() >= kMaximumTiles) {
                tooMany = true;
                return;
            }
            m_fillTiles.insert(cell.fill.rgba(), int(m_tiles.size()));
            m_tiles.append({cell.fill, TileSpec::Fill, -1});
        });
    }
    if (tooMany) {
        m_out.errorString = QStringLiteral("the map has more than %1 terrains and fill colours: "
                                           "a TMX tileset of one tile each would be too large")
                                .arg(kMaximumTiles);
        return false;
    }
    // Hexes without a fill or terrain show the map's hex colour; a tile of
    // that colour keeps them looking the same.
    if (m_map.style().gridOn) {
        m_emptyTile = int(m_tiles.size());
        m_tiles.append({m_map.style().hexColor, TileSpec::Empty, -1});
    }
    // A nearly square picture. A map without terrains or fills and with its grid off has no tiles
    // at all, and the minimum of 1 keeps drawTiles and the tileset from dividing by or writing
    // zero columns.
    m_columns = qMax(1, int(qCeil(qSqrt(qreal(m_tiles.size())))));
    return true;
}

// Terrain art as tiles of the pictures it comes from, each tagged with the
// terrains and variants it shows.
void Writer::collectArt()
{
    const QVector<Terrain> terrains = m_map.terrains();
    // One list for each terrain, empty for a terrain without art, so that the terrain index can be
    // used directly in cellGid.
    m_art.resize(terrains.size());
    QStringList resized;
    for (int t = 0; t < terrains.size(); ++t) {
        const QVector<TerrainImage> &images = terrains[t].images;
        for (int v = 0; v < images.size(); ++v) {
            const TerrainImage &image = images[v];
            // A variant without a picture keeps its slot as -1. Leaving it out would shift the
            // later variants, and terrainImageVariant would choose another picture for a hex than
            // the map does.
            if (image.image.isNull()) {
                m_art[t].append(-1);
                continue;
            }
            const int handle = m_tilesets->addArt(image.image, image.size, image.offset);
            // The tag names terrain and variant by index: the first variant of the third terrain
            // is "2:0".
            m_tilesets->addProperty(handle, N::terrainArt(), QStringLiteral("string"),
                                    QStringLiteral("%1:%2").arg(t).arg(v));
            // Two terrains may get the same handle. The first one keeps it, and hiddenTerrain then
            // has the cells of the other store their terrain in an object.
            if (!m_artOwner.contains(handle))
                m_artOwner.insert(handle, t);
            m_art[t].append(handle);
            const QSize pixels = m_tilesets->pixelSize(handle);
            // A size with no area counts as not given. Differences up to half a pixel are ignored,
            // and a terrain's name is listed once however many of its variants differ.
            if (!image.size.isEmpty() && (qAbs(image.size.width() - pixels.width()) > 0.5
                                          || qAbs(image.size.height() - pixels.height()) > 0.5)
                && !resized.contains(terrains[t].name))
                resized.append(terrains[t].name);
        }
    }
    if (!resized.isEmpty())
        m_out.warnings.append(QStringLiteral("terrain art drawn at another size than its pixels' "
                                             "is drawn at its pixels' size by the other editor: %1")
                                  .arg(resized.join(QStringLiteral(", "))));
}

// Draws the tiles in rows of m_columns into m_out.tiles. It needs collectTiles and the metrics
// before it, and must run before writeTileset, which writes the picture's size.
void Writer::drawTiles()
{
    const int width = m_metrics.tileWidth;
    const int height = m_metrics.tileHeight;
    // Division rounded up: 6 tiles in 3 columns give (6 + 2) / 3 = 2 rows, and 7 tiles give 3.
    const int rows = (int(m_tiles.size()) + m_columns - 1) / m_columns;
    // At least one row, so that a map with no tiles still gets a real image and not a null one
    // with no height.
    QImage image(m_columns * width, qMax(1, rows) * height, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, and the corners outside the hexagons are not
    // painted below.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Whole pixels in one colour: the tile's average colour is its colour.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Corners of the rounded hex, relative to its centre, so that the hexagon fits the whole-pixel
    // tile it is drawn in.
    const auto offsets = m_tmxLayout.cornerOffsets();
    for (int i = 0; i < m_tiles.size(); ++i) {
        // Tile 4 of a picture with 3 columns and tiles of 32 x 28 is in column 1 and row 1, both
        // counted from 0, so its centre is at (48, 42).
        const QPointF centre((i % m_columns) * width + width / 2.0,
                             (i / m_columns) * height + height / 2.0);
        QPolygonF hexagon;
        for (const QPointF &offset : offsets)
            hexagon.append(centre + offset);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_tiles[i].color);
        painter.drawPolygon(hexagon);
    }
    // Ended before the image is copied out, so that no painter is still active on the pixels the
    // copy shares.
    painter.end();
    m_out.tiles = image;
}

// Keeps with the map what its TMX attributes cannot say: the exact hex size and origin, which the
// whole-pixel tiles round or move, and the style. The sheet's fields and the symbol sets are left
// out when they hold nothing.
void Writer::writeProperties()
{
    const MapStyle style = m_map.style();
    const HexLayout layout = m_map.layout();
    m_xml.writeStartElement(QStringLiteral("properties"));
    property(m_xml, N::hexSize(), QStringLiteral("string"),
             tmxPair(layout.size().width(), layout.size().height()));
    property(m_xml, N::origin(), QStringLiteral("string"), tmxPair(layout.origin().x(), layout.origin().y()));
    property(m_xml, N::hexColor(), QStringLiteral("color"), tmxColorName(style.hexColor));
    property(m_xml, N::lineColor(), QStringLiteral("color"), tmxColorName(style.lineColor));
    property(m_xml, N::labelColor(), QStringLiteral("color"), tmxColorName(style.labelColor));
    property(m_xml, N::bevel(), QStringLiteral("bool"), tmxBool(style.bevel));
    property(m_xml, N::showLabels(), QStringLiteral("bool"), tmxBool(style.showLabels));
    property(m_xml, N::gridOn(), QStringLiteral("bool"), tmxBool(style.gridOn));
    property(m_xml, N::labelFont(), QStringLiteral("string"), style.labelFont.toString());
    property(m_xml, N::labelFormat(), QStringLiteral("string"), style.labelFormat);
    const MapSheet sheet = m_map.sheet();
    if (!sheet.title.isEmpty())
        property(m_xml, N::sheetTitle(), QStringLiteral("string"), sheet.title);
    if (sheet.hexDistance != 0)
        property(m_xml, N::sheetHexDistance(), QStringLiteral("float"), tmxNumber(sheet.hexDistance));
    if (!sheet.distanceUnit.isEmpty())
        property(m_xml, N::sheetDistanceUnit(), QStringLiteral("string"), sheet.distanceUnit);
    const QVector<SymbolSetSource> sets = m_map.symbolSets();
    if (!sets.isEmpty()) {
        // The whole list goes into a single string property, as one JSON text of name and folder
        // pairs in the map's order.
        QVariantList list;
        for (const SymbolSetSource &set : sets)
            list.append(QVariantMap{{QStringLiteral("name"), set.name}, {QStringLiteral("folder"), set.folder}});
        property(m_xml, N::symbolSets(), QStringLiteral("string"), tmxJsonText(list));
    }
    m_xml.writeEndElement();
}

// Describes the picture from drawTiles and tags its tiles. The fixed firstgid of 1 is what makes a
// gid the tile's index plus one in cellGid; run() has the picture tilesets numbered from just
// behind this one.
void Writer::writeTileset()
{
    const QVector<Terrain> terrains = m_map.terrains();
    m_xml.writeStartElement(QStringLiteral("tileset"));
    m_xml.writeAttribute(QStringLiteral("firstgid"), QStringLiteral("1"));
    m_xml.writeAttribute(QStringLiteral("name"), QStringLiteral("hexes"));
    m_xml.writeAttribute(QStringLiteral("tilewidth"), QString::number(m_metrics.tileWidth));
    m_xml.writeAttribute(QStringLiteral("tileheight"), QString::number(m_metrics.tileHeight));
    m_xml.writeAttribute(QStringLiteral("tilecount"), QString::number(m_tiles.size()));
    m_xml.writeAttribute(QStringLiteral("columns"), QString::number(m_columns));
    m_xml.writeStartElement(QStringLiteral("image"));
    m_xml.writeAttribute(QStringLiteral("source"), m_pictureName);
    m_xml.writeAttribute(QStringLiteral("width"), QString::number(m_out.tiles.width()));
    m_xml.writeAttribute(QStringLiteral("height"), QString::number(m_out.tiles.height()));
    m_xml.writeEndElement();
    for (int i = 0; i < m_tiles.size(); ++i) {
        const TileSpec &tile = m_tiles[i];
        m_xml.writeStartElement(QStringLiteral("tile"));
        m_xml.writeAttribute(QStringLiteral("id"), QString::number(i));
        m_xml.writeStartElement(QStringLiteral("properties"));
        property(m_xml, N::tileColor(), QStringLiteral("color"), tmxColorName(tile.color));
        // Besides its colour a tile says what it stands for: a terrain carries its name, cost and
        // index, a fill or empty tile a mark of its kind.
        if (tile.kind == TileSpec::Terrain) {
            const Terrain &terrain = terrains[tile.terrain];
            property(m_xml, N::tileName(), QStringLiteral("string"), terrain.name);
            property(m_xml, N::movementCost(), QStringLiteral("float"), tmxNumber(terrain.movementCost));
            property(m_xml, N::terrainIndex(), QStringLiteral("int"), QString::number(tile.terrain));
        } else if (tile.kind == TileSpec::Fill) {
            property(m_xml, N::fillTile(), QStringLiteral("bool"), QStringLiteral("true"));
        } else {
            property(m_xml, N::emptyTile(), QStringLiteral("bool"), QStringLiteral("true"));
        }
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

// Call this directly after writeStartElement: QXmlStreamWriter takes attributes only until
// something else is written into the element. Values equal to the TMX defaults are left out.
void Writer::writeLayerAttributes(const Layer &layer)
{
    m_xml.writeAttribute(QStringLiteral("id"), QString::number(m_nextLayerId++));
    m_xml.writeAttribute(QStringLiteral("name"), tmxXmlText(layer.name()));
    if (!layer.isVisible())
        m_xml.writeAttribute(QStringLiteral("visible"), QStringLiteral("0"));
    if (layer.isLocked())
        m_xml.writeAttribute(QStringLiteral("locked"), QStringLiteral("1"));
    if (layer.opacity() != 1)
        m_xml.writeAttribute(QStringLiteral("opacity"), tmxNumber(layer.opacity()));
    // writePictureLayer writes its own offsetx and offsety, in which the layer's offset is already
    // included. Writing them here too would give the element the same attribute twice.
    if (layer.offset() != QPointF() && layer.kind() != LayerKind::Picture) {
        m_xml.writeAttribute(QStringLiteral("offsetx"), tmxNumber(layer.offset().x()));
        m_xml.writeAttribute(QStringLiteral("offsety"), tmxNumber(layer.offset().y()));
    }
}

void Writer::writeLayerProperties(const Layer &layer, const TmxProperties &extra)
{
    writeTmxProperties(m_xml, layer.properties(), extra);
}

// Closes the groups the next layer is not in and opens those it is in.
void Writer::openGroups(const QStringList &path, QStringList *open)
{
    // Length of the shared start of both paths. With A/B open and A/C wanted it is 1: B is closed,
    // A stays open and C is opened inside it.
    qsizetype common = 0;
    while (common < open->size() && common < path.size() && open->at(common) == path[common])
        ++common;
    // Innermost group first, as writeEndElement closes the element opened last. This relies on the
    // layer before having closed its own elements.
    while (open->size() > common) {
        m_xml.writeEndElement();
        open->removeLast();
    }
    // Groups are told apart by their path alone, so one that is left and entered again later
    // becomes a second group element with a new id.
    for (qsizetype i = common; i < path.size(); ++i) {
        m_xml.writeStartElement(QStringLiteral("group"));
        m_xml.writeAttribute(QStringLiteral("id"), QString::number(m_nextLayerId++));
        m_xml.writeAttribute(QStringLiteral("name"), tmxXmlText(path[i]));
        open->append(path[i]);
    }
}

// Walks the layers in map order, moving between groups before each one. Two numbers run along:
// index is the layer's place in the map, ordinal counts the cell layers alone, and ordinal 0 is
// the one that carries empty hexes and hex properties.
void Writer::writeLayers()
{
    QStringList open;
    int ordinal = 0;
    for (int index = 0; index < m_map.layerCount(); ++index) {
        const Layer layer = m_map.layer(index);
        openGroups(layer.groupPath(), &open);
        switch (layer.kind()) {
        // The objects follow their tile layer at once, in the same group and with the same
        // ordinal, which is raised only after both are written.
        case LayerKind::Cells:
            writeTileLayer(index, ordinal);
            writeCellObjects(index, ordinal);
            ++ordinal;
            break;
        case LayerKind::Picture:
            writePictureLayer(PictureLayer(layer));
            break;
        case LayerKind::Symbols:
        case LayerKind::Text:
        case LayerKind::Objects:
            writeItemLayer(index);
            break;
        }
    }
    // An empty path shares nothing with the open one, so this closes whatever groups are left
    // before the map element ends.
    openGroups(QStringList(), &open);
}

void Writer::writePictureLayer(const PictureLayer &layer)
{
    const MapPicture picture = layer.picture();
    // Returns before an element is begun or an id taken: a picture layer that names no file leaves
    // no trace in the file but the groups opened for it.
    if (picture.fileName.isEmpty())
        return;
    // TMX places the layer in its own pixels, which differ from ours by
    // the origin.
    const QPointF offset = picture.topLeft + layer.offset() - m_shift;
    m_xml.writeStartElement(QStringLiteral("imagelayer"));
    writeLayerAttributes(layer);
    m_xml.writeAttribute(QStringLiteral("offsetx"), tmxNumber(offset.x()));
    m_xml.writeAttribute(QStringLiteral("offsety"), tmxNumber(offset.y()));
    m_xml.writeStartElement(QStringLiteral("image"));
    m_xml.writeAttribute(QStringLiteral("source"), tmxXmlText(picture.fileName));
    m_xml.writeEndElement();
    TmxProperties extra;
    auto add = [&](const QString &name, const QString &value) {
        TmxProperty property;
        property.name = name;
        property.type = QStringLiteral("string");
        property.value = value;
        extra.append(property);
    };
    // The offset attributes hold picture place, layer offset and shift in one sum. The place is
    // kept by itself so that the parts can be told apart again.
    add(N::pictureTopLeft(), tmxPair(picture.topLeft.x(), picture.topLeft.y()));
    add(N::pictureScale(), tmxPair(picture.scale.width(), picture.scale.height()));
    if (picture.rotation != 0)
        add(N::pictureRotation(), tmxNumber(picture.rotation));
    writeLayerProperties(layer, extra);
    m_xml.writeEndElement();
    if (picture.scale != QSizeF(1, 1))
        m_out.warnings.append(QStringLiteral("the picture's scale is kept as a property: the other "
                                             "editor shows the picture unscaled"));
    if (picture.rotation != 0)
        m_out.warnings.append(QStringLiteral("the picture's rotation is kept as a property: the "
                                             "other editor shows the picture unturned"));
}

// True when the cell's terrain cannot be told from the tile cellGid gives it; the terrain's index
// then goes into the cell's object.
bool Writer::hiddenTerrain(QPoint columnRow, const Cell &cell) const
{
    if (cell.terrain < 0)
        return false;
    // A fill takes the tile's place, and an index past the terrain list has no tile of its own.
    if (cell.fill.isValid() || cell.terrain >= m_terrainCount)
        return true;
    // Art another terrain shows first reads back as that terrain.
    const QVector<int> &art = m_art.value(cell.terrain);
    // Without art the cell shows the terrain's own hexagon, which is tagged with the terrain's
    // index.
    if (art.isEmpty())
        return false;
    // Must choose the variant just as cellGid does, or the answer would be about another tile than
    // the one written. A missing picture or a gid of 0 means cellGid falls back to the plain
    // hexagon, which hides nothing.
    const int handle = art[terrainImageVariant(columnRow, int(art.size()))];
    return handle >= 0 && m_tilesets->gid(handle) != 0 && m_artOwner.value(handle) != cell.terrain;
}

// Chooses the tile in order of precedence: fill, then nothing for a cell without a usable terrain,
// then the terrain's art, then its plain hexagon. The picture tilesets must have been assigned
// their numbers first.
quint32 Writer::cellGid(QPoint columnRow, const Cell &cell, quint32 empty) const
{
    // collectTiles has met the fills of the cell layers, so the lookup finds its tile; tile 3
    // becomes gid 4.
    if (cell.fill.isValid())
        return quint32(m_fillTiles.value(cell.fill.rgba()) + 1);
    // The index may be past the terrain list. Such a cell looks empty here, and hiddenTerrain
    // makes sure its number is still stored.
    if (cell.terrain < 0 || cell.terrain >= m_terrainCount)
        return empty;
    // A terrain with art shows the variant this hex has.
    const QVector<int> &art = m_art[cell.terrain];
    if (!art.isEmpty()) {
        const int handle = art[terrainImageVariant(columnRow, int(art.size()))];
        const quint32 gid = handle >= 0 ? m_tilesets->gid(handle) : 0;
        if (gid != 0)
            return gid;
    }
    return quint32(cell.terrain + 1);
}

void Writer::writeTileLayer(int index, int ordinal)
{
    const CellLayer layer(m_map.layer(index));
    const int columns = m_map.columns();
    const int rows = m_map.rows();
    // Only the bottom tile layer shows empty hexes: the others let what is
    // under them show.
    const quint32 empty = m_emptyTile < 0 || ordinal > 0 ? 0 : quint32(m_emptyTile + 1);
    // Row by row, one gid for each hex of the map. Hexes the layer holds no cell for keep the
    // starting value.
    QVector<quint32> gids(qsizetype(columns) * rows, empty);
    layer.forEachCell([&](QPoint columnRow, const Cell &cell) {
        // Columns and rows count from 1: in a map 10 columns wide, column 3 of row 2 is at (2 - 1)
        // * 10 + (3 - 1) = 12.
        gids[qsizetype(columnRow.y() - 1) * columns + (columnRow.x() - 1)] = cellGid(columnRow, cell, empty);
    });
    // Flips read from a TMX file go back on their tiles.
    const QString flips = flipName(ordinal);
    // Runs after the cells are filled in, because it adds bits to a gid that has to be there
    // already.
    m_map.forEachHexProperties([&](QPoint columnRow, const QVariantMap &properties) {
        bool ok = false;
        const uint flip = properties.value(flips).toUInt(&ok);
        quint32 &gid = gids[qsizetype(columnRow.y() - 1) * columns + (columnRow.x() - 1)];
        // The flips are the top four bits of a gid, so values above 15 do not fit: 8 sets the
        // highest bit alone. A hex without the property fails toUInt, and gid 0 must stay 0 to
        // remain no tile.
        if (ok && flip <= 15 && gid != 0)
            gid |= quint32(flip) << 28;
    });

    m_xml.writeStartElement(QStringLiteral("layer"));
    writeLayerAttributes(layer);
    m_xml.writeAttribute(QStringLiteral("width"), QString::number(columns));
    m_xml.writeAttribute(QStringLiteral("height"), QString::number(rows));
    writeLayerProperties(layer);
    m_xml.writeStartElement(QStringLiteral("data"));
    using E = TmxWriteOptions::Encoding;
    // The attributes have to be out before the characters, so the compression is settled and named
    // first in the base64 cases.
    switch (m_options.encoding) {
    case E::Csv:
        m_xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("csv"));
        m_xml.writeCharacters(QString::fromLatin1(encodeTmxCsv(gids, columns)));
        break;
    case E::Base64:
    case E::Base64Zlib:
    case E::Base64Gzip: {
        m_xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
        TmxCompression compression = TmxCompression::None;
        if (m_options.encoding == E::Base64Zlib) {
            compression = TmxCompression::Zlib;
            m_xml.writeAttribute(QStringLiteral("compression"), QStringLiteral("zlib"));
        } else if (m_options.encoding == E::Base64Gzip) {
            compression = TmxCompression::Gzip;
            m_xml.writeAttribute(QStringLiteral("compression"), QStringLiteral("gzip"));
        }
        m_xml.writeCharacters(QStringLiteral("\n") + QString::fromLatin1(encodeTmxBase64(gids, compression))
                              + QStringLiteral("\n"));
        break;
    }
    }
    m_xml.writeEndElement();
    m_xml.writeEndElement();
}

// Writes symbols, text and objects layers alike as an object group. A property records which of
// the three it was, as TMX has one element for them all.
void Writer::writeItemLayer(int index)
{
    const Layer layer = m_map.layer(index);
    m_xml.writeStartElement(QStringLiteral("objectgroup"));
    writeLayerAttributes(layer);
    TmxProperty kind;
    kind.name = N::layerKind();
    kind.type = QStringLiteral("string");
    kind.value = layer.kind() == LayerKind::Symbols ? N::symbolsKind()
        : layer.kind() == LayerKind::Text          ? N::textKind()
                                                   : N::objectsKind();
    // A property of the layer's own under the reserved name is dropped, so that the kind is
    // written once and with the value worked out above.
    QVariantMap properties = layer.properties();
    properties.remove(N::layerKind());
    TmxProperties extra;
    extra.append(kind);
    writeTmxProperties(m_xml, properties, extra);
    m_items->writeObjects(m_xml, index);
    m_xml.writeEndElement();
}

// A hex gets an object when it holds what the tile cannot show; the hex
// properties go with the first tile layer's.
bool Writer::needsObject(QPoint columnRow, const Cell &cell, const QVariantMap &properties,
                         int ordinal) const
{
    // Stays true for a hex without properties. Flips do not call for an object, as writeTileLayer
    // has put them on the tile.
    bool onlyFlips = true;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        if (!isFlipName(it.key()))
            onlyFlips = false;
    // The ordinal matters for the properties alone: a label gives its hex an object on whichever
    // cell layer holds it, while hex properties do so just on the first, which keeps them from
    // being written once per layer.
    return !cell.label.isEmpty() || cell.value != 0 || cell.rivers != 0 || cell.borders != 0
        || cell.roads != 0 || hiddenTerrain(columnRow, cell) || (ordinal == 0 && !onlyFlips);
}

// Gathers the hexes of one cell layer that need an object. On the first cell layer it also looks
// at hexes with properties, which may hold no cell there.
QVector<QPoint> Writer::objectHexes(int index, int ordinal) const
{
    QVector<QPoint> hexes;
    // A hex can come from both walks; without this it would get two objects.
    QSet<quint64> seen;
    auto consider = [&](QPoint columnRow) {
        // Row in the high 32 bits, column in the low ones: column 3 of row 2 gives 2 * 2^32 + 3.
        // Going through quint32 keeps a negative column from spreading its sign into the row.
        const quint64 key = (quint64(quint32(columnRow.y())) << 32) | quint32(columnRow.x());
        if (seen.contains(key))
            return;
        seen.insert(key);
        // The cell is looked up anew because the walk over the properties brings none with it.
        if (needsObject(columnRow, m_map.cell(index, columnRow), m_map.hexProperties(columnRow), ordinal))
            hexes.append(columnRow);
    };
    CellLayer(m_map.layer(index)).forEachCell([&](QPoint columnRow, const Cell &) { consider(columnRow); });
    if (ordinal == 0)
        m_map.forEachHexProperties([&](QPoint columnRow, const QVariantMap &) { consider(columnRow); });
    // Row by row, then by column, so that object ids and the file do not depend on the order in
    // which the two walks hand out hexes.
    std::sort(hexes.begin(), hexes.end(), [](QPoint a, QPoint b) {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
    return hexes;
}

// Writes what the tiles of a cell layer cannot show as point objects, one a hex, in a group right
// above that layer.
void Writer::writeCellObjects(int index, int ordinal)
{
    const QVector<QPoint> hexes = objectHexes(index, ordinal);
    // Returns before taking a layer id, so a layer that needs no objects gets no empty group.
    if (hexes.isEmpty())
        return;
    m_xml.writeStartElement(QStringLiteral("objectgroup"));
    m_xml.writeAttribute(QStringLiteral("id"), QString::number(m_nextLayerId++));
    m_xml.writeAttribute(QStringLiteral("name"), N::cellLayer());
    for (QPoint columnRow : hexes) {
        const Cell cell = m_map.cell(index, columnRow);
        // In the file's pixels, from the rounded layout, so that the point sits on its tile in
        // another editor.
        const QPointF centre = m_tmxLayout.toPixel(columnRow);
        m_xml.writeStartElement(QStringLiteral("object"));
        m_xml.writeAttribute(QStringLiteral("id"), QString::number(m_nextObjectId++));
        if (!cell.label.isEmpty())
            m_xml.writeAttribute(QStringLiteral("name"), tmxXmlText(cell.label));
        m_xml.writeAttribute(QStringLiteral("x"), tmxNumber(centre.x()));
        m_xml.writeAttribute(QStringLiteral("y"), tmxNumber(centre.y()));
        m_xml.writeStartElement(QStringLiteral("properties"));
        const QString integer = QStringLiteral("int");
        // The hex is named outright, so it need not be worked out from the rounded position.
        property(m_xml, N::column(), integer, QString::number(columnRow.x()));
        property(m_xml, N::row(), integer, QString::number(columnRow.y()));
        if (cell.value != 0)
            property(m_xml, N::value(), integer, QString::number(cell.value));
        if (cell.rivers != 0)
            property(m_xml, N::rivers(), integer, QString::number(cell.rivers));
        if (cell.borders != 0)
            property(m_xml, N::borders(), integer, QString::number(cell.borders));
        if (cell.roads != 0)
            property(m_xml, N::roads(), integer, QString::number(cell.roads));
        if (hiddenTerrain(columnRow, cell))
            property(m_xml, N::terrain(), integer, QString::number(cell.terrain));
        // Hex properties belong to the map and not to a layer, so they go out once, with the first
        // cell layer. The prefix keeps their names apart from the ones written above.
        if (ordinal == 0) {
            const QVariantMap properties = m_map.hexProperties(columnRow);
            for (auto it = properties.cbegin(); it != properties.cend(); ++it)
                if (!isFlipName(it.key()))
                    writeTmxValue(m_xml, N::dataPrefix(), it.key(), it.value());
        }
        m_xml.writeEndElement();
        // The empty point element is what makes the object a point in TMX and not a rectangle
        // without a size.
        m_xml.writeEmptyElement(QStringLiteral("point"));
        m_xml.writeEndElement();
    }
    m_xml.writeEndElement();
}

// Checks the limits, builds the tables, then writes the XML. On a refused map it returns early
// with errorString set and no XML written.
TmxOutput Writer::run()
{
    const HexLayout layout = m_map.layout();
    if (!layout.isValid()) {
        m_out.errorString = QStringLiteral("the map's hex size places no hex");
        return m_out;
    }
    // TMX tiles are whole pixels of at most 2^16 a side.
    constexpr qreal kLargestHalf = 16384;
    // The size is measured from the hex's centre, so 16384 stands for a hex 32768 pixels across.
    if (layout.size().width() > kLargestHalf || layout.size().height() > kLargestHalf) {
        m_out.errorString = QStringLiteral("hexes of %1 x %2 are too large for TMX tiles")
                                .arg(2 * layout.size().width())
                                .arg(2 * layout.size().height());
        return m_out;
    }
    qint64 cellLayers = 0;
    for (const Layer &layer : m_map.layers())
        cellLayers += layer.kind() == LayerKind::Cells ? 1 : 0;
    // A tile layer is written in full, empty hexes included, so the limit is on columns times rows
    // times cell layers. At 1000 x 1000 hexes, 67 cell layers pass and 68 do not, as 2^26 is
    // 67108864. The product is taken in 64 bits.
    if (qint64(m_map.columns()) * m_map.rows() * cellLayers > (qint64(1) << 26)) {
        m_out.errorString = QStringLiteral("a map of %1 x %2 hexes in %3 cell layers is larger than "
                                           "the %4 tiles a TMX map written here may have")
                                .arg(m_map.columns())
                                .arg(m_map.rows())
                                .arg(cellLayers)
                                .arg(qint64(1) << 26);
        return m_out;
    }
    // The record of dropped characters lives outside this writer. It is cleared before any text is
    // written, so that the warning at the end speaks of this map alone.
    tmxClearDroppedCharacters();
    bool exactSize = false;
    m_metrics = tmxFromLayout(layout, &exactSize);
    // Made from the rounded metrics and not from the map's layout; the difference of the two
    // origins is then the shift that pictures and items need.
    m_tmxLayout = layoutFromTmx(m_metrics);
    m_shift = layout.origin() - m_tmxLayout.origin();
    if (!exactSize)
        m_out.warnings.append(QStringLiteral("the hex size %1 x %2 is written as tiles of %3 x %4 "
                                             "pixels (the other editor places whole pixels); the "
                                             "exact size is kept as a property")
                                  .arg(layout.size().width())
                                  .arg(layout.size().height())
                                  .arg(m_metrics.tileWidth)
                                  .arg(m_metrics.tileHeight));
    // Needed before layers are written: cellGid and hiddenTerrain test terrain indexes against it.
    m_terrainCount = int(m_map.terrains().size());
    if (!collectTiles())
        return m_out;
    drawTiles();

    // Every picture a tile shows, then their numbers after our hexes'.
    m_tilesets = std::make_unique<TmxPictureTilesets>(
        QSizeF(m_metrics.tileWidth, m_metrics.tileHeight), m_folder);
    collectArt();
    TmxItemWriteContext context;
    context.shift = m_shift;
    context.tilesets = m_tilesets.get();
    context.mapFolder = m_folder;
    context.symbolsFolder = m_symbolsFolder;
    m_items = std::make_unique<TmxItemWriter>(m_map, context);
    // Collects before assign(), as the terrain art did, because the items' pictures join the same
    // tilesets.
    m_items->collect();
    // The pictures follow our own tiles: with 6 hex tiles these have the gids 1 to 6 and the first
    // picture gets 7. No gid may be asked for before this.
    m_tilesets->assign(quint32(m_tiles.size()) + 1);
    // Our cell objects are numbered after the items, whose ids stay theirs.
    m_nextObjectId = qMax<qint64>(1, m_map.nextItemId());

    m_xml.setAutoFormatting(true);
    m_xml.setAutoFormattingIndent(1);
    m_xml.writeStartDocument();
    m_xml.writeStartElement(QStringLiteral("map"));
    m_xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.10"));
    m_xml.writeAttribute(QStringLiteral("orientation"), QStringLiteral("hexagonal"));
    m_xml.writeAttribute(QStringLiteral("renderorder"), QStringLiteral("right-down"));
    m_xml.writeAttribute(QStringLiteral("width"), QString::number(m_map.columns()));
    m_xml.writeAttribute(QStringLiteral("height"), QString::number(m_map.rows()));
    m_xml.writeAttribute(QStringLiteral("tilewidth"), QString::number(m_metrics.tileWidth));
    m_xml.writeAttribute(QStringLiteral("tileheight"), QString::number(m_metrics.tileHeight));
    m_xml.writeAttribute(QStringLiteral("infinite"), QStringLiteral("0"));
    m_xml.writeAttribute(QStringLiteral("hexsidelength"), QString::number(m_metrics.hexSideLength));
    m_xml.writeAttribute(QStringLiteral("staggeraxis"), tmxStaggerAxisName(m_metrics.orientation));
    m_xml.writeAttribute(QStringLiteral("staggerindex"), tmxStaggerIndexName(m_metrics.stagger));
    m_xml.writeAttribute(QStringLiteral("backgroundcolor"), tmxColorName(m_map.style().backgroundColor));
    // The counters are known only when the layers have been written, but the attribute stands at
    // the top, so a text to replace goes in first.
    m_xml.writeAttribute(QStringLiteral("nextlayerid"), QLatin1String(kNextLayerId));
    m_xml.writeAttribute(QStringLiteral("nextobjectid"), QLatin1String(kNextObjectId));
    writeProperties();
    writeTileset();
    // The tilesets go before the layers, whose gids refer to them.
    m_tilesets->write(m_xml);
    writeLayers();
    m_xml.writeEndElement();
    m_xml.writeEndDocument();
    // The counters, now that they are known; the stand-ins come first in the
    // file, before any text of the map's.
    const qsizetype layerAt = m_out.xml.indexOf(kNextLayerId);
    // The sizeof of the array counts the closing null character, which is not in the XML, hence
    // the minus one.
    m_out.xml.replace(layerAt, qsizetype(sizeof(kNextLayerId) - 1), QByteArray::number(m_nextLayerId));
    // Searched for after the first replacement, since that changes the length of the text and
    // moves what follows it.
    const qsizetype objectAt = m_out.xml.indexOf(kNextObjectId);
    m_out.xml.replace(objectAt, qsizetype(sizeof(kNextObjectId) - 1), QByteArray::number(m_nextObjectId));

    // Gathered last, when tilesets and items have done their writing, so that warnings raised on
    // the way are included.
    m_out.warnings += m_tilesets->warnings();
    m_out.warnings += m_items->warnings();
    m_out.symbolPictures = m_items->pictures();
    if (tmxDroppedCharacters())
        m_out.warnings.append(QStringLiteral("control characters in names, labels or properties "
                                             "dropped: XML cannot hold them"));
    return m_out;
}

} // namespace

// Makes a fresh Writer for the call. The caller tells failure by errorString; tilesPictureName is
// just the name put into the file, and the picture itself comes back in the output for the caller
// to store.
TmxOutput mapToTmx(const Map &map, const TmxWriteOptions &options, const QString &tilesPictureName,
                   const QString &folder, const QString &symbolsFolder)
{
    return Writer(map, options, tilesPictureName, folder, symbolsFolder).run();
}

} // namespace HexMap
