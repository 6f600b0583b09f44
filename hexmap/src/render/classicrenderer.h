// SPDX-License-Identifier: MIT
#pragma once

// The classic look: the control's whole-pixel hexes, bevels and labels,
// written straight into 32-bit pixel rows. Hexes come from stamps drawn
// through the canvas, labels from coverage masks, side features from
// whole-pixel lines, so at one layout unit per pixel on the control's layout
// the result is the control's bitmap, and any rectangle drawn alone gives
// the same pixels as the whole map.

#include <QFont>
#include <QTransform>

#include <memory>
#include <vector>

#include "classichexstamps.h"
#include "labelmasks.h"
#include "pixelrows.h"

namespace HexMap {

class GroundArt;
class HexWalk;
struct OwnPixels;
struct VisibleHex;
class Map;
struct HexColours;

class ClassicRenderer
{
public:
    /// Draws the hexes of walk (fills, outlines, bevels, then side features,
    /// then labels) into rows, with toDevice taking layout coordinates to
    /// the rows' pixels; first the background of colour background, unless
    /// that is invalid. With labelsInHexOrder each label follows its hex
    /// (see RenderOptions), the side features then come last. With art,
    /// the hexes take their terrain art where it can go with them (see
    /// GroundArt::laid()).
    void render(const PixelRows &rows, const Map &map, const HexColours &colours,
                const HexWalk &walk, const QTransform &toDevice,
                const QColor &background = QColor(), bool labelsInHexOrder = false,
                GroundArt *art = nullptr);

    /// How far outside its hexagon a hex's drawing may reach, in device
    /// pixels: the pixels of slanted edges and the width of side features.
    static int reach(const HexShape &shape);

private:
    /// Plain hexes alone over a plain background on the whole grid, with
    /// every hex the same stamp on rows a whole pitch apart: a row of pixels
    /// that meets the same hexes as the row one pitch above, all on the
    /// grid, is a copy of it. Draws and returns true where that holds.
    /// With labels (each hex's, to follow in the hex order) it holds only
    /// where no label reaches a pixel of another hex, so that the labels may
    /// all go on afterwards.
    bool repeatRows(const PixelRows &rows, const Map &map, const HexColours &colours,
                    const HexWalk &walk, const HexShape &shape, const QTransform &toDevice,
                    const QColor &background,
                    const std::vector<const LabelMask *> *labels = nullptr);
    void fillBackground(const PixelRows &rows, const Map &map, const HexColours &colours,
                        const HexShape &shape, const QTransform &toDevice, QRgb background);
    /// Draws the hexes of walk; with labels, each hex's label right after it;
    /// with stamps, a hex whose entry is not null (by its index in the walk)
    /// by that stamp.
    void drawHexes(const PixelRows &rows, const HexColours &colours, const HexWalk &walk,
                   const HexShape &shape, const QTransform &toDevice,
                   const std::vector<const LabelMask *> *labels = nullptr,
                   const std::vector<const TPixelStamp *> *stamps = nullptr);
    /// The stamp of each hex of walk with its terrain art, by its index in
    /// the walk; empty where the art of any hex cannot go with the hexes:
    /// side features go over them, the hexes are not all of one shape
    /// a whole pixel apart, or art reaches beyond its hex's own pixels.
    std::vector<const TPixelStamp *> stampsWithArt(GroundArt &art, const PixelRows &rows,
                                                   const HexColours &colours,
                                                   const HexWalk &walk, const HexShape &shape,
                                                   const QTransform &toDevice);
    /// The pixels of a hex of corners that the stamps of the hexes round it
    /// leave alone.
    const OwnPixels &ownPixels(const ClassicHexKey &key, const HexShape &shape);
    void drawFeatures(const PixelRows &rows, const HexWalk &walk, const HexShape &shape,
                      const QTransform &toDevice);
    /// The label mask of each hex of walk, in its order (null: no label).
    std::vector<const LabelMask *> labelMasks(const HexColours &colours, const HexWalk &walk,
                                              const QTransform &toDevice);
    void drawLabel(const PixelRows &rows, const HexColours &colours, const VisibleHex &hex,
                   const LabelMask *mask, const QTransform &toDevice);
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
    std::shared_ptr<OwnPixels> m_own;
    ClassicHexKey m_ownKey;
    std::array<QPointF, 6> m_ownNeighbours;
};

/// The label font as it is drawn on the device: scaled with the transform,
/// and left exactly as it is at one unit per pixel.
QFont fontOnDevice(const QFont &font, const QTransform &toDevice);

} // namespace HexMap
