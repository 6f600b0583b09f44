// SPDX-License-Identifier: MIT
#pragma once

// What an edit of a map changed, so that views repaint only that.

#include <QMetaType>
#include <QRegion>

#include "hexmap/hexmap_export.h"

namespace HexMap {

struct HEXMAP_EXPORT MapChange
{
    enum Part {
        Cells = 0x01,    // the hexes in hexes
        Style = 0x02,    // colours, bevel, labels, grid, font: every hex
        Shape = 0x04,    // columns, rows or layout: every hex and the map's size
        Terrains = 0x08, // the palette: every hex that uses a terrain
        Picture = 0x10,  // the background picture or its placement
    };
    Q_DECLARE_FLAGS(Parts, Part)

    Parts parts;
    /// The changed hexes in column/row units: hex (c, r) is QRect(c, r, 1, 1).
    /// A hex's drawing reaches into its neighbours (bevels, side features), so
    /// a view repaints a changed hex with its neighbours.
    QRegion hexes;

    /// Whether anything beyond the listed hexes changed.
    bool touchesWholeMap() const { return (parts & ~Parts(Cells)) != 0; }

    static MapChange cells(const QRegion &hexes) { return {Cells, hexes}; }
    static MapChange whole(Parts parts) { return {parts, QRegion()}; }
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MapChange::Parts)

} // namespace HexMap

Q_DECLARE_METATYPE(HexMap::MapChange)
