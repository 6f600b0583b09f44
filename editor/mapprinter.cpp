// SPDX-License-Identifier: MIT
#include "mapprinter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>

#include "hexmap/mapdocument.h"

namespace HexMap::Editor {

QString printedName(const MapDocument &document)
{
    return document.fileName().isEmpty()
        ? QCoreApplication::translate("HexMap::Editor::Printing", "Untitled")
        : QFileInfo(document.fileName()).completeBaseName();
}

ExportResult printMap(const MapDocument &document, QPrinter &printer, const PrintSettings &settings)
{
    // The library lays out pages at 96 dots an inch, as its PDFs: paths
    // stay exact at any printer's resolution, labels keep their size.
    printer.setResolution(96);
    ExportOptions options;
    options.hexSizeMm = settings.hexSizeMm;
    options.marginMm = settings.marginMm;
    options.overlapMm = settings.overlapMm;
    options.sheetParts = settings.sheetParts;
    options.title = printedName(document);
    options.picture = document.picture();
    return printMapPages(document.map(), options, printer);
}

} // namespace HexMap::Editor
