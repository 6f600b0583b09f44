// SPDX-License-Identifier: MIT
#include "spngreader.h"

#include <memory>

#include <spng.h>

// Decodes a PNG held in memory with libspng into an RGB32 image, giving tests a reading that does
// not go through Qt's PNG code. Each step needs the one before it, and the first failure returns a
// null image.
QImage readPngWithSpng(const QByteArray &file, QString *error)
{
    // The caller may pass no error pointer; on success the text is left untouched.
    const auto fail = [error](const char *what, int code) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(spng_strerror(code)));
        return QImage();
    };
    // The deleter frees the context on every return path.
    const std::unique_ptr<spng_ctx, void (*)(spng_ctx *)> context(spng_ctx_new(0), spng_ctx_free);
    if (!context)
        return fail("spng_ctx_new", SPNG_EMEM);
    int code = spng_set_png_buffer(context.get(), file.constData(), size_t(file.size()));
    if (code)
        return fail("spng_set_png_buffer", code);
    spng_ihdr header = {};
    if ((code = spng_get_ihdr(context.get(), &header)))
        return fail("spng_get_ihdr", code);
    size_t length = 0;
    if ((code = spng_decoded_image_size(context.get(), SPNG_FMT_RGB8, &length)))
        return fail("spng_decoded_image_size", code);
    // Left uninitialised because decoding fills it; a failure discards it.
    QByteArray rgb(qsizetype(length), Qt::Uninitialized);
    if ((code = spng_decode_image(context.get(), rgb.data(), length, SPNG_FMT_RGB8, 0)))
        return fail("spng_decode_image", code);
    // The whole file, to its end, must be sound too.
    if ((code = spng_decode_chunks(context.get())))
        return fail("spng_decode_chunks", code);

    QImage image(int(header.width), int(header.height), QImage::Format_RGB32);
    // Rows are packed without padding, so one pointer runs through them all: at width 5 the second
    // row starts at byte 15.
    const auto *in = reinterpret_cast<const uchar *>(rgb.constData());
    for (int y = 0; y < image.height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, in += 3)
            out[x] = qRgb(in[0], in[1], in[2]);
    }
    return image;
}
