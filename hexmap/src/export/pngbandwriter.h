// SPDX-License-Identifier: MIT
#pragma once

// A PNG written a band of rows at a time through libspng, so that no more
// than a band of the picture is held at once. Rows are 8-bit RGB, packed.

#include <QSize>
#include <QString>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

struct spng_ctx;

namespace HexMap {

class PngBandWriter
{
public:
    /// Chosen for speed: rows are stored unfiltered and deflated at zlib
    /// level 3. Levels 1 to 3 share zlib's fast deflate; on maps level 3
    /// finds longer matches, which makes the file about 30% smaller for no
    /// more time (300 x 300 hexes at radius 30: level 1 9.9 MB, level 3
    /// 7.0 MB, both about 1.2 s for the whole export).
    static constexpr int compressionLevel = 3;

    PngBandWriter();
    ~PngBandWriter();
    PngBandWriter(const PngBandWriter &) = delete;
    PngBandWriter &operator=(const PngBandWriter &) = delete;

    /// Writes the header, with dpi recorded in a pHYs chunk.
    bool begin(QIODevice &device, QSize size, qreal dpi);
    /// rows rows of size.width() x 3 bytes each, one after the other.
    bool writeRows(const unsigned char *data, int rows);
    /// After the last row: the end of the file. False when fewer rows came
    /// than the header promised.
    bool finish();

    QString errorString() const { return m_error; }
    /// Whether the failure was the device refusing a write.
    bool outputFailed() const { return m_outputFailed; }

private:
    bool fail(const QString &what, int code);

    spng_ctx *m_ctx = nullptr;
    QIODevice *m_device = nullptr;
    QSize m_size;
    int m_rowsWritten = 0;
    QString m_error;
    bool m_outputFailed = false;
};

} // namespace HexMap
