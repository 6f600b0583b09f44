// SPDX-License-Identifier: MIT
#pragma once

// Copied symbols, texts and objects on the clipboard: a small .hexmap
// document with the map's grid and one layer holding copies of them, and
// the hex they were copied from. Pasted, they keep their places relative to
// that hex, around the hex they are pasted at.

#include <QPoint>
#include <QVector>

#include "hexmap/layeritems.h"

QT_BEGIN_NAMESPACE
class QMimeData;
QT_END_NAMESPACE

namespace HexMap {
class Map;
class MapDocument;
} // namespace HexMap

namespace HexMap::Editor {

inline constexpr char itemsMimeType[] = "application/x-hexmap-items";

/// The items of ids as clipboard data; nullptr when there are none.
QMimeData *copyItems(const Map &map, const QVector<ItemId> &ids);
bool canPasteItems(const QMimeData *data);
/// Adds the copied items to layer, moved from the hex they were copied at
/// to anchor, in one undo step; those that would land off the map are left
/// out. Gives the new items' ids.
QVector<ItemId> pasteItems(MapDocument &document, int layer, const QMimeData &data, QPoint anchor);

} // namespace HexMap::Editor
