// SPDX-License-Identifier: MIT
#pragma once

// The values the ".hexmap" format uses in many places, written as its
// reader (hexmapvaluereader.h) reads them.

#include <QCborStreamWriter>
#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QSizeF>
#include <QVariantMap>
#include <QVector>

#include "hexmap/layeritems.h"
#include "hexmap/mapstyle.h"

namespace HexMap {

class HexMapValueWriter
{
public:
    explicit HexMapValueWriter(QCborStreamWriter &writer)
        : w(writer)
    {
    }

    QCborStreamWriter &stream() { return w; }

    void key(const char *name) { w.append(QLatin1String(name)); }
    void text(const QString &value) { w.append(value); }
    void color(const QColor &value);
    void pair(qreal first, qreal second);
    void point(QPointF value) { pair(value.x(), value.y()); }
    void size(QSizeF value) { pair(value.width(), value.height()); }
    void hex(QPoint value);
    void rect(const QRect &value);
    void tileImage(const TileImage &image);
    /// The picture map, with rotation and opacity only where not the
    /// default, as version 2 wrote it.
    void picture(const MapPicture &picture);
    void path(const QPolygonF &points);
    void footprint(const QVector<QPoint> &hexes);
    void properties(const QVariantMap &values);

private:
    QCborStreamWriter &w;
};

} // namespace HexMap
