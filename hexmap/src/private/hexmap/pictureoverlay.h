#pragma once

// What the last render over a picture wrote on the map besides the picture.
// That render copied the picture and then wrote the hexes' outlines and the
// labels over it. The next render over the same picture into the same map,
// with hexes covering the same pixels, need not copy the picture again: it
// puts the picture back under the old labels and writes the hexes and labels
// over what the map holds. That pass touches only the pixels the drawing
// covers, where a copy reads and writes every pixel of the picture.
//
// The record holds only while neither image has been written since: an
// image's cache key changes with every write to it, whether through a
// painter (the canvas), a pixel access or a new picture or size.

#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

#include "hexmap/hexmap_export.h"
#include "hexmap/pixelstamp.h"
#include "hexmap/types.h"

namespace HexMap {

class TLabelStamps;
struct TMapLook;

class HEXMAP_EXPORT TPictureOverlay
{
public:
    /// Whether map holds exactly the last recorded render over picture, and
    /// the hexes of look, drawn with hex (null when look shows none), would
    /// set the same pixels as that render's hexes did.
    bool Holds(const QImage &map, const QImage &picture, const TMapLook &look,
               const TPixelStamp *hex) const;

    /// Holds nothing from now on, until the next Record. The label boxes
    /// stay for RestoreLabels.
    void Forget() { m_known = false; }

    /// Copies picture back over the boxes of the labels last recorded.
    void RestoreLabels(QImage &map, const QImage &picture) const;

    /// Records the render of look just made into map over picture, with
    /// hex (null when it drew no hexes) and, when look shows labels, labels.
    void Record(const QImage &map, const QImage &picture, const TMapLook &look,
                const TPixelStamp *hex, const TLabelStamps &labels);

private:
    bool m_known = false;
    qint64 m_mapKey = 0;
    qint64 m_pictureKey = 0;
    QSize m_size;
    bool m_hexes = false;
    Integer m_columns = 0;
    Integer m_rows = 0;
    Integer m_radius = 0;
    Integer m_halfHeight = 0;
    TPixelStamp m_hex; // only which pixels it covers matters
    std::vector<QRect> m_labelBoxes;
};

} // namespace HexMap
