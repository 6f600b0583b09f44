// SPDX-License-Identifier: MIT
#pragma once

// Writes a Map as a picture or a document: PNG and BMP streamed in bands of
// rows (memory stays bounded whatever the map's size), SVG and PDF as vector
// drawings at a true physical size, PDF split over pages, and the .hexmap
// document. Nothing here raises: the result says what went wrong.

#include <QImage>
#include <QPagedPaintDevice>
#include <QSizeF>
#include <QString>

#include <functional>

#include "hexmap/hexmap_export.h"
#include "hexmap/map.h"

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

namespace HexMap {

enum class ExportFormat {
    /// From the file name's extension (.png, .bmp, .svg, .pdf, .hexmap).
    FromFileName,
    Png,
    Bmp,
    Svg,
    Pdf,
    HexMapDocument,
};

enum class PageOrientation {
    Portrait,
    Landscape,
    /// Whichever needs fewer pages; portrait when both need as many.
    Auto,
};

enum class ExportLook {
    /// The classic look for raster output at one layout unit per pixel (the
    /// control's own pixels), the smooth look for everything else.
    Automatic,
    Classic,
    Smooth,
};

/// A corner of a printed sheet, beside the map: the top corners above it,
/// the bottom ones below it.
enum class SheetCorner {
    /// Not on the sheet.
    None,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

/// What a printed sheet (SVG, PDF, printed pages) shows round the map, and
/// in which corner: the map's title, a legend of the terrains, side features
/// and symbols the map uses, a scale bar (when the map's sheet gives a hex's
/// distance) and a compass rose. Parts in the same corner sit side by side,
/// the first named here nearest the corner. The sheet grows by a band above
/// or below the map for them, so they never cover it.
struct HEXMAP_EXPORT SheetParts
{
    SheetCorner title = SheetCorner::None;
    SheetCorner legend = SheetCorner::None;
    SheetCorner scaleBar = SheetCorner::None;
    SheetCorner compass = SheetCorner::None;

    bool isEmpty() const
    {
        return title == SheetCorner::None && legend == SheetCorner::None
            && scaleBar == SheetCorner::None && compass == SheetCorner::None;
    }
    friend bool operator==(const SheetParts &a, const SheetParts &b)
    {
        return a.title == b.title && a.legend == b.legend && a.scaleBar == b.scaleBar
            && a.compass == b.compass;
    }
    friend bool operator!=(const SheetParts &a, const SheetParts &b) { return !(a == b); }
};

struct HEXMAP_EXPORT ExportOptions
{
    ExportFormat format = ExportFormat::FromFileName;
    /// The hex's size across the flats, in millimetres; 0 or less keeps the
    /// layout's own units as CSS pixels (1/96 inch each).
    qreal hexSizeMm = 0;
    /// Pixels per inch of raster output. The default keeps one layout unit
    /// per pixel when hexSizeMm is not set.
    qreal dpi = 96;
    /// PDF pages of this size in millimetres (portrait: width <= height);
    /// empty: one page the size of the map, without a margin.
    QSizeF pageSizeMm;
    PageOrientation orientation = PageOrientation::Auto;
    /// Blank border of every page, and the width the map's pieces share
    /// with their neighbours on the next page.
    qreal marginMm = 10;
    qreal overlapMm = 0;
    /// The map's name: a PDF's title, printed in the margin of every page;
    /// empty: "Hex map, columns x rows".
    QString title;
    /// Vector output only: the title, legend, scale bar and compass round
    /// the map. The title shown is the map's sheet title, else title.
    SheetParts sheetParts;
    /// Raster output only: SVG and PDF always use the smooth look.
    ExportLook look = ExportLook::Automatic;
    /// The background picture the map shows; a null image reads the map's
    /// picture file (relative to pictureFolder) when the map shows one.
    QImage picture;
    QString pictureFolder;
    /// Worker threads for raster bands; 0: one a core, at most 8.
    int threads = 0;
    /// Called now and then from the calling thread with the work done out
    /// of the whole (rows of pixels, or pages); returning false stops the
    /// export, which then fails with "cancelled".
    std::function<bool(qint64 done, qint64 total)> progress;
};

struct HEXMAP_EXPORT ExportResult
{
    /// Empty on success; otherwise one line saying what failed.
    QString errorString;
    /// The failure was the output's: a write refused (a full disk, a closed
    /// pipe), not the map, the options or a cancel.
    bool outputFailed = false;
    /// Raster output: the picture's size in pixels.
    QSize pixelSize;
    /// Vector output: the drawing's (PDF: one page's) size in millimetres.
    QSizeF sizeMm;
    /// PDF: pages written, and how they are laid out.
    int pages = 0;
    int pageColumns = 0;
    int pageRows = 0;

    bool ok() const { return errorString.isEmpty(); }
};

/// The format a file name's extension names, or FromFileName when it names
/// none of them.
HEXMAP_EXPORT ExportFormat exportFormatForFileName(const QString &fileName);
/// The format an extension or format name ("png", "PDF", "hexmap") names,
/// or FromFileName.
HEXMAP_EXPORT ExportFormat exportFormatNamed(const QString &name);

/// A named page size in millimetres, portrait: A4, A3, Letter, Legal (any
/// case); an invalid size for another name.
HEXMAP_EXPORT QSizeF namedPageSizeMm(const QString &name);

/// The background picture map shows, read as exportMap reads it (a
/// relative file name is looked up in pictureFolder); a null image when the
/// map shows none, or when it cannot be read, error then saying why.
HEXMAP_EXPORT QImage readMapPicture(const Map &map, const QString &pictureFolder,
                                    QString *error = nullptr);

/// Where a vector export puts the map and the parts of its sheet, in
/// millimetres from the sheet's top left corner; a part not shown (not
/// asked for, or with nothing to say: no title, no legend entry, no scale)
/// has a null rectangle.
struct HEXMAP_EXPORT SheetPlacement
{
    QSizeF sizeMm;
    QRectF mapMm;
    QRectF titleMm;
    QRectF legendMm;
    QRectF scaleBarMm;
    QRectF compassMm;
};

/// The sheet exportMap() would lay out for map with options (SVG, PDF or
/// printed pages; the map's picture is not read, options.picture gives its
/// size).
HEXMAP_EXPORT SheetPlacement sheetPlacement(const Map &map, const ExportOptions &options);

/// Writes map to fileName through a staged write: a failed export leaves an
/// earlier file of that name untouched.
HEXMAP_EXPORT ExportResult exportMap(const Map &map, const ExportOptions &options,
                                     const QString &fileName);
/// Writes map to an open device; options.format must name the format.
/// BMP needs a device that can seek unless it is written top-down (it then
/// is, on a sequential device).
HEXMAP_EXPORT ExportResult exportMap(const Map &map, const ExportOptions &options,
                                     QIODevice &device);

/// Prints map on the pages of device (a printer, at 96 dots an inch) laid
/// out as exportMap() lays out a PDF with a page size: the device's paper
/// as it is turned, options.marginMm and overlapMm, crop marks, and the
/// map's name and the page's place in the margin of every page.
/// options.format and pageSizeMm are not used.
HEXMAP_EXPORT ExportResult printMapPages(const Map &map, const ExportOptions &options,
                                         QPagedPaintDevice &device);

} // namespace HexMap
