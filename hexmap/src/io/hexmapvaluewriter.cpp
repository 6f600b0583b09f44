// SPDX-License-Identifier: MIT
#include "hexmapvaluewriter.h"

#include <QCborMap>
#include <QCborValue>

namespace HexMap {

// Appends colours, number pairs, rectangles, pictures and paths to a CBOR stream that the caller
// owns and also writes to directly. Output goes straight to the stream in call order, so inside a
// map a key must come right before its value. Containers are opened with a stated count, which
// must equal what is appended before they are closed. An invalid colour becomes null, and a valid
// one keeps its alpha: opaque red is "#ffff0000".
void HexMapValueWriter::color(const QColor &value)
{
    if (value.isValid())
        text(value.name(QColor::HexArgb));
    else
        w.appendNull();
}

void HexMapValueWriter::pair(qreal first, qreal second)
{
    w.startArray(2);
    w.append(double(first));
    w.append(double(second));
    w.endArray();
}

// Column first, then row, as readHex() takes them; the stated length of 2 is needed because
// readIntegers() refuses an open-ended array.
void HexMapValueWriter::hex(QPoint value)
{
    w.startArray(2);
    w.append(qint64(value.x()));
    w.append(qint64(value.y()));
    w.endArray();
}

void HexMapValueWriter::rect(const QRect &value)
{
    w.startArray(4);
    w.append(qint64(value.x()));
    w.append(qint64(value.y()));
    w.append(qint64(value.width()));
    w.append(qint64(value.height()));
    w.endArray();
}

void HexMapValueWriter::tileImage(const TileImage &image)
{
    // A null rectangle has a width and height of 0 and is left out, so the map then has one entry
    // instead of two.
    const bool part = !image.sourceRect.isNull();
    w.startMap(1 + int(part));
    key("fileName");
    text(image.fileName);
    if (part) {
        key("sourceRect");
        rect(image.sourceRect);
    }
    w.endMap();
}

void HexMapValueWriter::picture(const MapPicture &picture)
{
    // A turn and an opacity only where a picture has them.
    const bool turned = picture.rotation != 0;
    const bool faded = picture.opacity != 1;
    // The count must follow the two flags: a picture turned by 90 with an opacity of 1 gives 4 + 1
    // + 0 = 5 entries.
    w.startMap(4 + int(turned) + int(faded));
    key("fileName");
    text(picture.fileName);
    key("visible");
    w.append(picture.visible);
    key("topLeft");
    point(picture.topLeft);
    key("scale");
    size(picture.scale);
    if (turned) {
        key("rotation");
        w.append(picture.rotation);
    }
    if (faded) {
        key("opacity");
        w.append(picture.opacity);
    }
    w.endMap();
}

void HexMapValueWriter::path(const QPolygonF &points)
{
    // The list is flat, not an array of pairs: three points give a length of 6.
    w.startArray(quint64(points.size()) * 2);
    for (const QPointF &point : points) {
        w.append(double(point.x()));
        w.append(double(point.y()));
    }
    w.endArray();
}

void HexMapValueWriter::footprint(const QVector<QPoint> &hexes)
{
    w.startArray(quint64(hexes.size()) * 2);
    for (const QPoint &hex : hexes) {
        w.append(qint64(hex.x()));
        w.append(qint64(hex.y()));
    }
    w.endArray();
}

void HexMapValueWriter::properties(const QVariantMap &values)
{
    // The map is wrapped in a QCborValue because that type can write itself into an open stream,
    // where it forms one complete item.
    QCborValue(QCborMap::fromVariantMap(values)).toCbor(w);
}

} // namespace HexMap
