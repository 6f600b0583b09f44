// SPDX-License-Identifier: MIT
#pragma once

// Prints a map at a true hex size, laid out on the printer's paper as
// Export PDF lays out its pages: a margin round every page, pieces that
// overlap their neighbours, crop marks, and the map's name and the page's
// place in the margin.

#include <QImage>
#include <QString>

#include "hexmap/exportmap.h"

QT_BEGIN_NAMESPACE
class QPrinter;
QT_END_NAMESPACE

namespace HexMap {
class MapDocument;
}

namespace HexMap::Editor {

struct PrintSettings
{
    /// A hex across its flats, as printed.
    qreal hexSizeMm = 19;
    qreal marginMm = 10;
    qreal overlapMm = 5;
    /// The title, legend, scale bar and compass round the map.
    SheetParts sheetParts;
};

/// The name a document's pages carry: its file's name, or "Untitled".
QString printedName(const MapDocument &document);

/// Prints every page of the document's map; the result says how many and
/// how they lie, or what failed.
ExportResult printMap(const MapDocument &document, QPrinter &printer, const PrintSettings &settings);

} // namespace HexMap::Editor
