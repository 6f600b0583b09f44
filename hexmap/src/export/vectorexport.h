#pragma once

// SVG and PDF of a map: paths and text through the smooth look, at a true
// physical size; PDF split over pages when a page size is given.

#include <QIODevice>
#include <QRectF>

#include "hexmap/exportmap.h"
#include "hexmap/maprenderer.h"

namespace HexMap {

struct VectorJob
{
    /// The layout area drawn and how large a layout unit is on paper.
    QRectF area;
    qreal millimetresPerUnit = 25.4 / 96;
    RenderOptions renderOptions;
    /// PDF only; empty: one page the size of the map.
    QSizeF pageSizeMm;
    PageOrientation orientation = PageOrientation::Auto;
    qreal marginMm = 10;
    qreal overlapMm = 0;
    QString title;
};

ExportResult exportSvg(const Map &map, const VectorJob &job, QIODevice &device);
ExportResult exportPdf(const Map &map, const VectorJob &job, QIODevice &device,
                       const std::function<bool(qint64, qint64)> &progress);

} // namespace HexMap
