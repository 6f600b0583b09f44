// SPDX-License-Identifier: MIT
// Writes the ".hexmap" document format (docs/hexmap-format.md): one CBOR map
// whose keys come in a fixed order, the cells packed chunk by chunk.

#include <QCborMap>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QFileDevice>

#include "hexmap/documentformat.h"

#include "hexmapformat.h"

namespace HexMap {

namespace {

using namespace HexMapFormat;

class DocumentWriter
{
public:
    explicit DocumentWriter(QByteArray &bytes)
        : w(&bytes)
    {
    }

    void write(const Map &map);

private:
    void key(const char *name) { w.append(QLatin1String(name)); }
    void text(const QString &value) { w.append(value); }
    void color(const QColor &value)
    {
        if (value.isValid())
            text(value.name(QColor::HexArgb));
        else
            w.appendNull();
    }
    void pair(qreal first, qreal second)
    {
        w.startArray(2);
        w.append(double(first));
        w.append(double(second));
        w.endArray();
    }
    void writeLayout(const HexLayout &layout);
    void writeStyle(const MapStyle &style);
    void writeTerrains(const QVector<Terrain> &terrains);
    void writePicture(const MapPicture &picture);
    void writeChunks(const Map &map);
    void writeLabels(const Map &map);
    void writeHexProperties(const Map &map);

    QCborStreamWriter w;
};

void DocumentWriter::write(const Map &map)
{
    w.append(QCborTag(selfDescribeTag));
    w.startMap();
    key("format");
    text(formatName());
    key("version");
    w.append(version);
    key("columns");
    w.append(qint64(map.columns()));
    key("rows");
    w.append(qint64(map.rows()));
    key("layout");
    writeLayout(map.layout());
    key("style");
    writeStyle(map.style());
    key("terrains");
    writeTerrains(map.terrains());
    key("picture");
    writePicture(map.picture());
    key("chunks");
    writeChunks(map);
    key("labels");
    writeLabels(map);
    writeHexProperties(map);
    w.endMap();
}

void DocumentWriter::writeLayout(const HexLayout &layout)
{
    w.startMap(4);
    key("orientation");
    text(layout.orientation() == Orientation::FlatTop ? QStringLiteral("flat-top")
                                                      : QStringLiteral("pointy-top"));
    key("stagger");
    text(layout.stagger() == Stagger::StaggerOdd ? QStringLiteral("odd") : QStringLiteral("even"));
    key("size");
    pair(layout.size().width(), layout.size().height());
    key("origin");
    pair(layout.origin().x(), layout.origin().y());
    w.endMap();
}

void DocumentWriter::writeStyle(const MapStyle &style)
{
    // The label keys of version 3 only where they are not the default.
    static const MapStyle plain;
    const bool layout = style.labelLayout != plain.labelLayout;
    const bool contrast = style.labelContrast != plain.labelContrast;
    const bool nameScale = style.minimumNameScale != plain.minimumNameScale;
    w.startMap(9 + int(layout) + int(contrast) + int(nameScale));
    key("hexColor");
    color(style.hexColor);
    key("backgroundColor");
    color(style.backgroundColor);
    key("lineColor");
    color(style.lineColor);
    key("labelColor");
    color(style.labelColor);
    key("bevel");
    w.append(style.bevel);
    key("showLabels");
    w.append(style.showLabels);
    key("gridOn");
    w.append(style.gridOn);
    key("labelFont");
    text(style.labelFont.toString());
    key("labelFormat");
    text(style.labelFormat);
    if (layout) {
        key("labelLayout");
        text(style.labelLayout == MapStyle::LabelLayout::NumberAndName ? QStringLiteral("number-and-name")
                                                                       : QStringLiteral("classic"));
    }
    if (contrast) {
        key("labelContrast");
        const MapStyle::LabelContrast value = style.labelContrast;
        text(value == MapStyle::LabelContrast::Halo        ? QStringLiteral("halo")
                 : value == MapStyle::LabelContrast::AutoColor ? QStringLiteral("auto-color")
                                                               : QStringLiteral("none"));
    }
    if (nameScale) {
        key("minimumNameScale");
        w.append(double(style.minimumNameScale));
    }
    w.endMap();
}

void DocumentWriter::writeTerrains(const QVector<Terrain> &terrains)
{
    w.startArray(quint64(terrains.size()));
    for (const Terrain &terrain : terrains) {
        w.startMap(3);
        key("name");
        text(terrain.name);
        key("color");
        color(terrain.color);
        key("movementCost");
        w.append(terrain.movementCost);
        w.endMap();
    }
    w.endArray();
}

void DocumentWriter::writePicture(const MapPicture &picture)
{
    // A turn and an opacity only where a picture has them.
    const bool turned = picture.rotation != 0;
    const bool faded = picture.opacity != 1;
    w.startMap(4 + int(turned) + int(faded));
    key("fileName");
    text(picture.fileName);
    key("visible");
    w.append(picture.visible);
    key("topLeft");
    pair(picture.topLeft.x(), picture.topLeft.y());
    key("scale");
    pair(picture.scale.width(), picture.scale.height());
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

// Map::forEachCell goes chunk by chunk in the same chunks as the file, each
// row by row, so records come out in the order the format asks for.
void DocumentWriter::writeChunks(const Map &map)
{
    w.startArray();
    QPoint current(-1, -1);
    QByteArray records;
    const auto flush = [&] {
        if (records.isEmpty())
            return;
        w.startArray(3);
        w.append(qint64(current.x()));
        w.append(qint64(current.y()));
        w.appendByteString(records.constData(), records.size());
        w.endArray();
        records.clear();
    };
    map.forEachCell([&](QPoint columnRow, const Cell &cell) {
        const QPoint chunk((columnRow.x() - 1) / chunkSide, (columnRow.y() - 1) / chunkSide);
        if (chunk != current) {
            flush();
            current = chunk;
        }
        appendRecord(records, (columnRow.x() - 1) % chunkSide, (columnRow.y() - 1) % chunkSide,
                     cell);
    });
    flush();
    w.endArray();
}

void DocumentWriter::writeLabels(const Map &map)
{
    w.startArray();
    map.forEachCell([&](QPoint columnRow, const Cell &cell) {
        if (cell.label.isEmpty())
            return;
        w.startArray(3);
        w.append(qint64(columnRow.x()));
        w.append(qint64(columnRow.y()));
        text(cell.label);
        w.endArray();
    });
    w.endArray();
}

// Only maps that have hex properties (fields of another format) get the
// key, as [column, row, {name: value}] items.
void DocumentWriter::writeHexProperties(const Map &map)
{
    bool any = false;
    map.forEachHexProperties([&](QPoint, const QVariantMap &) { any = true; });
    if (!any)
        return;
    key("hexProperties");
    w.startArray();
    map.forEachHexProperties([&](QPoint columnRow, const QVariantMap &properties) {
        w.startArray(3);
        w.append(qint64(columnRow.x()));
        w.append(qint64(columnRow.y()));
        QCborValue(QCborMap::fromVariantMap(properties)).toCbor(w);
        w.endArray();
    });
    w.endArray();
}

} // namespace

bool writeHexMapDocument(const Map &map, QIODevice &device, QString *errorString)
{
    const QString refusal = HexMapFormat::refusalToWrite(map.columns(), map.rows());
    if (!refusal.isEmpty()) {
        if (errorString)
            *errorString = refusal;
        return false;
    }
    QByteArray bytes;
    DocumentWriter(bytes).write(map);
    if (!device.isWritable()) {
        if (errorString)
            *errorString = QStringLiteral("the device is not open for writing");
        return false;
    }
    if (device.write(bytes) != bytes.size()) {
        if (errorString)
            *errorString = device.errorString();
        return false;
    }
    return true;
}

} // namespace HexMap
