#pragma once

// Which neighbour a key means: the arithmetic of moving the current hex,
// apart from the widget so that it can be read and tested on its own.

#include <QPoint>

#include "hexmap/hexlayout.h"
#include "hexmap/hexmap_export.h"

namespace HexMap {

/// A way to go on the screen (y grows downwards).
enum class ScreenDirection {
    Up,
    Down,
    Left,
    Right,
    UpLeft,
    UpRight,
    DownLeft,
    DownRight,
};

/// The neighbour of columnRow that lies most nearly in direction on the
/// screen. Where two lie equally near (left on a flat-top map, up on a
/// pointy-top one), the one in the same row (going left or right) or column
/// (going up or down) is taken, so that the opposite key comes back. The
/// answer may be off the grid.
HEXMAP_EXPORT QPoint neighbourToward(const HexLayout &layout, QPoint columnRow, ScreenDirection direction);

} // namespace HexMap
