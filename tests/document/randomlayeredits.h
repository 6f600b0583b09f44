// SPDX-License-Identifier: MIT
#pragma once

// One random edit of a layered document: the list of layers and their
// attributes, items of every type, cells of any cell layer (side styles
// too), hex properties, and now and then the whole map's shape, layout,
// picture and sheet. Some edits are refused (the last cell layer, an id in
// use, an index out of range) and must add no command.

#include <QRandomGenerator>

#include "hexmap/mapdocument.h"

#include "randomitems.h"

namespace HexMapTest {

// Makes one random change to a MapDocument for each call of randomLayeredEdit(), for tests that
// undo and redo long runs of edits. A number from 0 to 999 picks the kind of edit, small lambdas
// pick its layer, hex or item from the map as it is at that moment, and the edit goes through the
// document's own methods. allItemIds() supplies the ids to choose from, and the other helpers
// build new layers and cells. All random draws use the caller's generator, so a fixed seed makes a
// run repeatable. A call may add no command, so callers have to count commands and not calls.
inline QVector<HexMap::ItemId> allItemIds(const HexMap::Map &map)
{
    QVector<HexMap::ItemId> ids;
    for (int layer = 0; layer < map.layerCount(); ++layer)
        ids += HexMap::ItemLayer(map.layer(layer)).ids();
    return ids;
}

inline HexMap::Layer randomNewLayer(QRandomGenerator &random, int i)
{
    using namespace HexMap;
    // The caller's running number goes into the name, so that layers made by different calls can
    // be told apart.
    const QString name = QStringLiteral("Layer %1").arg(i);
    switch (random.bounded(5)) {
    case 0:
        return CellLayer(name);
    case 1: {
        MapPicture picture;
        picture.fileName = QStringLiteral("picture%1.png").arg(i);
        picture.visible = random.bounded(2);
        picture.opacity = 0.5;
        return PictureLayer(picture, name);
    }
    case 2:
        return SymbolLayer(name);
    case 3:
        return TextLayer(name);
    // Takes the fifth value, 4, as bounded(5) gives 0 .. 4, and also leaves no path without a
    // return.
    default:
        return ObjectLayer(name);
    }
}

inline HexMap::Cell randomStyledCell(QRandomGenerator &random)
{
    HexMap::Cell cell;
    // One cell in three gets an invalid colour, which is how a cell without a fill is written.
    cell.fill = random.bounded(3) ? randomColor(random) : QColor();
    // Gives -1 .. 2.
    cell.terrain = random.bounded(4) - 1;
    // 0 .. 63 covers every mix of six bits, one for each side, from no side to all six.
    cell.rivers = HexMap::HexSides(random.bounded(64));
    cell.roads = HexMap::HexSides(random.bounded(64));
    // Twelve random bits each, drawn without looking at the rivers and roads above, so styles also
    // turn up where there is no river or road.
    cell.riverStyles = quint16(random.bounded(1 << 12));
    cell.roadStyles = quint16(random.bounded(1 << 12));
    if (random.bounded(4) == 0)
        cell.label = QStringLiteral("L%1").arg(random.bounded(100));
    return cell;
}

inline void randomLayeredEdit(HexMap::MapDocument &document, QRandomGenerator &random, int i)
{
    using namespace HexMap;
    // A reference, so the lambdas below see the current layers and size on every call; a copy
    // would cost time and bring nothing.
    const Map &map = document.map();
    // One index beyond the list now and then: refused.
    const auto anyLayer = [&] { return random.bounded(-1, map.layerCount() + 1); };
    // Columns run from 1 to columns() + 1, one beyond the map, while rows stay within it. On a map
    // of 20 by 16 hexes one draw in 21 falls in column 21, off the grid.
    const auto anyHex = [&] {
        return QPoint(1 + random.bounded(map.columns() + 1), 1 + random.bounded(map.rows()));
    };
    // One time in twenty the id is a blind 1 .. 49, which may belong to no item. The same path
    // serves a map without items, where bounded(0) would leave nothing to index.
    const auto anyId = [&] {
        const QVector<ItemId> ids = allItemIds(map);
        return ids.isEmpty() || random.bounded(20) == 0 ? ItemId(random.bounded(1, 50))
                                                        : ids.at(random.bounded(int(ids.size())));
    };
    // One time in twenty, or when there is no item layer, this falls back to anyLayer(), so items
    // are also offered to layers of other kinds and to indexes out of range.
    const auto anyItemLayer = [&] {
        QVector<int> layers;
        for (int layer = 0; layer < map.layerCount(); ++layer)
            if (map.layer(layer).holdsItems())
                layers.append(layer);
        return layers.isEmpty() || random.bounded(20) == 0 ? anyLayer()
                                                           : layers.at(random.bounded(int(layers.size())));
    };
    // Has no fallback for an empty list: it relies on the document refusing to remove the last
    // cell layer. If that rule changed, at() would be called on an empty vector.
    const auto anyCellLayer = [&] {
        QVector<int> layers;
        for (int layer = 0; layer < map.layerCount(); ++layer)
            if (map.layer(layer).kind() == LayerKind::Cells)
                layers.append(layer);
        return layers.at(random.bounded(int(layers.size())));
    };
    // The limits below add up, so the distance between two neighbours is the weight in
    // thousandths: removing a layer takes 30 .. 57, or 2.8 %. To change one weight without
    // touching the others, shift the limits that follow.
    const int kind = random.bounded(1000);
    if (kind < 30) {
        document.addLayer(randomNewLayer(random, i), random.bounded(3) ? anyLayer() : -1);
    } else if (kind < 58) {
        document.removeLayer(anyLayer());
    } else if (kind < 60) {
        document.setLayerLocked(anyLayer(), random.bounded(2));
    } else if (kind < 90) {
        document.moveLayer(anyLayer(), anyLayer());
    } else if (kind < 110) {
        document.renameLayer(anyLayer(), QStringLiteral("Renamed %1").arg(i));
    } else if (kind < 130) {
        document.setLayerVisible(anyLayer(), random.bounded(2));
    } else if (kind < 145) {
        document.setLayerLocked(anyLayer(), random.bounded(2));
    } else if (kind < 160) {
        // generateDouble() stays in 0 .. 1 without the 1; one time in ten an opacity of 3.0 is
        // passed to try a value above that range.
        document.setLayerOpacity(anyLayer(), random.bounded(10) == 0 ? 3.0 : random.generateDouble());
    } else if (kind < 330) {
        // The layer and the item's type are drawn apart from each other, so the type need not suit
        // the kind of layer.
        const int layer = anyItemLayer();
        switch (random.bounded(3)) {
        case 0: document.addItem(layer, randomSymbol(random, map)); break;
        case 1: document.addItem(layer, randomText(random, map)); break;
        default: document.addItem(layer, randomObject(random, map, i)); break;
        }
    } else if (kind < 400) {
        document.moveItem(anyId(), randomPosition(random, map));
    } else if (kind < 440) {
        // The three draws are independent, so the same id may be listed twice and the items may
        // lie in different layers.
        document.moveItems({anyId(), anyId(), anyId()},
                           QPointF(randomBetween(random, -200, 200), randomBetween(random, -200, 200)));
    } else if (kind < 510) {
        // The id is put on a newly made item of a type drawn without looking at the old item, so a
        // change may also ask for another type.
        const ItemId id = anyId();
        switch (random.bounded(3)) {
        case 0: {
            SymbolItem item = randomSymbol(random, map);
            item.id = id;
            document.changeItem(item);
            break;
        }
        case 1: {
            TextItem item = randomText(random, map);
            item.id = id;
            document.changeItem(item);
            break;
        }
        default: {
            MapObject item = randomObject(random, map, i);
            item.id = id;
            document.changeItem(item);
            break;
        }
        }
    } else if (kind < 560) {
        document.removeItems({anyId(), anyId()});
    } else if (kind < 700) {
        document.setCell(anyCellLayer(), anyHex(), randomStyledCell(random));
    } else if (kind < 760) {
        QVector<QPair<QPoint, Cell>> cells;
        // Gives 0 .. 5 cells, so an empty list and the same hex listed twice both occur.
        for (int n = random.bounded(6); n > 0; --n)
            cells.append({anyHex(), randomStyledCell(random)});
        document.setCells(anyCellLayer(), cells);
    } else if (kind < 820) {
        document.setSideFeature(anyCellLayer(), anyHex(), random.bounded(6),
                                SideFeature(random.bounded(3)), random.bounded(2));
    } else if (kind < 880) {
        QVariantMap properties;
        // One time in three the properties stay empty.
        if (random.bounded(3))
            properties.insert(QStringLiteral("id"), QStringLiteral("H%1").arg(i));
        document.setHexProperties(anyHex(), properties);
    } else if (kind < 930) {
        document.setFill(anyHex(), random.bounded(8) ? randomColor(random) : QColor());
    } else if (kind < 950) {
        // 4 .. 33 columns and rows, so the map shrinks as well as grows while it holds cells and
        // items.
        document.resize(4 + random.bounded(30), 4 + random.bounded(30));
    } else if (kind < 960) {
        document.setLayout(HexLayout::regular(
            random.bounded(2) ? Orientation::FlatTop : Orientation::PointyTop,
            random.bounded(2) ? Stagger::StaggerOdd : Stagger::StaggerEven, 10 + random.bounded(20)));
    } else if (kind < 975) {
        // Starts from the current picture, so fields not set here keep their values; one time in
        // five a default MapPicture is passed instead.
        MapPicture picture = map.picture();
        picture.fileName = random.bounded(4) ? QStringLiteral("scan%1.png").arg(i) : QString();
        picture.visible = random.bounded(2);
        picture.rotation = random.bounded(10);
        document.setPicture(random.bounded(5) ? picture : MapPicture());
    } else if (kind < 990) {
        MapSheet sheet;
        sheet.title = QStringLiteral("Sheet %1").arg(i);
        sheet.hexDistance = random.bounded(10);
        sheet.distanceUnit = QStringLiteral("mi");
        document.setSheet(sheet);
    } else {
        // Only three names are possible, so the same list is often set again, which changes
        // nothing.
        document.setSymbolSets({{QStringLiteral("set%1").arg(random.bounded(3)), QStringLiteral("art")}});
    }
}

} // namespace HexMapTest
