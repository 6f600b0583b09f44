// SPDX-License-Identifier: MIT
#include "bmpbandwriter.h"

#include <QIODevice>
#include <QtEndian>

#include <cmath>
#include <limits>

namespace HexMap {

namespace {

// Writes a 54-byte header and then bands of ready-made rows, each placed by its picture row. begin
// must come first, since it fixes the device, the size and the row order that writeRows and finish
// rely on. finish checks that the rows add up to the whole height. Refused writes and seeks go
// through fail, which marks them as the device's failure.
void put16(char *at, quint16 value)
{
    qToLittleEndian(value, at);
}

void put32(char *at, quint32 value)
{
    qToLittleEndian(value, at);
}

} // namespace

bool BmpBandWriter::fail(const QString &what)
{
    m_outputFailed = true;
    // The first message is kept, with the device's own text added when it has one.
    if (m_error.isEmpty())
        m_error = m_device && !m_device->errorString().isEmpty()
            ? QStringLiteral("%1: %2").arg(what, m_device->errorString())
            : what;
    return false;
}

bool BmpBandWriter::begin(QIODevice &device, QSize size, qreal dpi)
{
    m_device = &device;
    m_size = size;
    m_bottomUp = !device.isSequential();
    const qint64 imageBytes = rowStride(size.width()) * size.height();
    // The file and image sizes are 32-bit header fields, so a larger picture is refused before
    // anything is written.
    if (headerBytes + imageBytes > qint64(std::numeric_limits<quint32>::max())) {
        m_error = QStringLiteral("a bitmap of %1 x %2 pixels is beyond the format's 4 GB; use PNG")
                      .arg(size.width()).arg(size.height());
        return false;
    }
    char header[headerBytes] = {};
    header[0] = 'B';
    header[1] = 'M';
    put32(header + 2, quint32(headerBytes + imageBytes));
    put32(header + 10, quint32(headerBytes));
    put32(header + 14, 40);
    put32(header + 18, quint32(size.width()));
    // A negative height marks rows stored top-down: 600 then goes in as 0xFFFFFDA8.
    put32(header + 22, quint32(m_bottomUp ? size.height() : -size.height()));
    put16(header + 26, 1);
    put16(header + 28, 24);
    put32(header + 34, quint32(imageBytes));
    // Pixels per metre: 96 dpi gives 3779.5, stored as 3780.
    const quint32 perMetre = quint32(std::lround(dpi / 0.0254));
    put32(header + 38, perMetre);
    put32(header + 42, perMetre);
    if (device.write(header, headerBytes) != headerBytes)
        return fail(QStringLiteral("cannot write the bitmap header"));
    return true;
}

bool BmpBandWriter::writeRows(const char *data, int top, int rows)
{
    const qint64 stride = rowStride(m_size.width());
    // In a bottom-up file of 100 rows, the band of picture rows 0 to 29 starts at stored row 70.
    const qint64 firstStored = m_bottomUp ? m_size.height() - top - rows : top;
    if (m_bottomUp && !m_device->seek(headerBytes + firstStored * stride))
        return fail(QStringLiteral("cannot place rows %1 to %2 of the bitmap").arg(top + 1).arg(top + rows));
    if (m_device->write(data, stride * rows) != stride * rows)
        return fail(QStringLiteral("cannot write rows %1 to %2 of the bitmap").arg(top + 1).arg(top + rows));
    m_rowsWritten += rows;
    return true;
}

bool BmpBandWriter::finish()
{
    // Missing rows are not the device's doing, so m_outputFailed is left alone.
    if (m_rowsWritten != m_size.height()) {
        m_error = QStringLiteral("the bitmap got %1 of its %2 rows").arg(m_rowsWritten).arg(m_size.height());
        return false;
    }
    // Leave the device at the end of the file, whatever order bands came in.
    if (m_bottomUp && !m_device->seek(headerBytes + rowStride(m_size.width()) * m_size.height()))
        return fail(QStringLiteral("cannot finish the bitmap"));
    return true;
}

} // namespace HexMap
