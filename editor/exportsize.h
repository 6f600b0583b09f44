// SPDX-License-Identifier: MIT
#pragma once

// The size an export will have, worked out before it runs, so the export
// dialog can show it (and the pages a poster takes) as the options change.

#include <QSize>
#include <QSizeF>

#include "hexmap/exportmap.h"
#include "hexmap/map.h"

namespace HexMap::Editor {

struct ExportSize
{
    /// The map's size on paper (or as CSS pixels when no hex size is set).
    QSizeF sizeMm;
    /// Raster output: its pixels.
    QSize pixels;
    /// PDF with pages: how they are laid out, and whether landscape won.
    int pageColumns = 1;
    int pageRows = 1;
    bool landscape = false;
};

/// Millimetres a layout unit takes at options' hex size.
qreal millimetresPerUnit(const Map &map, const ExportOptions &options);
ExportSize exportSize(const Map &map, const ExportOptions &options);

} // namespace HexMap::Editor
