// SPDX-License-Identifier: MIT
#pragma once

// A picture of a whole map, one pixel a hex, for the overview and the
// export preview. Maps wider or taller than maximumSide hexes are sampled
// (one hex a pixel, evenly spread), so a 10,000 x 10,000 map gives a
// picture of bounded size in bounded time instead of 100 million pixels.

#include <QImage>

namespace HexMap {
class Map;
}

namespace HexMap::Editor {

QImage overviewImage(const Map &map, int maximumSide = 1024);

/// The same over the map's background picture when it shows one: a hex
/// with neither fill nor terrain takes the picture's colour at its centre.
QImage overviewImage(const Map &map, const QImage &picture, int maximumSide = 1024);

} // namespace HexMap::Editor
