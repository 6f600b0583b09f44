// SPDX-License-Identifier: MIT
#include "rasterexport.h"

#include <QPainter>

#include <memory>
#include <vector>

#include "bandhandoff.h"
#include "bandpipeline.h"
#include "bmpbandwriter.h"
#include "exportgeometry.h"
#include "pngbandcompressor.h"
#include "pngbandwriter.h"

namespace HexMap {

namespace {

// Bands are drawn on images of a 96 dpi device whatever the export's dpi,
// so that label fonts given in points take the same share of a hex as on
// the screen; the layout's scale alone sets the picture's size.
constexpr int dotsPerMetreAt96Dpi = 3780;

// One band of the map, its top at picture row top, drawn on band: the
// image the slot's last band was drawn on where it has the size, so that
// its memory is not mapped afresh for every band.
QImage renderBand(QImage &band, MapRenderer &renderer, const Map &map, const RasterJob &job, int width,
                  int top, int rows)
{
    if (band.size() != QSize(width, rows)) {
        band = QImage(width, rows, QImage::Format_RGB32);
        band.setDotsPerMeterX(dotsPerMetreAt96Dpi);
        band.setDotsPerMeterY(dotsPerMetreAt96Dpi);
    }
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

using DrawBand = std::function<QImage(int slot, int top, int rows)>;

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

// Each band is drawn, packed and deflated on its worker, primed with the
// tail of the band above, which that band's worker leaves as soon as it
// has drawn; the calling thread only writes the chunks.
bool writePngBands(const BandPlan &plan, const DrawBand &draw, PngBandWriter &png,
                   const std::function<bool(int, int)> &progress)
{
    BandHandoff tails(plan.bandCount());
    std::vector<std::unique_ptr<PngBandCompressor>> compressors;
    for (int i = 0; i < plan.bandsAtOnce; ++i)
        compressors.push_back(std::make_unique<PngBandCompressor>());
    const auto render = [&](int slot, int top, int rows) {
        const QImage band = draw(slot, top, rows);
        const int index = top / plan.bandRows;
        if (index + 1 < plan.bandCount())
            tails.put(index, pngRowsTail(band));
        const QByteArray above = index > 0 ? tails.take(index - 1) : QByteArray();
        return compressors[size_t(slot)]->compress(band, above, top + rows == plan.height);
    };
    return runBands(plan, render, [&](const CompressedBand &band, int top, int rows) {
        return png.writeBand(band, rows) && progress(top, rows);
    });
}

bool writeBmpBands(const BandPlan &plan, const DrawBand &draw, BmpBandWriter &bmp,
                   const std::function<bool(int, int)> &progress)
{
    const bool bottomUp = bmp.bottomUp();
    const auto render = [&](int slot, int top, int rows) { return packBgr(draw(slot, top, rows), bottomUp); };
    return runBands(plan, render, [&](const QByteArray &bytes, int top, int rows) {
        return bmp.writeRows(bytes.constData(), top, rows) && progress(top, rows);
    });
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

    const BandPlan plan = planBands(size.width(), size.height(), job.threads);
    std::vector<std::unique_ptr<MapRenderer>> renderers;
    for (int i = 0; i < plan.bandsAtOnce; ++i)
        renderers.push_back(std::make_unique<MapRenderer>());
    std::vector<QImage> bandImages(size_t(plan.bandsAtOnce));
    const auto draw = [&](int slot, int top, int rows) {
        return renderBand(bandImages[size_t(slot)], *renderers[size_t(slot)], map, job, size.width(), top, rows);
    };
    bool cancelled = false;
    const auto reportProgress = [&](int top, int rows) {
        if (progress && !progress(top + rows, size.height())) {
            cancelled = true;
            return false;
        }
        return true;
    };

    PngBandWriter png;
    BmpBandWriter bmp;
    const bool isPng = job.format == ExportFormat::Png;
    bool complete = false;
    if (isPng) {
        complete = png.begin(device, size, job.dpi)
            && writePngBands(plan, draw, png, reportProgress) && png.finish();
    } else {
        complete = bmp.begin(device, size, job.dpi)
            && writeBmpBands(plan, draw, bmp, reportProgress) && bmp.finish();
    }
    if (cancelled) {
        result.errorString = QStringLiteral("cancelled");
    } else if (!complete) {
        result.errorString = isPng ? png.errorString() : bmp.errorString();
        result.outputFailed = isPng ? png.outputFailed() : bmp.outputFailed();
    }
    return result;
}

} // namespace HexMap
