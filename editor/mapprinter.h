#pragma once

// Prints a map at a true hex size: a hex across its flats measures the
// chosen millimetres on paper, and a map larger than the printable area of
// a page goes on as many pages as it needs, left to right, top to bottom.

#include <QImage>

#include "hexmap/map.h"

QT_BEGIN_NAMESPACE
class QPrinter;
QT_END_NAMESPACE

namespace HexMap::Editor {

struct PrintLayout
{
    /// Device pixels a layout unit takes.
    qreal scale = 1;
    int pageColumns = 1;
    int pageRows = 1;
};

/// How map goes on printer's pages at hexSizeMm across the flats.
PrintLayout printLayout(const Map &map, QPrinter &printer, qreal hexSizeMm);
/// Prints every page; false when the printer refused to start.
bool printMap(const Map &map, const QImage &picture, QPrinter &printer, qreal hexSizeMm);

} // namespace HexMap::Editor
