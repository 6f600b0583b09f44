// SPDX-License-Identifier: MIT
#include "hexcolours.h"

#include "hexmap/map.h"

namespace HexMap {

HexColours::HexColours(const Map &map)
    : style(map.style())
    , terrains(map.terrains())
    , overPicture(map.picture().visible)
{
}

QColor HexColours::own(const Cell *cell) const
{
    if (cell) {
        if (cell->fill.isValid())
            return cell->fill;
        // The range check keeps an index such as -1, or 5 in a palette of 5, from reading outside
        // the list; such a cell ends up with no colour of its own.
        if (cell->terrain >= 0 && cell->terrain < terrains.size()
            && terrains[cell->terrain].color.isValid())
            return terrains[cell->terrain].color;
    }
    return QColor();
}

QColor HexColours::fill(const Cell *cell) const
{
    const QColor colour = own(cell);
    if (colour.isValid() || overPicture)
        return colour;
    return style.hexColor;
}

QColor HexColours::labelBox(const Cell *cell) const
{
    if (!style.gridOn)
        return style.backgroundColor;
    const QColor colour = fill(cell);
    // fill() is invalid over a picture, or when the style's hex colour itself is invalid.
    return colour.isValid() ? colour : style.backgroundColor;
}

} // namespace HexMap
