// SPDX-License-Identifier: MIT
#include "vectorexport.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

#include "pagetiling.h"
#include "sheetdecorations.h"
#include "svgpaintdevice.h"

namespace HexMap {

namespace {

// Vector devices run at 96 dots an inch: the resolution a label font's
// points are turned into pixels at on the screen, so labels keep their
// share of a hex. Coordinates stay fractional, so nothing is lost by it.
constexpr int vectorDpi = SvgPaintDevice::kDotsPerInch;
constexpr qreal dotsPerMm = vectorDpi / 25.4;

// Short lines in the margin in line with the edges of piece, where the
// sheet is cut; they stop short of the map itself.
void drawCropMarks(QPainter &painter, const QRectF &pieceMm, qreal marginMm)
{
    const qreal gap = std::min(1.0, marginMm / 4);
    const qreal length = std::min(5.0, marginMm - 2 * gap);
    if (length <= 0)
        return;
    QPen pen(Qt::black);
    pen.setWidthF(0.1 * dotsPerMm);
    painter.setPen(pen);
    const auto line = [&painter](QPointF a, QPointF b) { painter.drawLine(a * dotsPerMm, b * dotsPerMm); };
    for (const qreal x : {pieceMm.left(), pieceMm.right()}) {
        line({x, pieceMm.top() - gap}, {x, pieceMm.top() - gap - length});
        line({x, pieceMm.bottom() + gap}, {x, pieceMm.bottom() + gap + length});
    }
    for (const qreal y : {pieceMm.top(), pieceMm.bottom()}) {
        line({pieceMm.left() - gap, y}, {pieceMm.left() - gap - length, y});
        line({pieceMm.right() + gap, y}, {pieceMm.right() + gap + length, y});
    }
}

// The notes in the bottom margin of every page: the map's name at the
// left, the page's place among the others at the right (when there are
// others), at least 8 points high, larger in a wide margin.
void drawPageNotes(QPainter &painter, const QString &name, const QString &place,
                   const QSizeF &pageMm, qreal marginMm)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(std::clamp(marginMm / 3 / (25.4 / 72), 8.0, 12.0));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF band(marginMm * dotsPerMm, (pageMm.height() - marginMm) * dotsPerMm,
                      (pageMm.width() - 2 * marginMm) * dotsPerMm, marginMm * dotsPerMm);
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, name);
    if (!place.isEmpty())
        painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, place);
}

// Draws the part of the map that content (mm from the area's top left)
// holds at place (mm on the page).
void drawPiece(QPainter &painter, MapRenderer &renderer, const Map &map, const VectorJob &job,
               const QRectF &contentMm, const QRectF &placeMm)
{
    const qreal unitsPerMm = 1 / job.millimetresPerUnit;
    const QRectF layoutPiece(job.area.left() + contentMm.left() * unitsPerMm,
                             job.area.top() + contentMm.top() * unitsPerMm,
                             contentMm.width() * unitsPerMm, contentMm.height() * unitsPerMm);
    painter.save();
    painter.setClipRect(QRectF(placeMm.topLeft() * dotsPerMm, placeMm.size() * dotsPerMm));
    painter.translate(placeMm.topLeft() * dotsPerMm);
    painter.scale(job.millimetresPerUnit * dotsPerMm, job.millimetresPerUnit * dotsPerMm);
    painter.translate(-layoutPiece.topLeft());
    renderer.render(painter, map, layoutPiece, job.renderOptions);
    painter.restore();
}

// The same for a sheet with parts round the map: content and place are
// the sheet's millimetres; the map is drawn where the sheet puts it, and the
// parts over the paper about it.
void drawSheetPiece(QPainter &painter, MapRenderer &renderer, const Map &map, const VectorJob &job,
                    const SheetDecorations &sheet, const SheetLayout &layout,
                    const QRectF &contentMm, const QRectF &placeMm)
{
    painter.save();
    painter.setClipRect(QRectF(placeMm.topLeft() * dotsPerMm, placeMm.size() * dotsPerMm));
    painter.translate((placeMm.topLeft() - contentMm.topLeft()) * dotsPerMm);
    painter.scale(dotsPerMm, dotsPerMm);
    const QRectF mapPiece = contentMm.intersected(layout.mapMm);
    if (!mapPiece.isEmpty()) {
        const qreal unitsPerMm = 1 / job.millimetresPerUnit;
        const QRectF layoutPiece(job.area.topLeft() + (mapPiece.topLeft() - layout.mapMm.topLeft()) * unitsPerMm,
                                 mapPiece.size() * unitsPerMm);
        painter.save();
        painter.setClipRect(mapPiece, Qt::IntersectClip);
        painter.translate(layout.mapMm.topLeft());
        painter.scale(job.millimetresPerUnit, job.millimetresPerUnit);
        painter.translate(-job.area.topLeft());
        renderer.render(painter, map, layoutPiece, job.renderOptions);
        painter.restore();
    }
    sheet.draw(painter, layout);
    painter.restore();
}

SheetDecorations sheetOf(const Map &map, const VectorJob &job)
{
    return SheetDecorations(map, job.sheetParts, job.title, job.millimetresPerUnit,
                            job.renderOptions.folder);
}

} // namespace

ExportResult exportSvg(const Map &map, const VectorJob &job, QIODevice &device)
{
    ExportResult result;
    const QSizeF mapMm = job.area.size() * job.millimetresPerUnit;
    const SheetDecorations sheet = sheetOf(map, job);
    const SheetLayout layout = sheet.layout(mapMm);
    // The viewBox keeps layout units, so the paths carry the map's own
    // numbers; width and height in millimetres give them their size. A
    // sheet reaches past the map by its bands.
    const qreal unitsPerMm = 1 / job.millimetresPerUnit;
    const QRectF viewBox(job.area.topLeft() - layout.mapMm.topLeft() * unitsPerMm,
                         layout.sizeMm * unitsPerMm);
    result.sizeMm = layout.sizeMm;
    SvgPaintDevice svg(device, {layout.sizeMm, viewBox, job.title});
    QPainter painter;
    if (!painter.begin(&svg)) {
        result.errorString = QStringLiteral("cannot start the SVG drawing");
        return result;
    }
    painter.setRenderHint(QPainter::LosslessImageRendering);
    if (!sheet.isEmpty())
        painter.fillRect(viewBox, Qt::white);
    painter.setClipRect(job.area);
    MapRenderer renderer;
    renderer.render(painter, map, job.area, job.renderOptions);
    if (!sheet.isEmpty()) {
        painter.setClipping(false);
        painter.translate(viewBox.topLeft());
        painter.scale(unitsPerMm, unitsPerMm);
        sheet.draw(painter, layout);
    }
    if (!painter.end() || svg.failed()) {
        result.errorString = QStringLiteral("cannot write the SVG: %1").arg(svg.errorString());
        result.outputFailed = svg.failedOnDevice();
    }
    return result;
}

namespace {

// Every page of tiling, one after another on device: the map's piece,
// and in a margin the crop marks and the notes.
ExportResult drawPages(QPainter &painter, QPagedPaintDevice &device, const Map &map,
                       const VectorJob &job, const SheetDecorations &sheet,
                       const SheetLayout &layout, const PageTiling &tiling, qreal marginMm,
                       const std::function<bool(qint64, qint64)> &progress)
{
    ExportResult result;
    const QSizeF contentMm = layout.sizeMm;
    // A background picture is kept as it is, not turned into a JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    MapRenderer renderer;
    const int pages = tiling.pageCount();
    for (int row = 0; row < tiling.rows; ++row) {
        for (int column = 0; column < tiling.columns; ++column) {
            const int page = row * tiling.columns + column;
            if (page > 0)
                device.newPage();
            const QRectF piece = contentOnPage(tiling, contentMm, row, column);
            const QRectF place = job.pageSizeMm.isEmpty() ? QRectF(QPointF(0, 0), contentMm)
                                                          : placeOnPage(tiling, contentMm, row, column);
            if (sheet.isEmpty())
                drawPiece(painter, renderer, map, job, piece, place);
            else
                drawSheetPiece(painter, renderer, map, job, sheet, layout, piece, place);
            if (marginMm > 0) {
                drawCropMarks(painter, place, std::min(marginMm, std::min(place.left(), place.top())));
                drawPageNotes(painter, job.title,
                              pages > 1 ? pagePlaceText(row, column, tiling.rows, tiling.columns)
                                        : QString(),
                              tiling.pageMm, marginMm);
            }
            if (progress && !progress(page + 1, pages)) {
                painter.end();
                result.errorString = QStringLiteral("cancelled");
                return result;
            }
        }
    }
    result.sizeMm = tiling.pageMm;
    result.pageColumns = tiling.columns;
    result.pageRows = tiling.rows;
    result.pages = pages;
    return result;
}

} // namespace

ExportResult exportPdf(const Map &map, const VectorJob &job, QIODevice &device,
                       const std::function<bool(qint64, qint64)> &progress)
{
    ExportResult result;
    const SheetDecorations sheet = sheetOf(map, job);
    const SheetLayout layout = sheet.layout(job.area.size() * job.millimetresPerUnit);
    const QSizeF contentMm = layout.sizeMm;
    PageTiling tiling;
    qreal marginMm = 0;
    if (job.pageSizeMm.isEmpty()) {
        // The page is the map, rounded up to whole points: Qt keeps a PDF
        // page's size in whole points, and rounding to the nearest would
        // cut up to half a point off the map.
        const auto wholePoints = [](qreal mm) { return std::ceil(mm / 25.4 * 72 - 1e-6) * 25.4 / 72; };
        tiling.pageMm = QSizeF(wholePoints(contentMm.width()), wholePoints(contentMm.height()));
        tiling.printableMm = tiling.stepMm = contentMm;
        tiling.columns = tiling.rows = 1;
    } else {
        QString error;
        tiling = tilePages(contentMm, job.pageSizeMm, job.orientation, job.marginMm, job.overlapMm, &error);
        if (tiling.pageCount() == 0) {
            result.errorString = error;
            return result;
        }
        marginMm = job.marginMm;
    }

    QPdfWriter writer(&device);
    writer.setResolution(vectorDpi);
    writer.setCreator(QStringLiteral("HexMap"));
    writer.setTitle(job.title);
    QPageSize pageSize(tiling.pageMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        result.errorString = QStringLiteral("cannot start the PDF");
        return result;
    }
    result = drawPages(painter, writer, map, job, sheet, layout, tiling, marginMm, progress);
    if (!result.ok())
        return result;
    if (!painter.end()) {
        result.errorString = QStringLiteral("cannot write the PDF: %1").arg(device.errorString());
        result.outputFailed = true;
        result.pages = 0;
    }
    return result;
}

ExportResult exportPages(const Map &map, const VectorJob &job, QPagedPaintDevice &device,
                         const std::function<bool(qint64, qint64)> &progress)
{
    ExportResult result;
    if (device.logicalDpiX() != vectorDpi || device.logicalDpiY() != vectorDpi) {
        result.errorString = QStringLiteral("pages are drawn at %1 dots an inch, the device has %2")
                                 .arg(vectorDpi).arg(device.logicalDpiX());
        return result;
    }
    // The sheet as the device has it (turned as the user set it), drawn
    // from its corner: the margins are ours.
    QPageLayout layout = device.pageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(QMarginsF(0, 0, 0, 0));
    device.setPageLayout(layout);
    const QSizeF pageMm = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const SheetDecorations sheet = sheetOf(map, job);
    const SheetLayout sheetLayout = sheet.layout(job.area.size() * job.millimetresPerUnit);
    const QSizeF contentMm = sheetLayout.sizeMm;
    QString error;
    const PageTiling tiling = tilePages(contentMm, pageMm, PageOrientation::Portrait, job.marginMm,
                                        job.overlapMm, &error);
    if (tiling.pageCount() == 0) {
        result.errorString = error;
        return result;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        result.errorString = QStringLiteral("the printer could not be started");
        return result;
    }
    VectorJob paged = job;
    paged.pageSizeMm = pageMm;
    result = drawPages(painter, device, map, paged, sheet, sheetLayout, tiling, job.marginMm, progress);
    if (result.ok() && !painter.end()) {
        result.errorString = QStringLiteral("the pages could not be finished");
        result.outputFailed = true;
        result.pages = 0;
    }
    return result;
}

} // namespace HexMap
