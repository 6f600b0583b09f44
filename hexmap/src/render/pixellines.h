#pragma once

// Whole-pixel lines for the classic look's side features: a straight walk
// from one pixel to another, thickened across its main axis and cut into
// dashes, each pixel written only inside the rows' clip. A line's pixels
// depend on its ends alone, never on the clip, so tiles agree.

#include <QPoint>
#include <QRgb>

#include "pixelrows.h"

namespace HexMap {

struct LineLook
{
    QRgb colour;
    /// Pixels across.
    int width;
    /// Pixels on, then off, along the line; dashOn 0 for a solid line.
    int dashOn;
    int dashOff;
};

/// Draws from from to to, both ends included. With sameEitherWay the ends are
/// put in one order first, so a line drawn from either end gives the same
/// pixels.
void drawPixelLine(const PixelRows &rows, QPoint from, QPoint to, const LineLook &look,
                   bool sameEitherWay = false);

} // namespace HexMap
