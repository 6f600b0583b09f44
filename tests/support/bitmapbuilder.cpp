// SPDX-License-Identifier: MIT
#include "bitmapbuilder.h"

#include <QtEndian>

#include <vector>

namespace HexMapTest {

namespace {

// Builds Windows bitmap files in memory. BuildBitmap encodes the rows in file order with PlainRow
// or RleRow, and Assemble then puts the headers and palette in front, computing sizes and offsets
// from the finished pixel bytes. Both row encoders draw on the same pattern as PatternColor, so a
// test can ask that function what a decoder should give at (x, y). The other two builders pass
// Assemble hand-written RLE data instead.
constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kCoreHeaderSize = 12;

int PaletteSize(int bitsPerPixel)
{
    // Above 8 bits the result is 0, so no palette is written: 4 bits give 16 entries, 24 bits
    // none.
    return bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
}

// Distinct, easily told apart palette colours.
QRgb PaletteColor(int index)
{
    // The red factor 67 is odd, so red alone differs for all indices 0 to 255. Index 1 gives (80,
    // 222, 229).
    return qRgb((index * 67 + 13) & 0xFF, (index * 151 + 71) & 0xFF, (index * 29 + 200) & 0xFF);
}

// Only for depths up to 8 bits: above that PaletteSize is 0 and the remainder would divide by
// zero. PatternColor and PlainRow check the depth before calling.
int PatternIndex(const BitmapLayout &layout, int x, int y)
{
    return (x + 3 * y) % PaletteSize(layout.BitsPerPixel);
}

void AppendU16(QByteArray &data, std::uint16_t value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    data.append(bytes, 2);
}

void AppendU32(QByteArray &data, std::uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    data.append(bytes, 4);
}

void AppendByte(QByteArray &data, int value)
{
    data.append(char(value & 0xFF));
}

// One row of uncompressed pixels, padded to four bytes.
QByteArray PlainRow(const BitmapLayout &layout, int y)
{
    QByteArray row;
    const int bpp = layout.BitsPerPixel;
    if (bpp >= 24) {
        for (int x = 0; x < layout.Width; ++x) {
            const QRgb c = PatternColor(layout, x, y);
            // Bitmap pixels are stored blue first, the reverse of qRgb's argument order.
            AppendByte(row, qBlue(c));
            AppendByte(row, qGreen(c));
            AppendByte(row, qRed(c));
            if (bpp == 32)
                AppendByte(row, 0);
        }
    } else {
        int bits = 0;
        int filled = 0;
        for (int x = 0; x < layout.Width; ++x) {
            // The leftmost pixel ends up in the highest bits. Depths 1, 4 and 8 divide 8, so
            // filled lands exactly on 8.
            bits = (bits << bpp) | PatternIndex(layout, x, y);
            filled += bpp;
            if (filled == 8) {
                AppendByte(row, bits);
                bits = filled = 0;
            }
        }
        // A part-filled last byte is moved up to its high bits: four 1-bit pixels 0101 become
        // 0x50.
        if (filled > 0)
            AppendByte(row, bits << (8 - filled));
    }
    while (row.size() % 4 != 0)
        AppendByte(row, 0);
    return row;
}

// Encoded runs of one row: runs of equal indices (RLE8), or runs of two
// alternating indices (RLE4), then "end of line".
QByteArray RleRow(const BitmapLayout &layout, int y)
{
    QByteArray row;
    const bool four = layout.Packing == Compression::Rle4;
    int x = 0;
    while (x < layout.Width) {
        const int first = PatternIndex(layout, x, y);
        // Past the row's end the last index stands in for its missing partner, so five RLE4 pixels
        // of row 0 end with the bytes 01 44.
        const int second = x + 1 < layout.Width ? PatternIndex(layout, x + 1, y) : first;
        int run = 1;
        // The run length is stored in one byte, hence the limit of 255.
        while (x + run < layout.Width && run < 255) {
            // Odd steps of an RLE4 run expect the second index, even ones the first. Row 0 starts
            // 0, 1, 2, so the run stops at two pixels and is written as 02 01.
            const int expected = four ? ((run % 2) ? second : first) : first;
            if (PatternIndex(layout, x + run, y) != expected)
                break;
            ++run;
        }
        AppendByte(row, run);
        AppendByte(row, four ? (first << 4) | second : first);
        x += run;
    }
    AppendByte(row, 0);
    AppendByte(row, 0);
    return row;
}

QByteArray Assemble(const BitmapLayout &layout, const QByteArray &pixels,
                    const std::vector<QRgb> &palette)
{
    const int infoSize = layout.CoreHeader ? kCoreHeaderSize : kInfoHeaderSize;
    const int entrySize = layout.CoreHeader ? 3 : 4;
    // An 8-bit file with the 40-byte header has its pixels at 14 + 40 + 256 * 4 = 1078, a 24-bit
    // one at 54.
    const int pixelOffset = kFileHeaderSize + infoSize + int(palette.size()) * entrySize;

    QByteArray data;
    data.append("BM", 2);
    AppendU32(data, std::uint32_t(pixelOffset + pixels.size()));
    AppendU32(data, 0);
    AppendU32(data, std::uint32_t(pixelOffset));
    AppendU32(data, std::uint32_t(infoSize));
    // A negative height marks rows stored from the top; the cast below writes -3 as 0xFFFFFFFD.
    const int height = layout.TopDown ? -layout.Height : layout.Height;
    if (layout.CoreHeader) {
        AppendU16(data, std::uint16_t(layout.Width));
        AppendU16(data, std::uint16_t(layout.Height));
        AppendU16(data, 1);
        AppendU16(data, std::uint16_t(layout.BitsPerPixel));
    } else {
        // The field order from here must agree with the constants in Offset, which tests use to
        // patch single fields.
        AppendU32(data, std::uint32_t(layout.Width));
        AppendU32(data, std::uint32_t(height));
        AppendU16(data, 1);
        AppendU16(data, std::uint16_t(layout.BitsPerPixel));
        const int compression = layout.Packing == Compression::Rle8 ? 1
                              : layout.Packing == Compression::Rle4 ? 2 : 0;
        AppendU32(data, std::uint32_t(compression));
        AppendU32(data, std::uint32_t(pixels.size()));
        AppendU32(data, 3780);
        AppendU32(data, 3780);
        AppendU32(data, std::uint32_t(palette.size()));
        AppendU32(data, 0);
    }
    for (QRgb color : palette) {
        AppendByte(data, qBlue(color));
        AppendByte(data, qGreen(color));
        AppendByte(data, qRed(color));
        // The 12-byte header goes with three-byte palette entries, the 40-byte one with a fourth,
        // zero byte.
        if (entrySize == 4)
            AppendByte(data, 0);
    }
    data.append(pixels);
    return data;
}

std::vector<QRgb> Palette(int count)
{
    std::vector<QRgb> palette;
    for (int i = 0; i < count; ++i)
        palette.push_back(PaletteColor(i));
    return palette;
}

} // namespace

QRgb PatternColor(const BitmapLayout &layout, int x, int y)
{
    if (layout.BitsPerPixel <= 8)
        return PaletteColor(PatternIndex(layout, x, y));
    // Channels wrap at 256. Pixel (1, 2) is (50, 140, 165).
    return qRgb((x * 40 + 10) & 0xFF, (y * 60 + 20) & 0xFF, ((x ^ y) * 25 + 90) & 0xFF);
}

QByteArray BuildBitmap(const BitmapLayout &layout)
{
    QByteArray pixels;
    const bool rle = layout.Packing != Compression::None;
    // Bottom-up files store the last row first.
    for (int i = 0; i < layout.Height; ++i) {
        const int y = layout.TopDown ? i : layout.Height - 1 - i;
        pixels.append(rle ? RleRow(layout, y) : PlainRow(layout, y));
    }
    // The pair 0, 1 ends the bitmap; each row has already ended with 0, 0.
    if (rle) {
        AppendByte(pixels, 0);
        AppendByte(pixels, 1);
    }
    return Assemble(layout, pixels, Palette(PaletteSize(layout.BitsPerPixel)));
}

QByteArray BuildSkippingRle8(int width, int height, QRgb paletteZero)
{
    BitmapLayout layout{width, height, 8, Compression::Rle8, false, false};
    std::vector<QRgb> palette = Palette(256);
    // Set after the palette is filled, so a test can tell entry 0 from the colour a decoder gives
    // to skipped pixels.
    palette[0] = paletteZero;
    QByteArray pixels;
    AppendByte(pixels, 0);
    AppendByte(pixels, 1);
    return Assemble(layout, pixels, palette);
}

QByteArray BuildRle8RunPastRow(int width, int height)
{
    BitmapLayout layout{width, height, 8, Compression::Rle8, false, false};
    QByteArray pixels;
    // One run of 255 pixels of index 7. It passes the row's end only when width is below 255.
    AppendByte(pixels, 255);
    AppendByte(pixels, 7);
    AppendByte(pixels, 0);
    AppendByte(pixels, 1);
    return Assemble(layout, pixels, Palette(256));
}

void PutU16(QByteArray &data, int at, std::uint16_t value)
{
    // Overwrites in place and never grows the array, so at + 2 must not exceed its size.
    qToLittleEndian(value, data.data() + at);
}

void PutI32(QByteArray &data, int at, std::int32_t value)
{
    qToLittleEndian(value, data.data() + at);
}

} // namespace HexMapTest
