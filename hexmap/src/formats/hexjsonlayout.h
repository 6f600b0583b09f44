// SPDX-License-Identifier: MIT
#pragma once

// How the offset coordinates of a HexJSON file sit on our grid. Pure
// arithmetic.
//
// HexJSON's q counts columns and r rows; "odd-r" and "even-r" are
// pointy-top grids whose odd (even) rows are pushed half a hex to the right,
// "odd-q" and "even-q" flat-top grids whose odd (even) columns are pushed
// half a hex towards larger r. Coordinates may start anywhere, negative
// too; parity is that of the number itself (-1 is odd).
//
// Our column 1 is the smallest q. Read with rows down (the default), our
// row 1 is the smallest r, so r grows down the screen; read with rows up,
// row 1 is the largest r, so r grows up the screen and the picture is the
// first one mirrored top to bottom: every hex keeps its neighbours.

#include <QPoint>
#include <QString>

#include "hexmap/hex.h"

namespace HexMap {

enum class HexJsonLayout { OddR, EvenR, OddQ, EvenQ };

/// Which way HexJSON's r runs on the screen.
enum class HexJsonRowDirection { Down, Up };

bool hexJsonLayoutFromName(const QString &name, HexJsonLayout *layout);
QString hexJsonLayoutName(HexJsonLayout layout);
Orientation hexJsonOrientation(HexJsonLayout layout);

/// Where a file's hexes land: first is the (q, r) of our column 1 and row 1
/// (the smallest q; the smallest r, or the largest when rows run up).
struct HexJsonFrame
{
    HexJsonLayout layout = HexJsonLayout::OddQ;
    HexJsonRowDirection rows = HexJsonRowDirection::Down;
    QPoint first;

    /// Our stagger for this frame.
    Stagger stagger() const;
    QPoint toColumnRow(QPoint qr) const;
    QPoint toQr(QPoint columnRow) const;
};

/// The frame for writing a grid of the given orientation, stagger and rows
/// so that its hex (1, 1) gets q = 0 and the first row r = 0 (rows down) or
/// the last row r = 0 (rows up).
HexJsonFrame hexJsonFrameFor(Orientation orientation, Stagger stagger, HexJsonRowDirection rows,
                             int gridRows);

} // namespace HexMap
