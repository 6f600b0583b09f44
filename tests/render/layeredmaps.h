// SPDX-License-Identifier: MIT
#pragma once

// Maps with layers for the drawer tests: a folder of test pictures (a
// symbol set of two SVG symbols, a tileset of two colours) and a map that
// uses every kind of layer.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "hexmap/layer.h"
#include "hexmap/map.h"

namespace LayeredMaps {

inline const QColor kSquareColour = QColor(0x10, 0x20, 0xe0);
inline const QColor kTileColours[2] = {QColor(0xe0, 0x90, 0x10), QColor(0x30, 0xb0, 0x60)};

/// Writes into folder: symbols/square.svg (a square filling its view box
/// in kSquareColour), symbols/ring.svg (a stroked ring and a label), and
/// tiles.png (two 16 x 16 tiles side by side in kTileColours).
inline void writePictures(const QString &folder)
{
    QDir(folder).mkpath(QStringLiteral("symbols"));
    const auto write = [&](const QString &name, const QByteArray &text) {
        QFile file(QDir(folder).filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
    };
    write(QStringLiteral("symbols/square.svg"),
          QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                     "<rect width=\"10\" height=\"10\" fill=\"")
              + kSquareColour.name().toLatin1() + "\"/></svg>");
    write(QStringLiteral("symbols/ring.svg"),
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
          "<circle cx=\"5\" cy=\"5\" r=\"3.5\" fill=\"none\" stroke=\"#802020\" stroke-width=\"1.5\"/>"
          "</svg>");
    QImage tiles(32, 16, QImage::Format_RGB32);
    QPainter painter(&tiles);
    painter.fillRect(0, 0, 16, 16, kTileColours[0]);
    painter.fillRect(16, 0, 16, 16, kTileColours[1]);
    painter.end();
    tiles.save(QDir(folder).filePath(QStringLiteral("tiles.png")));
}

/// A plain map (no labels, no bevel) of columns x rows on classic(30) with
/// the symbol set "test" in folder/symbols.
inline HexMap::Map plainMap(int columns = 6, int rows = 5)
{
    using namespace HexMap;
    Map map(columns, rows, HexLayout::classic(30));
    MapStyle style = map.style();
    style.bevel = false;
    map.setStyle(style);
    map.setSymbolSets({SymbolSetSource{QStringLiteral("test"), QStringLiteral("symbols")}});
    return map;
}

/// plainMap with terrain art under a symbol, a text and an object layer.
inline HexMap::Map everyLayerMap()
{
    using namespace HexMap;
    Map map = plainMap(8, 6);
    Terrain tiled(QStringLiteral("tiled"), QColor(0x60, 0x60, 0x60));
    for (int i = 0; i < 2; ++i)
        tiled.images.append(TerrainImage{TileImage{QStringLiteral("tiles.png"), QRect(16 * i, 0, 16, 16)},
                                         QSizeF(30, 30), QPointF()});
    Terrain marked(QStringLiteral("marked"), QColor(0xa0, 0xa0, 0x60));
    marked.symbol = QStringLiteral("test:ring");
    marked.pattern = Qt::BDiagPattern;
    marked.patternColor = QColor(0, 0, 0, 160);
    map.setTerrains({tiled, marked});
    for (int row = 1; row <= map.rows(); ++row) {
        for (int column = 1; column <= map.columns(); ++column) {
            Cell cell;
            cell.terrain = (column + row) % 3 == 0 ? 1 : 0;
            map.setCell({column, row}, cell);
        }
    }
    const int symbols = map.layerCount();
    map.insertLayer(symbols, SymbolLayer(QStringLiteral("Symbols")));
    for (int i = 0; i < 6; ++i) {
        SymbolItem item;
        item.position = MapPosition::atHex({1 + i, 1 + (i * 2) % map.rows()});
        item.symbol = i % 2 ? QStringLiteral("test:square") : QStringLiteral("test:ring");
        item.scale = 0.5 + 0.1 * i;
        item.rotation = i * 20;
        if (i == 3)
            item.color = QColor(0xc0, 0x10, 0x10);
        map.addItem(symbols, item);
    }
    const int texts = map.layerCount();
    map.insertLayer(texts, TextLayer(QStringLiteral("Names")));
    TextItem name;
    name.position = MapPosition::atPoint({200, 120});
    name.text = QStringLiteral("Harrowdale");
    name.size = 18;
    name.color = QColor(0x20, 0x10, 0x10);
    name.haloColor = QColor(255, 255, 255);
    name.rotation = -15;
    map.addItem(texts, name);
    TextItem river;
    river.position = MapPosition::atPoint({40, 200});
    river.text = QStringLiteral("River Lune");
    river.size = 14;
    river.color = QColor(0x10, 0x30, 0x90);
    river.path = QPolygonF({{0, 0}, {90, -40}, {200, -10}, {300, 40}});
    map.addItem(texts, river);
    const int objects = map.layerCount();
    map.insertLayer(objects, ObjectLayer(QStringLiteral("Units")));
    MapObject unit;
    unit.position = MapPosition::atHex({5, 4});
    unit.name = QStringLiteral("1st Foot");
    unit.kind = QStringLiteral("unit");
    unit.shape = MapObject::Shape::Rectangle;
    unit.size = QSizeF(40, 28);
    unit.symbol = QStringLiteral("test:square");
    unit.footprint = {{5, 4}, {6, 4}};
    map.addItem(objects, unit);
    MapObject road;
    road.position = MapPosition::atPoint({30, 30});
    road.shape = MapObject::Shape::Polyline;
    road.polygon = QPolygonF({{0, 0}, {120, 60}, {260, 50}});
    road.properties.insert(QStringLiteral("color"), QStringLiteral("#8c5a2b"));
    map.addItem(objects, road);
    return map;
}

} // namespace LayeredMaps
