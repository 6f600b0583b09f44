// SPDX-License-Identifier: MIT
#pragma once

// A full render of the map into its bitmap, hex by hex through the canvas
// layer. This is the plain statement of what a render draws; the render
// through MapRenderer's classic look must give exactly its pixels.

#include <QFont>

#include "hexmap/canvas.h"
#include "hexmap/thexmap.h"
#include "hexmap/types.h"

namespace HexMap {

/// How THexMap renders: through MapRenderer's classic look (the default),
/// or hex by hex through the canvas.
enum class TRenderPath {
    MapRenderer,
    HexByHex,
};

/// Plain-background map: the background, then for each row and within it
/// each column the filled hex and its label in font. map has its final size.
void RenderSolidMapByHex(TBitmap &map, const TMapSettings &settings, const QFont &font);

/// Picture map: the background, the picture at the top left, then the hex
/// outlines and labels. map has its final size.
void RenderImageMapByHex(TBitmap &map, const TBitmap &picture, const TMapSettings &settings,
                         const QFont &font);

/// The background and label settings of the map's canvas at the start of a
/// render.
void StartRender(TCanvas &canvas, const TMapSettings &settings, const QFont &font);

/// The pen, brush and pen position the last hex drawn through the canvas
/// leaves, for a render that wrote the pixels by other means; filled for a
/// plain-background map, unfilled over a picture.
void EndRender(TCanvas &canvas, const TMapSettings &settings, bool filled);

} // namespace HexMap
