// SPDX-License-Identifier: MIT
#include "hexmapvaluereader.h"

#include <QSet>

#include <limits>

#include "hexmapformat.h"
#include "fontdescription.h"

namespace HexMap {

using namespace HexMapFormat;

// Turns CBOR items at the cursor's position into colours, fonts, points, rectangles, pictures and
// paths. The methods share one cursor, so they must be called in the order the items lie in the
// stream, and a false result ends the read, with no step back to the start of the value. Numbers
// usually go into locals first and reach the caller's value once they pass their checks. The hex
// and rectangle readers rest on readIntegers(), and the picture readers hand the cursor one small
// reader for each key.
bool HexMapValueReader::readColor(QColor &value)
{
    QCborStreamReader &r = c.stream();
    // Null is a value here, not an error: it gives an invalid QColor, which the writer turns back
    // into null. The null must still be stepped over, or the next read would meet it again.
    if (r.isNull()) {
        value = QColor();
        return c.step(r.next());
    }
    const qint64 at = c.offset();
    QString name;
    if (!c.readText(name))
        return false;
    // QColor alone would also accept names such as "red" and short forms such as "#f00". The
    // leading # and a length of 7 or 9 leave just the two forms of the format.
    const bool wellFormed = name.startsWith(QLatin1Char('#')) && (name.size() == 7 || name.size() == 9)
        && QColor::isValidColorName(name);
    if (!wellFormed)
        return c.fail(QStringLiteral("a colour \"#rrggbb\" or \"#aarrggbb\" expected, found \"%1\"")
                          .arg(name.left(40)),
                      at);
    value = QColor::fromString(name);
    return true;
}

bool HexMapValueReader::readFont(QFont &value)
{
    const qint64 at = c.offset();
    QString description;
    if (!c.readText(description))
        return false;
    // Empty text skips the parse and succeeds, so the font the caller passed in stays as its
    // default.
    if (!description.isEmpty() && !fontFromDescription(description, &value))
        return c.fail(QStringLiteral("\"%1\" is no font description").arg(description.left(40)), at);
    return true;
}

bool HexMapValueReader::readPoint(QPointF &value)
{
    double x = 0, y = 0;
    if (!c.readPair(x, y, false))
        return false;
    value = QPointF(x, y);
    return true;
}

bool HexMapValueReader::readSize(QSizeF &value)
{
    // Taken before the read, since the cursor has moved past both numbers by the time they are
    // checked.
    const qint64 at = c.offset();
    double width = 0, height = 0;
    if (!c.readPair(width, height, false))
        return false;
    if (width < 0 || height < 0)
        return c.fail(QStringLiteral("a width and height not below 0 expected, found %1 and %2")
                          .arg(width)
                          .arg(height),
                      at);
    value = QSizeF(width, height);
    return true;
}

// Takes exactly count integers into values, which must have room for them. A failure part way
// leaves the earlier entries already written, so callers pass a local array and copy it out on
// success.
bool HexMapValueReader::readIntegers(int *values, int count)
{
    QCborStreamReader &r = c.stream();
    if (!r.isArray())
        return c.streamOk() && c.failType("an array of integers");
    // An array without a stated length is refused even if it would hold the right count, so
    // writers of these values must state it. That test comes first because length() has no count
    // to give for such an array.
    if (!r.isLengthKnown() || r.length() != quint64(count))
        return c.fail(QStringLiteral("an array of %1 integers expected").arg(count));
    if (!c.step(r.enterContainer()))
        return false;
    for (int i = 0; i < count; ++i) {
        qint64 value = 0;
        if (!c.readInteger(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()))
            return false;
        values[i] = int(value);
    }
    return c.leaveContainer();
}

bool HexMapValueReader::readHex(QPoint &value)
{
    int columnRow[2] = {};
    if (!readIntegers(columnRow, 2))
        return false;
    value = QPoint(columnRow[0], columnRow[1]);
    return true;
}

bool HexMapValueReader::readRect(QRect &value)
{
    const qint64 at = c.offset();
    int parts[4] = {};
    if (!readIntegers(parts, 4))
        return false;
    // A width or height of 0 passes; [5, 5, -1, 2] fails with the offset of the whole array, not
    // of the -1.
    if (parts[2] < 0 || parts[3] < 0)
        return c.fail(QStringLiteral("a rectangle of width %1 and height %2: neither may be below 0")
                          .arg(parts[2])
                          .arg(parts[3]),
                      at);
    value = QRect(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

bool HexMapValueReader::readTileImage(TileImage &value)
{
    const qint64 at = c.offset();
    // Clears what an earlier read left, so a map without "sourceRect" gives the default rectangle
    // and one without "fileName" is caught below.
    value = TileImage();
    if (!c.readFields({{"fileName", [&] { return c.readText(value.fileName); }},
                       {"sourceRect", [&] { return readRect(value.sourceRect); }}}))
        return false;
    // Catches both a missing key and an empty text, as either leaves the name empty.
    if (value.fileName.isEmpty())
        return c.fail(QStringLiteral("a picture gives no \"fileName\""), at);
    return true;
}

bool HexMapValueReader::readOpacity(double &value)
{
    const qint64 at = c.offset();
    if (!c.readNumber(value))
        return false;
    // NaN fails both comparisons and so ends in the error too. The number is already in value by
    // then, so it counts only when the result is true.
    return (value >= 0 && value <= 1)
        || c.fail(QStringLiteral("an opacity from 0 to 1 expected, found %1").arg(value), at);
}

// Does not reset picture first, unlike readTileImage(): what the caller put in stays for keys the
// map leaves out, such as the rotation and opacity the writer omits at their defaults.
bool HexMapValueReader::readPicture(MapPicture &picture)
{
    // Kept apart from readSize() because it calls readPair() with true where the sizes and points
    // pass false.
    const auto scale = [&] {
        double x = 0, y = 0;
        if (!c.readPair(x, y, true))
            return false;
        picture.scale = QSizeF(x, y);
        return true;
    };
    return c.readFields({{"fileName", [&] { return c.readText(picture.fileName); }},
                         {"visible", [&] { return c.readBool(picture.visible); }},
                         {"topLeft", [&] { return readPoint(picture.topLeft); }},
                         {"scale", scale},
                         {"rotation", [&] { return c.readFinite(picture.rotation); }},
                         {"opacity", [&] { return readOpacity(picture.opacity); }}});
}

bool HexMapValueReader::readPath(QPolygonF &value)
{
    value.clear();
    // The limit is in numbers, two for each point, while the check in the loop counts points.
    if (!c.enterArrayOfAtMost(2 * mostPathPoints, "numbers"))
        return false;
    QCborStreamReader &r = c.stream();
    const qint64 at = c.offset();
    while (r.hasNext()) {
        // Tested before a point is read, so the limit also holds where the count is not known in
        // advance. The size grows by one each time, which makes an equality test enough.
        if (quint64(value.size()) == mostPathPoints)
            return c.fail(QStringLiteral("a path of more than %1 points").arg(mostPathPoints));
        QPointF point;
        if (!c.readFinite(point.rx()))
            return false;
        // For [0, 0, 5] the second pass reads 5 as x and finds nothing after it. hasNext() is also
        // false when the stream itself has failed, so the odd count is reported only if the stream
        // is still good.
        if (!r.hasNext())
            return c.streamOk()
                && c.fail(QStringLiteral("a path of an odd count of numbers: the last has no y"), at);
        if (!c.readFinite(point.ry()))
            return false;
        value.append(point);
    }
    return c.leaveContainer();
}

bool HexMapValueReader::readFootprint(QVector<QPoint> &value)
{
    value.clear();
    if (!c.enterArrayOfAtMost(2 * mostFootprintHexes, "integers"))
        return false;
    QCborStreamReader &r = c.stream();
    QSet<QPoint> seen;
    while (r.hasNext()) {
        if (quint64(value.size()) == mostFootprintHexes)
            return c.fail(QStringLiteral("a footprint of more than %1 hexes").arg(mostFootprintHexes));
        // Taken anew for each hex, so an error points at the pair that caused it.
        const qint64 at = c.offset();
        qint64 column = 0, row = 0;
        constexpr qint64 smallest = std::numeric_limits<qint32>::min();
        constexpr qint64 largest = std::numeric_limits<qint32>::max();
        if (!c.readInteger(column, smallest, largest))
            return false;
        if (!r.hasNext())
            return c.streamOk()
                && c.fail(QStringLiteral("a footprint of an odd count of integers: the last has no row"), at);
        if (!c.readInteger(row, smallest, largest))
            return false;
        const QPoint hex{int(column), int(row)};
        // In [0, 0, 1, 0, 0, 0] the third pair repeats (0, 0) and fails. The set only makes this
        // lookup quick; the list keeps the order of the file.
        if (seen.contains(hex))
            return c.fail(QStringLiteral("hex (%1, %2) is twice in the footprint").arg(hex.x()).arg(hex.y()), at);
        seen.insert(hex);
        value.append(hex);
    }
    return c.leaveContainer();
}

bool HexMapValueReader::readProperties(QVariantMap &value)
{
    return c.readValueMap(value, deepestValue, "a map of named values");
}

} // namespace HexMap
