#include "control/maprendering.h"

#include "control/hexdrawing.h"
#include "hexmap/hexgeometry.h"

namespace HexMap {

void StartRender(TCanvas &canvas, const TMapLook &look)
{
    canvas.Font = TFont{look.Font, look.FontColor};
    canvas.Brush.Color = look.BackColor;
    // A hatched or clear brush left by PaintHex would leave the old
    // background showing; the background is always filled solid.
    canvas.Brush.Style = bsSolid;
}

void EndRender(TCanvas &canvas, const TMapLook &look, bool filled)
{
    if (!look.GridOn || look.Columns < 1 || look.Rows < 1)
        return;
    const TPoint centre = HexToPixel({look.Columns, look.Rows}, look.Radius, look.HalfHeight);
    const HexCorners corners = HexCornersAt(centre.X, centre.Y, look.Radius, look.HalfHeight);
    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = look.Bevel ? clBlack : look.LineColor;
    if (filled) {
        canvas.Brush.Color = look.HexColor;
        canvas.Brush.Style = bsSolid;
    } else {
        canvas.MoveTo(corners[0].X, corners[0].Y);
    }
    if (look.Bevel) {
        canvas.Pen.Mode = pmCopy;
        canvas.MoveTo(corners[4].X + 1, corners[4].Y - 1);
    }
}

void RenderSolidMapByHex(TBitmap &map, const TMapLook &look)
{
    TCanvas &canvas = map.Canvas();
    StartRender(canvas, look);
    canvas.FillRect({0, 0, map.Width(), map.Height()});
    for (Integer row = 1; row <= look.Rows; ++row) {
        for (Integer column = 1; column <= look.Columns; ++column) {
            const TPoint centre = HexToPixel({column, row}, look.Radius, look.HalfHeight);
            if (look.GridOn)
                FillHex(canvas, bsSolid, look.HexColor, psSolid, look.LineColor, centre.X,
                        centre.Y, look.Radius, look.HalfHeight, look.Bevel);
            if (look.ShowLabels)
                DrawHexLabel(canvas, column, row, centre);
        }
    }
}

void RenderImageMapByHex(TBitmap &map, const TBitmap &picture, const TMapLook &look)
{
    TCanvas &canvas = map.Canvas();
    StartRender(canvas, look);
    canvas.FillRect({0, 0, map.Width(), map.Height()});
    canvas.CopyMode = SRCCOPY;
    canvas.Draw(0, 0, picture);
    for (Integer row = 1; row <= look.Rows; ++row) {
        for (Integer column = 1; column <= look.Columns; ++column) {
            const TPoint centre = HexToPixel({column, row}, look.Radius, look.HalfHeight);
            if (look.GridOn)
                OutlineHex(canvas, psSolid, look.LineColor, centre.X, centre.Y, look.Radius,
                           look.HalfHeight, look.Bevel);
            if (look.ShowLabels)
                DrawHexLabel(canvas, column, row, centre);
        }
    }
}

} // namespace HexMap
