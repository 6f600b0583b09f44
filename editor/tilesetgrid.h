// SPDX-License-Identifier: MIT
#pragma once

// The tiles of a tileset picture: equal rectangles in rows, after a margin
// round the picture and with spacing between them.

#include <QRect>
#include <QSize>
#include <QVector>

namespace HexMap::Editor {

/// Every whole tile of a picture of that size, row by row from the top
/// left; none when the tile is empty or larger than the picture.
QVector<QRect> tileRects(QSize picture, QSize tile, int margin = 0, int spacing = 0);

} // namespace HexMap::Editor
