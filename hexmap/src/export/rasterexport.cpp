// SPDX-License-Identifier: MIT
#include "rasterexport.h"

#include <QPainter>

#include <memory>
#include <vector>

#include "bandpipeline.h"
#include "bmpbandwriter.h"
#include "exportgeometry.h"
#include "pngbandwriter.h"

namespace HexMap {

namespace {

// Bands are drawn on images of a 96 dpi device whatever the export's dpi,
// so that label fonts given in points take the same share of a hex as on
// the screen; the layout's scale alone sets the picture's size.
constexpr int dotsPerMetreAt96Dpi = 3780;

// One band of the map drawn on a fresh image, its top at picture row top.
QImage renderBand(MapRenderer &renderer, const Map &map, const RasterJob &job, int width, int top,
                  int rows)
{
    QImage band(width, rows, QImage::Format_RGB32);
    band.setDotsPerMeterX(dotsPerMetreAt96Dpi);
    band.setDotsPerMeterY(dotsPerMetreAt96Dpi);
    band.fill(map.style().backgroundColor);
    QPainter painter(&band);
    painter.translate(0, -top);
    painter.scale(job.pixelsPerUnit, job.pixelsPerUnit);
    painter.translate(-job.area.topLeft());
    const QRectF bandArea(job.area.left(), job.area.top() + top / job.pixelsPerUnit,
                          width / job.pixelsPerUnit, rows / job.pixelsPerUnit);
    renderer.render(painter, map, bandArea, job.renderOptions);
    painter.end();
    return band;
}

// Rows packed as the PNG encoder takes them: R, G, B.
QByteArray packRgb(const QImage &band)
{
    const int width = band.width();
    QByteArray bytes(qsizetype(width) * 3 * band.height(), Qt::Uninitialized);
    auto *out = reinterpret_cast<uchar *>(bytes.data());
    for (int y = 0; y < band.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(band.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            *out++ = uchar(qRed(in[x]));
            *out++ = uchar(qGreen(in[x]));
            *out++ = uchar(qBlue(in[x]));
        }
    }
    return bytes;
}

// Rows as a bitmap stores them: B, G, R, padded to four bytes, last row
// first when the bitmap is stored bottom-up.
QByteArray packBgr(const QImage &band, bool bottomUp)
{
    const int width = band.width();
    const qint64 stride = BmpBandWriter::rowStride(width);
    QByteArray bytes(qsizetype(stride * band.height()), '\0');
    for (int y = 0; y < band.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(band.constScanLine(y));
        const int stored = bottomUp ? band.height() - 1 - y : y;
        auto *out = reinterpret_cast<uchar *>(bytes.data() + stride * stored);
        for (int x = 0; x < width; ++x) {
            *out++ = uchar(qBlue(in[x]));
            *out++ = uchar(qGreen(in[x]));
            *out++ = uchar(qRed(in[x]));
        }
    }
    return bytes;
}

} // namespace

ExportResult exportRaster(const Map &map, const RasterJob &job, QIODevice &device,
                          const std::function<bool(qint64, qint64)> &progress)
{
    ExportResult result;
    const QSize size = rasterSize(job.area, job.pixelsPerUnit);
    if (size.width() <= 0 || size.height() <= 0) {
        result.errorString = size.width() < 0
            ? QStringLiteral("the picture would be more than 2147483647 pixels a side")
            : QStringLiteral("the map is empty (0 x 0 pixels); nothing to write");
        return result;
    }
    if (size.width() > maximumRasterWidth) {
        result.errorString = QStringLiteral("the picture would be %1 x %2 pixels; rows wider than %3 "
                                            "pixels cannot be exported")
                                 .arg(size.width()).arg(size.height()).arg(maximumRasterWidth);
        return result;
    }
    result.pixelSize = size;

    PngBandWriter png;
    BmpBandWriter bmp;
    const bool isPng = job.format == ExportFormat::Png;
    const bool started = isPng ? png.begin(device, size, job.dpi) : bmp.begin(device, size, job.dpi);
    if (!started) {
        result.errorString = isPng ? png.errorString() : bmp.errorString();
        result.outputFailed = isPng ? png.outputFailed() : bmp.outputFailed();
        return result;
    }
    const bool bottomUp = !isPng && bmp.bottomUp();

    const BandPlan plan = planBands(size.width(), size.height(), job.threads);
    std::vector<std::unique_ptr<MapRenderer>> renderers;
    for (int i = 0; i < plan.bandsAtOnce; ++i)
        renderers.push_back(std::make_unique<MapRenderer>());

    bool cancelled = false;
    const auto render = [&](int slot, int top, int rows) {
        const QImage band = renderBand(*renderers[size_t(slot)], map, job, size.width(), top, rows);
        return isPng ? packRgb(band) : packBgr(band, bottomUp);
    };
    const auto consume = [&](const QByteArray &bytes, int top, int rows) {
        const bool written = isPng
            ? png.writeRows(reinterpret_cast<const unsigned char *>(bytes.constData()), rows)
            : bmp.writeRows(bytes.constData(), top, rows);
        if (!written)
            return false;
        if (progress && !progress(top + rows, size.height())) {
            cancelled = true;
            return false;
        }
        return true;
    };
    const bool complete = runBands(plan, render, consume);
    if (cancelled)
        result.errorString = QStringLiteral("cancelled");
    else if (!complete || !(isPng ? png.finish() : bmp.finish())) {
        result.errorString = isPng ? png.errorString() : bmp.errorString();
        result.outputFailed = isPng ? png.outputFailed() : bmp.outputFailed();
    }
    return result;
}

} // namespace HexMap
