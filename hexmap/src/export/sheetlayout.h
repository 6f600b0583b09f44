// SPDX-License-Identifier: MIT
#pragma once

// Where a printed sheet's parts go round the map: plain arithmetic in
// millimetres. Parts in a top corner sit in a band above the map, those in
// a bottom corner in a band below it; the sheet is as wide as the map or as
// the parts of a band need, whichever is more, with the map centred, and
// keeps a blank edge of sheetGapMm round everything.

#include <QRectF>
#include <QSizeF>

#include <array>

#include "hexmap/exportmap.h"

namespace HexMap {

/// The parts of a sheet, in the order they stand in a corner (the first
/// nearest the corner).
enum class SheetPart { Title, Legend, ScaleBar, Compass };
constexpr int sheetPartCount = 4;

/// The space between the parts, and between the parts and the map.
constexpr qreal sheetGapMm = 5;

struct SheetLayout
{
    QSizeF sizeMm;
    /// Where the map lies on the sheet.
    QRectF mapMm;
    /// Where each part lies (by SheetPart); a null rectangle for a part not
    /// shown.
    std::array<QRectF, sheetPartCount> partsMm;

    QRectF part(SheetPart which) const { return partsMm[int(which)]; }
};

/// The sheet of a map of mapMm with each part in its corner at its size (a
/// part with SheetCorner::None or an empty size is left out).
SheetLayout layOutSheet(const QSizeF &mapMm, const std::array<SheetCorner, sheetPartCount> &corners,
                        const std::array<QSizeF, sheetPartCount> &sizesMm);

} // namespace HexMap
