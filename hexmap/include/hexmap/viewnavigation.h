// SPDX-License-Identifier: MIT
#pragma once

// How keys move and zoom a view of a map: the rules MapView and the QML
// MapItem share, for a program's own view too. Which neighbour a key
// means is the arithmetic of moving the current hex,
// apart from the widget so that it can be read and tested on its own.

#include <QPoint>

QT_BEGIN_NAMESPACE
class QKeyEvent;
QT_END_NAMESPACE

#include <optional>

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

/// The hex that key (a Qt::Key with its Qt::KeyboardModifiers) moves
/// current to on a columns x rows grid of layout: the arrow keys (and the
/// keypad's 1-4 and 6-9) to the neighbour most nearly that way on the
/// screen, Home and End to the first and last column of the row (with Ctrl
/// the first and last hex), Page Up and Page Down pageRows rows. From
/// QPoint() the first key picks start (or hex (1, 1) when start is QPoint()
/// too). QPoint() for a move off the grid; nothing for a key that does not
/// move the current hex.
HEXMAP_EXPORT std::optional<QPoint> keyStep(const HexLayout &layout, int columns, int rows, int key,
                                            int modifiers, QPoint current, QPoint start,
                                            int pageRows);

/// What a key asks of the zoom: Ctrl+plus and Ctrl+minus (the platform's
/// zoom keys) step in and out, Ctrl+0 fits the map to what is shown.
enum class ZoomKey {
    None,
    In,
    Out,
    Fit,
};
HEXMAP_EXPORT ZoomKey zoomKeyOf(const QKeyEvent *event);

/// The rows Page Up and Page Down move on a view viewHeight high at zoom:
/// a screenful less one row, at least one.
HEXMAP_EXPORT int rowsPerPage(const HexLayout &layout, qreal viewHeight, qreal zoom);

} // namespace HexMap
