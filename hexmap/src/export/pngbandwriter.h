// SPDX-License-Identifier: MIT
#pragma once

// A PNG written a band of rows at a time: the header and pHYs first, then
// an IDAT chunk for each band PngBandCompressor deflated, in order, so
// that no more than a band of the picture is held at once. Rows are 8-bit
// RGB.

#include <QSize>
#include <QString>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

namespace HexMap {

struct CompressedBand;

class PngBandWriter
{
public:
    /// Writes the signature and the header, with dpi recorded in a pHYs
    /// chunk.
    bool begin(QIODevice &device, QSize size, qreal dpi);
    /// The next band of rows rows, top to bottom. The band that holds the
    /// last row must have finished the stream.
    bool writeBand(const CompressedBand &band, int rows);
    /// After the last row: the end of the file. False when fewer rows came
    /// than the header promised.
    bool finish();

    QString errorString() const { return m_error; }
    /// Whether the failure was the device refusing a write.
    bool outputFailed() const { return m_outputFailed; }

private:
    bool write(const char *data, qint64 length, const QString &what);
    bool writeChunk(const char type[4], const QByteArray &data, const QString &what);

    QIODevice *m_device = nullptr;
    QSize m_size;
    int m_rowsWritten = 0;
    quint32 m_adler = 1;
    QString m_error;
    bool m_outputFailed = false;
};

} // namespace HexMap
