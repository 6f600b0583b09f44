// SPDX-License-Identifier: MIT
#include "pngbandcompressor.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

#include <libdeflate.h>
#include <zlib.h>

namespace HexMap {

namespace {

// Deflate looks back at most this far.
constexpr qint64 windowBytes = 32 * 1024;
// Rows are packed and fed to deflate this many bytes at a time (or a row,
// when a row is longer), so the packed copy stays in the cache.
constexpr qint64 packedBatchBytes = 64 * 1024;

} // namespace

qint64 pngRowBytes(int width)
{
    return 1 + qint64(width) * 3;
}

void packPngRow(const QRgb *pixels, int width, uchar *out)
{
    *out++ = 0;
    // 0xAARRGGBB byte-swapped and shifted is R, G, B, 0 in memory: four
    // bytes stored at once, the zero overwritten by the next pixel's red.
    int x = 0;
    for (; x + 1 < width; ++x, out += 3) {
        const quint32 rgb0 = qToLittleEndian(qbswap(quint32(pixels[x])) >> 8);
        std::memcpy(out, &rgb0, 4);
    }
    for (; x < width; ++x) {
        *out++ = uchar(qRed(pixels[x]));
        *out++ = uchar(qGreen(pixels[x]));
        *out++ = uchar(qBlue(pixels[x]));
    }
}

QByteArray pngRowsTail(const QImage &band)
{
    const qint64 rowBytes = pngRowBytes(band.width());
    const int rows = int(std::min<qint64>(band.height(), (windowBytes + rowBytes - 1) / rowBytes));
    QByteArray packed(qsizetype(rowBytes * rows), Qt::Uninitialized);
    auto *out = reinterpret_cast<uchar *>(packed.data());
    for (int i = 0; i < rows; ++i) {
        const int y = band.height() - rows + i;
        packPngRow(reinterpret_cast<const QRgb *>(band.constScanLine(y)), band.width(), out + rowBytes * i);
    }
    return packed.size() > windowBytes ? packed.right(windowBytes) : packed;
}

PngBandCompressor::PngBandCompressor() = default;

PngBandCompressor::~PngBandCompressor()
{
    if (m_stream) {
        deflateEnd(m_stream);
        delete m_stream;
    }
}

bool PngBandCompressor::deflateAll(CompressedBand &out, int flush)
{
    for (;;) {
        if (m_stream->avail_out == 0) {
            const qsizetype used = out.deflated.size();
            out.deflated.resize(used * 2);
            m_stream->next_out = reinterpret_cast<Bytef *>(out.deflated.data()) + used;
            m_stream->avail_out = uInt(out.deflated.size() - used);
        }
        const int code = deflate(m_stream, flush);
        if (code == Z_STREAM_END)
            return true;
        if (code != Z_OK && code != Z_BUF_ERROR) {
            out.error = QStringLiteral("cannot compress the PNG's rows (zlib error %1)").arg(code);
            return false;
        }
        // Done when deflate had room left: all input taken, flushed.
        if (m_stream->avail_in == 0 && m_stream->avail_out != 0 && flush != Z_FINISH)
            return true;
    }
}

CompressedBand PngBandCompressor::compress(const QImage &band, const QByteArray &dictionary, bool last)
{
    CompressedBand out;
    if (band.isNull() || band.format() != QImage::Format_RGB32) {
        out.error = QStringLiteral("cannot draw a band of the PNG (out of memory?)");
        return out;
    }
    if (!m_stream) {
        m_stream = new z_stream_s();
        // Raw deflate (negative window bits): the zlib header and checksum
        // are the whole stream's, written around the bands.
        if (deflateInit2(m_stream, compressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            delete m_stream;
            m_stream = nullptr;
            out.error = QStringLiteral("cannot start the PNG's compression");
            return out;
        }
    } else {
        deflateReset(m_stream);
    }
    if (!dictionary.isEmpty())
        deflateSetDictionary(m_stream, reinterpret_cast<const Bytef *>(dictionary.constData()),
                             uInt(dictionary.size()));

    const int width = band.width();
    const qint64 rowBytes = pngRowBytes(width);
    const int rowsABatch = int(std::max<qint64>(1, packedBatchBytes / rowBytes));
    m_rows.resize(qsizetype(rowBytes * std::min(rowsABatch, band.height())));
    // Maps deflate to a small share of their size: start small and grow.
    out.deflated.resize(qsizetype(std::max<qint64>(4096, rowBytes * band.height() / 16)));
    m_stream->next_out = reinterpret_cast<Bytef *>(out.deflated.data());
    m_stream->avail_out = uInt(out.deflated.size());

    for (int top = 0; top < band.height(); top += rowsABatch) {
        const int rows = std::min(rowsABatch, band.height() - top);
        auto *packed = reinterpret_cast<uchar *>(m_rows.data());
        for (int i = 0; i < rows; ++i)
            packPngRow(reinterpret_cast<const QRgb *>(band.constScanLine(top + i)), width, packed + rowBytes * i);
        const qint64 length = rowBytes * rows;
        out.adler = libdeflate_adler32(out.adler, packed, size_t(length));
        out.filteredBytes += length;
        m_stream->next_in = packed;
        m_stream->avail_in = uInt(length);
        if (!deflateAll(out, Z_NO_FLUSH))
            return out;
    }
    if (!deflateAll(out, last ? Z_FINISH : Z_SYNC_FLUSH))
        return out;
    out.deflated.resize(out.deflated.size() - qsizetype(m_stream->avail_out));
    out.crc = libdeflate_crc32(0, out.deflated.constData(), size_t(out.deflated.size()));
    return out;
}

} // namespace HexMap
