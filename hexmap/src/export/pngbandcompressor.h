// SPDX-License-Identifier: MIT
#pragma once

// A band of a PNG's rows deflated on its own, so that bands can be
// compressed on worker threads at once: each band is a piece of one raw
// deflate stream that ends on a byte boundary (a sync flush; the last band
// finishes the stream), primed with the rows just above it. Joined in
// order, the pieces are the picture's zlib stream without its two-byte
// header and its checksum, which PngBandWriter adds.

#include <QByteArray>
#include <QImage>
#include <QString>

struct z_stream_s;

namespace HexMap {

/// One band's piece of the stream.
struct CompressedBand
{
    QByteArray deflated;
    /// Adler-32 of the band's filtered rows, and their length, for the
    /// stream's checksum.
    quint32 adler = 1;
    qint64 filteredBytes = 0;
    /// CRC-32 of deflated, for the chunk that carries it.
    quint32 crc = 0;
    /// Not empty when the band could not be compressed.
    QString error;
};

/// Rows as PNG stores them with no filter: a zero filter byte, then R, G,
/// B for every pixel.
qint64 pngRowBytes(int width);
void packPngRow(const QRgb *pixels, int width, uchar *out);

/// The last filtered bytes of band (at most deflate's 32 KB window): what
/// the band below it may refer back to.
QByteArray pngRowsTail(const QImage &band);

class PngBandCompressor
{
public:
    /// Chosen for speed: rows are stored unfiltered and deflated at zlib
    /// level 3. Levels 1 to 3 share zlib's fast deflate; on maps level 3
    /// finds longer matches, which makes the file about 30% smaller for no
    /// more time (300 x 300 hexes at radius 30: level 1 9.9 MB, level 3
    /// 7.0 MB).
    static constexpr int compressionLevel = 3;

    PngBandCompressor();
    ~PngBandCompressor();
    PngBandCompressor(const PngBandCompressor &) = delete;
    PngBandCompressor &operator=(const PngBandCompressor &) = delete;

    /// The rows of band (Format_RGB32), after the bytes in dictionary (the
    /// tail of the band above; empty for the first band). last finishes
    /// the stream.
    CompressedBand compress(const QImage &band, const QByteArray &dictionary, bool last);

private:
    bool deflateAll(CompressedBand &out, int flush);

    z_stream_s *m_stream = nullptr;
    QByteArray m_rows;
};

} // namespace HexMap
