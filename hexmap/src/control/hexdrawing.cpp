// SPDX-License-Identifier: MIT
#include "control/hexdrawing.h"

#include "geometry/rounding.h"

namespace HexMap {

// Draws one hex, filled or as an outline, and its label on a TCanvas. FillHex and OutlineHex work
// out the corners once and share them with BevelHex. Pen and brush settings are left changed, so
// they carry over to whatever is drawn next.
void FillHex(TCanvas &canvas, TBrushStyle fillStyle, TColor fillColor, TPenStyle lineStyle,
             TColor lineColor, Integer x, Integer y, Integer radius, Integer halfHeight, bool bevel)
{
    const HexCorners corners = HexCornersAt(x, y, radius, halfHeight);
    canvas.Pen.Color = lineColor;
    canvas.Pen.Style = lineStyle;
    canvas.Brush.Color = fillColor;
    canvas.Brush.Style = fillStyle;
    canvas.Polygon(corners);
    // The bevel lies inside the polygon, so a solid fill drawn after it would cover it.
    if (bevel)
        BevelHex(canvas, corners);
}

void OutlineHex(TCanvas &canvas, TPenStyle lineStyle, TColor lineColor, Integer x, Integer y,
                Integer radius, Integer halfHeight, bool bevel)
{
    const HexCorners corners = HexCornersAt(x, y, radius, halfHeight);
    canvas.Pen.Color = lineColor;
    canvas.Pen.Style = lineStyle;
    // A polyline does not close itself; repeating the first corner adds the sixth edge.
    const std::array<TPoint, 7> closed = {corners[0], corners[1], corners[2], corners[3],
                                          corners[4], corners[5], corners[0]};
    canvas.Polyline(closed);
    if (bevel)
        BevelHex(canvas, corners);
}

void BevelHex(TCanvas &canvas, const HexCorners &corners)
{
    const auto [p1, p2, p3, p4, p5, p6] = corners;
    // Corners of a hex far off the grid sit at the Integer limits; one pixel
    // further in must not overflow.
    const auto at = [](Integer value, int step) { return Saturate((long long)value + step); };
    // Copy mode makes the white and black come out as such, whatever mode the pen had before.
    canvas.Pen.Mode = pmCopy;
    canvas.Pen.Color = clWhite;
    canvas.MoveTo(at(p5.X, 1), at(p5.Y, -1));
    canvas.LineTo(at(p6.X, 1), p6.Y);
    canvas.LineTo(at(p1.X, 1), at(p1.Y, 1));
    canvas.LineTo(at(p2.X, -1), at(p2.Y, 1));
    // The pen position is still at p2, so the dark lines carry on from there and end where the
    // light ones began.
    canvas.Pen.Color = clBlack;
    canvas.LineTo(at(p3.X, -1), p3.Y);
    canvas.LineTo(at(p4.X, -1), at(p4.Y, -1));
    canvas.LineTo(at(p5.X, 1), at(p5.Y, -1));
}

TPoint HexLabelOrigin(TPoint centre, Integer textWidth, Integer textHeight)
{
    // A text 25 wide and 10 high at centre (100, 50) starts at (88, 40), as 12.5 truncates to 12.
    return {centre.X - Trunc(textWidth / 2.0), centre.Y - textHeight};
}

void DrawHexLabel(TCanvas &canvas, Integer column, Integer row, TPoint centre)
{
    const QString text = HexLabelText(column, row);
    const TPoint at = HexLabelOrigin(centre, canvas.TextWidth(text), canvas.TextHeight(text));
    canvas.TextOut(at.X, at.Y, text);
}

} // namespace HexMap
