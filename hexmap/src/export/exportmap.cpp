// SPDX-License-Identifier: MIT
#include "hexmap/exportmap.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <exception>

#include "hexmap/imagecache.h"

#include "io/hexmapformat.h"
#include "io/stagedwrite.h"
#include "exportgeometry.h"
#include "hexmap/picturefile.h"
#include "io/picturelocation.h"
#include "hexmap/documentformat.h"
#include "rasterexport.h"
#include "sheetdecorations.h"
#include "vectorexport.h"

namespace HexMap {

namespace {

// Takes a map and its options to a file, a device or printed pages. The overload with a file name
// settles the format, opens a staged file and hands its device to the other overload, then commits
// or cancels by the result. That overload writes a document directly; for the other formats it
// finds the picture, area and scale first, then passes a raster or vector job to its exporter.
// Printing shares the same checks and the same vector job.
bool isRaster(ExportFormat format)
{
    return format == ExportFormat::Png || format == ExportFormat::Bmp;
}

// A picture given in the options wins over the file the map names, so no file is read then. A
// hidden picture is never looked for, and so cannot fail the export.
QImage pictureOf(const Map &map, const ExportOptions &options, QString *error)
{
    if (!map.picture().visible || !options.picture.isNull())
        return options.picture;
    return readMapPicture(map, options.pictureFolder, error);
}

// Used for the vector job and for sheetPlacement alike, so both work with the same title.
QString titleOf(const Map &map, const ExportOptions &options)
{
    return options.title.isEmpty()
        ? QStringLiteral("Hex map, %1 x %2").arg(map.columns()).arg(map.rows())
        : options.title;
}

// SVG, PDF and printed pages: the smooth look at a true size.
VectorJob vectorJob(const Map &map, const ExportOptions &options, const QRectF &area,
                    qreal mmPerUnit, RenderOptions render)
{
    VectorJob job;
    job.area = area;
    job.millimetresPerUnit = mmPerUnit;
    // render is this function's own copy, so the caller's look stays as it was. The look asked for
    // in the options has no effect on vector output.
    render.look = RenderLook::Smooth;
    job.renderOptions = render;
    job.pageSizeMm = options.pageSizeMm;
    job.orientation = options.orientation;
    job.marginMm = options.marginMm;
    job.overlapMm = options.overlapMm;
    job.title = titleOf(map, options);
    job.sheetParts = options.sheetParts;
    return job;
}

bool checkOptions(const ExportOptions &options, QString *error)
{
    // The negated comparison refuses NaN along with zero and negative values; infinity needs the
    // second test.
    if (!(options.dpi > 0) || !std::isfinite(options.dpi)) {
        *error = QStringLiteral("the resolution must be more than 0 dpi");
        return false;
    }
    // Zero and negative sizes pass: millimetresPerUnit takes them as a request for its default
    // scale.
    if (!std::isfinite(options.hexSizeMm)) {
        *error = QStringLiteral("the hex size is not a number");
        return false;
    }
    return true;
}

// The picture the map shows and the area of the map to draw, or false with
// the reason: the picture cannot be read, or there is nothing to draw.
bool readPictureAndArea(const Map &map, const ExportOptions &options, QImage *picture,
                        QRectF *area, QString *error, const QString &emptyMessage)
{
    QString pictureError;
    *picture = pictureOf(map, options, &pictureError);
    // Failure is told by the message, not by a null image: a map with a hidden or unnamed picture
    // gives a null image and is still fit to export.
    if (!pictureError.isEmpty()) {
        *error = pictureError;
        return false;
    }
    *area = exportArea(map, picture->size());
    // Tested after the picture is joined in, so a map without hexes can still be exported for its
    // picture alone.
    if (area->isEmpty()) {
        *error = emptyMessage;
        return false;
    }
    return true;
}

} // namespace

// Read through the library's picture reader, so that its checks and size
// limits hold.
QImage readMapPicture(const Map &map, const QString &pictureFolder, QString *error)
{
    const MapPicture picture = map.picture();
    // Nothing to read is not an error: the image is null and error is left untouched.
    if (!picture.visible || picture.fileName.isEmpty())
        return QImage();
    // Named from the document's folder, or found beside it when moved.
    const QString path =
        pictureFolder.isEmpty() ? picture.fileName : locatePictureFile(picture.fileName, pictureFolder);
    PictureReadError failure;
    QImage image = readPictureFile(path, &failure);
    if (image.isNull() && error)
        *error = failure.message();
    return image;
}

ExportFormat exportFormatNamed(const QString &name)
{
    // Case and surrounding spaces do not matter. An unknown name gives FromFileName, which callers
    // take to mean that no format was found.
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("png"))
        return ExportFormat::Png;
    if (key == QLatin1String("bmp"))
        return ExportFormat::Bmp;
    if (key == QLatin1String("svg"))
        return ExportFormat::Svg;
    if (key == QLatin1String("pdf"))
        return ExportFormat::Pdf;
    if (key == QLatin1String("hexmap"))
        return ExportFormat::HexMapDocument;
    return ExportFormat::FromFileName;
}

ExportFormat exportFormatForFileName(const QString &fileName)
{
    // The suffix is what follows the last dot: "map.v2.PNG" gives "PNG", and so Png.
    return exportFormatNamed(QFileInfo(fileName).suffix());
}

// A device has no name to take a format from, so the format must be settled before the call.
ExportResult exportMap(const Map &map, const ExportOptions &options, QIODevice &device)
{
    ExportResult result;
    const ExportFormat format = options.format;
    if (format == ExportFormat::FromFileName) {
        result.errorString = QStringLiteral("no export format given");
        return result;
    }
    if (!checkOptions(options, &result.errorString))
        return result;
    // A document needs no picture, area or scale, so it is written before any of these are worked
    // out. A picture file that cannot be read therefore does not keep the map from being saved.
    if (format == ExportFormat::HexMapDocument) {
        // The size is put to the format before anything is written. A refusal here returns without
        // setting outputFailed, as the device had no part in it.
        result.errorString = HexMapFormat::refusalToWrite(map.columns(), map.rows());
        if (!result.ok())
            return result;
        if (!writeHexMapDocument(map, device, &result.errorString)) {
            // A failed result must carry a message, so one is supplied when the writer gave none.
            if (result.errorString.isEmpty())
                result.errorString = QStringLiteral("cannot write the document");
            result.outputFailed = true;
        }
        return result;
    }

    QImage picture;
    QRectF area;
    if (!readPictureAndArea(map, options, &picture, &area, &result.errorString,
                            QStringLiteral("the map is empty (0 x 0 pixels); nothing to write")))
        return result;
    const qreal mmPerUnit = millimetresPerUnit(map.layout(), options.hexSizeMm);

    RenderOptions render;
    render.picture = picture;
    render.drawBackground = true;
    render.folder = options.pictureFolder;
    // One cache for the renderers of every band and thread.
    render.images = std::make_shared<ImageCache>();
    if (isRaster(format)) {
        RasterJob job;
        job.format = format;
        job.area = area;
        job.dpi = options.dpi;
        // Millimetres per unit times dots per millimetre: the default unit of 25.4 / 96 mm gives 1
        // pixel at 96 dpi and 2 at 192 dpi.
        job.pixelsPerUnit = mmPerUnit * options.dpi / 25.4;
        // One layout unit a pixel: the control's own pixels.
        const bool exact = std::abs(job.pixelsPerUnit - 1) < 1e-9;
        // A look asked for by name holds at any scale. Automatic takes Classic only at one pixel a
        // unit, and Smooth otherwise.
        render.look = options.look == ExportLook::Classic || (options.look == ExportLook::Automatic && exact)
            ? RenderLook::Classic
            : RenderLook::Smooth;
        job.renderOptions = render;
        job.threads = options.threads;
        return exportRaster(map, job, device, options.progress);
    }

    const VectorJob job = vectorJob(map, options, area, mmPerUnit, render);
    if (format == ExportFormat::Svg) {
        result = exportSvg(map, job, device);
        // exportSvg is not given the progress callback, so a finished drawing is reported as one
        // step of one, and a failed one not at all.
        if (result.ok() && options.progress)
            options.progress(1, 1);
        return result;
    }
    return exportPdf(map, job, device, options.progress);
}

ExportResult exportMap(const Map &map, const ExportOptions &options, const QString &fileName)
{
    ExportOptions resolved = options;
    // A format set in the options wins over the file's suffix, which is looked at only when none
    // was set.
    if (resolved.format == ExportFormat::FromFileName) {
        resolved.format = exportFormatForFileName(fileName);
        // Refused before the staged file is opened, so an unusable name leaves nothing behind.
        if (resolved.format == ExportFormat::FromFileName) {
            ExportResult result;
            result.errorString = QStringLiteral("cannot write '%1': the output must end in .png, .bmp, "
                                                ".svg, .pdf or .hexmap").arg(fileName);
            return result;
        }
    }
    StagedWrite staged(fileName);
    ExportResult result;
    // A file that cannot be made or written is reported as the control
    // reports it, with what the system said; the staged write leaves an
    // earlier file as it was.
    const auto cannotCreate = [&](const QString &why) {
        return QStringLiteral("Cannot create file %1: %2").arg(fileName, why);
    };
    if (!staged.open()) {
        result.errorString = cannotCreate(staged.errorString());
        return result;
    }
    // A document names its picture from its own folder: the two may move.
    const Map written = resolved.format == ExportFormat::HexMapDocument
        ? withPictureNamedFor(map, fileName)
        : map;
    result = exportMap(written, resolved, staged.device());
    if (!result.ok()) {
        // Only failures of the output are reworded as a file that cannot be created, with the
        // system's reason when there is one. Others, such as an empty map or a bad resolution,
        // keep their own message.
        if (result.outputFailed) {
            const QString systemSaid = staged.writeFailure();
            result.errorString = cannotCreate(systemSaid.isEmpty() ? result.errorString : systemSaid);
        }
        staged.cancel();
        return result;
    }
    // Writing may have gone well and the commit still fail, so the result turns into an output
    // failure here.
    if (!staged.commit()) {
        result.errorString = cannotCreate(staged.errorString());
        result.outputFailed = true;
    }
    return result;
}

// Works out where the sheet's parts go without drawing or writing anything, using the same scale,
// area and title functions as the exports.
SheetPlacement sheetPlacement(const Map &map, const ExportOptions &options)
{
    const qreal mmPerUnit = millimetresPerUnit(map.layout(), options.hexSizeMm);
    // Only a picture given in the options counts here; the file the map names is not read.
    const QRectF area = exportArea(map, options.picture.size());
    const SheetDecorations sheet(map, options.sheetParts, titleOf(map, options), mmPerUnit, options.pictureFolder);
    // The layout works in millimetres: an area of 1000 x 800 units at 0.25 mm a unit is passed as
    // 250 x 200.
    const SheetLayout layout = sheet.layout(area.size() * mmPerUnit);
    SheetPlacement placement;
    placement.sizeMm = layout.sizeMm;
    placement.mapMm = layout.mapMm;
    placement.titleMm = layout.part(SheetPart::Title);
    placement.legendMm = layout.part(SheetPart::Legend);
    placement.scaleBarMm = layout.part(SheetPart::ScaleBar);
    placement.compassMm = layout.part(SheetPart::Compass);
    return placement;
}

ExportResult printMapPages(const Map &map, const ExportOptions &options, QPagedPaintDevice &device)
{
    ExportResult result;
    if (!checkOptions(options, &result.errorString))
        return result;
    QImage picture;
    QRectF area;
    if (!readPictureAndArea(map, options, &picture, &area, &result.errorString,
                            QStringLiteral("the map is empty; nothing to print")))
        return result;
    RenderOptions render;
    render.picture = picture;
    render.drawBackground = true;
    render.folder = options.pictureFolder;
    // One cache for the renderers of every band and thread.
    render.images = std::make_shared<ImageCache>();
    const VectorJob job = vectorJob(map, options, area,
                                    millimetresPerUnit(map.layout(), options.hexSizeMm), render);
    return exportPages(map, job, device, options.progress);
}

} // namespace HexMap
