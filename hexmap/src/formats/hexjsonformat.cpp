#include "hexmap/hexjsonformat.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtMath>

#include <limits>

#include "../io/stagedwrite.h"
#include "io/boundedread.h"
#include "hexjsonlayout.h"
#include "boundedfileread.h"

namespace HexMap {

namespace {

const QString kIdKey = QStringLiteral("id");
const QString kColourKey = QStringLiteral("colour");

// Line and column of a byte offset, for messages.
QString position(const QByteArray &json, qsizetype offset)
{
    offset = qBound<qsizetype>(0, offset, json.size());
    const qsizetype line = json.left(offset).count('\n') + 1;
    const qsizetype lineStart = json.lastIndexOf('\n', offset - 1) + 1;
    return QStringLiteral("line %1, column %2 (byte %3)")
        .arg(line)
        .arg(offset - lineStart + 1)
        .arg(offset);
}

bool coordinate(const QJsonValue &value, int *out)
{
    double number = 0;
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
    if (!qIsFinite(number) || number != std::floor(number) || qAbs(number) > Map::maximumSide)
        return false;
    *out = int(number);
    return true;
}

QSizeF sizeFor(Orientation orientation, const QSizeF &flatSize)
{
    return orientation == Orientation::FlatTop ? flatSize : flatSize.transposed();
}

} // namespace

MapReadResult readHexJson(const QByteArray &json, const HexJsonOptions &options)
{
    if (json.size() > hexJsonMaximumFileBytes)
        return failedRead(QStringLiteral("%1 bytes are more than the %2 a HexJSON file may have")
                          .arg(json.size())
                          .arg(hexJsonMaximumFileBytes));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failedRead(QStringLiteral("%1: %2").arg(position(json, parseError.offset),
                                                   parseError.errorString()));
    if (!document.isObject())
        return failedRead(QStringLiteral("the top level is not a JSON object"));
    const QJsonObject top = document.object();

    const QJsonValue layoutValue = top.value(QStringLiteral("layout"));
    HexJsonLayout layout;
    if (!layoutValue.isString())
        return failedRead(QStringLiteral("\"layout\" is missing or not a string"));
    if (!hexJsonLayoutFromName(layoutValue.toString(), &layout))
        return failedRead(QStringLiteral("layout \"%1\" is none of odd-r, even-r, odd-q, even-q")
                          .arg(layoutValue.toString().left(40)));
    const QJsonValue hexesValue = top.value(QStringLiteral("hexes"));
    if (!hexesValue.isObject())
        return failedRead(QStringLiteral("\"hexes\" is missing or not an object"));
    const QJsonObject hexes = hexesValue.toObject();

    // First pass: every hex's coordinates, and the bounds they span.
    struct Entry
    {
        QString id;
        QPoint qr;
        QJsonObject fields;
    };
    QVector<Entry> entries;
    entries.reserve(hexes.size());
    int qMin = std::numeric_limits<int>::max(), qMax = std::numeric_limits<int>::min();
    int rMin = qMin, rMax = qMax;
    for (auto it = hexes.constBegin(); it != hexes.constEnd(); ++it) {
        if (!it.value().isObject())
            return failedRead(QStringLiteral("hex \"%1\" is not an object").arg(it.key().left(40)));
        Entry entry{it.key(), QPoint(), it.value().toObject()};
        int q = 0, r = 0;
        if (!coordinate(entry.fields.value(QStringLiteral("q")), &q))
            return failedRead(QStringLiteral("hex \"%1\" has no whole q within +-%2")
                              .arg(it.key().left(40))
                              .arg(Map::maximumSide));
        if (!coordinate(entry.fields.value(QStringLiteral("r")), &r))
            return failedRead(QStringLiteral("hex \"%1\" has no whole r within +-%2")
                              .arg(it.key().left(40))
                              .arg(Map::maximumSide));
        entry.qr = QPoint(q, r);
        qMin = qMin > q ? q : qMin;
        qMax = qMax < q ? q : qMax;
        rMin = rMin > r ? r : rMin;
        rMax = rMax < r ? r : rMax;
        entries.append(entry);
    }

    const bool up = options.rows == HexJsonOptions::Rows::Up;
    HexJsonFrame frame;
    frame.layout = layout;
    frame.rows = up ? HexJsonRowDirection::Up : HexJsonRowDirection::Down;
    const int columns = entries.isEmpty() ? 0 : qMax - qMin + 1;
    const int rows = entries.isEmpty() ? 0 : rMax - rMin + 1;
    frame.first = entries.isEmpty() ? QPoint() : QPoint(qMin, up ? rMax : rMin);
    if (columns > Map::maximumSide || rows > Map::maximumSide
        || qint64(columns) * rows > Map::maximumHexes)
        return failedRead(QStringLiteral("the hexes span %1 x %2, more than a map may have")
                          .arg(columns)
                          .arg(rows));

    const Orientation orientation = hexJsonOrientation(layout);
    MapReadResult result;
    result.map = Map(columns, rows,
                     HexLayout(orientation, frame.stagger(), sizeFor(orientation, options.hexSize)));
    Map &map = result.map;
    QStringList duplicates, badColours, clashingIds;
    for (const Entry &entry : entries) {
        const QPoint columnRow = frame.toColumnRow(entry.qr);
        if (!map.hexProperties(columnRow).isEmpty()) {
            duplicates.append(entry.id);
            continue;
        }
        QVariantMap properties;
        Cell cell;
        for (auto field = entry.fields.constBegin(); field != entry.fields.constEnd(); ++field) {
            const QString &key = field.key();
            if (key == QLatin1String("q") || key == QLatin1String("r"))
                continue;
            if (key == kColourKey && field.value().isString()) {
                const QColor colour = QColor::fromString(field.value().toString());
                if (colour.isValid()) {
                    cell.fill = colour;
                    continue;
                }
                badColours.append(entry.id);
            }
            if (key == kIdKey && field.value() != QJsonValue(entry.id)) {
                clashingIds.append(entry.id);
                continue;
            }
            properties.insert(key, field.value().toVariant());
        }
        properties.insert(kIdKey, entry.id);
        map.setHexProperties(columnRow, properties);
        if (!cell.isEmpty())
            map.setCell(columnRow, cell);
    }
    auto list = [](const QStringList &ids) {
        return ids.size() <= 5 ? ids.join(QStringLiteral(", "))
                               : ids.mid(0, 5).join(QStringLiteral(", ")) + QStringLiteral(", ...");
    };
    if (!duplicates.isEmpty())
        result.warnings.append(QStringLiteral("%1 hexes stand where another already is, dropped: %2")
                                   .arg(duplicates.size())
                                   .arg(list(duplicates)));
    if (!badColours.isEmpty())
        result.warnings.append(QStringLiteral("%1 hexes have a colour that is no colour, kept as a "
                                              "field: %2")
                                   .arg(badColours.size())
                                   .arg(list(badColours)));
    if (!clashingIds.isEmpty())
        result.warnings.append(QStringLiteral("%1 hexes have an \"id\" field other than their key, "
                                              "dropped (the key is the id): %2")
                                   .arg(clashingIds.size())
                                   .arg(list(clashingIds)));
    QStringList otherKeys = top.keys();
    otherKeys.removeAll(QStringLiteral("layout"));
    otherKeys.removeAll(QStringLiteral("hexes"));
    if (!otherKeys.isEmpty())
        result.warnings.append(QStringLiteral("top-level fields dropped: %1")
                                   .arg(otherKeys.join(QStringLiteral(", "))));
    return result;
}

MapReadResult readHexJsonFile(const QString &fileName, const HexJsonOptions &options)
{
    return readBoundedFile(fileName, hexJsonMaximumFileBytes, QStringLiteral("a HexJSON file"),
                           [&](QFile &file) {
                               QByteArray json;
                               if (readAtMost(file, hexJsonMaximumFileBytes, &json) == BoundedRead::Failed)
                                   return failedRead(file.errorString());
                               return readHexJson(json, options);
                           });
}

QByteArray writeHexJson(const Map &map, const HexJsonOptions &options, QString *errorString,
                        QStringList *warnings)
{
    const HexLayout layout = map.layout();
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
    QSet<QString> usedIds;
    map.forEachHexProperties([&](QPoint, const QVariantMap &properties) {
        if (properties.contains(kIdKey))
            usedIds.insert(properties.value(kIdKey).toString());
    });

    QJsonObject hexes;
    qint64 labels = 0, values = 0, sides = 0, terrains = 0;
    auto writeHex = [&](QPoint columnRow) {
        const QVariantMap properties = map.hexProperties(columnRow);
        const Cell cell = map.cell(columnRow);
        if (sparse && properties.isEmpty() && cell.isEmpty())
            return;
        QJsonObject hex = QJsonObject::fromVariantMap(properties);
        hex.remove(kIdKey);
        const QPoint qr = frame.toQr(columnRow);
        hex.insert(QStringLiteral("q"), qr.x());
        hex.insert(QStringLiteral("r"), qr.y());
        // The colour the hex shows: its fill, else its terrain's.
        QColor colour = cell.fill;
        if (!colour.isValid() && cell.terrain >= 0 && cell.terrain < map.terrains().size()) {
            colour = map.terrains().at(cell.terrain).color;
            ++terrains;
        }
        if (colour.isValid())
            hex.insert(kColourKey, colour.alpha() == 255 ? colour.name(QColor::HexRgb)
                                                         : colour.name(QColor::HexArgb));
        labels += cell.label.isEmpty() ? 0 : 1;
        values += cell.value == 0 ? 0 : 1;
        sides += (cell.rivers | cell.borders | cell.roads) == 0 ? 0 : 1;
        QString id = properties.value(kIdKey).toString();
        if (!properties.contains(kIdKey)) {
            // A fresh id from the coordinates, unless the map holds it.
            id = QStringLiteral("%1,%2").arg(qr.x()).arg(qr.y());
            for (int n = 2; usedIds.contains(id); ++n)
                id = QStringLiteral("%1,%2 (%3)").arg(qr.x()).arg(qr.y()).arg(n);
            usedIds.insert(id);
        }
        hexes.insert(id, hex);
    };
    const qint64 hexCount = qint64(map.columns()) * map.rows();
    constexpr qint64 kMaximumWritten = qint64(1) << 24;
    if (!sparse && hexCount > kMaximumWritten) {
        if (errorString)
            *errorString = QStringLiteral("a map of %1 x %2 hexes is too large for HexJSON, which "
                                          "lists every hex")
                               .arg(map.columns())
                               .arg(map.rows());
        return {};
    }
    if (sparse) {
        QSet<QPoint> seen;
        QVector<QPoint> order;
        map.forEachHexProperties([&](QPoint columnRow, const QVariantMap &) { order.append(columnRow); });
        map.forEachCell([&](QPoint columnRow, const Cell &) { order.append(columnRow); });
        for (QPoint columnRow : order)
            if (!seen.contains(columnRow)) {
                seen.insert(columnRow);
                writeHex(columnRow);
            }
    } else {
        for (int row = 1; row <= map.rows(); ++row)
            for (int column = 1; column <= map.columns(); ++column)
                writeHex(QPoint(column, row));
    }

    QJsonObject top;
    top.insert(QStringLiteral("layout"), hexJsonLayoutName(frame.layout));
    top.insert(QStringLiteral("hexes"), hexes);
    if (warnings) {
        if (terrains > 0)
            warnings->append(QStringLiteral("terrain of %1 hexes written as their colour only").arg(terrains));
        if (labels > 0)
            warnings->append(QStringLiteral("label overrides of %1 hexes dropped").arg(labels));
        if (values > 0)
            warnings->append(QStringLiteral("values of %1 hexes dropped").arg(values));
        if (sides > 0)
            warnings->append(QStringLiteral("rivers, borders and roads of %1 hexes dropped").arg(sides));
    }
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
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
