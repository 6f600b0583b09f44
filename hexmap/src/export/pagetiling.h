// SPDX-License-Identifier: MIT
#pragma once

// How a map of a given physical size is cut into printed pages: plain
// arithmetic in millimetres, apart from any drawing.

#include <QRectF>
#include <QSizeF>
#include <QString>

#include "hexmap/exportmap.h"

namespace HexMap {

struct PageTiling
{
    /// The page as printed (already turned for landscape).
    QSizeF pageMm;
    /// The page less its margins: the most of the map one page shows.
    QSizeF printableMm;
    /// How far the map moves from one page to the next (printable less the
    /// overlap).
    QSizeF stepMm;
    bool landscape = false;
    int columns = 0;
    int rows = 0;

    int pageCount() const { return columns * rows; }
};

/// Pages needed for content (a map of contentMm) on pages of pageMm
/// (portrait or not, as given; orientation turns it), with margin around
/// every page and overlap shared by neighbouring pages. An empty tiling and
/// error set when the margins leave no room or the overlap is as large as
/// what a page shows.
PageTiling tilePages(const QSizeF &contentMm, const QSizeF &pageMm, PageOrientation orientation,
                     qreal marginMm, qreal overlapMm, QString *error = nullptr);

/// The part of the content (content coordinates, mm) that page (row,
/// column), both 0-based, shows: a step further for each page, no larger
/// than what a page prints and cut at the content's far edges.
QRectF contentOnPage(const PageTiling &tiling, const QSizeF &contentMm, int row, int column);

/// Where on its page that part is printed (page coordinates, mm): at the
/// top left margin, or centred when the whole map fits on one page.
QRectF placeOnPage(const PageTiling &tiling, const QSizeF &contentMm, int row, int column);

/// "row 2, column 3 of 3 x 4" (1-based; columns x rows).
QString pagePlaceText(int row, int column, int rows, int columns);

} // namespace HexMap
