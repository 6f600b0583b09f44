// SPDX-License-Identifier: MIT
#pragma once

// Random items of every type and shape for the tests that pile many of them
// into a map: at hexes on and off the grid and at free points, now and then
// far-reaching (long paths, big polygons, wide footprints).

#include <QRandomGenerator>
#include <QtMath>

#include "hexmap/map.h"

namespace HexMapTest {

// Makes random symbols, texts and objects and adds them to a map through addRandomItem, which
// picks the type. The smaller helpers supply positions, colours, rotations and reaches, with a few
// values made extreme on purpose. All randomness comes from the generator the caller passes in, so
// adding, removing or reordering a draw changes every item made after it from the same seed.
inline double randomBetween(QRandomGenerator &random, double low, double high)
{
    // generateDouble stays below 1, so low can come up while high is the open end.
    return low + random.generateDouble() * (high - low);
}

inline QColor randomColor(QRandomGenerator &random)
{
    // Setting the top byte makes the colour opaque whatever bits were drawn.
    return QColor::fromRgb(random.generate() | 0xFF000000u);
}

inline HexMap::MapPosition randomPosition(QRandomGenerator &random, const HexMap::Map &map)
{
    using HexMap::MapPosition;
    // Half the positions are hexes. The upper bound is exclusive, so 10 columns give -2 to 12,
    // which reaches past both edges of a grid counted from 1.
    if (random.bounded(2))
        return MapPosition::atHex(QPoint(random.bounded(-2, map.columns() + 3),
                                         random.bounded(-2, map.rows() + 3)));
    // Free points may lie up to 100 units outside the map on each side.
    const QRectF area = map.boundingRect().adjusted(-100, -100, 100, 100);
    return MapPosition::atPoint(QPointF(randomBetween(random, area.left(), area.right()),
                                        randomBetween(random, area.top(), area.bottom())));
}

// The points are scattered around (0, 0) in no order, so edges may cross.
inline QPolygonF randomPolygon(QRandomGenerator &random, int points, double reach)
{
    QPolygonF polygon;
    for (int i = 0; i < points; ++i)
        polygon.append(QPointF(randomBetween(random, -reach, reach),
                               randomBetween(random, -reach, reach)));
    return polygon;
}

inline double randomRotation(QRandomGenerator &random)
{
    // bounded(3) is nonzero two times in three, so most items stay unrotated.
    return random.bounded(3) ? 0.0 : randomBetween(random, -360, 360);
}

/// One reach in fifty is far beyond a chunk of the map.
inline double randomReach(QRandomGenerator &random)
{
    return random.bounded(50) == 0 ? randomBetween(random, 500, 4000) : randomBetween(random, 5, 150);
}

inline HexMap::SymbolItem randomSymbol(QRandomGenerator &random, const HexMap::Map &map)
{
    static const char *names[] = {"hexmap:trees", "hexmap:hills", "hexmap:town", "forest:oak"};
    HexMap::SymbolItem item;
    item.position = randomPosition(random, map);
    // The bound must match the number of names above; the words and alignments in randomText are
    // tied to theirs in the same way.
    item.symbol = QString::fromLatin1(names[random.bounded(4)]);
    // One symbol in fifty is drawn 10 to 60 times its size, to reach far from its position.
    item.scale = random.bounded(50) == 0 ? randomBetween(random, 10, 60) : randomBetween(random, 0.2, 3);
    item.rotation = randomRotation(random);
    // The other half keep the item's default colour.
    if (random.bounded(2))
        item.color = randomColor(random);
    return item;
}

inline HexMap::TextItem randomText(QRandomGenerator &random, const HexMap::Map &map)
{
    // The empty text and the ones with line breaks are deliberate edge cases.
    static const char *words[] = {"Ford", "Old Mill", "The Great\nMarsh", "", "R", "Kingdom of\nthe North\nHills"};
    static const Qt::Alignment alignments[] = {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignTop,
                                               Qt::AlignRight | Qt::AlignBottom,
                                               Qt::AlignHCenter | Qt::AlignTop};
    HexMap::TextItem item;
    item.position = randomPosition(random, map);
    item.text = QString::fromLatin1(words[random.bounded(6)]);
    item.font = QFont(random.bounded(2) ? QStringLiteral("Serif") : QStringLiteral("Sans"));
    item.font.setItalic(random.bounded(4) == 0);
    item.size = randomBetween(random, 4, 40);
    item.color = randomColor(random);
    if (random.bounded(3) == 0)
        item.haloColor = randomColor(random);
    item.rotation = randomRotation(random);
    item.alignment = alignments[random.bounded(4)];
    // Box and path are drawn independently, so about one text in 25 has both.
    if (random.bounded(5) == 0)
        item.box = QSizeF(randomBetween(random, 10, 200), randomBetween(random, 10, 80));
    // Two to five points.
    if (random.bounded(5) == 0)
        item.path = randomPolygon(random, 2 + random.bounded(4), randomReach(random));
    return item;
}

inline HexMap::MapObject randomObject(QRandomGenerator &random, const HexMap::Map &map, int i)
{
    using HexMap::MapObject;
    MapObject object;
    object.position = randomPosition(random, map);
    object.name = QStringLiteral("Object %1").arg(i);
    object.kind = random.bounded(2) ? QStringLiteral("unit") : QStringLiteral("town");
    // The cast covers shape values 0 to 5; a shape added after them needs a larger bound to turn
    // up.
    object.shape = MapObject::Shape(random.bounded(6));
    // One reach serves both size and outline, so a far-reaching object is large in both. It is at
    // least 5, which keeps the range from 1 upwards valid.
    const double reach = randomReach(random);
    object.size = QSizeF(randomBetween(random, 1, reach), randomBetween(random, 1, reach));
    object.rotation = randomRotation(random);
    if (object.shape == MapObject::Shape::Polygon || object.shape == MapObject::Shape::Polyline)
        object.polygon = randomPolygon(random, 2 + random.bounded(5), reach);
    // Picks one of four 32-pixel squares side by side, at x 0, 32, 64 or 96.
    if (object.shape == MapObject::Shape::Tile)
        object.image = HexMap::TileImage{QStringLiteral("tiles.png"), QRect(32 * random.bounded(4), 0, 32, 32)};
    if (random.bounded(3) == 0)
        object.symbol = QStringLiteral("hexmap:town");
    // One object in four gets one to five footprint hexes. These stay on the grid, unlike the
    // position, and may repeat.
    for (int n = random.bounded(4) == 0 ? 1 + random.bounded(5) : 0; n > 0; --n)
        object.footprint.append(QPoint(random.bounded(1, map.columns() + 1), random.bounded(1, map.rows() + 1)));
    if (random.bounded(2))
        object.properties.insert(QStringLiteral("strength"), random.bounded(10));
    return object;
}

/// Adds a random item of any type to layer; its id, or 0 when refused.
inline HexMap::ItemId addRandomItem(QRandomGenerator &random, HexMap::Map &map, int layer, int i)
{
    // Each type has an equal chance; default takes the value 2, so every path returns.
    switch (random.bounded(3)) {
    case 0:
        return map.addItem(layer, randomSymbol(random, map));
    case 1:
        return map.addItem(layer, randomText(random, map));
    default:
        return map.addItem(layer, randomObject(random, map, i));
    }
}

} // namespace HexMapTest
