// SPDX-License-Identifier: MIT
#pragma once

// The hexes' labels over terrain art on a raster device: each label's text
// drawn once into a picture (its stamp) kept in the image cache, then copied
// onto whole device pixels wherever that label shows, frame after frame.

#include <QRectF>

class QPainter;

namespace HexMap {

class ImageCache;
class Map;
struct HexColours;

/// The labels of the hexes reaching area, placed as the smooth look places
/// them (centred, the bottom of the text's box on the centre line). False,
/// drawing nothing, where the painter does not lie on whole device pixels
/// (turned, or a vector device): the caller draws them as text.
bool drawLabelStamps(QPainter &painter, const Map &map, const HexColours &colours,
                     const QRectF &area, ImageCache &images);

} // namespace HexMap
