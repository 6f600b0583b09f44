// SPDX-License-Identifier: MIT
#include "hexmap/hexjsonformat.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtMath>

#include <algorithm>
#include <limits>

#include "io/boundedread.h"
#include "io/stagedwrite.h"
#include "hexjsondroppedlayers.h"
#include "hexjsonkeys.h"
#include "hexjsonlayout.h"
#include "boundedfileread.h"

namespace HexMap {

namespace {

// Reads HexJSON text into a Map and writes a Map back as HexJSON. Reading parses the top level and
// the layout, gathers every hex with the span of their coordinates, sizes the map from that span,
// and only then places the hexes through a HexJsonFrame, which turns (q, r) into column and row.
// Writing takes the same kind of frame the other way and appends text hex by hex. The "id"
// property links both directions: reading stores each hex's key there, and writing uses it to tell
// which hexes to list and what to call them.
const QString kIdKey = QStringLiteral("id");
const QString kColourKey = QStringLiteral("colour");

// Line and column of a byte offset, for messages.
QString position(const QByteArray &json, qsizetype offset)
{
    offset = qBound<qsizetype>(0, offset, json.size());
    // Newlines before the offset count the finished lines. In "{\n  x" offset 4 has one before it,
    // so the line is 2, lineStart is 2 and the column is 3, counted in bytes.
    const qsizetype line = json.left(offset).count('\n') + 1;
    const qsizetype lineStart = json.lastIndexOf('\n', offset - 1) + 1;
    return QStringLiteral("line %1, column %2 (byte %3)")
        .arg(line)
        .arg(offset - lineStart + 1)
        .arg(offset);
}

// A whole number, or text that is one (some peers write coordinates as
// text): asText says which.
bool coordinate(const QJsonValue &value, int *out, bool *asText)
{
    // Checked as a double so that both spellings share the tests below. The number 3.0 passes, and
    // so does the text " 3 ", but the text "3.0" fails in toInt.
    double number = 0;
    *asText = value.isString();
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toInt(&ok);
        if (!ok)
            return false;
    } else {
        return false;
    }
    // The range is tested before the cast, as converting a double that does not fit an int is
    // undefined. It also bounds the numbers that Span and the frame calculate with.
    if (!qIsFinite(number) || number != std::floor(number) || qAbs(number) > Map::maximumSide)
        return false;
    *out = int(number);
    return true;
}

// The caller's size is meant for a flat-top hex; a pointy-top one is the same hex turned, so 40 x
// 36 becomes 36 x 40.
QSizeF sizeFor(Orientation orientation, const QSizeF &flatSize)
{
    return orientation == Orientation::FlatTop ? flatSize : flatSize.transposed();
}

// The top-level object of a file, or the problem that keeps it from being one.
bool parseTop(const QByteArray &json, QJsonObject &top, QString &error)
{
    // Tested before parsing, so that an oversized text costs no parse. The device and file readers
    // also rely on this check to report input beyond the limit.
    if (json.size() > hexJsonMaximumFileBytes) {
        error = QStringLiteral("%1 bytes are more than the %2 a HexJSON file may have")
                    .arg(json.size())
                    .arg(hexJsonMaximumFileBytes);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("%1: %2").arg(position(json, parseError.offset),
                                             parseError.errorString());
        return false;
    }
    if (!document.isObject()) {
        error = QStringLiteral("the top level is not a JSON object");
        return false;
    }
    top = document.object();
    return true;
}

bool readLayout(const QJsonObject &top, HexJsonLayout &layout, QString &error)
{
    const QJsonValue layoutValue = top.value(QStringLiteral("layout"));
    if (!layoutValue.isString()) {
        error = QStringLiteral("\"layout\" is missing or not a string");
        return false;
    }
    // The layout decides both orientation and stagger, so an unknown name ends the read instead of
    // falling back to a default.
    if (!hexJsonLayoutFromName(layoutValue.toString(), &layout)) {
        error = QStringLiteral("layout \"%1\" is none of odd-r, even-r, odd-q, even-q")
                    .arg(layoutValue.toString().left(40));
        return false;
    }
    return true;
}

// One hex of the file: its key, its coordinates and all its fields.
struct Entry
{
    // The key in "hexes", not the "id" field a hex may also carry.
    QString id;
    // x holds q and y holds r, as in HexJsonFrame.
    QPoint qr;
    // Still includes q, r and colour; splitFields sorts them out.
    QJsonObject fields;
};

// The coordinates the hexes span.
struct Span
{
    // The limits start inside out, so the first add() sets all four. Until then a subtraction such
    // as qMax - qMin would overflow, which is why readHexJson asks for entries first.
    int qMin = std::numeric_limits<int>::max();
    int qMax = std::numeric_limits<int>::min();
    int rMin = std::numeric_limits<int>::max();
    int rMax = std::numeric_limits<int>::min();

    void add(QPoint qr)
    {
        qMin = std::min(qMin, qr.x());
        qMax = std::max(qMax, qr.x());
        rMin = std::min(rMin, qr.y());
        rMax = std::max(rMax, qr.y());
    }
};

// What the hexes of a file dropped or kept otherwise than as given, by id.
struct Oddities
{
    // Each list holds hex ids for one warning. repeatedKeys comes from a scan of the raw text,
    // since the parsed object no longer shows the repeats; the others fill up while entries are
    // read and placed.
    QStringList duplicates, badColours, clashingIds, textCoordinates, repeatedKeys;
};

// Every hex's coordinates, and the span they cover.
bool readEntries(const QJsonObject &top, QVector<Entry> &entries, Span &span, Oddities &oddities,
                 QString &error)
{
    const QJsonValue hexesValue = top.value(QStringLiteral("hexes"));
    if (!hexesValue.isObject()) {
        error = QStringLiteral("\"hexes\" is missing or not an object");
        return false;
    }
    const QJsonObject hexes = hexesValue.toObject();
    entries.reserve(hexes.size());
    // QJsonObject goes through its keys in sorted order, not in the order of the file. That order
    // decides which of two hexes on one place is kept.
    for (auto it = hexes.constBegin(); it != hexes.constEnd(); ++it) {
        if (!it.value().isObject()) {
            error = QStringLiteral("hex \"%1\" is not an object").arg(it.key().left(40));
            return false;
        }
        Entry entry{it.key(), QPoint(), it.value().toObject()};
        int q = 0, r = 0;
        bool qText = false, rText = false;
        // One hex without a usable coordinate fails the whole read, unlike the oddities, which
        // only lead to warnings.
        if (!coordinate(entry.fields.value(QStringLiteral("q")), &q, &qText)) {
            error = QStringLiteral("hex \"%1\" has no whole q within +-%2")
                        .arg(it.key().left(40))
                        .arg(Map::maximumSide);
            return false;
        }
        if (!coordinate(entry.fields.value(QStringLiteral("r")), &r, &rText)) {
            error = QStringLiteral("hex \"%1\" has no whole r within +-%2")
                        .arg(it.key().left(40))
                        .arg(Map::maximumSide);
            return false;
        }
        // One entry per hex, even when both q and r are text, so that the warning counts hexes.
        if (qText || rText)
            oddities.textCoordinates.append(entry.id);
        entry.qr = QPoint(q, r);
        span.add(entry.qr);
        entries.append(entry);
    }
    return true;
}


// Puts the entry's colour in cell and its other fields in properties.
void splitFields(const Entry &entry, Cell &cell, QVariantMap &properties, Oddities &oddities)
{
    // Each field ends up in one of three ways: turned into the cell's fill, dropped, or kept as a
    // property.
    for (auto field = entry.fields.constBegin(); field != entry.fields.constEnd(); ++field) {
        const QString &key = field.key();
        if (key == QLatin1String("q") || key == QLatin1String("r"))
            continue;
        // A valid colour lives in the cell alone. Text that names no colour is noted and falls
        // through to the properties, so it survives; a colour that is not a string goes there
        // without a note.
        if (key == kColourKey && field.value().isString()) {
            const QColor colour = QColor::fromString(field.value().toString());
            if (colour.isValid()) {
                cell.fill = colour;
                continue;
            }
            oddities.badColours.append(entry.id);
        }
        // The comparison includes the type: under the key "7" the number 7 clashes, while the text
        // "7" does not.
        if (key == kIdKey && field.value() != QJsonValue(entry.id)) {
            oddities.clashingIds.append(entry.id);
            continue;
        }
        properties.insert(key, field.value().toVariant());
    }
    // Set for every hex, even one with no other fields. placeEntries takes non-empty properties as
    // the mark of an occupied place, and writeHexJson takes an id as the sign of a map with gaps.
    properties.insert(kIdKey, entry.id);
}

// The map must already have the size of the span that frame.first was taken from, so that each
// entry falls on a column and row from 1 up.
void placeEntries(Map &map, const QVector<Entry> &entries, const HexJsonFrame &frame,
                  Oddities &oddities)
{
    for (const Entry &entry : entries) {
        const QPoint columnRow = frame.toColumnRow(entry.qr);
        // Two keys may give the same q and r, say both (2, 3). The first in key order stays. The
        // other is skipped before splitFields, so its colour and id cause no further warnings.
        if (!map.hexProperties(columnRow).isEmpty()) {
            oddities.duplicates.append(entry.id);
            continue;
        }
        QVariantMap properties;
        Cell cell;
        splitFields(entry, cell, properties, oddities);
        map.setHexProperties(columnRow, properties);
        // Only a colour fills a cell here, so hexes without one add nothing to the map's cells.
        if (!cell.isEmpty())
            map.setCell(columnRow, cell);
    }
}

QStringList warningsFor(const Oddities &oddities, const QJsonObject &top)
{
    // Seven ids show as five and ", ...", which keeps the message short; the count in front of the
    // list is still the full one.
    const auto list = [](const QStringList &ids) {
        return ids.size() <= 5 ? ids.join(QStringLiteral(", "))
                               : ids.mid(0, 5).join(QStringLiteral(", ")) + QStringLiteral(", ...");
    };
    QStringList warnings;
    if (!oddities.repeatedKeys.isEmpty())
        warnings.append(QStringLiteral("%1 ids of \"hexes\" are given more than once, only the last "
                                       "hex of each kept: %2")
                            .arg(oddities.repeatedKeys.size())
                            .arg(list(oddities.repeatedKeys)));
    if (!oddities.textCoordinates.isEmpty())
        warnings.append(QStringLiteral("%1 hexes give q or r as text, read as a number: %2")
                            .arg(oddities.textCoordinates.size())
                            .arg(list(oddities.textCoordinates)));
    if (!oddities.duplicates.isEmpty())
        warnings.append(QStringLiteral("%1 hexes stand where another already is, dropped: %2")
                            .arg(oddities.duplicates.size())
                            .arg(list(oddities.duplicates)));
    if (!oddities.badColours.isEmpty())
        warnings.append(QStringLiteral("%1 hexes have a colour that is no colour, kept as a "
                                       "field: %2")
                            .arg(oddities.badColours.size())
                            .arg(list(oddities.badColours)));
    if (!oddities.clashingIds.isEmpty())
        warnings.append(QStringLiteral("%1 hexes have an \"id\" field other than their key, "
                                       "dropped (the key is the id): %2")
                            .arg(oddities.clashingIds.size())
                            .arg(list(oddities.clashingIds)));
    // The reader uses only "layout" and "hexes"; whatever else stands at the top level is lost, so
    // it is named here.
    QStringList otherKeys = top.keys();
    otherKeys.removeAll(QStringLiteral("layout"));
    otherKeys.removeAll(QStringLiteral("hexes"));
    if (!otherKeys.isEmpty())
        warnings.append(QStringLiteral("top-level fields dropped: %1")
                            .arg(otherKeys.join(QStringLiteral(", "))));
    return warnings;
}

} // namespace

// Anything that keeps the map from being built returns through failedRead; smaller losses are
// gathered and returned as warnings beside the map.
MapReadResult readHexJson(const QByteArray &json, const HexJsonOptions &options)
{
    QJsonObject top;
    HexJsonLayout layout;
    QVector<Entry> entries;
    Span span;
    Oddities oddities;
    QString error;
    // The order matters, as each step needs the one before, and the short circuit leaves error
    // with the message of the first that failed.
    if (!parseTop(json, top, error) || !readLayout(top, layout, error)
        || !readEntries(top, entries, span, oddities, error))
        return failedRead(error);
    // Has to follow a successful parse, because the scan does not check the text and expects valid
    // JSON.
    oddities.repeatedKeys = repeatedHexKeys(json);

    const bool up = options.rows == HexJsonOptions::Rows::Up;
    HexJsonFrame frame;
    frame.layout = layout;
    frame.rows = up ? HexJsonRowDirection::Up : HexJsonRowDirection::Down;
    // Both ends count: q from -2 to 3 makes 3 - (-2) + 1 = 6 columns. No hexes at all make an
    // empty map, not an error.
    const int columns = entries.isEmpty() ? 0 : span.qMax - span.qMin + 1;
    const int rows = entries.isEmpty() ? 0 : span.rMax - span.rMin + 1;
    // Row 1 is the top of the screen, which is the largest r when rows run up. Both the stagger
    // and the placing depend on this corner, so it is set before either.
    frame.first = entries.isEmpty() ? QPoint() : QPoint(span.qMin, up ? span.rMax : span.rMin);
    // Two hexes far apart are enough to span a huge grid, so the size is checked before the Map is
    // made. The product is taken in 64 bits, as it may not fit an int.
    if (columns > Map::maximumSide || rows > Map::maximumSide
        || qint64(columns) * rows > Map::maximumHexes)
        return failedRead(QStringLiteral("the hexes span %1 x %2, more than a map may have")
                          .arg(columns)
                          .arg(rows));

    const Orientation orientation = hexJsonOrientation(layout);
    MapReadResult result;
    // The stagger comes from the frame and not from the layout alone, since it also depends on
    // whether the smallest q or the first r is odd.
    result.map = Map(columns, rows,
                     HexLayout(orientation, frame.stagger(), sizeFor(orientation, options.hexSize)));
    placeEntries(result.map, entries, frame, oddities);
    result.warnings = warningsFor(oddities, top);
    return result;
}

MapReadResult readHexJsonFile(const QString &fileName, const HexJsonOptions &options)
{
    return readBoundedFile(fileName, hexJsonMaximumFileBytes, QStringLiteral("a HexJSON file"),
                           [&](QFile &file) {
                               QByteArray json;
                               // Only a failed read stops here. Any other outcome goes on to
                               // readHexJson, whose size check turns down a text that is too long.
                               if (readAtMost(file, hexJsonMaximumFileBytes, &json) == BoundedRead::Failed)
                                   return failedRead(file.errorString());
                               return readHexJson(json, options);
                           });
}

namespace {

// text as a JSON string, quoted.
void appendJsonString(QByteArray &out, const QString &text)
{
    static const char digits[] = "0123456789abcdef";
    out += '"';
    // Works on UTF-8 bytes. The bytes of a longer character are all 0x80 or more, so none can be
    // taken for a quote, a backslash or a control character.
    for (const char c : text.toUtf8()) {
        // Without the cast a char may be negative, and the bytes of non-ASCII letters would then
        // pass for control characters below 0x20.
        const uchar u = uchar(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (u < 0x20) {
            out += "\\u00";
            out += digits[u >> 4];
            out += digits[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Writes the file's text as it goes, each hex on a line of its own: a
// QJsonObject of all hexes costs the square of their number to build.
class HexJsonText
{
public:
    // Leaves the top-level object and "hexes" open. addHex may follow any number of times, and
    // finish() closes both.
    explicit HexJsonText(const QString &layoutName)
    {
        m_text += "{\n    \"layout\": ";
        appendJsonString(m_text, layoutName);
        m_text += ",\n    \"hexes\": {";
    }

    // A hex without fields but its place and colour is written directly;
    // others through a small QJsonObject (its fields in any JSON shape).
    void addHex(const QString &id, QPoint qr, const QString &colour, const QVariantMap &properties)
    {
        // The comma goes in front of every hex but the first, so none is left hanging after the
        // last.
        m_text += m_first ? "\n        " : ",\n        ";
        m_first = false;
        appendJsonString(m_text, id);
        m_text += ": ";
        // The id does not count as a field to write, because it is already the hex's key.
        if (properties.isEmpty() || (properties.size() == 1 && properties.contains(kIdKey))) {
            m_text += '{';
            if (!colour.isEmpty()) {
                m_text += "\"colour\":";
                appendJsonString(m_text, colour);
                m_text += ',';
            }
            // colour, q, r is also the sorted order QJsonObject gives, so both ways of writing a
            // hex agree.
            m_text += "\"q\":" + QByteArray::number(qr.x()) + ",\"r\":" + QByteArray::number(qr.y()) + '}';
            return;
        }
        QJsonObject hex = QJsonObject::fromVariantMap(properties);
        hex.remove(kIdKey);
        // Inserted after the properties, so a property named q or r cannot override the real
        // place.
        hex.insert(QStringLiteral("q"), qr.x());
        hex.insert(QStringLiteral("r"), qr.y());
        // A shown colour replaces a property of that name. Without one the property stays, which
        // is how colour text that could not be read gets back into the file.
        if (!colour.isEmpty())
            hex.insert(kColourKey, colour);
        m_text += QJsonDocument(hex).toJson(QJsonDocument::Compact);
    }

    // The bytes so far, without the closing braces.
    qint64 size() const { return m_text.size(); }

    QByteArray finish()
    {
        // Without hexes the object closes at once, as {}.
        m_text += m_first ? "}\n}\n" : "\n    }\n}\n";
        // Moves the text out instead of copying what may be many megabytes, so finish() is the
        // last call on this object.
        return std::move(m_text);
    }

private:
    QByteArray m_text;
    bool m_first = true;
};

QString tooLargeForHexJson(qint64 bytes)
{
    return QStringLiteral("the map would make a HexJSON file of more than %1 MB (%2 bytes so far), "
                          "more than HexJSON readers take; save it as a .hexmap document instead")
        .arg(hexJsonMaximumFileBytes >> 20)
        .arg(bytes);
}

} // namespace

// Returns an empty array on failure and only then; a written map has at least its braces. Callers
// may therefore test isEmpty().
QByteArray writeHexJson(const Map &map, const HexJsonOptions &options, QString *errorString,
                        QStringList *warnings)
{
    const auto failed = [&](const QString &message) {
        if (errorString)
            *errorString = message;
        return QByteArray();
    };
    const HexLayout layout = map.layout();
    // The frame comes from the map's own orientation and stagger, so the layout name written
    // describes the grid as it is.
    const HexJsonFrame frame = hexJsonFrameFor(
        layout.orientation(), layout.stagger(),
        options.rows == HexJsonOptions::Rows::Up ? HexJsonRowDirection::Up : HexJsonRowDirection::Down,
        map.rows());

    // A map read from HexJSON has ids: only its hexes (and hexes painted
    // since) are written, so a cartogram's gaps stay gaps. Any other map is
    // written whole.
    bool sparse = false;
    map.forEachHexProperties([&](QPoint, const QVariantMap &properties) {
        sparse = sparse || properties.contains(kIdKey);
    });
    // All held ids are gathered before the first hex is written, so that a made-up id cannot take
    // one that a later hex holds.
    QSet<QString> usedIds;
    map.forEachHexProperties([&](QPoint, const QVariantMap &properties) {
        if (properties.contains(kIdKey))
            usedIds.insert(properties.value(kIdKey).toString());
    });
    const qint64 hexCount = qint64(map.columns()) * map.rows();
    // Stops a whole map early, before any text is built: 5000 x 4000 is 20,000,000 hexes, above
    // the 16,777,216 allowed. A sparse map is not held to this, as only its filled hexes are
    // written.
    constexpr qint64 kMaximumWritten = qint64(1) << 24;
    if (!sparse && hexCount > kMaximumWritten)
        return failed(QStringLiteral("a map of %1 x %2 hexes is too large for HexJSON, which "
                                     "lists every hex; save it as a .hexmap document instead")
                          .arg(map.columns())
                          .arg(map.rows()));

    HexJsonText text(hexJsonLayoutName(frame.layout));
    QSet<QString> writtenIds;
    // These count hexes, not things, for the warnings at the end: a hex with both a river and a
    // road adds one to sides.
    qint64 labels = 0, values = 0, sides = 0, terrains = 0;
    // False once the text has grown past what a reader takes.
    auto writeHex = [&](QPoint columnRow) {
        const QVariantMap properties = map.hexProperties(columnRow);
        const Cell cell = map.cell(columnRow);
        // True here means carry on; the hex is a gap and stays out of the file.
        if (sparse && properties.isEmpty() && cell.isEmpty())
            return true;
        const QPoint qr = frame.toQr(columnRow);
        // The colour the hex shows: its fill, else its terrain's.
        QColor colour = cell.fill;
        // The index is checked first, as a cell may name no terrain or one the map does not have.
        if (!colour.isValid() && cell.terrain >= 0 && cell.terrain < map.terrains().size()) {
            colour = map.terrains().at(cell.terrain).color;
            ++terrains;
        }
        // Opaque colours take the common #rrggbb form. Others keep their alpha in front, such as
        // #80ff0000, which QColor::fromString reads back.
        const QString colourName = !colour.isValid() ? QString()
            : colour.alpha() == 255                ? colour.name(QColor::HexRgb)
                                                   : colour.name(QColor::HexArgb);
        labels += cell.label.isEmpty() ? 0 : 1;
        values += cell.value == 0 ? 0 : 1;
        sides += (cell.rivers | cell.borders | cell.roads) == 0 ? 0 : 1;
        QString id = properties.value(kIdKey).toString();
        if (properties.contains(kIdKey) && writtenIds.contains(id)) {
            // Two hexes hold one id: the second gets a fresh one, as a
            // file cannot give an id twice.
            const QString held = id;
            // The held id is itself in usedIds, so the loop runs at least once: a second "A"
            // becomes "A (2)", or "A (3)" if some hex already holds "A (2)".
            for (int n = 2; usedIds.contains(id); ++n)
                id = QStringLiteral("%1 (%2)").arg(held).arg(n);
            usedIds.insert(id);
        } else if (!properties.contains(kIdKey)) {
            // A fresh id from the coordinates, unless the map holds it.
            // Ids made so never meet each other: only held ones need keeping.
            id = QStringLiteral("%1,%2").arg(qr.x()).arg(qr.y());
            for (int n = 2; usedIds.contains(id); ++n)
                id = QStringLiteral("%1,%2 (%3)").arg(qr.x()).arg(qr.y()).arg(n);
            if (!usedIds.isEmpty())
                usedIds.insert(id);
        }
        // Only held ids can clash in this way, and a map written whole has none, so the set stays
        // empty there and costs no memory.
        if (sparse)
            writtenIds.insert(id);
        text.addHex(id, qr, colourName, properties);
        // Tested after each hex, so a map that is too large stops soon after the limit instead of
        // building all its text.
        return text.size() <= hexJsonMaximumFileBytes;
    };
    bool fits = true;
    if (sparse) {
        // A hex with both properties and a cell is in both lists below; without this set it would
        // be written twice.
        QSet<QPoint> seen;
        QVector<QPoint> order;
        map.forEachHexProperties([&](QPoint columnRow, const QVariantMap &) { order.append(columnRow); });
        map.forEachCell([&](QPoint columnRow, const Cell &) { order.append(columnRow); });
        for (QPoint columnRow : order)
            if (fits && !seen.contains(columnRow)) {
                seen.insert(columnRow);
                fits = writeHex(columnRow);
            }
    } else {
        // Columns and rows count from 1. Both loops test fits, so the first refusal ends them
        // together.
        for (int row = 1; fits && row <= map.rows(); ++row)
            for (int column = 1; fits && column <= map.columns(); ++column)
                fits = writeHex(QPoint(column, row));
    }
    QByteArray json = text.finish();
    // Checked again because finish() adds the closing braces, which can carry a text that just
    // fitted over the limit.
    if (!fits || json.size() > hexJsonMaximumFileBytes)
        return failed(tooLargeForHexJson(json.size()));

    // Reached only when the map was written, so a failure adds no warnings about what was lost.
    if (warnings) {
        if (terrains > 0)
            warnings->append(QStringLiteral("terrain of %1 hexes written as their colour only").arg(terrains));
        if (labels > 0)
            warnings->append(QStringLiteral("label overrides of %1 hexes dropped").arg(labels));
        if (values > 0)
            warnings->append(QStringLiteral("values of %1 hexes dropped").arg(values));
        if (sides > 0)
            warnings->append(QStringLiteral("rivers, borders and roads of %1 hexes dropped").arg(sides));
        const QString layers = hexJsonDroppedLayers(map);
        if (!layers.isEmpty())
            warnings->append(layers);
    }
    return json;
}

bool writeHexJsonFile(const Map &map, const QString &fileName, const HexJsonOptions &options,
                      QString *errorString, QStringList *warnings)
{
    QString error;
    const QByteArray json = writeHexJson(map, options, &error, warnings);
    if (json.isEmpty()) {
        if (errorString)
            *errorString = error;
        return false;
    }
    StagedWrite file(fileName);
    // The short circuit keeps the order: commit() is reached only after the file opened and every
    // byte was taken, so a partial text is not committed.
    if (!file.open() || file.device().write(json) != json.size() || !file.commit()) {
        if (errorString)
            *errorString = file.errorString().isEmpty()
                ? QStringLiteral("%1 could not be written").arg(fileName)
                : file.errorString();
        return false;
    }
    return true;
}

} // namespace HexMap
