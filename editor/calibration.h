#pragma once

// Fits a grid to a scanned or drawn map: given the points where the user
// clicked the centres of known hexes, finds the hex size and origin that put
// those hexes' centres there. Pure arithmetic, no widgets.

#include <QPoint>
#include <QPointF>
#include <QVector>

#include <optional>

#include "hexmap/hexlayout.h"

namespace HexMap::Editor {

struct CalibrationPoint
{
    /// Where the user clicked, in layout coordinates.
    QPointF position;
    /// The hex whose centre that is (1-based column/row).
    QPoint columnRow;
};

/// The layout (same orientation and stagger as current) whose hex centres
/// fit the points best, by least squares. Two points keep current's ratio of
/// width to height and fit one scale; three or more fit the horizontal and
/// vertical scale apart (printed hexes are often not quite regular). Points
/// that do not tell a size apart (all in one column, the same hex twice)
/// give no layout.
std::optional<HexLayout> calibratedLayout(const HexLayout &current,
                                          const QVector<CalibrationPoint> &points);

} // namespace HexMap::Editor
