// SPDX-License-Identifier: MIT
#pragma once

// Writes small Windows bitmap files byte by byte, so tests and the fuzzing
// seed corpus can have every layout the reader must accept (and break them
// on purpose) without depending on any image writer.

#include <QByteArray>
#include <QRgb>

#include <cstdint>

namespace HexMapTest {

enum class Compression { None, Rle8, Rle4 };

struct BitmapLayout
{
    int Width = 4;
    int Height = 3;
    int BitsPerPixel = 24; // 1, 4, 8, 24 or 32
    Compression Packing = Compression::None;
    bool TopDown = false;  // rows stored from the top (negative height)
    bool CoreHeader = false; // the old 12-byte OS/2 header
};

/// The colour every builder bitmap shows at (x, y), whatever its layout;
/// indexed layouts hold it through their palette.
QRgb PatternColor(const BitmapLayout &layout, int x, int y);

/// A complete, valid bitmap file with the pattern above.
QByteArray BuildBitmap(const BitmapLayout &layout);

/// An 8-bit RLE bitmap whose pixel data only says "end of bitmap": every
/// pixel is left to the decoder. Palette entry 0 is paletteZero.
QByteArray BuildSkippingRle8(int width, int height, QRgb paletteZero);

/// An 8-bit RLE bitmap whose first run is longer than a row.
QByteArray BuildRle8RunPastRow(int width, int height);

/// Byte offsets of header fields in a file with the 40-byte header.
namespace Offset {
constexpr int FileSize = 2;
constexpr int PixelData = 10;
constexpr int Width = 18;
constexpr int Height = 22;
constexpr int BitsPerPixel = 28;
constexpr int Compression = 30;
constexpr int ColorsUsed = 46;
constexpr int Palette = 54;
}

void PutU16(QByteArray &data, int at, std::uint16_t value);
void PutI32(QByteArray &data, int at, std::int32_t value);

} // namespace HexMapTest
