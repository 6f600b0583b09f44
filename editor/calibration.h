// SPDX-License-Identifier: MIT
#pragma once

// Fits a grid to a scanned or drawn map: given the points where the user
// clicked the centres of known hexes, finds the hex size and origin that put
// those hexes' centres there, and how far to turn the picture when it lay
// askew. Pure arithmetic, no widgets.

#include <QPoint>
#include <QPointF>
#include <QVector>

#include <optional>

#include "hexmap/hexlayout.h"
#include "hexmap/mapstyle.h"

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

struct CalibrationFit
{
    HexLayout layout;
    /// The picture turned about the middle of the points (a turn of 0
    /// when it lay straight); its other settings kept.
    MapPicture picture;
    /// The degrees it was turned by.
    double turn = 0;
    /// The points where they lie on the turned picture.
    QVector<CalibrationPoint> points;
    /// For each point, how far its hex's centre on the fitted grid lies from
    /// it, in layout units.
    QVector<double> errors;
};

/// The turn of the picture (within 45 degrees either way) and the layout
/// (as calibratedLayout() fits it) that together put the hexes' centres
/// nearest the points, by least squares. Two points fix the turn and one
/// scale; three or more fit the two scales apart as well. No fit where
/// calibratedLayout() gives none.
std::optional<CalibrationFit> calibrate(const HexLayout &current, const MapPicture &picture,
                                        const QVector<CalibrationPoint> &points);

} // namespace HexMap::Editor
