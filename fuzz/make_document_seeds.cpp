// SPDX-License-Identifier: MIT
// Writes a few small ".hexmap" documents as seeds for fuzz-document: an
// empty grid, one of each orientation with every kind of cell, labels and
// terrains, and one with a key of a later writer.

#include <QBuffer>
#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

#include <hexmap/documentformat.h>

namespace {

using namespace HexMap;

bool Put(const QString &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(QDir(dir).filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Bytes(const Map &map)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeHexMapDocument(map, buffer);
    return bytes;
}

Map Painted(const HexLayout &layout)
{
    Map map(9, 7, layout);
    map.setTerrains({{QStringLiteral("Sea"), QColor(0, 0, 200), 1},
                     {QStringLiteral("Wall"), QColor(), -1}});
    MapStyle style;
    style.showLabels = true;
    style.labelFormat = QStringLiteral("{COL}{row:02}");
    map.setStyle(style);
    MapPicture picture;
    picture.fileName = QStringLiteral("rome.png");
    picture.visible = true;
    map.setPicture(picture);
    Cell cell;
    cell.fill = QColor(200, 10, 10);
    map.setCell(QPoint(1, 1), cell);
    cell = Cell();
    cell.terrain = 1;
    cell.value = -42;
    map.setCell(QPoint(9, 7), cell);
    map.setSideFeature(QPoint(4, 4), 0, SideFeature::River, true);
    map.setSideFeature(QPoint(4, 4), 2, SideFeature::Road, true);
    map.setSideFeature(QPoint(5, 3), 4, SideFeature::Border, true);
    cell = map.cell(QPoint(4, 4));
    cell.label = QStringLiteral("Roma");
    map.setCell(QPoint(4, 4), cell);
    return map;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-document-seeds DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir))
        return 1;
    const Map flat = Painted(HexLayout::classic(30));
    const Map pointy = Painted(HexLayout::regular(Orientation::PointyTop, Stagger::StaggerEven, 12));
    QCborMap later = QCborValue::fromCbor(Bytes(flat)).taggedValue().toMap();
    later.insert(QStringLiteral("editor"), QCborMap{{QStringLiteral("zoom"), 2}});
    bool ok = Put(dir, QStringLiteral("empty.hexmap"), Bytes(Map(3, 2)));
    ok &= Put(dir, QStringLiteral("flat.hexmap"), Bytes(flat));
    ok &= Put(dir, QStringLiteral("pointy.hexmap"), Bytes(pointy));
    ok &= Put(dir, QStringLiteral("later-key.hexmap"), QCborValue(QCborKnownTags::Signature, later).toCbor());
    return ok ? 0 : 1;
}
