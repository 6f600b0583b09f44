// SPDX-License-Identifier: MIT
#pragma once

// The cells of one cell layer of a ".hexmap" document: its chunks of packed
// records and its labels, read into the layer of a map whose shape is known.

#include <QPoint>
#include <QSet>

#include "hexmap/map.h"

#include "cborcursor.h"

namespace HexMap {

class HexMapCellReader
{
public:
    /// Reads into the cell layer at index layer of map (-1: its first cell
    /// layer, wherever a picture read puts it), for a file of fileVersion.
    HexMapCellReader(CborCursor &cursor, Map &map, int layer, quint64 fileVersion);

    /// An array of chunks [column, row, cells]; before any label.
    bool readChunks();
    /// An array of labels [column, row, text].
    bool readLabels();

private:
    bool readChunk();
    bool readLabel();
    int layerIndex() const;
    bool readColumnRow(QPoint &columnRow);
    /// Fails unless the map holds the hex; `outside` is the message, given
    /// the hex's column and row and the grid's columns and rows.
    bool checkInside(const QPoint &columnRow, const QString &outside, qint64 at);

    CborCursor &c;
    Map &m_map;
    int m_layer;
    quint64 m_version;
    QSet<QPoint> m_chunksSeen;
    QSet<QPoint> m_labelsSeen;
};

} // namespace HexMap
