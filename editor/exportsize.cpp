// SPDX-License-Identifier: MIT
#include "exportsize.h"

#include <cmath>

namespace HexMap::Editor {

namespace {

// Works out an export's paper size, pixel size and page grid from the map's bounds and the
// options, without drawing anything. The bounds are scaled by millimetresPerUnit, sheet parts
// replace that size with the placement's, and both the pixels and the pages counted by piecesAlong
// follow from the result.
constexpr qreal mmPerInch = 25.4;
constexpr qreal cssPixelsPerInch = 96;

// Returns 0 when the overlap uses up the printable length, since further pages would then never
// advance.
int piecesAlong(qreal length, qreal printable, qreal overlap)
{
    if (length <= printable)
        return 1;
    const qreal step = printable - overlap;
    if (step <= 0)
        return 0;
    // The first page covers printable and each further one adds step: 500 mm on 190 mm with 10 mm
    // overlap is 1 + ceil(310 / 180) = 3. The 1e-9 keeps rounding noise from adding a page.
    return 1 + int(std::ceil((length - printable) / step - 1e-9));
}

} // namespace

qreal millimetresPerUnit(const Map &map, const ExportOptions &options)
{
    if (options.hexSizeMm <= 0)
        return mmPerInch / cssPixelsPerInch;
    const HexLayout layout = map.layout();
    const qreal acrossFlats = layout.orientation() == Orientation::FlatTop
        ? 2 * layout.size().height()
        : 2 * layout.size().width();
    return acrossFlats > 0 ? options.hexSizeMm / acrossFlats : 0;
}

ExportSize exportSize(const Map &map, const ExportOptions &options)
{
    ExportSize size;
    const qreal mmPerUnit = millimetresPerUnit(map, options);
    const QRectF bounds = map.boundingRect();
    size.sizeMm = QSizeF(bounds.width() * mmPerUnit, bounds.height() * mmPerUnit);
    // A sheet's title, legend, scale bar and compass make the page larger.
    if (!options.sheetParts.isEmpty())
        size.sizeMm = sheetPlacement(map, options).sizeMm;
    size.pixels = QSize(int(std::ceil(size.sizeMm.width() / mmPerInch * options.dpi - 1e-6)),
                        int(std::ceil(size.sizeMm.height() / mmPerInch * options.dpi - 1e-6)));
    if (options.pageSizeMm.isEmpty())
        return size;
    const auto pages = [&](QSizeF page, int *columns, int *rows) {
        *columns = piecesAlong(size.sizeMm.width(), page.width() - 2 * options.marginMm,
                               options.overlapMm);
        *rows = piecesAlong(size.sizeMm.height(), page.height() - 2 * options.marginMm,
                            options.overlapMm);
        return qint64(*columns) * *rows;
    };
    const QSizeF portrait = options.pageSizeMm;
    const QSizeF landscape = portrait.transposed();
    int pc = 0, pr = 0, lc = 0, lr = 0;
    const qint64 portraitPages = pages(portrait, &pc, &pr);
    const qint64 landscapePages = pages(landscape, &lc, &lr);
    // Auto turns the page only for strictly fewer pages, so a tie stays portrait; 0 landscape
    // pages means it cannot be tiled, not that it wins.
    size.landscape = options.orientation == PageOrientation::Landscape
        || (options.orientation == PageOrientation::Auto && landscapePages > 0
            && landscapePages < portraitPages);
    size.pageColumns = size.landscape ? lc : pc;
    size.pageRows = size.landscape ? lr : pr;
    return size;
}

} // namespace HexMap::Editor
