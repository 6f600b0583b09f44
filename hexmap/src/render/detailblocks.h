// SPDX-License-Identifier: MIT
#pragma once

// Hexes too small to show their outlines or labels: each device pixel takes
// the colour of the hex that holds its centre, so a hex shows as a block of
// its colour. The work grows with the device pixels drawn, however many
// hexes they hold.

#include <QImage>
#include <QRect>
#include <QTransform>

namespace HexMap {

class Map;
struct HexColours;

/// The pixels of device rectangle pixels (toDevice takes layout coordinates
/// to the device), transparent where no hex, or an unfilled one, lies.
QImage detailBlocks(const Map &map, const HexColours &colours, const QTransform &toDevice,
                    const QRect &pixels);

} // namespace HexMap
