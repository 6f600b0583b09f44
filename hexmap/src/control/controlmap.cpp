// SPDX-License-Identifier: MIT
#include "control/controlmap.h"

#include <algorithm>

#include "hexmap/colors.h"
#include "hexmap/map.h"
#include "hexmap/thexmap.h"

namespace HexMap {

// Turns the control's settings into what a Map holds. ControlStyle copies colours and flags into a
// MapStyle; ShowSettings then compares grid size, layout, style and picture with the map's own and
// calls a setter only where they differ.
MapStyle ControlStyle(const TMapSettings &settings, const QFont &font)
{
    MapStyle style;
    style.hexColor = ToQColor(settings.HexColor);
    style.backgroundColor = ToQColor(settings.BackColor);
    style.lineColor = ToQColor(settings.LineColor);
    style.labelColor = ToQColor(settings.FontColor);
    style.bevel = settings.Hex3d;
    style.showLabels = settings.HexShowLabels;
    style.gridOn = settings.MapGridOn;
    style.labelFont = font;
    return style;
}

void ShowSettings(Map &map, const TMapSettings &settings, const MapStyle &style,
                  bool overPicture)
{
    // Negative counts are raised to 0 before resize, so -3 columns asks for 0.
    if (map.columns() != settings.HexColumns || map.rows() != settings.HexRows)
        map.resize(std::max(settings.HexColumns, 0), std::max(settings.HexRows, 0));
    const HexLayout layout = HexLayout::classic(settings.HexRadius);
    if (map.layout() != layout)
        map.setLayout(layout);
    if (map.style() != style)
        map.setStyle(style);
    // Only visibility is filled in; the other members keep their defaults.
    MapPicture shown;
    shown.visible = overPicture;
    if (map.picture() != shown)
        map.setPicture(shown);
}

} // namespace HexMap
