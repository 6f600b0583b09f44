// SPDX-License-Identifier: MIT
#pragma once

// A 24-bit Windows bitmap written a band of rows at a time. The format
// stores its rows bottom-up: on a device that can seek each band goes
// straight to its place in the file; on a pipe the bitmap is written
// top-down (a negative height), which readers take as well.

#include <QSize>
#include <QString>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

namespace HexMap {

class BmpBandWriter
{
public:
    /// Bytes of one stored row: 3 a pixel, padded to a multiple of 4.
    static qint64 rowStride(int width) { return (qint64(width) * 3 + 3) / 4 * 4; }
    static constexpr qint64 headerBytes = 14 + 40;

    bool begin(QIODevice &device, QSize size, qreal dpi);
    /// Whether bands must come with their rows last to first (bottom-up
    /// storage), as stored.
    bool bottomUp() const { return m_bottomUp; }
    /// rows stored rows (rowStride bytes each, BGR) of the band that starts
    /// at picture row top; in storage order (see bottomUp()).
    bool writeRows(const char *data, int top, int rows);
    bool finish();

    QString errorString() const { return m_error; }
    /// Whether the failure was the device refusing a write or a seek.
    bool outputFailed() const { return m_outputFailed; }

private:
    bool fail(const QString &what);

    QIODevice *m_device = nullptr;
    QSize m_size;
    bool m_bottomUp = true;
    qint64 m_rowsWritten = 0;
    QString m_error;
    bool m_outputFailed = false;
};

} // namespace HexMap
