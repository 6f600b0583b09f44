#pragma once

// The classic look: the control's whole-pixel hexes, bevels and labels,
// written straight into 32-bit pixel rows. Hexes come from stamps drawn
// through the canvas, labels from coverage masks, side features from
// whole-pixel lines, so at one layout unit per pixel on the control's layout
// the result is the control's bitmap, and any rectangle drawn alone gives
// the same pixels as the whole map.

#include <QFont>
#include <QTransform>

#include "classichexstamps.h"
#include "labelmasks.h"
#include "pixelrows.h"

namespace HexMap {

class HexWalk;
class Map;
struct HexColours;

class ClassicRenderer
{
public:
    /// Draws the hexes of walk (fills, outlines, bevels, then side features,
    /// then labels) into rows, with toDevice taking layout coordinates to
    /// the rows' pixels; first the background of colour background, unless
    /// that is invalid.
    void render(const PixelRows &rows, const Map &map, const HexColours &colours,
                const HexWalk &walk, const QTransform &toDevice,
                const QColor &background = QColor());

    /// How far outside its hexagon a hex's drawing may reach, in device
    /// pixels: the pixels of slanted edges and the width of side features.
    static int reach(const HexShape &shape);

private:
    void fillBackground(const PixelRows &rows, const Map &map, const HexColours &colours,
                        const HexShape &shape, const QTransform &toDevice, QRgb background);
    void drawHexes(const PixelRows &rows, const HexColours &colours, const HexWalk &walk,
                   const HexShape &shape, const QTransform &toDevice);
    void drawFeatures(const PixelRows &rows, const HexWalk &walk, const HexShape &shape,
                      const QTransform &toDevice);
    void drawLabels(const PixelRows &rows, const HexColours &colours, const HexWalk &walk,
                    const QTransform &toDevice);

    ClassicHexStamps m_stamps;
    LabelMasks m_labels;
    // Whether the last stamp checked leaves no gap between neighbours.
    struct Tiling
    {
        bool known = false;
        ClassicHexKey key;
        std::array<QPoint, 6> neighbours;
        bool tiles = false;
    } m_tiling;
};

/// The label font as it is drawn on the device: scaled with the transform,
/// and left exactly as it is at one unit per pixel.
QFont fontOnDevice(const QFont &font, const QTransform &toDevice);

} // namespace HexMap
