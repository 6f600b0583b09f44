// SPDX-License-Identifier: MIT
// Reads the ".hexmap" document format (docs/hexmap-format.md) through a
// checked CBOR cursor: the first problem stops the read with a message that
// names it, the byte where it lies and the key that holds it. Each section
// of the top-level map has its reader in one table. A map is only handed out
// once the whole file was read.

#include <QCborMap>
#include <QCborValue>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <memory>


#include "hexmap/documentformat.h"

#include "cborcursor.h"
#include "hexmapcellreader.h"
#include "hexmapformat.h"
#include "hexmaplayerreader.h"
#include "hexmapvaluereader.h"

namespace HexMap {

namespace {

using namespace HexMapFormat;

// Builds a map from the bytes of one document in three steps: the header, the sections and the
// checks at the end. The header's version decides which rows of the section table apply, and each
// row's handler reads its value through the one shared cursor and stores it in the map. Handlers
// depend on each other through the members: both side lengths must be read before any cells, and a
// file has either a top-level picture, chunks and labels or "layers", not both. The function at
// the end of the file limits the input's size and runs one reader for one document.
class DocumentReader
{
public:
    explicit DocumentReader(const QByteArray &bytes)
        : c(bytes)
        , r(c.stream())
        , v(c)
    {
    }

    MapReadResult read();

private:
    /// A section of the document: a key of its top-level map and what reads
    /// its value.
    struct Section
    {
        const char *key;
        bool (DocumentReader::*read)();
        /// The version that added the key: a file of an earlier one knows
        /// it not.
        quint64 since = 1;
    };
    static const Section sections[];

    bool readColumnRow(QPoint &columnRow);
    bool checkShape();
    /// Fails for a top-level key of a version 2 map's layers in a file
    /// that has "layers".
    bool checkNoLayers(const char *key);

    /// "format" and "version", which come first, so that a file of another
    /// kind or of a newer version is refused before anything in it is
    /// trusted.
    bool readHeader();
    bool expectKey(const char *name);
    bool readFormat();
    bool readVersion();
    bool readSections();
    /// The checks once the top-level map has been read.
    bool checkEnd();

    bool readColumns();
    bool readRows();
    bool readSide(quint64 &side, bool &have, const char *name);
    bool readLayout();
    bool readStyle();
    bool readTerrains();
    bool readTerrain(Terrain &terrain);
    bool readTerrainImage(TerrainImage &image);
    bool readPicture();
    bool readChunks();
    bool readLabels();
    bool readHexProperties();
    bool readHexPropertiesOf();
    bool readLayers();
    bool readSheet();
    bool readSymbolSets();
    bool readNextItemId();
    /// The map's cells as a version 2 file keeps them: in its first layer.
    HexMapCellReader &firstLayerCells();

    using Fields = CborCursor::Fields;

    // Must be declared before the stream reference and the value reader, which are initialised
    // from it, as members are built in the order of their declaration.
    CborCursor c;
    QCborStreamReader &r;
    HexMapValueReader v;

    quint64 m_version = 0;
    bool m_haveColumns = false;
    bool m_haveRows = false;
    quint64 m_columns = 0;
    quint64 m_rows = 0;
    Map m_map;
    // Made at the first "chunks" or "labels" and then kept, so that both keys go through the same
    // cell reader.
    std::unique_ptr<HexMapCellReader> m_firstLayerCells;
    /// A top-level key of a version 2 map's layers was read ("picture",
    /// "chunks", "labels"), or "layers" was.
    const char *m_plainLayersKey = nullptr;
    bool m_haveLayers = false;
    ItemId m_highestItemId = 0;
    quint64 m_nextItemId = 0;
    // The place of the "nextItemId" value, also used as the sign that the key was given: -1 means
    // it was not.
    qint64 m_nextItemIdAt = -1;
};

// The rows' order sets no order for the file. Where one key needs another before it, its handler
// checks that itself.
const DocumentReader::Section DocumentReader::sections[] = {
    {"columns", &DocumentReader::readColumns},
    {"rows", &DocumentReader::readRows},
    {"layout", &DocumentReader::readLayout},
    {"style", &DocumentReader::readStyle},
    {"terrains", &DocumentReader::readTerrains},
    {"picture", &DocumentReader::readPicture},
    {"chunks", &DocumentReader::readChunks},
    {"labels", &DocumentReader::readLabels},
    {"hexProperties", &DocumentReader::readHexProperties},
    {"layers", &DocumentReader::readLayers, layersVersion},
    {"sheet", &DocumentReader::readSheet, layersVersion},
    {"symbolSets", &DocumentReader::readSymbolSets, layersVersion},
    {"nextItemId", &DocumentReader::readNextItemId, layersVersion},
};

bool DocumentReader::readColumnRow(QPoint &columnRow)
{
    quint64 column = 0, row = 0;
    // The limit keeps both numbers small enough for the conversion to int. Whether the hex lies
    // within this map's grid is left to the caller.
    if (!c.readUnsigned(column, quint64(Map::maximumSide)) || !c.readUnsigned(row, quint64(Map::maximumSide)))
        return false;
    columnRow = QPoint(int(column), int(row));
    return true;
}

bool DocumentReader::checkShape()
{
    // The map gets its size only when both sides are known, and until then there is no grid to
    // place or check cells in.
    if (!m_haveColumns || !m_haveRows)
        return c.fail(QStringLiteral("\"columns\" and \"rows\" must come before the cells"));
    return true;
}

bool DocumentReader::checkNoLayers(const char *key)
{
    // Catches "layers" followed by one of the plain keys. The opposite order is caught in
    // readLayers(), through the key remembered here.
    if (m_haveLayers)
        return c.fail(QStringLiteral("\"%1\" is refused with \"layers\", whose layers hold their own")
                          .arg(QLatin1String(key)));
    m_plainLayersKey = key;
    return true;
}

HexMapCellReader &DocumentReader::firstLayerCells()
{
    // The cell reader is given -1 in place of the index that a layer of "layers" would pass.
    if (!m_firstLayerCells)
        m_firstLayerCells = std::make_unique<HexMapCellReader>(c, m_map, -1, m_version);
    return *m_firstLayerCells;
}

bool DocumentReader::readLayout()
{
    // Starts from the map's present layout, so a key the file leaves out keeps its value. The map
    // is changed only after the whole section was read.
    HexLayout layout = m_map.layout();
    const auto orientation = [&] {
        const qint64 at = c.offset();
        QString name;
        if (!c.readText(name))
            return false;
        if (name == QLatin1String("flat-top"))
            layout.setOrientation(Orientation::FlatTop);
        else if (name == QLatin1String("pointy-top"))
            layout.setOrientation(Orientation::PointyTop);
        else
            return c.fail(QStringLiteral("\"flat-top\" or \"pointy-top\" expected, found \"%1\"")
                            .arg(name.left(40)),
                        at);
        return true;
    };
    const auto stagger = [&] {
        const qint64 at = c.offset();
        QString name;
        if (!c.readText(name))
            return false;
        if (name == QLatin1String("odd"))
            layout.setStagger(Stagger::StaggerOdd);
        else if (name == QLatin1String("even"))
            layout.setStagger(Stagger::StaggerEven);
        else
            return c.fail(QStringLiteral("\"odd\" or \"even\" expected, found \"%1\"").arg(name.left(40)), at);
        return true;
    };
    const auto size = [&] {
        double width = 0, height = 0;
        if (!c.readPair(width, height, true))
            return false;
        layout.setSize(QSizeF(width, height));
        return true;
    };
    const auto origin = [&] {
        double x = 0, y = 0;
        if (!c.readPair(x, y, false))
            return false;
        layout.setOrigin(QPointF(x, y));
        return true;
    };
    if (!c.readFields({{"orientation", orientation}, {"stagger", stagger}, {"size", size},
                     {"origin", origin}}))
        return false;
    m_map.setLayout(layout);
    return true;
}

bool DocumentReader::readStyle()
{
    // As with the layout, a copy of the present style is filled in, and whatever the file does not
    // mention stays as it was.
    MapStyle style = m_map.style();
    const auto font = [&] { return v.readFont(style.labelFont); };
    // One of names, each standing for the value of the same index.
    const auto named = [&](auto &value, const auto &names) {
        const qint64 at = c.offset();
        QString name;
        if (!c.readText(name))
            return false;
        int index = 0;
        for (const char *known : names) {
            if (name == QLatin1String(known)) {
                // The position in the list is the value, so the names must stand in the order of
                // the type's values: the third name gives 2. The parameter's type is a reference,
                // which has to be stripped before the index can be converted to it.
                value = std::remove_reference_t<decltype(value)>(index);
                return true;
            }
            ++index;
        }
        return c.fail(QStringLiteral("\"%1\" is no value this reader knows").arg(name.left(40)), at);
    };
    const auto layout = [&] {
        return named(style.labelLayout, labelLayoutNames);
    };
    const auto contrast = [&] {
        return named(style.labelContrast, labelContrastNames);
    };
    const auto nameScale = [&] {
        double scale = 0;
        if (!c.readNumber(scale))
            return false;
        // Out of range values are moved to the nearest limit and not refused: 0.05 becomes 0.1 and
        // 3 becomes 1. The finite test comes first because clamping does not get rid of a NaN;
        // such values become 0.6.
        style.minimumNameScale = std::isfinite(scale) ? std::clamp(scale, 0.1, 1.0) : 0.6;
        return true;
    };
    // Three looks, one for each style of a side feature.
    const auto looks = [&](SideFeatureLooks &into) {
        return [&] {
            if (!c.enterArray())
                return false;
            size_t index = 0;
            while (r.hasNext()) {
                // Checked before the element is accessed, as the set of looks has a fixed size. A
                // shorter array is accepted and leaves the remaining looks unchanged.
                if (index >= into.size())
                    return c.fail(QStringLiteral("more than %1 side feature looks").arg(into.size()));
                c.enterPath(QStringLiteral("[%1]").arg(index));
                SideFeatureLook &look = into[index];
                const auto width = [&] {
                    double share = 0;
                    if (!c.readNumber(share))
                        return false;
                    // A width that is not finite keeps the look's present one; others are clamped,
                    // so 0 becomes 0.01 and 5 becomes 1.
                    look.width = std::isfinite(share) ? std::clamp(share, 0.01, 1.0) : look.width;
                    return true;
                };
                if (!c.readFields({{"color", [&] { return v.readColor(look.color); }},
                                   {"width", width}}))
                    return false;
                c.leavePath();
                ++index;
            }
            return c.leaveContainer();
        };
    };
    if (!c.readFields({
            {"hexColor", [&] { return v.readColor(style.hexColor); }},
            {"backgroundColor", [&] { return v.readColor(style.backgroundColor); }},
            {"lineColor", [&] { return v.readColor(style.lineColor); }},
            {"labelColor", [&] { return v.readColor(style.labelColor); }},
            {"bevel", [&] { return c.readBool(style.bevel); }},
            {"showLabels", [&] { return c.readBool(style.showLabels); }},
            {"gridOn", [&] { return c.readBool(style.gridOn); }},
            {"labelFont", font},
            {"labelFormat", [&] { return c.readText(style.labelFormat); }},
            {"labelLayout", layout},
            {"labelContrast", contrast},
            {"minimumNameScale", nameScale},
            {"riverLooks", looks(style.riverLooks)},
            {"borderLooks", looks(style.borderLooks)},
            {"roadLooks", looks(style.roadLooks)},
        }))
        return false;
    m_map.setStyle(style);
    return true;
}

bool DocumentReader::readTerrainImage(TerrainImage &image)
{
    // The start of the image, because a missing "fileName" is noticed only after all its fields
    // were read.
    const qint64 at = c.offset();
    if (!c.readFields({{"fileName", [&] { return c.readText(image.image.fileName); }},
                       {"sourceRect", [&] { return v.readRect(image.image.sourceRect); }},
                       {"size", [&] { return v.readSize(image.size); }},
                       {"offset", [&] { return v.readPoint(image.offset); }}}))
        return false;
    if (image.image.fileName.isEmpty())
        return c.fail(QStringLiteral("a terrain image gives no \"fileName\""), at);
    return true;
}

bool DocumentReader::readTerrain(Terrain &terrain)
{
    const auto cost = [&] { return c.readNumber(terrain.movementCost); };
    CborCursor::Fields fields{{"name", [&] { return c.readText(terrain.name); }},
                              {"color", [&] { return v.readColor(terrain.color); }},
                              {"movementCost", cost}};
    // Files from before layers know just these three keys. The ones added below are not offered to
    // them, so they are treated there like any other key outside the table.
    if (m_version < layersVersion)
        return c.readFields(fields);
    const auto images = [&] {
        return c.readItems(
            [&] {
                TerrainImage image;
                if (!readTerrainImage(image))
                    return false;
                terrain.images.append(image);
                return true;
            },
            mostTerrainImages, "terrain images");
    };
    const auto pattern = [&] {
        const qint64 at = c.offset();
        QString name;
        if (!c.readText(name))
            return false;
        // A known name sets the terrain's pattern and ends the expression. For an unknown one the
        // failure is recorded and its false is returned.
        return patternOfName(name, terrain.pattern)
            || c.fail(QStringLiteral("\"%1\" is no pattern").arg(name.left(40)), at);
    };
    fields.append({{"images", images},
                   {"symbol", [&] { return c.readText(terrain.symbol); }},
                   {"pattern", pattern},
                   {"patternColor", [&] { return v.readColor(terrain.patternColor); }}});
    return c.readFields(fields);
}

bool DocumentReader::readTerrains()
{
    if (!c.enterArray())
        return false;
    QVector<Terrain> terrains;
    while (r.hasNext()) {
        // The highest index is one less than the number allowed. If it were 3, sizes 0 to 3 would
        // pass and a fifth terrain would be refused before being read.
        if (terrains.size() > Map::maximumTerrainIndex)
            return c.fail(QStringLiteral("more than %1 terrains").arg(Map::maximumTerrainIndex + 1));
        c.enterPath(QStringLiteral("[%1]").arg(terrains.size()));
        Terrain terrain;
        if (!readTerrain(terrain))
            return false;
        c.leavePath();
        terrains.append(terrain);
    }
    if (!c.leaveContainer())
        return false;
    // Replaces the map's whole list in one go, so terrain indices follow the order of the file.
    m_map.setTerrains(terrains);
    return true;
}

bool DocumentReader::readPicture()
{
    // A picture needs no grid, so unlike "chunks" and "labels" it may come before the side
    // lengths.
    if (!checkNoLayers("picture"))
        return false;
    MapPicture picture = m_map.picture();
    if (!v.readPicture(picture))
        return false;
    m_map.setPicture(picture);
    return true;
}

bool DocumentReader::readChunks()
{
    // Evaluated from left to right: the cell reader is made only once the map has its size and the
    // file is known to have no "layers" so far.
    return checkShape() && checkNoLayers("chunks") && firstLayerCells().readChunks();
}

bool DocumentReader::readLabels()
{
    return checkShape() && checkNoLayers("labels") && firstLayerCells().readLabels();
}

bool DocumentReader::readHexPropertiesOf()
{
    const qint64 at = c.offset();
    QPoint columnRow;
    // Enters the array of three and reads its first two elements. The properties are the third,
    // and leaveContainer() at the end closes the array.
    if (!c.enterTriple("hex properties [column, row, {name: value}]") || !readColumnRow(columnRow))
        return false;
    // The earlier limit covers only the longest side allowed, so a hex such as (50, 2) in a grid
    // of 40 columns is caught here.
    if (!m_map.contains(columnRow))
        return c.fail(QStringLiteral("properties of hex (%1, %2) lie outside the %3 x %4 grid")
                          .arg(columnRow.x())
                          .arg(columnRow.y())
                          .arg(m_columns)
                          .arg(m_rows),
                      at);
    // Earlier entries were stored in the map already, so properties found there mean that this hex
    // was listed before.
    if (!m_map.hexProperties(columnRow).isEmpty())
        return c.fail(QStringLiteral("hex (%1, %2) has properties twice").arg(columnRow.x()).arg(columnRow.y()), at);
    QVariantMap properties;
    if (!c.readValueMap(properties, deepestValue, "a map of hex properties"))
        return false;
    m_map.setHexProperties(columnRow, properties);
    return c.leaveContainer();
}

bool DocumentReader::readHexProperties()
{
    // Takes no part in the check against "layers", as these properties belong to the map's hexes
    // and not to a layer. They may stand beside either form.
    return checkShape() && c.readItems([this] { return readHexPropertiesOf(); });
}

bool DocumentReader::readLayers()
{
    if (!checkShape())
        return false;
    if (m_plainLayersKey)
        return c.fail(QStringLiteral("\"layers\" is refused with \"%1\": its layers hold their own")
                          .arg(QLatin1String(m_plainLayersKey)));
    // Makes a plain "picture", "chunks" or "labels" key that comes later in the file fail.
    m_haveLayers = true;
    const qint64 at = c.offset();
    // The file's layers go above the one cell layer a map starts with,
    // which goes once they are read.
    HexMapLayerReader layers(c, m_map, m_version);
    if (!layers.readLayers())
        return false;
    // Must be checked before the starting layer is removed, so that the map is sure to keep a cell
    // layer of its own.
    if (layers.cellLayersRead() == 0)
        return c.fail(QStringLiteral("the layers hold no cell layer, which a map must have"), at);
    // Has to wait until all layers are read, since their readers work with indices that count the
    // starting layer. For a file of two layers these are 1 and 2, and the removal turns them into
    // 0 and 1.
    m_map.removeLayer(0);
    // Kept for checkEnd(), because "nextItemId" may come before or after the layers.
    m_highestItemId = layers.highestItemId();
    return true;
}

bool DocumentReader::readSheet()
{
    MapSheet sheet;
    const auto distance = [&] {
        const qint64 at = c.offset();
        if (!c.readFinite(sheet.hexDistance))
            return false;
        // Zero is accepted; a value such as -1 is refused with the place where it was read.
        return sheet.hexDistance >= 0
            || c.fail(QStringLiteral("a distance not below 0 expected, found %1").arg(sheet.hexDistance), at);
    };
    if (!c.readFields({{"title", [&] { return c.readText(sheet.title); }},
                       {"hexDistance", distance},
                       {"distanceUnit", [&] { return c.readText(sheet.distanceUnit); }}}))
        return false;
    m_map.setSheet(sheet);
    return true;
}

bool DocumentReader::readSymbolSets()
{
    // Gathered in the file's order and handed to the map only when the whole array was read.
    QVector<SymbolSetSource> sets;
    const auto set = [&] {
        SymbolSetSource source;
        if (!c.readFields({{"name", [&] { return c.readText(source.name); }},
                           {"folder", [&] { return c.readText(source.folder); }}}))
            return false;
        sets.append(source);
        return true;
    };
    if (!c.readItems(set, mostSymbolSets, "symbol sets"))
        return false;
    m_map.setSymbolSets(sets);
    return true;
}

bool DocumentReader::readNextItemId()
{
    m_nextItemIdAt = c.offset();
    // One above the largest id is allowed, which is the next id when the largest is in use. The
    // comparison with the items' ids waits for checkEnd().
    return c.readUnsigned(m_nextItemId, largestItemId + 1);
}

bool DocumentReader::expectKey(const char *name)
{
    const qint64 at = c.offset();
    QString key;
    // If the stream itself is broken, streamOk() is false and this message is not used, so a
    // damaged file is not reported as one of another kind. The result is false either way.
    if (!r.hasNext() || !r.isString())
        return c.streamOk()
            && c.fail(QStringLiteral("not a HexMap document: key \"%1\" expected first")
                          .arg(QLatin1String(name)));
    if (!c.readText(key))
        return false;
    if (key != QLatin1String(name))
        return c.fail(QStringLiteral("not a HexMap document: key \"%1\" expected, found \"%2\"")
                          .arg(QLatin1String(name), key.left(40)),
                      at);
    // The cursor now stands at the key's value, which the caller must read next.
    return true;
}

bool DocumentReader::readFormat()
{
    const qint64 at = c.offset();
    QString format;
    if (!c.readText(format))
        return false;
    if (format != formatName())
        return c.fail(QStringLiteral("not a HexMap document: format \"%1\"").arg(format.left(40)), at);
    return true;
}

bool DocumentReader::readVersion()
{
    const qint64 at = c.offset();
    // Negative numbers, fractions and texts are all refused here, so the value below can be taken
    // as unsigned.
    if (!r.isUnsignedInteger())
        return c.streamOk() && c.failType("a version number");
    const quint64 fileVersion = r.toUnsignedInteger();
    m_version = fileVersion;
    // A newer version is refused as a whole with a message of its own, since its keys and values
    // may mean something this reader does not know.
    if (fileVersion > version)
        return c.fail(QStringLiteral("the document is of format version %1, newer than this program "
                                     "reads (version %2 and older)")
                          .arg(fileVersion)
                          .arg(version),
                      at);
    if (fileVersion == 0)
        return c.fail(QStringLiteral("format version 0 does not exist"), at);
    return c.step(r.next());
}

bool DocumentReader::readHeader()
{
    if (c.size() == 0)
        return c.fail(QStringLiteral("the file is empty"));
    // The tag that marks data as CBOR is optional. It is skipped so that the test below looks at
    // the item it encloses.
    if (r.isTag() && r.toTag() == QCborTag(selfDescribeTag))
        r.next();
    if (!r.isMap())
        return c.streamOk()
            && c.fail(QStringLiteral("not a HexMap document: a CBOR map expected, found %1")
                          .arg(c.found()));
    // Enters the top-level map and leaves it open, with the cursor behind the version.
    // readSections() goes on from there, and it needs the version to be known by then.
    return c.step(r.enterContainer()) && expectKey("format") && readFormat()
        && expectKey("version") && readVersion();
}

bool DocumentReader::readSide(quint64 &side, bool &have, const char *name)
{
    const qint64 at = c.offset();
    if (!c.readUnsigned(side, quint64(Map::maximumSide)))
        return false;
    // A side of 0 would give a grid without hexes.
    if (side == 0)
        return c.fail(QStringLiteral("%1 must be at least 1").arg(QLatin1String(name)), at);
    have = true;
    // The two keys may come in either order, and the second one triggers the resize. With 30
    // columns read first, nothing happens until 20 rows arrive; then 600 hexes are checked against
    // the limit and the map becomes 30 x 20.
    if (m_haveColumns && m_haveRows) {
        // Two sides that are each within their limit can still make too large a grid, so the
        // product is checked before the map allocates anything for it. It is computed in 64 bits.
        if (m_columns * m_rows > quint64(Map::maximumHexes))
            return c.fail(QStringLiteral("a grid of %1 x %2 hexes is larger than the %3 hexes allowed")
                              .arg(m_columns)
                              .arg(m_rows)
                              .arg(Map::maximumHexes),
                          at);
        m_map.resize(int(m_columns), int(m_rows));
    }
    return true;
}

bool DocumentReader::readColumns()
{
    return readSide(m_columns, m_haveColumns, "columns");
}

bool DocumentReader::readRows()
{
    return readSide(m_rows, m_haveRows, "rows");
}

bool DocumentReader::readSections()
{
    // The rest of the top-level map, read by the same field table as any
    // other map (the header's two keys were taken from it already).
    Fields fields;
    // Leaves out keys newer than the file's version, so "layers" in an older file does not reach
    // its handler.
    for (const Section &section : sections)
        if (m_version >= section.since)
            fields.append({section.key, [this, read = section.read] { return (this->*read)(); }});
    // The map was entered by the header, so only its remaining keys are read here, unlike the
    // nested maps, which are read whole.
    return c.readKeys(fields, {QStringLiteral("format"), QStringLiteral("version")});
}

bool DocumentReader::checkEnd()
{
    // If both are missing, the message names "columns"; it names "rows" only when the columns were
    // given.
    if (!m_haveColumns || !m_haveRows)
        return c.fail(QStringLiteral("the document gives no \"%1\"")
                          .arg(m_haveColumns ? QStringLiteral("rows") : QStringLiteral("columns")));
    // The document must end exactly where the file does, so anything appended to a complete map is
    // an error.
    if (c.offset() != c.size())
        return c.fail(QStringLiteral("%1 bytes follow the end of the document").arg(c.size() - c.offset()));
    // Without the key the map keeps the next id it has arrived at by itself.
    if (m_nextItemIdAt >= 0) {
        // With a highest id of 7 the file must give at least 8. Without any items the highest id
        // is 0, so 0 is refused and 1 accepted.
        if (m_nextItemId <= m_highestItemId)
            return c.fail(QStringLiteral("the next item id, %1, is not above the highest item id, %2")
                              .arg(m_nextItemId)
                              .arg(m_highestItemId),
                          m_nextItemIdAt);
        // The file can raise the map's next id but not lower it, so an id the map has already gone
        // past is not handed out again.
        m_map.setNextItemId(std::max(m_map.nextItemId(), ItemId(m_nextItemId)));
    }
    return true;
}

MapReadResult DocumentReader::read()
{
    MapReadResult result;
    // Each step relies on the one before and runs only if that succeeded. On failure the result
    // carries only the error and its map stays at its default.
    if (!readHeader() || !readSections() || !checkEnd()) {
        result.errorString = c.error().isEmpty() ? QStringLiteral("unreadable document") : c.error();
        return result;
    }
    result.map = m_map;
    result.warnings = c.warnings();
    return result;
}

} // namespace

MapReadResult readHexMapDocument(QIODevice &device)
{
    if (!device.isReadable()) {
        MapReadResult result;
        result.errorString = QStringLiteral("the device is not open for reading");
        return result;
    }
    // Only what lies after the current position counts, as reading starts there. A sequential
    // device has no such size to ask for and is limited while it is read.
    if (!device.isSequential() && device.size() - device.pos() > maximumMapFileBytes) {
        MapReadResult result;
        result.errorString = QStringLiteral("the document is %1 bytes long, more than the %2 bytes allowed")
                                 .arg(device.size() - device.pos())
                                 .arg(maximumMapFileBytes);
        return result;
    }
    QByteArray bytes;
    if (!device.isSequential()) {
        bytes = device.readAll();
    } else {
        // A stream of unknown length is read in parts, so that no more than
        // the limit is ever held.
        for (;;) {
            // At most 1 << 20, that is 1048576, bytes are asked for at a time.
            const QByteArray part = device.read(1 << 20);
            // An empty part alone does not mean the end, as data may still be on its way. The wait
            // has no time limit, and only when it fails is the stream taken as finished.
            if (part.isEmpty() && !device.waitForReadyRead(-1))
                break;
            bytes += part;
            // Checked after each part, so an endless stream is given up soon after it passes the
            // limit.
            if (bytes.size() > maximumMapFileBytes) {
                MapReadResult result;
                result.errorString = QStringLiteral("the document is longer than the %1 bytes allowed")
                                         .arg(maximumMapFileBytes);
                return result;
            }
        }
    }
    return DocumentReader(bytes).read();
}

} // namespace HexMap
