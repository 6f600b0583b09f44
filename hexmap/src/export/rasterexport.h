// SPDX-License-Identifier: MIT
#pragma once

// PNG and BMP of a map, rendered in bands on worker threads and written
// as they come, so memory stays bounded whatever the map's size.

#include <QIODevice>
#include <QRectF>

#include "hexmap/exportmap.h"
#include "hexmap/maprenderer.h"

namespace HexMap {

struct RasterJob
{
    ExportFormat format = ExportFormat::Png;
    /// The layout area drawn and the pixels a layout unit takes.
    QRectF area;
    qreal pixelsPerUnit = 1;
    qreal dpi = 96;
    RenderOptions renderOptions;
    int threads = 0;
};

/// The widest row the raster writers take: a band of one row and its
/// packed copy must fit in memory (the widest take about 180 MB in all).
constexpr int maximumRasterWidth = 1 << 23;

ExportResult exportRaster(const Map &map, const RasterJob &job, QIODevice &device,
                          const std::function<bool(qint64, qint64)> &progress);

} // namespace HexMap
