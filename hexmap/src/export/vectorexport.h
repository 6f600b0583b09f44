// SPDX-License-Identifier: MIT
#pragma once

// SVG and PDF of a map: paths and text through the smooth look, at a true
// physical size; PDF split over pages when a page size is given.

#include <QIODevice>
#include <QPagedPaintDevice>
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
    /// The map's name: the PDF's title, and on every page with a margin.
    QString title;
    /// The title, legend, scale bar and compass round the map.
    SheetParts sheetParts;
};

ExportResult exportSvg(const Map &map, const VectorJob &job, QIODevice &device);
ExportResult exportPdf(const Map &map, const VectorJob &job, QIODevice &device,
                       const std::function<bool(qint64, qint64)> &progress);
/// The pages a PDF of the device's page size would have, drawn on device
/// (a printer at 96 dots an inch).
ExportResult exportPages(const Map &map, const VectorJob &job, QPagedPaintDevice &device,
                         const std::function<bool(qint64, qint64)> &progress);

} // namespace HexMap
