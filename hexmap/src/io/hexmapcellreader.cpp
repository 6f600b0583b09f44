// SPDX-License-Identifier: MIT
#include "hexmapcellreader.h"

#include "hexmapformat.h"

namespace HexMap {

using namespace HexMapFormat;

// Fills one cell layer of a map from two CBOR arrays, chunks of packed records and then labels.
// Both paths pull values from the shared cursor, check each position against the map's columns and
// rows, and store through setCell on the layer that layerIndex gives. The map must therefore have
// its final size before either array is read. The sets of chunks and labels already seen last as
// long as the object, so one reader has to serve both arrays of a layer.
HexMapCellReader::HexMapCellReader(CborCursor &cursor, Map &map, int layer, quint64 fileVersion)
    : c(cursor)
    , m_map(map)
    , m_layer(layer)
    , m_version(fileVersion)
{
}

int HexMapCellReader::layerIndex() const
{
    // Looked up again at each call when m_layer is negative, so a layer inserted between two reads
    // cannot leave a stale index behind.
    return m_layer >= 0 ? m_layer : m_map.indexOfFirstLayer(LayerKind::Cells);
}

bool HexMapCellReader::readColumnRow(QPoint &columnRow)
{
    quint64 column = 0, row = 0;
    // The limit applies to the 64-bit numbers before they are narrowed to int below. It is only a
    // coarse bound, so callers still compare the pair with the actual grid.
    if (!c.readUnsigned(column, quint64(Map::maximumSide)) || !c.readUnsigned(row, quint64(Map::maximumSide)))
        return false;
    columnRow = QPoint(int(column), int(row));
    return true;
}

bool HexMapCellReader::checkInside(const QPoint &columnRow, const QString &outside, qint64 at)
{
    if (m_map.contains(columnRow))
        return true;
    return c.fail(outside.arg(columnRow.x()).arg(columnRow.y()).arg(m_map.columns()).arg(m_map.rows()), at);
}

bool HexMapCellReader::readChunk()
{
    const qint64 at = c.offset();
    if (!c.enterTriple("a chunk [column, row, cells]"))
        return false;
    // Rounds up so that a partly filled last chunk counts: 33 columns give (33 + 31) / 32 = 2
    // chunks, 32 columns give 1.
    const int chunkColumns = (m_map.columns() + chunkSide - 1) / chunkSide;
    const int chunkRows = (m_map.rows() + chunkSide - 1) / chunkSide;
    QPoint chunk;
    if (!readColumnRow(chunk))
        return false;
    // Chunk positions count from 0, unlike hexes, which count from 1.
    if (chunk.x() >= chunkColumns || chunk.y() >= chunkRows)
        return c.fail(QStringLiteral("chunk (%1, %2) lies outside the %3 x %4 chunks of a %5 x %6 grid")
                          .arg(chunk.x())
                          .arg(chunk.y())
                          .arg(chunkColumns)
                          .arg(chunkRows)
                          .arg(m_map.columns())
                          .arg(m_map.rows()),
                      at);
    if (m_chunksSeen.contains(chunk))
        return c.fail(QStringLiteral("chunk (%1, %2) appears twice").arg(chunk.x()).arg(chunk.y()), at);
    m_chunksSeen.insert(chunk);

    const qint64 recordsAt = c.offset();
    QByteArray records;
    // The bound depends on the version: 1024 records of 16 bytes make 16384 before version 3, and
    // of 22 bytes make 22528 from it on.
    if (!c.readBytes(records, largestChunkBytes(m_version)))
        return false;
    // The byte string's content starts after its header; offsets inside it
    // are given from the start of the string item.
    qsizetype offset = 0;
    // Starts below place 0 so that the first record may have it. The strict rise then refuses a
    // repeated place as well as a falling one.
    int lastPlace = -1;
    while (offset < records.size()) {
        const qsizetype recordAt = offset;
        int place = 0;
        Cell cell;
        QString problem;
        if (!readRecord(records, offset, place, cell, problem, fieldsOfVersion(m_version)))
            return c.fail(problem + QStringLiteral(" (record at offset %1 of the cells)").arg(recordAt), recordsAt);
        if (place <= lastPlace)
            return c.fail(QStringLiteral("cell place %1 follows place %2: places must rise")
                              .arg(place)
                              .arg(lastPlace),
                          recordsAt);
        lastPlace = place;
        // With chunk (1, 0) and place 33, the column is 32 + 1 + 1 = 34 and the row is 0 + 1 + 1 =
        // 2.
        const QPoint columnRow(chunk.x() * chunkSide + place % chunkSide + 1,
                               chunk.y() * chunkSide + place / chunkSide + 1);
        // A chunk at the edge can reach past the grid: with 40 columns, chunk column 1 spans 33 to
        // 64 but only 33 to 40 exist.
        if (!checkInside(columnRow, QStringLiteral("cell (%1, %2) lies outside the %3 x %4 grid"), recordsAt))
            return false;
        m_map.setCell(layerIndex(), columnRow, cell);
    }
    return c.leaveContainer();
}

bool HexMapCellReader::readChunks()
{
    // A record replaces the whole cell and carries no label, so a chunk read after a label would
    // wipe it. An empty label array read earlier does no harm and passes.
    if (!m_labelsSeen.isEmpty())
        return c.fail(QStringLiteral("\"chunks\" must come before \"labels\""));
    return c.readItems([this] { return readChunk(); });
}

bool HexMapCellReader::readLabel()
{
    const qint64 at = c.offset();
    QPoint columnRow;
    if (!c.enterTriple("a label [column, row, text]") || !readColumnRow(columnRow)
        || !checkInside(columnRow, QStringLiteral("label of hex (%1, %2) lies outside the %3 x %4 grid"), at))
        return false;
    if (m_labelsSeen.contains(columnRow))
        return c.fail(QStringLiteral("hex (%1, %2) has two labels").arg(columnRow.x()).arg(columnRow.y()), at);
    m_labelsSeen.insert(columnRow);
    // Starts from the stored cell so that the label joins the fields its chunk record set.
    Cell cell = m_map.cell(layerIndex(), columnRow);
    if (!c.readText(cell.label))
        return false;
    m_map.setCell(layerIndex(), columnRow, cell);
    return c.leaveContainer();
}

bool HexMapCellReader::readLabels()
{
    return c.readItems([this] { return readLabel(); });
}

} // namespace HexMap
