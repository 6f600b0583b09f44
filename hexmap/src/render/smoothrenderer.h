// SPDX-License-Identifier: MIT
#pragma once

// The smooth look: antialiased paths and text through the painter's own
// transform, at any scale and device pixel ratio, and as vector shapes on
// SVG and PDF devices (hexes as paths, labels as text).

#include <QFont>
#include <QRectF>

namespace HexMap {

class FittedLabels;
class HexLayout;
class HexWalk;
class Map;
class SmoothHexStamps;
struct MapStyle;
struct HexColours;

class SmoothRenderer
{
public:
    /// Fills and outlines, bevels, side features, then labels, of the hexes
    /// that reach walked (layout coordinates), through painter (whose
    /// transform takes layout coordinates to the device). A large area is
    /// walked a band of rows at a time in each pass, so that what is held
    /// at once stays bounded whatever the map's size. alignToPixels: see
    /// RenderOptions. fitted keeps what NumberAndName labels worked out
    /// between renders (none: worked out again); with stamps, where the
    /// painter draws on an image's pixels with alignToPixels, the hexes are
    /// laid from stamps kept there (none: each drawn by Qt).
    static void render(QPainter &painter, const Map &map, const HexColours &colours,
                       const QRectF &walked, bool alignToPixels = false,
                       FittedLabels *fitted = nullptr, SmoothHexStamps *stamps = nullptr);

    /// How far outside its hexagon a hex's drawing may reach, in layout
    /// units.
    static qreal reach(const HexLayout &layout, const MapStyle &style);
};

/// The size of font in layout units (a point is 96 / 72 units, as on the
/// control's bitmaps).
qreal fontSizeInLayoutUnits(const QFont &font);
/// font sized in layout units, whatever the resolution of device.
QFont fontInLayoutUnits(const QFont &font, const QPaintDevice *device);

} // namespace HexMap
