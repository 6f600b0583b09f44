// SPDX-License-Identifier: MIT
#pragma once

// The region of a set of hexes, in column/row units, built in one pass.

#include <QPoint>
#include <QRegion>
#include <QVector>

namespace HexMap {

/// Hex (c, r) is QRect(c, r, 1, 1); repeated hexes count once.
QRegion regionOfHexes(QVector<QPoint> hexes);

} // namespace HexMap
