// SPDX-License-Identifier: MIT
#pragma once

// Copy and paste of a selection of cells. The cells travel through the
// system clipboard as a small .hexmap document (so another editor window
// can paste them) with their places taken relative to the first selected
// hex in axial steps: pasted at another hex the shape stays the same, even
// across columns of the other stagger.

#include <QPoint>
#include <QSet>
#include <QVector>

#include "hexmap/cell.h"

QT_BEGIN_NAMESPACE
class QMimeData;
QT_END_NAMESPACE

namespace HexMap {
class Map;
class MapDocument;
}

namespace HexMap::Editor {

/// The clipboard's own format.
inline constexpr char cellsMimeType[] = "application/x-hexmap-cells";

/// The selected cells of a cell layer of map (-1: the first) as clipboard
/// data (with a text list of the hexes for other programs).
QMimeData *copyCells(const Map &map, const QSet<QPoint> &selection, int layer = -1);
/// Pastes data with its first hex at anchor into a cell layer (-1: the
/// first), one undo step; the hexes that fall off the grid are dropped.
/// Returns the hexes written.
QVector<QPoint> pasteCells(MapDocument &document, const QMimeData &data, QPoint anchor,
                           int layer = -1);
bool canPaste(const QMimeData *data);

} // namespace HexMap::Editor
