// SPDX-License-Identifier: MIT
#include "nextitemid.h"

namespace HexMap {

// The map gives ids above the highest it ever held: an item of id next - 1
// held for a moment, in a layer of its own, raises it.
void raiseNextItemId(Map &map, ItemId next)
{
    if (next == 0 || map.nextItemId() >= next)
        return;
    const int layer = map.layerCount();
    if (!map.insertLayer(layer, SymbolLayer()))
        return;
    SymbolItem marker;
    marker.id = next - 1;
    marker.position = MapPosition::atPoint(QPointF());
    if (map.addItem(layer, marker))
        map.removeItem(marker.id);
    map.removeLayer(layer);
}

} // namespace HexMap
