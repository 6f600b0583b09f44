// SPDX-License-Identifier: MIT
#include "pngbandwriter.h"

#include <QIODevice>

#include <cmath>

#include <spng.h>

namespace HexMap {

namespace {

int writeToDevice(spng_ctx *, void *user, void *data, size_t length)
{
    auto *device = static_cast<QIODevice *>(user);
    const qint64 written = device->write(static_cast<const char *>(data), qint64(length));
    return written == qint64(length) ? 0 : SPNG_IO_ERROR;
}

} // namespace

PngBandWriter::PngBandWriter() = default;

PngBandWriter::~PngBandWriter()
{
    if (m_ctx)
        spng_ctx_free(m_ctx);
}

bool PngBandWriter::fail(const QString &what, int code)
{
    if (code == SPNG_IO_ERROR)
        m_outputFailed = true;
    if (m_error.isEmpty()) {
        // A write that failed on the device says more than libspng's own text.
        if (code == SPNG_IO_ERROR && m_device && !m_device->errorString().isEmpty())
            m_error = QStringLiteral("%1: %2").arg(what, m_device->errorString());
        else
            m_error = QStringLiteral("%1: %2").arg(what, QString::fromUtf8(spng_strerror(code)));
    }
    return false;
}

bool PngBandWriter::begin(QIODevice &device, QSize size, qreal dpi)
{
    m_device = &device;
    m_size = size;
    m_ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!m_ctx)
        return fail(QStringLiteral("cannot start the PNG encoder"), SPNG_EMEM);
    int code = spng_set_png_stream(m_ctx, writeToDevice, &device);
    if (code)
        return fail(QStringLiteral("cannot start the PNG encoder"), code);

    spng_ihdr header = {};
    header.width = quint32(size.width());
    header.height = quint32(size.height());
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    if ((code = spng_set_ihdr(m_ctx, &header)))
        return fail(QStringLiteral("cannot write a PNG of %1 x %2 pixels").arg(size.width()).arg(size.height()),
                    code);

    // pHYs holds pixels per metre.
    spng_phys phys = {};
    phys.ppu_x = phys.ppu_y = quint32(std::lround(dpi / 0.0254));
    phys.unit_specifier = 1;
    if ((code = spng_set_phys(m_ctx, &phys)))
        return fail(QStringLiteral("cannot record %1 dpi").arg(dpi), code);

    spng_set_option(m_ctx, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE);
    spng_set_option(m_ctx, SPNG_IMG_COMPRESSION_LEVEL, compressionLevel);
    code = spng_encode_image(m_ctx, nullptr, 0, SPNG_FMT_PNG,
                             SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    if (code)
        return fail(QStringLiteral("cannot start the PNG image"), code);
    return true;
}

bool PngBandWriter::writeRows(const unsigned char *data, int rows)
{
    const size_t rowBytes = size_t(m_size.width()) * 3;
    for (int i = 0; i < rows; ++i) {
        const int code = spng_encode_row(m_ctx, data + rowBytes * size_t(i), rowBytes);
        ++m_rowsWritten;
        // The last row finishes the image and answers SPNG_EOI.
        if (code == SPNG_EOI && m_rowsWritten == m_size.height())
            return true;
        if (code)
            return fail(QStringLiteral("cannot write row %1 of the PNG").arg(m_rowsWritten), code);
    }
    return true;
}

bool PngBandWriter::finish()
{
    if (m_rowsWritten != m_size.height()) {
        m_error = QStringLiteral("the PNG got %1 of its %2 rows").arg(m_rowsWritten).arg(m_size.height());
        return false;
    }
    return true;
}

} // namespace HexMap
