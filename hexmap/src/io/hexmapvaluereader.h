// SPDX-License-Identifier: MIT
#pragma once

// The values the ".hexmap" format uses in many places (colours, points,
// sizes, pictures, paths, named values), each read and checked through a
// CBOR cursor, which names the first problem and where it lies.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QSizeF>
#include <QVariantMap>
#include <QVector>

#include "hexmap/layeritems.h"
#include "hexmap/mapstyle.h"

#include "cborcursor.h"

namespace HexMap {

class HexMapValueReader
{
public:
    explicit HexMapValueReader(CborCursor &cursor)
        : c(cursor)
    {
    }

    /// "#rrggbb", "#aarrggbb" or null for no colour.
    bool readColor(QColor &value);
    /// Text as QFont::toString() gives it; empty keeps value as it is.
    bool readFont(QFont &value);
    /// Two finite numbers.
    bool readPoint(QPointF &value);
    /// Two finite numbers, neither below 0.
    bool readSize(QSizeF &value);
    /// Two 32-bit integers.
    bool readHex(QPoint &value);
    /// Four 32-bit integers [x, y, width, height], width and height not
    /// below 0.
    bool readRect(QRect &value);
    /// A map of a required fileName and a sourceRect.
    bool readTileImage(TileImage &value);
    /// A number from 0 to 1.
    bool readOpacity(double &value);
    /// A picture map: fileName, visible, topLeft, scale, rotation, opacity.
    bool readPicture(MapPicture &value);
    /// [x0, y0, x1, y1, ...]: an even count of finite numbers, at most
    /// mostPathPoints points.
    bool readPath(QPolygonF &value);
    /// [column0, row0, ...]: an even count of 32-bit integers, no hex twice.
    bool readFootprint(QVector<QPoint> &value);
    /// A map of text names and any values, nested at most deepestValue.
    bool readProperties(QVariantMap &value);

private:
    /// An array of exactly count 32-bit integers.
    bool readIntegers(int *values, int count);

    CborCursor &c;
};

} // namespace HexMap
