// SPDX-License-Identifier: MIT
#pragma once

// What an edit of a map changed, so that views repaint only that.

#include <QMetaType>
#include <QRectF>
#include <QRegion>
#include <QVector>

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
        Layers = 0x20,   // layers added, removed, reordered, shown, hidden, their opacity
        Items = 0x40,    // items of layer, drawn within areas
        LayerAttributes = 0x80, // a layer's name or lock: nothing drawn changes
        HexProperties = 0x100,  // a hex's properties: nothing drawn changes
        Sheet = 0x200,   // the title, the scale or the symbol sets
    };
    Q_DECLARE_FLAGS(Parts, Part)

    Parts parts;
    /// The changed hexes in column/row units: hex (c, r) is QRect(c, r, 1, 1).
    /// A hex's drawing reaches into its neighbours (bevels, side features), so
    /// a view repaints a changed hex with its neighbours.
    QRegion hexes;
    /// The layer whose cells or items changed (its index after the edit);
    /// -1 when the change is not of one layer.
    int layer = -1;
    /// Items: the rectangles, in layout units, where the changed items were
    /// drawn before the change and are drawn after it.
    QVector<QRectF> areas;

    /// Whether anything drawn beyond the listed hexes and areas changed.
    bool touchesWholeMap() const
    {
        return (parts & ~Parts(Cells | Items | LayerAttributes | HexProperties)) != 0;
    }

    static MapChange cells(const QRegion &hexes, int layer = -1)
    {
        MapChange change;
        change.parts = Cells;
        change.hexes = hexes;
        change.layer = layer;
        return change;
    }
    static MapChange items(int layer, const QVector<QRectF> &areas)
    {
        MapChange change;
        change.parts = Items;
        change.layer = layer;
        change.areas = areas;
        return change;
    }
    static MapChange whole(Parts parts)
    {
        MapChange change;
        change.parts = parts;
        return change;
    }
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MapChange::Parts)

} // namespace HexMap

Q_DECLARE_METATYPE(HexMap::MapChange)
