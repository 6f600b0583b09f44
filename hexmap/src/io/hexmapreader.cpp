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
#include <initializer_list>
#include <type_traits>


#include "hexmap/documentformat.h"

#include "cborcursor.h"
#include "hexmapformat.h"

namespace HexMap {

namespace {

using namespace HexMapFormat;

class DocumentReader
{
public:
    explicit DocumentReader(const QByteArray &bytes)
        : c(bytes)
        , r(c.stream())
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
    };
    static const Section sections[];

    bool readColor(QColor &value);
    bool readColumnRow(QPoint &columnRow);
    /// Fails unless the map holds the hex; `outside` is the message, given
    /// the hex's column and row and the grid's columns and rows.
    bool checkInside(const QPoint &columnRow, const QString &outside, qint64 at);
    bool checkShape();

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
    bool readPicture();
    bool readChunks();
    bool readChunk();
    bool readLabels();
    bool readLabel();
    bool readHexProperties();
    bool readHexPropertiesOf();

    using Fields = CborCursor::Fields;

    CborCursor c;
    QCborStreamReader &r;

    bool m_haveColumns = false;
    bool m_haveRows = false;
    quint64 m_columns = 0;
    quint64 m_rows = 0;
    Map m_map;
    QSet<QPoint> m_chunksSeen;
    QSet<QPoint> m_labelsSeen;
};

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
};

bool DocumentReader::readColor(QColor &value)
{
    if (r.isNull()) {
        value = QColor();
        return c.step(r.next());
    }
    const qint64 at = c.offset();
    QString name;
    if (!c.readText(name))
        return false;
    const bool wellFormed = name.startsWith(QLatin1Char('#')) && (name.size() == 7 || name.size() == 9)
        && QColor::isValidColorName(name);
    if (!wellFormed)
        return c.fail(QStringLiteral("a colour \"#rrggbb\" or \"#aarrggbb\" expected, found \"%1\"")
                        .arg(name.left(40)),
                    at);
    value = QColor::fromString(name);
    return true;
}

bool DocumentReader::readColumnRow(QPoint &columnRow)
{
    quint64 column = 0, row = 0;
    if (!c.readUnsigned(column, quint64(Map::maximumSide)) || !c.readUnsigned(row, quint64(Map::maximumSide)))
        return false;
    columnRow = QPoint(int(column), int(row));
    return true;
}

bool DocumentReader::checkInside(const QPoint &columnRow, const QString &outside, qint64 at)
{
    if (m_map.contains(columnRow))
        return true;
    return c.fail(outside.arg(columnRow.x()).arg(columnRow.y()).arg(m_columns).arg(m_rows), at);
}

bool DocumentReader::checkShape()
{
    if (!m_haveColumns || !m_haveRows)
        return c.fail(QStringLiteral("\"columns\" and \"rows\" must come before the cells"));
    return true;
}

bool DocumentReader::readLayout()
{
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
    MapStyle style = m_map.style();
    const auto font = [&] {
        const qint64 at = c.offset();
        QString description;
        if (!c.readText(description))
            return false;
        if (!description.isEmpty() && !style.labelFont.fromString(description))
            return c.fail(QStringLiteral("\"%1\" is no font description").arg(description.left(40)), at);
        return true;
    };
    // One of names, each standing for the value of the same index.
    const auto named = [&](auto &value, std::initializer_list<const char *> names) {
        const qint64 at = c.offset();
        QString name;
        if (!c.readText(name))
            return false;
        int index = 0;
        for (const char *known : names) {
            if (name == QLatin1String(known)) {
                value = std::remove_reference_t<decltype(value)>(index);
                return true;
            }
            ++index;
        }
        return c.fail(QStringLiteral("\"%1\" is no value this reader knows").arg(name.left(40)), at);
    };
    const auto layout = [&] {
        return named(style.labelLayout, {"classic", "number-and-name"});
    };
    const auto contrast = [&] {
        return named(style.labelContrast, {"none", "halo", "auto-color"});
    };
    const auto nameScale = [&] {
        double scale = 0;
        if (!c.readNumber(scale))
            return false;
        style.minimumNameScale = std::isfinite(scale) ? std::clamp(scale, 0.1, 1.0) : 0.6;
        return true;
    };
    if (!c.readFields({
            {"hexColor", [&] { return readColor(style.hexColor); }},
            {"backgroundColor", [&] { return readColor(style.backgroundColor); }},
            {"lineColor", [&] { return readColor(style.lineColor); }},
            {"labelColor", [&] { return readColor(style.labelColor); }},
            {"bevel", [&] { return c.readBool(style.bevel); }},
            {"showLabels", [&] { return c.readBool(style.showLabels); }},
            {"gridOn", [&] { return c.readBool(style.gridOn); }},
            {"labelFont", font},
            {"labelFormat", [&] { return c.readText(style.labelFormat); }},
            {"labelLayout", layout},
            {"labelContrast", contrast},
            {"minimumNameScale", nameScale},
        }))
        return false;
    m_map.setStyle(style);
    return true;
}

bool DocumentReader::readTerrain(Terrain &terrain)
{
    const auto cost = [&] { return c.readNumber(terrain.movementCost); };
    return c.readFields({{"name", [&] { return c.readText(terrain.name); }},
                       {"color", [&] { return readColor(terrain.color); }},
                       {"movementCost", cost}});
}

bool DocumentReader::readTerrains()
{
    if (!c.enterArray())
        return false;
    QVector<Terrain> terrains;
    while (r.hasNext()) {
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
    m_map.setTerrains(terrains);
    return true;
}

bool DocumentReader::readPicture()
{
    MapPicture picture = m_map.picture();
    const auto topLeft = [&] {
        double x = 0, y = 0;
        if (!c.readPair(x, y, false))
            return false;
        picture.topLeft = QPointF(x, y);
        return true;
    };
    const auto scale = [&] {
        double x = 0, y = 0;
        if (!c.readPair(x, y, true))
            return false;
        picture.scale = QSizeF(x, y);
        return true;
    };
    const auto opacity = [&] {
        const qint64 at = c.offset();
        if (!c.readNumber(picture.opacity))
            return false;
        return (picture.opacity >= 0 && picture.opacity <= 1)
            || c.fail(QStringLiteral("an opacity from 0 to 1 expected, found %1").arg(picture.opacity),
                      at);
    };
    if (!c.readFields({{"fileName", [&] { return c.readText(picture.fileName); }},
                     {"visible", [&] { return c.readBool(picture.visible); }},
                     {"topLeft", topLeft},
                     {"scale", scale},
                     {"rotation", [&] { return c.readFinite(picture.rotation); }},
                     {"opacity", opacity}}))
        return false;
    m_map.setPicture(picture);
    return true;
}

bool DocumentReader::readChunk()
{
    const qint64 at = c.offset();
    if (!c.enterTriple("a chunk [column, row, cells]"))
        return false;
    const int chunkColumns = int((m_columns + chunkSide - 1) / chunkSide);
    const int chunkRows = int((m_rows + chunkSide - 1) / chunkSide);
    QPoint chunk;
    if (!readColumnRow(chunk))
        return false;
    if (chunk.x() >= chunkColumns || chunk.y() >= chunkRows)
        return c.fail(QStringLiteral("chunk (%1, %2) lies outside the %3 x %4 chunks of a %5 x %6 grid")
                        .arg(chunk.x())
                        .arg(chunk.y())
                        .arg(chunkColumns)
                        .arg(chunkRows)
                        .arg(m_columns)
                        .arg(m_rows),
                    at);
    if (m_chunksSeen.contains(chunk))
        return c.fail(QStringLiteral("chunk (%1, %2) appears twice").arg(chunk.x()).arg(chunk.y()), at);
    m_chunksSeen.insert(chunk);

    const qint64 recordsAt = c.offset();
    QByteArray records;
    if (!c.readBytes(records, largestChunkBytes))
        return false;
    // The byte string's content starts after its header; offsets inside it
    // are given from the start of the string item.
    qsizetype offset = 0;
    int lastPlace = -1;
    while (offset < records.size()) {
        const qsizetype recordAt = offset;
        int place = 0;
        Cell cell;
        QString problem;
        if (!HexMapFormat::readRecord(records, offset, place, cell, problem))
            return c.fail(problem + QStringLiteral(" (record at offset %1 of the cells)").arg(recordAt), recordsAt);
        if (place <= lastPlace)
            return c.fail(QStringLiteral("cell place %1 follows place %2: places must rise")
                            .arg(place)
                            .arg(lastPlace),
                        recordsAt);
        lastPlace = place;
        const QPoint columnRow(chunk.x() * chunkSide + place % chunkSide + 1,
                               chunk.y() * chunkSide + place / chunkSide + 1);
        if (!checkInside(columnRow, QStringLiteral("cell (%1, %2) lies outside the %3 x %4 grid"), recordsAt))
            return false;
        m_map.setCell(columnRow, cell);
    }
    return c.leaveContainer();
}

bool DocumentReader::readChunks()
{
    if (!checkShape())
        return false;
    if (!m_labelsSeen.isEmpty())
        return c.fail(QStringLiteral("\"chunks\" must come before \"labels\""));
    return c.readItems([this] { return readChunk(); });
}

bool DocumentReader::readLabel()
{
    const qint64 at = c.offset();
    QPoint columnRow;
    if (!c.enterTriple("a label [column, row, text]") || !readColumnRow(columnRow)
        || !checkInside(columnRow, QStringLiteral("label of hex (%1, %2) lies outside the %3 x %4 grid"), at))
        return false;
    if (m_labelsSeen.contains(columnRow))
        return c.fail(QStringLiteral("hex (%1, %2) has two labels").arg(columnRow.x()).arg(columnRow.y()), at);
    m_labelsSeen.insert(columnRow);
    Cell cell = m_map.cell(columnRow);
    if (!c.readText(cell.label))
        return false;
    m_map.setCell(columnRow, cell);
    return c.leaveContainer();
}

bool DocumentReader::readLabels()
{
    return checkShape() && c.readItems([this] { return readLabel(); });
}

bool DocumentReader::readHexPropertiesOf()
{
    const qint64 at = c.offset();
    QPoint columnRow;
    if (!c.enterTriple("hex properties [column, row, {name: value}]") || !readColumnRow(columnRow)
        || !checkInside(columnRow, QStringLiteral("properties of hex (%1, %2) lie outside the %3 x %4 grid"), at))
        return false;
    if (!m_map.hexProperties(columnRow).isEmpty())
        return c.fail(QStringLiteral("hex (%1, %2) has properties twice").arg(columnRow.x()).arg(columnRow.y()), at);
    const qint64 valueAt = c.offset();
    if (!r.isMap())
        return c.streamOk() && c.failType("a map of hex properties");
    // Any values at all: read whole, then checked for text names.
    const QCborValue value = QCborValue::fromCbor(r);
    if (!c.streamOk())
        return false;
    const QCborMap properties = value.toMap();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        if (!it.key().isString())
            return c.fail(QStringLiteral("hex properties must be named by text"), valueAt);
    m_map.setHexProperties(columnRow, properties.toVariantMap());
    return c.leaveContainer();
}

bool DocumentReader::readHexProperties()
{
    return checkShape() && c.readItems([this] { return readHexPropertiesOf(); });
}

bool DocumentReader::expectKey(const char *name)
{
    const qint64 at = c.offset();
    QString key;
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
    if (!r.isUnsignedInteger())
        return c.streamOk() && c.failType("a version number");
    const quint64 fileVersion = r.toUnsignedInteger();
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
    if (r.isTag() && r.toTag() == QCborTag(selfDescribeTag))
        r.next();
    if (!r.isMap())
        return c.streamOk()
            && c.fail(QStringLiteral("not a HexMap document: a CBOR map expected, found %1")
                          .arg(c.found()));
    return c.step(r.enterContainer()) && expectKey("format") && readFormat()
        && expectKey("version") && readVersion();
}

bool DocumentReader::readSide(quint64 &side, bool &have, const char *name)
{
    const qint64 at = c.offset();
    if (!c.readUnsigned(side, quint64(Map::maximumSide)))
        return false;
    if (side == 0)
        return c.fail(QStringLiteral("%1 must be at least 1").arg(QLatin1String(name)), at);
    have = true;
    if (m_haveColumns && m_haveRows) {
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
    for (const Section &section : sections)
        fields.append({section.key, [this, read = section.read] { return (this->*read)(); }});
    return c.readKeys(fields, {QStringLiteral("format"), QStringLiteral("version")});
}

bool DocumentReader::checkEnd()
{
    if (!m_haveColumns || !m_haveRows)
        return c.fail(QStringLiteral("the document gives no \"%1\"")
                          .arg(m_haveColumns ? QStringLiteral("rows") : QStringLiteral("columns")));
    if (c.offset() != c.size())
        return c.fail(QStringLiteral("%1 bytes follow the end of the document").arg(c.size() - c.offset()));
    return true;
}

MapReadResult DocumentReader::read()
{
    MapReadResult result;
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
            const QByteArray part = device.read(1 << 20);
            if (part.isEmpty() && !device.waitForReadyRead(-1))
                break;
            bytes += part;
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
