// SPDX-License-Identifier: MIT
#include "hexmapcellwriter.h"

#include <QSet>

#include <algorithm>
#include <functional>

#include "hexmapformat.h"

namespace HexMap {

using namespace HexMapFormat;

namespace {

// Writes a cell layer as an array of chunks and an array of labels. Both writers walk the layer
// through forEachCellByChunk, which turns the layer's own order into the file's, and write to the
// stream of the same value writer. Hexes count from 1 and chunks from 0, so positions are shifted
// by one before each division. The chunks have to be written before the labels, as the reader
// refuses the other order.
QPoint chunkOf(QPoint columnRow)
{
    return QPoint((columnRow.x() - 1) / chunkSide, (columnRow.y() - 1) / chunkSide);
}

// Visits the cells chunk by chunk of the file, the chunks row by row, and
// each chunk's cells row by row: the order the format asks records to
// rise in, whatever order the layer keeps them in.
void forEachCellByChunk(const CellLayer &layer, const std::function<void(QPoint chunk, QPoint columnRow, const Cell &cell)> &visit)
{
    QSet<QPoint> held;
    // A first pass collects just the chunks that hold a cell, so empty regions of a large map cost
    // nothing in the sort or the second pass.
    layer.forEachCell([&](QPoint columnRow, const Cell &) { held.insert(chunkOf(columnRow)); });
    QVector<QPoint> chunks(held.cbegin(), held.cend());
    std::sort(chunks.begin(), chunks.end(), [](QPoint a, QPoint b) {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    });
    for (const QPoint &chunk : chunks) {
        // Back to hexes counted from 1: chunk (1, 0) covers columns 33 to 64 and rows 1 to 32.
        const QRect hexes(chunk.x() * chunkSide + 1, chunk.y() * chunkSide + 1, chunkSide, chunkSide);
        layer.forEachCellIn(hexes, [&](QPoint columnRow, const Cell &cell) { visit(chunk, columnRow, cell); });
    }
}

} // namespace

bool hasLabels(const CellLayer &layer)
{
    bool any = false;
    layer.forEachCell([&](QPoint, const Cell &cell) { any = any || !cell.label.isEmpty(); });
    return any;
}

void writeChunks(HexMapValueWriter &out, const CellLayer &layer)
{
    QCborStreamWriter &w = out.stream();
    w.startArray();
    // No chunk has this position, so the first cell starts a new one.
    QPoint current(-1, -1);
    QByteArray records;
    const auto flush = [&] {
        // True before the first chunk, and also for a chunk whose cells have only labels, since
        // those append no record. Such a chunk is left out.
        if (records.isEmpty())
            return;
        w.startArray(3);
        w.append(qint64(current.x()));
        w.append(qint64(current.y()));
        w.appendByteString(records.constData(), records.size());
        w.endArray();
        records.clear();
    };
    forEachCellByChunk(layer, [&](QPoint chunk, QPoint columnRow, const Cell &cell) {
        if (chunk != current) {
            flush();
            current = chunk;
        }
        appendRecord(records, (columnRow.x() - 1) % chunkSide, (columnRow.y() - 1) % chunkSide, cell);
    });
    // A chunk is flushed when the next one begins, so the last needs its own flush.
    flush();
    w.endArray();
}

void writeLabels(HexMapValueWriter &out, const CellLayer &layer)
{
    QCborStreamWriter &w = out.stream();
    w.startArray();
    forEachCellByChunk(layer, [&](QPoint, QPoint columnRow, const Cell &cell) {
        if (cell.label.isEmpty())
            return;
        w.startArray(3);
        w.append(qint64(columnRow.x()));
        w.append(qint64(columnRow.y()));
        out.text(cell.label);
        w.endArray();
    });
    w.endArray();
}

} // namespace HexMap
