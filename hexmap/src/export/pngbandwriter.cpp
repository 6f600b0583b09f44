// SPDX-License-Identifier: MIT
#include "pngbandwriter.h"

#include <QIODevice>
#include <QtEndian>

#include <cmath>
#include <limits>

#include <zlib.h>

#include "pngbandcompressor.h"

namespace HexMap {

namespace {

// Streams a PNG to a QIODevice from bands of rows that arrive already deflated. begin() must come
// first, because it sets the device and the size that the later calls rely on; writeBand() then
// takes the bands from top to bottom, and finish() closes the file once the row count equals the
// height. The bands are pieces of one zlib stream, so the row count and the running Adler-32 carry
// over from band to band. When a call returns false, m_error holds the reason.
constexpr char signature[] = "\x89PNG\r\n\x1a\n";
constexpr qint64 longestChunk = std::numeric_limits<qint32>::max();

void appendBigEndian(QByteArray &bytes, quint32 value)
{
    char at[4];
    qToBigEndian(value, at);
    bytes.append(at, 4);
}

// The zlib stream's two bytes ahead of the deflated rows: deflate with a
// 32 KB window, and the level's class, as zlib itself would write them.
QByteArray zlibHeader(int level)
{
    const int levelClass = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    const int header = (0x78 << 8) | (levelClass << 6);
    // The low five bits make the two bytes, read as one big-endian number, a multiple of 31, as
    // zlib requires. Level 6 has class 2, so header is 0x7880 = 30848, remainder 3, check 28, and
    // the second byte becomes 0x9C.
    const int check = (31 - header % 31) % 31;
    QByteArray bytes;
    bytes.append(char(0x78)).append(char((levelClass << 6) | check));
    return bytes;
}

} // namespace

bool PngBandWriter::write(const char *data, qint64 length, const QString &what)
{
    if (m_device->write(data, length) == length)
        return true;
    m_outputFailed = true;
    // A message already recorded stays, so a later failed write does not hide the first cause.
    if (m_error.isEmpty())
        m_error = m_device->errorString().isEmpty() ? what
                                                    : QStringLiteral("%1: %2").arg(what, m_device->errorString());
    return false;
}

bool PngBandWriter::writeChunk(const char type[4], const QByteArray &data, const QString &what)
{
    QByteArray head;
    appendBigEndian(head, quint32(data.size()));
    head.append(type, 4);
    // The checksum runs over the type and the data but not the length, so it starts with the type
    // and is carried on through the data.
    quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(type), 4));
    crc = quint32(crc32(crc, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
    QByteArray tail;
    appendBigEndian(tail, crc);
    return write(head.constData(), head.size(), what) && write(data.constData(), data.size(), what)
        && write(tail.constData(), tail.size(), what);
}

bool PngBandWriter::begin(QIODevice &device, QSize size, qreal dpi)
{
    m_device = &device;
    m_size = size;
    const QString what = QStringLiteral("cannot write the PNG header");
    if (!write(signature, 8, what))
        return false;

    QByteArray header;
    appendBigEndian(header, quint32(size.width()));
    appendBigEndian(header, quint32(size.height()));
    // 8 bits a channel, RGB, deflate, adaptive filtering, not interlaced.
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    if (!writeChunk("IHDR", header, what))
        return false;

    // pHYs holds pixels per metre.
    const quint32 perMetre = quint32(std::lround(dpi / 0.0254));
    QByteArray phys;
    appendBigEndian(phys, perMetre);
    appendBigEndian(phys, perMetre);
    // Unit 1 is the metre; unit 0 would leave the two numbers as a mere aspect ratio.
    phys.append(char(1));
    return writeChunk("pHYs", phys, QStringLiteral("cannot record %1 dpi").arg(dpi));
}

bool PngBandWriter::writeBand(const CompressedBand &band, int rows)
{
    // A compression error leaves m_outputFailed alone, so the caller can tell it from a device
    // that refused a write.
    if (!band.error.isEmpty()) {
        m_error = band.error;
        return false;
    }
    // Tested before the count moves on, while last needs the count with this band included.
    const bool first = m_rowsWritten == 0;
    m_rowsWritten += rows;
    const bool last = m_rowsWritten == m_size.height();
    const QString what = QStringLiteral("cannot write rows %1 to %2 of the PNG")
                             .arg(m_rowsWritten - rows + 1).arg(m_rowsWritten);
    // Adler-32 covers the bytes before deflating, hence filteredBytes here, whereas the CRC below
    // is combined over the deflated size.
    m_adler = quint32(adler32_combine(m_adler, band.adler, z_off_t(band.filteredBytes)));

    // The stream's header goes ahead of the first band and its checksum
    // after the last, in the same chunk.
    const QByteArray head = first ? zlibHeader(PngBandCompressor::compressionLevel) : QByteArray();
    QByteArray end;
    if (last)
        appendBigEndian(end, m_adler);
    const qint64 length = head.size() + band.deflated.size() + end.size();
    if (length > longestChunk) {
        m_error = QStringLiteral("rows %1 to %2 of the PNG do not fit a chunk").arg(m_rowsWritten - rows + 1)
                      .arg(m_rowsWritten);
        return false;
    }
    QByteArray chunkStart;
    appendBigEndian(chunkStart, quint32(length));
    chunkStart.append("IDAT", 4);
    chunkStart.append(head);
    // Skips the four length bytes, which the CRC leaves out. Combining with band.crc saves reading
    // the deflated bytes again. The Adler-32 in end must be summed before the CRC itself is
    // appended to that same buffer.
    quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(chunkStart.constData()) + 4,
                                uInt(chunkStart.size() - 4)));
    crc = quint32(crc32_combine(crc, band.crc, z_off_t(band.deflated.size())));
    crc = quint32(crc32(crc, reinterpret_cast<const Bytef *>(end.constData()), uInt(end.size())));
    appendBigEndian(end, crc);
    return write(chunkStart.constData(), chunkStart.size(), what)
        && write(band.deflated.constData(), band.deflated.size(), what) && write(end.constData(), end.size(), what);
}

bool PngBandWriter::finish()
{
    if (m_rowsWritten != m_size.height()) {
        m_error = QStringLiteral("the PNG got %1 of its %2 rows").arg(m_rowsWritten).arg(m_size.height());
        return false;
    }
    return writeChunk("IEND", QByteArray(), QStringLiteral("cannot finish the PNG"));
}

} // namespace HexMap
