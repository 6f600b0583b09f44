// Reads the ".hexmap" document format (docs/hexmap-format.md). Every value
// is checked for its type and range as it is read; the first problem stops
// the read with a message that names it, the byte where it lies and the key
// that holds it. A map is only handed out once the whole file was read.

#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>
#include <QFontInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

#include "hexmap/documentformat.h"

#include "hexmapformat.h"

namespace HexMap {

namespace {

using namespace HexMapFormat;

// Longest text a document may hold in one string (a name, a label, a font).
constexpr qsizetype longestText = 64 * 1024;
// Nesting an unknown value may have before the reader gives up on it.
constexpr int deepestUnknownValue = 64;

class DocumentReader
{
public:
    explicit DocumentReader(const QByteArray &bytes)
        : r(bytes)
        , m_size(bytes.size())
    {
    }

    MapReadResult read();

private:
    using Fields = QVector<QPair<const char *, std::function<bool()>>>;

    bool fail(const QString &problem, qint64 offset = -1);
    bool failType(const char *expected) { return fail(QStringLiteral("%1 expected, found %2")
                                                          .arg(QLatin1String(expected), found())); }
    QString found();
    QString where() const;
    bool streamOk();
    /// After a step of the stream that reports success: false, with the
    /// stream's error or a general one, when it failed.
    bool step(bool done);

    bool readUnsigned(quint64 &value, quint64 largest);
    bool readNumber(double &value);
    bool readFinite(double &value);
    bool readBool(bool &value);
    bool readText(QString &value);
    bool readBytes(QByteArray &value, qsizetype longest);
    bool readColor(QColor &value);
    bool readPair(double &first, double &second, bool positive);
    bool enterArray();
    bool leaveContainer();
    /// Reads a map's keys, handing each known one to its field; unknown keys
    /// are skipped with a warning, a key twice is an error.
    bool readFields(const Fields &fields);
    /// readFields() for a map already entered; keys in `seen` were read before.
    bool readKeys(const Fields &fields, QSet<QString> seen);
    /// Enters an array of exactly three items, `what` naming it in errors.
    bool enterTriple(const char *what);
    /// Reads an array whose items `item` reads, each named by its index.
    bool readItems(bool (DocumentReader::*item)());
    bool readColumnRow(QPoint &columnRow);
    /// Fails unless the map holds the hex; `outside` is the message, given
    /// the hex's column and row and the grid's columns and rows.
    bool checkInside(const QPoint &columnRow, const QString &outside, qint64 at);
    bool skipValue();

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
    bool checkShape();

    QCborStreamReader r;
    qint64 m_size;
    QString m_error;
    QStringList m_warnings;
    QStringList m_path; // the keys and indexes leading to the value being read

    bool m_haveColumns = false;
    bool m_haveRows = false;
    quint64 m_columns = 0;
    quint64 m_rows = 0;
    Map m_map;
    QSet<QPoint> m_chunksSeen;
    QSet<QPoint> m_labelsSeen;
};

QString DocumentReader::where() const
{
    return m_path.isEmpty() ? QString() : QStringLiteral(" (in %1)").arg(m_path.join(QString()));
}

bool DocumentReader::fail(const QString &problem, qint64 offset)
{
    if (m_error.isEmpty()) {
        const qint64 at = offset >= 0 ? offset : r.currentOffset();
        m_error = QStringLiteral("%1 at byte %2%3").arg(problem).arg(at).arg(where());
    }
    return false;
}

QString DocumentReader::found()
{
    switch (r.type()) {
    case QCborStreamReader::UnsignedInteger:
    case QCborStreamReader::NegativeInteger: return QStringLiteral("an integer");
    case QCborStreamReader::ByteArray: return QStringLiteral("a byte string");
    case QCborStreamReader::String: return QStringLiteral("a text string");
    case QCborStreamReader::Array: return QStringLiteral("an array");
    case QCborStreamReader::Map: return QStringLiteral("a map");
    case QCborStreamReader::Tag: return QStringLiteral("a tag");
    case QCborStreamReader::SimpleType: return QStringLiteral("a simple value");
    case QCborStreamReader::Float16:
    case QCborStreamReader::Float:
    case QCborStreamReader::Double: return QStringLiteral("a floating-point number");
    case QCborStreamReader::Invalid:
        return r.lastError() == QCborError::EndOfFile ? QStringLiteral("the end of the file")
                                                      : QStringLiteral("damaged data");
    }
    return QStringLiteral("something else");
}

bool DocumentReader::streamOk()
{
    const QCborError error = r.lastError();
    if (error == QCborError::NoError)
        return true;
    if (error == QCborError::EndOfFile)
        return fail(QStringLiteral("the file ends early (it is %1 bytes long)").arg(m_size));
    return fail(QStringLiteral("damaged CBOR data (%1)").arg(error.toString()));
}

bool DocumentReader::step(bool done)
{
    if (!streamOk())
        return false;
    return done || fail(QStringLiteral("damaged CBOR data"));
}

bool DocumentReader::readUnsigned(quint64 &value, quint64 largest)
{
    if (!r.isUnsignedInteger())
        return streamOk() && failType("an unsigned integer");
    const qint64 at = r.currentOffset();
    value = r.toUnsignedInteger();
    if (value > largest)
        return fail(QStringLiteral("%1 is above the largest allowed, %2").arg(value).arg(largest), at);
    return step(r.next());
}

bool DocumentReader::readNumber(double &value)
{
    if (r.isUnsignedInteger())
        value = double(r.toUnsignedInteger());
    else if (r.isNegativeInteger())
        {
        // The magnitude wraps to 0 for -2^64, the one value it cannot hold.
        const quint64 magnitude = quint64(r.toNegativeInteger());
        value = magnitude ? -double(magnitude) : -18446744073709551616.0;
    }
    else if (r.isDouble())
        value = r.toDouble();
    else if (r.isFloat())
        value = double(r.toFloat());
    else if (r.isFloat16())
        value = double(float(r.toFloat16()));
    else
        return streamOk() && failType("a number");
    if (std::isnan(value))
        return fail(QStringLiteral("a number expected, found NaN"));
    return step(r.next());
}

bool DocumentReader::readFinite(double &value)
{
    const qint64 at = r.currentOffset();
    if (!readNumber(value))
        return false;
    return std::isfinite(value) || fail(QStringLiteral("a finite number expected, found %1").arg(value), at);
}

bool DocumentReader::readBool(bool &value)
{
    if (!r.isBool())
        return streamOk() && failType("true or false");
    value = r.toBool();
    return step(r.next());
}

bool DocumentReader::readText(QString &value)
{
    if (!r.isString())
        return streamOk() && failType("a text string");
    const qint64 at = r.currentOffset();
    if (r.isLengthKnown() && r.length() > quint64(longestText) * 4)
        return fail(QStringLiteral("a text of %1 bytes is longer than the %2 allowed")
                        .arg(r.length())
                        .arg(longestText * 4),
                    at);
    value.clear();
    for (;;) {
        if (r.currentStringChunkSize() > longestText * 4)
            return fail(QStringLiteral("a text is longer than the %1 bytes allowed").arg(longestText * 4), at);
        const auto chunk = r.readString();
        if (chunk.status == QCborStreamReader::Error)
            return streamOk() && fail(QStringLiteral("damaged text"), at);
        if (chunk.status == QCborStreamReader::EndOfString)
            break;
        value += chunk.data;
        if (value.size() > longestText)
            return fail(QStringLiteral("a text is longer than the %1 characters allowed").arg(longestText), at);
    }
    return streamOk();
}

bool DocumentReader::readBytes(QByteArray &value, qsizetype longest)
{
    if (!r.isByteArray())
        return streamOk() && failType("a byte string");
    const qint64 at = r.currentOffset();
    const auto tooLong = [&] {
        return fail(QStringLiteral("a byte string is longer than the %1 bytes allowed").arg(longest), at);
    };
    if (r.isLengthKnown() && r.length() > quint64(longest))
        return tooLong();
    value.clear();
    for (;;) {
        if (r.currentStringChunkSize() > longest - value.size())
            return tooLong();
        const auto chunk = r.readByteArray();
        if (chunk.status == QCborStreamReader::Error)
            return streamOk() && fail(QStringLiteral("damaged byte string"), at);
        if (chunk.status == QCborStreamReader::EndOfString)
            break;
        value += chunk.data;
    }
    return streamOk();
}

bool DocumentReader::readColor(QColor &value)
{
    if (r.isNull()) {
        value = QColor();
        return step(r.next());
    }
    const qint64 at = r.currentOffset();
    QString name;
    if (!readText(name))
        return false;
    const bool wellFormed = name.startsWith(QLatin1Char('#')) && (name.size() == 7 || name.size() == 9)
        && QColor::isValidColorName(name);
    if (!wellFormed)
        return fail(QStringLiteral("a colour \"#rrggbb\" or \"#aarrggbb\" expected, found \"%1\"")
                        .arg(name.left(40)),
                    at);
    value = QColor::fromString(name);
    return true;
}

bool DocumentReader::readPair(double &first, double &second, bool positive)
{
    if (!r.isArray())
        return streamOk() && failType("an array of two numbers");
    const qint64 at = r.currentOffset();
    if (!r.isLengthKnown() || r.length() != 2)
        return fail(QStringLiteral("an array of two numbers expected"));
    if (!step(r.enterContainer()))
        return false;
    if (!readFinite(first) || !readFinite(second))
        return false;
    if (positive && (first <= 0 || second <= 0))
        return fail(QStringLiteral("two numbers above 0 expected, found %1 and %2").arg(first).arg(second), at);
    return leaveContainer();
}

bool DocumentReader::enterArray()
{
    if (!r.isArray())
        return streamOk() && failType("an array");
    return step(r.enterContainer());
}

bool DocumentReader::leaveContainer()
{
    if (r.hasNext())
        return streamOk() && fail(QStringLiteral("more items than expected"));
    if (!streamOk())
        return false;
    return step(r.leaveContainer());
}

bool DocumentReader::skipValue()
{
    if (!r.next(deepestUnknownValue))
        return streamOk() && fail(QStringLiteral("an unknown value nests too deep"));
    return streamOk();
}

bool DocumentReader::readFields(const Fields &fields)
{
    if (!r.isMap())
        return streamOk() && failType("a map");
    if (!step(r.enterContainer()))
        return false;
    return readKeys(fields, {});
}

bool DocumentReader::readKeys(const Fields &fields, QSet<QString> seen)
{
    while (r.hasNext()) {
        const qint64 at = r.currentOffset();
        QString key;
        if (!r.isString())
            return failType("a text key");
        if (!readText(key))
            return false;
        if (seen.contains(key))
            return fail(QStringLiteral("key \"%1\" appears twice").arg(key), at);
        seen.insert(key);
        const auto field = std::find_if(fields.cbegin(), fields.cend(), [&](const auto &known) {
            return key == QLatin1String(known.first);
        });
        m_path.append(m_path.isEmpty() ? key : QStringLiteral(".") + key);
        if (field == fields.cend()) {
            m_warnings.append(QStringLiteral("unknown key \"%1\" at byte %2 ignored")
                                  .arg(m_path.join(QString()))
                                  .arg(at));
            if (!skipValue())
                return false;
        } else if (!field->second()) {
            return false;
        }
        m_path.removeLast();
    }
    return streamOk() && step(r.leaveContainer());
}

bool DocumentReader::enterTriple(const char *what)
{
    if (!r.isArray())
        return streamOk() && failType(what);
    if (!r.isLengthKnown() || r.length() != 3)
        return fail(QStringLiteral("%1 of three items expected").arg(QLatin1String(what)));
    return step(r.enterContainer());
}

bool DocumentReader::readItems(bool (DocumentReader::*item)())
{
    if (!enterArray())
        return false;
    for (int index = 0; r.hasNext(); ++index) {
        m_path.append(QStringLiteral("[%1]").arg(index));
        if (!(this->*item)())
            return false;
        m_path.removeLast();
    }
    return leaveContainer();
}

bool DocumentReader::readColumnRow(QPoint &columnRow)
{
    quint64 column = 0, row = 0;
    if (!readUnsigned(column, quint64(Map::maximumSide)) || !readUnsigned(row, quint64(Map::maximumSide)))
        return false;
    columnRow = QPoint(int(column), int(row));
    return true;
}

bool DocumentReader::checkInside(const QPoint &columnRow, const QString &outside, qint64 at)
{
    if (m_map.contains(columnRow))
        return true;
    return fail(outside.arg(columnRow.x()).arg(columnRow.y()).arg(m_columns).arg(m_rows), at);
}

bool DocumentReader::checkShape()
{
    if (!m_haveColumns || !m_haveRows)
        return fail(QStringLiteral("\"columns\" and \"rows\" must come before the cells"));
    return true;
}

bool DocumentReader::readLayout()
{
    HexLayout layout = m_map.layout();
    const auto orientation = [&] {
        const qint64 at = r.currentOffset();
        QString name;
        if (!readText(name))
            return false;
        if (name == QLatin1String("flat-top"))
            layout.setOrientation(Orientation::FlatTop);
        else if (name == QLatin1String("pointy-top"))
            layout.setOrientation(Orientation::PointyTop);
        else
            return fail(QStringLiteral("\"flat-top\" or \"pointy-top\" expected, found \"%1\"")
                            .arg(name.left(40)),
                        at);
        return true;
    };
    const auto stagger = [&] {
        const qint64 at = r.currentOffset();
        QString name;
        if (!readText(name))
            return false;
        if (name == QLatin1String("odd"))
            layout.setStagger(Stagger::StaggerOdd);
        else if (name == QLatin1String("even"))
            layout.setStagger(Stagger::StaggerEven);
        else
            return fail(QStringLiteral("\"odd\" or \"even\" expected, found \"%1\"").arg(name.left(40)), at);
        return true;
    };
    const auto size = [&] {
        double width = 0, height = 0;
        if (!readPair(width, height, true))
            return false;
        layout.setSize(QSizeF(width, height));
        return true;
    };
    const auto origin = [&] {
        double x = 0, y = 0;
        if (!readPair(x, y, false))
            return false;
        layout.setOrigin(QPointF(x, y));
        return true;
    };
    if (!readFields({{"orientation", orientation}, {"stagger", stagger}, {"size", size},
                     {"origin", origin}}))
        return false;
    m_map.setLayout(layout);
    return true;
}

bool DocumentReader::readStyle()
{
    MapStyle style = m_map.style();
    const auto font = [&] {
        const qint64 at = r.currentOffset();
        QString description;
        if (!readText(description))
            return false;
        if (!description.isEmpty() && !style.labelFont.fromString(description))
            return fail(QStringLiteral("\"%1\" is no font description").arg(description.left(40)), at);
        return true;
    };
    if (!readFields({
            {"hexColor", [&] { return readColor(style.hexColor); }},
            {"backgroundColor", [&] { return readColor(style.backgroundColor); }},
            {"lineColor", [&] { return readColor(style.lineColor); }},
            {"labelColor", [&] { return readColor(style.labelColor); }},
            {"bevel", [&] { return readBool(style.bevel); }},
            {"showLabels", [&] { return readBool(style.showLabels); }},
            {"gridOn", [&] { return readBool(style.gridOn); }},
            {"labelFont", font},
            {"labelFormat", [&] { return readText(style.labelFormat); }},
        }))
        return false;
    m_map.setStyle(style);
    return true;
}

bool DocumentReader::readTerrain(Terrain &terrain)
{
    const auto cost = [&] { return readNumber(terrain.movementCost); };
    return readFields({{"name", [&] { return readText(terrain.name); }},
                       {"color", [&] { return readColor(terrain.color); }},
                       {"movementCost", cost}});
}

bool DocumentReader::readTerrains()
{
    if (!enterArray())
        return false;
    QVector<Terrain> terrains;
    while (r.hasNext()) {
        if (terrains.size() > Map::maximumTerrainIndex)
            return fail(QStringLiteral("more than %1 terrains").arg(Map::maximumTerrainIndex + 1));
        m_path.append(QStringLiteral("[%1]").arg(terrains.size()));
        Terrain terrain;
        if (!readTerrain(terrain))
            return false;
        m_path.removeLast();
        terrains.append(terrain);
    }
    if (!leaveContainer())
        return false;
    m_map.setTerrains(terrains);
    return true;
}

bool DocumentReader::readPicture()
{
    MapPicture picture = m_map.picture();
    const auto topLeft = [&] {
        double x = 0, y = 0;
        if (!readPair(x, y, false))
            return false;
        picture.topLeft = QPointF(x, y);
        return true;
    };
    const auto scale = [&] {
        double x = 0, y = 0;
        if (!readPair(x, y, true))
            return false;
        picture.scale = QSizeF(x, y);
        return true;
    };
    const auto opacity = [&] {
        const qint64 at = r.currentOffset();
        if (!readNumber(picture.opacity))
            return false;
        return (picture.opacity >= 0 && picture.opacity <= 1)
            || fail(QStringLiteral("an opacity from 0 to 1 expected, found %1").arg(picture.opacity),
                    at);
    };
    if (!readFields({{"fileName", [&] { return readText(picture.fileName); }},
                     {"visible", [&] { return readBool(picture.visible); }},
                     {"topLeft", topLeft},
                     {"scale", scale},
                     {"rotation", [&] { return readFinite(picture.rotation); }},
                     {"opacity", opacity}}))
        return false;
    m_map.setPicture(picture);
    return true;
}

bool DocumentReader::readChunk()
{
    const qint64 at = r.currentOffset();
    if (!enterTriple("a chunk [column, row, cells]"))
        return false;
    const int chunkColumns = int((m_columns + chunkSide - 1) / chunkSide);
    const int chunkRows = int((m_rows + chunkSide - 1) / chunkSide);
    QPoint chunk;
    if (!readColumnRow(chunk))
        return false;
    if (chunk.x() >= chunkColumns || chunk.y() >= chunkRows)
        return fail(QStringLiteral("chunk (%1, %2) lies outside the %3 x %4 chunks of a %5 x %6 grid")
                        .arg(chunk.x())
                        .arg(chunk.y())
                        .arg(chunkColumns)
                        .arg(chunkRows)
                        .arg(m_columns)
                        .arg(m_rows),
                    at);
    if (m_chunksSeen.contains(chunk))
        return fail(QStringLiteral("chunk (%1, %2) appears twice").arg(chunk.x()).arg(chunk.y()), at);
    m_chunksSeen.insert(chunk);

    const qint64 recordsAt = r.currentOffset();
    QByteArray records;
    if (!readBytes(records, largestChunkBytes))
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
            return fail(problem + QStringLiteral(" (record at offset %1 of the cells)").arg(recordAt), recordsAt);
        if (place <= lastPlace)
            return fail(QStringLiteral("cell place %1 follows place %2: places must rise")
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
    return leaveContainer();
}

bool DocumentReader::readChunks()
{
    if (!checkShape())
        return false;
    if (!m_labelsSeen.isEmpty())
        return fail(QStringLiteral("\"chunks\" must come before \"labels\""));
    return readItems(&DocumentReader::readChunk);
}

bool DocumentReader::readLabel()
{
    const qint64 at = r.currentOffset();
    QPoint columnRow;
    if (!enterTriple("a label [column, row, text]") || !readColumnRow(columnRow)
        || !checkInside(columnRow, QStringLiteral("label of hex (%1, %2) lies outside the %3 x %4 grid"), at))
        return false;
    if (m_labelsSeen.contains(columnRow))
        return fail(QStringLiteral("hex (%1, %2) has two labels").arg(columnRow.x()).arg(columnRow.y()), at);
    m_labelsSeen.insert(columnRow);
    Cell cell = m_map.cell(columnRow);
    if (!readText(cell.label))
        return false;
    m_map.setCell(columnRow, cell);
    return leaveContainer();
}

bool DocumentReader::readLabels()
{
    return checkShape() && readItems(&DocumentReader::readLabel);
}

bool DocumentReader::readHexPropertiesOf()
{
    const qint64 at = r.currentOffset();
    QPoint columnRow;
    if (!enterTriple("hex properties [column, row, {name: value}]") || !readColumnRow(columnRow)
        || !checkInside(columnRow, QStringLiteral("properties of hex (%1, %2) lie outside the %3 x %4 grid"), at))
        return false;
    if (!m_map.hexProperties(columnRow).isEmpty())
        return fail(QStringLiteral("hex (%1, %2) has properties twice").arg(columnRow.x()).arg(columnRow.y()), at);
    const qint64 valueAt = r.currentOffset();
    if (!r.isMap())
        return streamOk() && failType("a map of hex properties");
    // Any values at all: read whole, then checked for text names.
    const QCborValue value = QCborValue::fromCbor(r);
    if (!streamOk())
        return false;
    const QCborMap properties = value.toMap();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        if (!it.key().isString())
            return fail(QStringLiteral("hex properties must be named by text"), valueAt);
    m_map.setHexProperties(columnRow, properties.toVariantMap());
    return leaveContainer();
}

bool DocumentReader::readHexProperties()
{
    return checkShape() && readItems(&DocumentReader::readHexPropertiesOf);
}

MapReadResult DocumentReader::read()
{
    MapReadResult result;
    const auto failed = [&] {
        result.map = Map();
        result.errorString = m_error.isEmpty() ? QStringLiteral("unreadable document") : m_error;
        return result;
    };
    if (m_size == 0) {
        fail(QStringLiteral("the file is empty"));
        return failed();
    }
    if (r.isTag() && r.toTag() == QCborTag(selfDescribeTag))
        r.next();
    if (!r.isMap()) {
        if (streamOk())
            fail(QStringLiteral("not a HexMap document: a CBOR map expected, found %1").arg(found()));
        return failed();
    }
    if (!step(r.enterContainer()))
        return failed();

    // "format" and "version" come first, so that a file of another kind or
    // of a newer version is refused before anything in it is trusted.
    const auto expectKey = [&](const char *name) {
        const qint64 at = r.currentOffset();
        QString key;
        if (!r.hasNext() || !r.isString())
            return streamOk() && fail(QStringLiteral("not a HexMap document: key \"%1\" expected first").arg(QLatin1String(name)));
        if (!readText(key))
            return false;
        if (key != QLatin1String(name))
            return fail(QStringLiteral("not a HexMap document: key \"%1\" expected, found \"%2\"")
                            .arg(QLatin1String(name), key.left(40)),
                        at);
        return true;
    };
    if (!expectKey("format"))
        return failed();
    {
        const qint64 at = r.currentOffset();
        QString format;
        if (!readText(format))
            return failed();
        if (format != formatName()) {
            fail(QStringLiteral("not a HexMap document: format \"%1\"").arg(format.left(40)), at);
            return failed();
        }
    }
    if (!expectKey("version"))
        return failed();
    {
        const qint64 at = r.currentOffset();
        if (!r.isUnsignedInteger()) {
            if (streamOk())
                failType("a version number");
            return failed();
        }
        const quint64 fileVersion = r.toUnsignedInteger();
        if (fileVersion > version) {
            fail(QStringLiteral("the document is of format version %1, newer than this program "
                                "reads (version %2 and older)")
                     .arg(fileVersion)
                     .arg(version),
                 at);
            return failed();
        }
        if (fileVersion == 0) {
            fail(QStringLiteral("format version 0 does not exist"), at);
            return failed();
        }
        if (!step(r.next()))
            return failed();
    }

    const auto shape = [&](quint64 &side, bool &have, const char *name) {
        return [&, name] {
            const qint64 at = r.currentOffset();
            if (!readUnsigned(side, quint64(Map::maximumSide)))
                return false;
            if (side == 0)
                return fail(QStringLiteral("%1 must be at least 1").arg(QLatin1String(name)), at);
            have = true;
            if (m_haveColumns && m_haveRows) {
                if (m_columns * m_rows > quint64(Map::maximumHexes))
                    return fail(QStringLiteral("a grid of %1 x %2 hexes is larger than the %3 hexes allowed")
                                    .arg(m_columns)
                                    .arg(m_rows)
                                    .arg(Map::maximumHexes),
                                at);
                m_map.resize(int(m_columns), int(m_rows));
            }
            return true;
        };
    };
    // The rest of the top-level map, read by the same field table as any
    // other map (the two keys above were taken from it already).
    const Fields fields{
        {"columns", shape(m_columns, m_haveColumns, "columns")},
        {"rows", shape(m_rows, m_haveRows, "rows")},
        {"layout", [&] { return readLayout(); }},
        {"style", [&] { return readStyle(); }},
        {"terrains", [&] { return readTerrains(); }},
        {"picture", [&] { return readPicture(); }},
        {"chunks", [&] { return readChunks(); }},
        {"labels", [&] { return readLabels(); }},
        {"hexProperties", [&] { return readHexProperties(); }},
    };
    if (!readKeys(fields, {QStringLiteral("format"), QStringLiteral("version")}))
        return failed();
    if (!m_haveColumns || !m_haveRows) {
        fail(QStringLiteral("the document gives no \"%1\"")
                 .arg(m_haveColumns ? QStringLiteral("rows") : QStringLiteral("columns")));
        return failed();
    }
    if (r.currentOffset() != m_size) {
        fail(QStringLiteral("%1 bytes follow the end of the document").arg(m_size - r.currentOffset()));
        return failed();
    }
    result.map = m_map;
    result.warnings = m_warnings;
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
