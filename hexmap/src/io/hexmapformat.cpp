// SPDX-License-Identifier: MIT
#include "hexmapformat.h"

#include <QtEndian>

namespace HexMap::HexMapFormat {

// Packs a cell into a record of variable length, unpacks such records with checks, and translates
// enum values to and from the file's words. A record is a place, a byte of field bits and then
// just the fields those bits name, in bit order and little-endian. appendRecord, fieldBytes and
// readRecord each spell out that layout, so a change to one must be made in all three. The words
// come from tables searched in both directions. This function refuses a map with no columns or no
// rows before anything is written.
QString refusalToWrite(int columns, int rows)
{
    if (columns >= 1 && rows >= 1)
        return QString();
    return QStringLiteral("a map of %1 x %2 hexes cannot be saved as a .hexmap document, which keeps "
                          "at least one column and one row")
        .arg(columns)
        .arg(rows);
}


namespace {

// The type named at the call sets the width in the file, whatever the type of the argument:
// quint16 0x0102 adds the bytes 02 01 on every platform.
template <typename T>
void appendLittleEndian(QByteArray &bytes, T value)
{
    char buffer[sizeof(T)];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, qsizetype(sizeof(T)));
}

// Does not check the length. readRecord must have made sure that sizeof(T) bytes remain at offset.
template <typename T>
T takeLittleEndian(const QByteArray &bytes, qsizetype &offset)
{
    const T value = qFromLittleEndian<T>(bytes.constData() + offset);
    offset += qsizetype(sizeof(T));
    return value;
}

// The bytes that follow the header for this set of fields. Fill and rivers, 0x09, need 4 + 1 = 5;
// all seven fields, 0x7F, need 19, which with the header makes largestRecordBytes, 22.
int fieldBytes(quint8 fields)
{
    int size = 0;
    size += (fields & FillField) ? 4 : 0;
    size += (fields & TerrainField) ? 2 : 0;
    size += (fields & ValueField) ? 4 : 0;
    size += (fields & RiversField) ? 1 : 0;
    size += (fields & BordersField) ? 1 : 0;
    size += (fields & RoadsField) ? 1 : 0;
    size += (fields & SideStylesField) ? 6 : 0;
    return size;
}

} // namespace

// Works in two passes, since the byte of fields precedes the fields: the first finds what the cell
// holds, the second writes it in the order readRecord takes it. x and y count from 0 within the
// chunk and must be below chunkSide.
void appendRecord(QByteArray &bytes, int x, int y, const Cell &cell)
{
    quint8 fields = 0;
    if (cell.fill.isValid())
        fields |= FillField;
    // A negative terrain means none and is expressed by leaving the field out.
    if (cell.terrain >= 0)
        fields |= TerrainField;
    if (cell.value != 0)
        fields |= ValueField;
    // Bits outside the six sides are masked here and again when written, so they neither create a
    // field nor reach the file, where readRecord would refuse them.
    if (cell.rivers & allHexSides)
        fields |= RiversField;
    if (cell.borders & allHexSides)
        fields |= BordersField;
    if (cell.roads & allHexSides)
        fields |= RoadsField;
    if (hasSideStyles(cell))
        fields |= SideStylesField;
    // A record without fields is one readRecord refuses, so nothing may be appended, not even the
    // header.
    if (fields == 0)
        return;
    // For x = 5 and y = 2 the place is 2 * 32 + 5 = 69.
    appendLittleEndian<quint16>(bytes, quint16(y * chunkSide + x));
    bytes.append(char(fields));
    if (fields & FillField)
        appendLittleEndian<quint32>(bytes, cell.fill.rgba());
    if (fields & TerrainField)
        appendLittleEndian<quint16>(bytes, quint16(cell.terrain));
    if (fields & ValueField)
        appendLittleEndian<qint32>(bytes, cell.value);
    if (fields & RiversField)
        bytes.append(char(cell.rivers & allHexSides));
    if (fields & BordersField)
        bytes.append(char(cell.borders & allHexSides));
    if (fields & RoadsField)
        bytes.append(char(cell.roads & allHexSides));
    if (fields & SideStylesField) {
        // All three sets are written even if only one has styles, as the single field bit stands
        // for all six bytes. Styles of sides the cell lacks are masked out, because the reader
        // refuses them.
        appendLittleEndian<quint16>(bytes, cell.riverStyles & sideStyleMask(cell.rivers));
        appendLittleEndian<quint16>(bytes, cell.borderStyles & sideStyleMask(cell.borders));
        appendLittleEndian<quint16>(bytes, cell.roadStyles & sideStyleMask(cell.roads));
    }
}

// Uses the same masks as appendRecord, so a style left behind on a side that is no longer set does
// not count.
bool hasSideStyles(const Cell &cell)
{
    return (cell.riverStyles & sideStyleMask(cell.rivers)) || (cell.borderStyles & sideStyleMask(cell.borders))
        || (cell.roadStyles & sideStyleMask(cell.roads));
}

// On failure offset, place and cell may already have changed, so the caller must not use them. On
// success offset has moved by at least four bytes, which lets a loop over records end.
bool readRecord(const QByteArray &bytes, qsizetype &offset, int &place, Cell &cell,
                QString &error, quint8 knownFields)
{
    if (bytes.size() - offset < recordHeaderBytes) {
        error = QStringLiteral("a cell record is cut off after %1 of its bytes")
                    .arg(bytes.size() - offset);
        return false;
    }
    place = takeLittleEndian<quint16>(bytes, offset);
    const quint8 fields = quint8(bytes.at(offset++));
    if (place >= chunkSide * chunkSide) {
        error = QStringLiteral("cell place %1 is beyond a chunk of %2 x %2").arg(place).arg(chunkSide);
        return false;
    }
    // An empty set is refused as well as an unknown bit: with the plain fields, 0x3F, a record
    // with 0x40 set fails here instead of having its style bytes taken for the next record.
    if (fields == 0 || (fields & ~knownFields)) {
        error = QStringLiteral("cell record fields 0x%1 are not a set this version knows")
                    .arg(fields, 2, 16, QLatin1Char('0'));
        return false;
    }
    // This one check covers every read below, none of which tests the length again.
    if (bytes.size() - offset < fieldBytes(fields)) {
        error = QStringLiteral("a cell record is cut off: fields 0x%1 need %2 bytes, %3 are left")
                    .arg(fields, 2, 16, QLatin1Char('0'))
                    .arg(fieldBytes(fields))
                    .arg(bytes.size() - offset);
        return false;
    }
    // Clears what the caller's cell held before, so that fields the record leaves out have their
    // defaults.
    cell = Cell();
    if (fields & FillField)
        cell.fill = QColor::fromRgba(takeLittleEndian<quint32>(bytes, offset));
    if (fields & TerrainField) {
        const quint16 terrain = takeLittleEndian<quint16>(bytes, offset);
        // Read as unsigned so that 0x8000 shows up as 32768 and is refused, rather than turning
        // into a negative number, which would mean no terrain.
        if (terrain > 0x7FFF) {
            error = QStringLiteral("terrain %1 is above the largest index, 32767").arg(terrain);
            return false;
        }
        cell.terrain = terrain;
    }
    if (fields & ValueField)
        cell.value = takeLittleEndian<qint32>(bytes, offset);
    // Takes one byte of sides and stores it only if no bit lies outside the six, so the cell never
    // gets a side that does not exist.
    const auto sides = [&](HexSides &target, const char *name) {
        const quint8 bits = quint8(bytes.at(offset++));
        if (bits & ~allHexSides) {
            error = QStringLiteral("%1 bits 0x%2 are not a set of the six sides")
                        .arg(QLatin1String(name))
                        .arg(bits, 2, 16, QLatin1Char('0'));
            return false;
        }
        target = bits;
        return true;
    };
    if ((fields & RiversField) && !sides(cell.rivers, "river"))
        return false;
    if ((fields & BordersField) && !sides(cell.borders, "border"))
        return false;
    if ((fields & RoadsField) && !sides(cell.roads, "road"))
        return false;
    // Checks the styles against the sides in set, which is why the river, border and road bytes
    // must be decoded first.
    const auto styles = [&](quint16 &target, HexSides set, const char *name) {
        const quint16 bits = takeLittleEndian<quint16>(bytes, offset);
        if (bits & ~sideStyleMask(set)) {
            error = QStringLiteral("%1 style bits 0x%2 are given for sides that have no %1")
                        .arg(QLatin1String(name))
                        .arg(bits & ~sideStyleMask(set), 4, 16, QLatin1Char('0'));
            return false;
        }
        target = bits;
        return true;
    };
    // The short-circuit order matters: each call moves offset by two bytes, so the calls must
    // follow the order of writing.
    if ((fields & SideStylesField)
        && (!styles(cell.riverStyles, cell.rivers, "river") || !styles(cell.borderStyles, cell.borders, "border")
            || !styles(cell.roadStyles, cell.roads, "road")))
        return false;
    return true;
}

namespace {

// One row of a table that pairs an enum value with its word in the file. Files hold the words, so
// changing one would make existing files unreadable.
template <typename T>
struct Named
{
    T value;
    const char *name;
};

const Named<LayerKind> layerKinds[] = {
    {LayerKind::Cells, "cells"},     {LayerKind::Picture, "picture"}, {LayerKind::Symbols, "symbols"},
    {LayerKind::Text, "text"},       {LayerKind::Objects, "objects"},
};

const Named<MapObject::Shape> shapes[] = {
    {MapObject::Shape::Point, "point"},     {MapObject::Shape::Rectangle, "rectangle"},
    {MapObject::Shape::Ellipse, "ellipse"}, {MapObject::Shape::Polygon, "polygon"},
    {MapObject::Shape::Polyline, "polyline"}, {MapObject::Shape::Tile, "tile"},
};

// The styles Qt draws from the style alone; gradients and textures need more.
const Named<Qt::BrushStyle> patterns[] = {
    {Qt::SolidPattern, "solid"},
    {Qt::Dense1Pattern, "dense1"},
    {Qt::Dense2Pattern, "dense2"},
    {Qt::Dense3Pattern, "dense3"},
    {Qt::Dense4Pattern, "dense4"},
    {Qt::Dense5Pattern, "dense5"},
    {Qt::Dense6Pattern, "dense6"},
    {Qt::Dense7Pattern, "dense7"},
    {Qt::HorPattern, "horizontal"},
    {Qt::VerPattern, "vertical"},
    {Qt::CrossPattern, "cross"},
    {Qt::BDiagPattern, "backwardDiagonal"},
    {Qt::FDiagPattern, "forwardDiagonal"},
    {Qt::DiagCrossPattern, "diagonalCross"},
};

// Passing the table by reference lets the compiler deduce its length, so a new row needs no count.
// A value without a row gives a null string.
template <typename T, size_t N>
QString nameIn(const Named<T> (&table)[N], T value)
{
    for (const Named<T> &entry : table)
        if (entry.value == value)
            return QLatin1String(entry.name);
    return QString();
}

// The match is exact, including case: "Rectangle" does not find "rectangle". If there is no match,
// value keeps what it had.
template <typename T, size_t N>
bool valueIn(const Named<T> (&table)[N], const QString &name, T &value)
{
    for (const Named<T> &entry : table)
        if (name == QLatin1String(entry.name)) {
            value = entry.value;
            return true;
        }
    return false;
}

} // namespace

// Each pair of functions shares one table, so a word that is written is also one that can be read.
QString layerKindName(LayerKind kind) { return nameIn(layerKinds, kind); }
bool layerKindOfName(const QString &name, LayerKind &kind) { return valueIn(layerKinds, name, kind); }
QString shapeName(MapObject::Shape shape) { return nameIn(shapes, shape); }
bool shapeOfName(const QString &name, MapObject::Shape &shape) { return valueIn(shapes, name, shape); }
QString patternName(Qt::BrushStyle pattern) { return nameIn(patterns, pattern); }
bool patternOfName(const QString &name, Qt::BrushStyle &pattern) { return valueIn(patterns, name, pattern); }

} // namespace HexMap::HexMapFormat
