// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace HexMap {

/// All counts, radii and coordinates of a map.
using Integer = int;

/// A pixel position (X right, Y down from the map's top left) or a hex
/// position (X = column, Y = row, both from 1; (0, 0) means no hex).
struct TPoint
{
    Integer X = 0;
    Integer Y = 0;

    friend constexpr bool operator==(TPoint a, TPoint b) { return a.X == b.X && a.Y == b.Y; }
    friend constexpr bool operator!=(TPoint a, TPoint b) { return !(a == b); }
};

/// Direction of ConvertPoint.
enum THexConversion : int {
    hcHexToPixel = 0,
    hcPixelToHex = 1,
    hcPixelToHexExact = 2,
};

/// A colour laid out as $00BBGGRR; -21 .. -1 name the system colours,
/// resolved through the application palette when drawn.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// System colours: minus one more than the windowing system's colour index.
constexpr TColor clScrollBar = -1;
constexpr TColor clBackground = -2;
constexpr TColor clActiveCaption = -3;
constexpr TColor clInactiveCaption = -4;
constexpr TColor clMenu = -5;
constexpr TColor clWindow = -6;
constexpr TColor clWindowFrame = -7;
constexpr TColor clMenuText = -8;
constexpr TColor clWindowText = -9;
constexpr TColor clCaptionText = -10;
constexpr TColor clActiveBorder = -11;
constexpr TColor clInactiveBorder = -12;
constexpr TColor clAppWorkSpace = -13;
constexpr TColor clHighlight = -14;
constexpr TColor clHighlightText = -15;
constexpr TColor clBtnFace = -16;
constexpr TColor clBtnShadow = -17;
constexpr TColor clGrayText = -18;
constexpr TColor clBtnText = -19;
constexpr TColor clInactiveCaptionText = -20;
constexpr TColor clBtnHighlight = -21;

/// Builds a TColor from its red, green and blue parts.
constexpr TColor RGBColor(int red, int green, int blue)
{
    return TColor((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

enum TBrushStyle : int {
    bsSolid = 0,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross,
};

enum TPenStyle : int {
    psSolid = 0,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame,
};

enum TPenMode : int {
    pmCopy = 0,
};

/// Raster operation of a bitmap copy; SRCCOPY copies unchanged.
using TCopyMode = std::uint32_t;
constexpr TCopyMode SRCCOPY = 0x00CC0020;

} // namespace HexMap
