// SPDX-License-Identifier: MIT
#include "control/maprendering.h"

#include "control/hexdrawing.h"
#include "hexmap/hexgeometry.h"

namespace HexMap {

// Draws a whole hex map into a bitmap one hex at a time, and gives renders done by other means the
// same canvas state at start and end. Both ByHex functions call StartRender, clear the full
// bitmap, then walk the rows and, inside each, the columns, counted from 1.
// THexMap::RenderThroughMap instead calls StartRender and EndRender around painting that bypasses
// the canvas.
void StartRender(TCanvas &canvas, const TMapSettings &settings, const QFont &font)
{
    canvas.Font = TFont{font, settings.FontColor};
    canvas.Brush.Color = settings.BackColor;
    // A hatched or clear brush left by PaintHex would leave the old
    // background showing; the background is always filled solid.
    canvas.Brush.Style = bsSolid;
}

void EndRender(TCanvas &canvas, const TMapSettings &settings, bool filled)
{
    // With the grid off or no hexes, the loops would have drawn no hex, so the state from
    // StartRender stands.
    if (!settings.MapGridOn || settings.HexColumns < 1 || settings.HexRows < 1)
        return;
    const Integer radius = settings.HexRadius;
    const Integer halfHeight = settings.HalfHeight;
    // The loops finish at the highest column and row, so in a map of 10 columns and 8 rows hex
    // (10, 8) decides the final state.
    const TPoint centre = HexToPixel({settings.HexColumns, settings.HexRows}, radius, halfHeight);
    const HexCorners corners = HexCornersAt(centre.X, centre.Y, radius, halfHeight);
    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = settings.Hex3d ? clBlack : settings.LineColor;
    if (filled) {
        canvas.Brush.Color = settings.HexColor;
        canvas.Brush.Style = bsSolid;
    } else {
        // With Hex3d set, the MoveTo further down replaces this position.
        canvas.MoveTo(corners[0].X, corners[0].Y);
    }
    if (settings.Hex3d) {
        canvas.Pen.Mode = pmCopy;
        canvas.MoveTo(corners[4].X + 1, corners[4].Y - 1);
    }
}

void RenderSolidMapByHex(TBitmap &map, const TMapSettings &settings, const QFont &font)
{
    TCanvas &canvas = map.Canvas();
    StartRender(canvas, settings, font);
    canvas.FillRect({0, 0, map.Width(), map.Height()});
    for (Integer row = 1; row <= settings.HexRows; ++row) {
        for (Integer column = 1; column <= settings.HexColumns; ++column) {
            const TPoint centre =
                HexToPixel({column, row}, settings.HexRadius, settings.HalfHeight);
            if (settings.MapGridOn)
                FillHex(canvas, bsSolid, settings.HexColor, psSolid, settings.LineColor, centre.X,
                        centre.Y, settings.HexRadius, settings.HalfHeight, settings.Hex3d);
            // Drawn after its own hex, whose fill would otherwise cover it.
            if (settings.HexShowLabels)
                DrawHexLabel(canvas, column, row, centre);
        }
    }
}

void RenderImageMapByHex(TBitmap &map, const TBitmap &picture, const TMapSettings &settings,
                         const QFont &font)
{
    TCanvas &canvas = map.Canvas();
    StartRender(canvas, settings, font);
    canvas.FillRect({0, 0, map.Width(), map.Height()});
    // SRCCOPY makes the picture replace the background instead of mixing with it.
    canvas.CopyMode = SRCCOPY;
    canvas.Draw(0, 0, picture);
    for (Integer row = 1; row <= settings.HexRows; ++row) {
        for (Integer column = 1; column <= settings.HexColumns; ++column) {
            const TPoint centre =
                HexToPixel({column, row}, settings.HexRadius, settings.HalfHeight);
            // Outlined only, as a fill would hide the picture.
            if (settings.MapGridOn)
                OutlineHex(canvas, psSolid, settings.LineColor, centre.X, centre.Y,
                           settings.HexRadius, settings.HalfHeight, settings.Hex3d);
            if (settings.HexShowLabels)
                DrawHexLabel(canvas, column, row, centre);
        }
    }
}

} // namespace HexMap
