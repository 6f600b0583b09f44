// SPDX-License-Identifier: MIT
#pragma once

// Draws a map's background picture where its placement puts it (scaled,
// turned, at its opacity), on a painter in layout coordinates.

class QImage;
class QPainter;

namespace HexMap {

struct MapPicture;

void drawPlacedPicture(QPainter &painter, const MapPicture &placement, const QImage &picture);

} // namespace HexMap
