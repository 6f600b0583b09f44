// SPDX-License-Identifier: MIT
#pragma once

// The control's settings as a Map's grid, layout and style: what
// MapRenderer's classic look draws for THexMap.

#include <QFont>

#include "hexmap/mapstyle.h"

namespace HexMap {

class Map;
struct TMapSettings;

/// The style that draws the settings' hexes and labels, in font, as the
/// control's canvas does.
MapStyle ControlStyle(const TMapSettings &settings, const QFont &font);

/// Gives map the grid and layout of settings, style and whether a picture
/// lies under the grid; only what differs is set, so that a renderer keeps
/// what it made for the rest.
void ShowSettings(Map &map, const TMapSettings &settings, const MapStyle &style,
                  bool overPicture);

} // namespace HexMap
