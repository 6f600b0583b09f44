// SPDX-License-Identifier: MIT
#include "tilesetgrid.h"

namespace HexMap::Editor {

// Lays the picture out row by row, keeping a tile only when it ends inside the far margin, so
// partial tiles at the right and bottom are dropped.
QVector<QRect> tileRects(QSize picture, QSize tile, int margin, int spacing)
{
    QVector<QRect> tiles;
    // An empty tile with no spacing would give the loops a step of zero and they would not end.
    if (tile.isEmpty() || margin < 0 || spacing < 0)
        return tiles;
    for (int y = margin; y + tile.height() <= picture.height() - margin; y += tile.height() + spacing) {
        // Picture width 100, tile 32, margin 2, spacing 1: x takes 2 and 35; 68 would end at 100,
        // past 98.
        for (int x = margin; x + tile.width() <= picture.width() - margin; x += tile.width() + spacing)
            tiles << QRect(QPoint(x, y), tile);
    }
    return tiles;
}

} // namespace HexMap::Editor
