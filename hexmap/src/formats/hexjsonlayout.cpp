// SPDX-License-Identifier: MIT
#include "hexjsonlayout.h"

namespace HexMap {

namespace {

// Translates between HexJSON's four layouts with their (q, r) coordinates and the grid's
// orientation, stagger and columns and rows counted from 1. HexJSON ties the push of a line to the
// parity of its own number, while the grid's stagger goes by position, so the result depends on
// where the coordinates start. HexJsonFrame therefore holds layout, row direction and first
// together, and all three must be set before its methods are used. Reading fills a frame from the
// file; writing gets one from hexJsonFrameFor.
bool isOdd(int value)
{
    return (value & 1) != 0; // two's complement: -1 & 1 is 1
}

// Whether the layout pushes lines whose q (or r) is odd.
bool pushesOdd(HexJsonLayout layout)
{
    return layout == HexJsonLayout::OddR || layout == HexJsonLayout::OddQ;
}

} // namespace

// Names must match exactly, case included. On false *layout is left as it was.
bool hexJsonLayoutFromName(const QString &name, HexJsonLayout *layout)
{
    if (name == QLatin1String("odd-r"))
        *layout = HexJsonLayout::OddR;
    else if (name == QLatin1String("even-r"))
        *layout = HexJsonLayout::EvenR;
    else if (name == QLatin1String("odd-q"))
        *layout = HexJsonLayout::OddQ;
    else if (name == QLatin1String("even-q"))
        *layout = HexJsonLayout::EvenQ;
    else
        return false;
    return true;
}

QString hexJsonLayoutName(HexJsonLayout layout)
{
    switch (layout) {
    case HexJsonLayout::OddR:
        return QStringLiteral("odd-r");
    case HexJsonLayout::EvenR:
        return QStringLiteral("even-r");
    case HexJsonLayout::OddQ:
        return QStringLiteral("odd-q");
    case HexJsonLayout::EvenQ:
        break;
    }
    return QStringLiteral("even-q");
}

Orientation hexJsonOrientation(HexJsonLayout layout)
{
    return layout == HexJsonLayout::OddR || layout == HexJsonLayout::EvenR ? Orientation::PointyTop
                                                                           : Orientation::FlatTop;
}

Stagger HexJsonFrame::stagger() const
{
    if (hexJsonOrientation(layout) == Orientation::PointyTop) {
        // Rows are pushed right, away from our origin, whichever way r runs.
        const bool firstRowPushed = isOdd(first.y()) == pushesOdd(layout);
        // With odd-r and a first r of 0 the first row is not pushed, giving StaggerOdd; starting
        // at r = 1 it is, giving StaggerEven.
        return firstRowPushed ? Stagger::StaggerEven : Stagger::StaggerOdd;
    }
    // Columns are pushed towards larger r: down the screen when rows run
    // down (away from our origin), up when they run up (towards it).
    const bool firstColumnPushed = isOdd(first.x()) == pushesOdd(layout);
    // For odd-q from q = 0 the first column is not pushed. With rows down it is the nearer one, so
    // StaggerOdd; with rows up its neighbour is, so StaggerEven.
    const bool firstColumnNearer = rows == HexJsonRowDirection::Down ? !firstColumnPushed
                                                                     : firstColumnPushed;
    return firstColumnNearer ? Stagger::StaggerOdd : Stagger::StaggerEven;
}

QPoint HexJsonFrame::toColumnRow(QPoint qr) const
{
    // With first (-2, 5) and rows up, (0, 3) lands on column 3, row 3, and toQr takes it back. The
    // two must stay exact inverses.
    const int column = qr.x() - first.x() + 1;
    const int row = rows == HexJsonRowDirection::Down ? qr.y() - first.y() + 1 : first.y() - qr.y() + 1;
    return {column, row};
}

QPoint HexJsonFrame::toQr(QPoint columnRow) const
{
    const int q = columnRow.x() - 1 + first.x();
    const int r = rows == HexJsonRowDirection::Down ? columnRow.y() - 1 + first.y()
                                                    : first.y() - (columnRow.y() - 1);
    return {q, r};
}

HexJsonFrame hexJsonFrameFor(Orientation orientation, Stagger stagger, HexJsonRowDirection rows,
                             int gridRows)
{
    HexJsonFrame frame;
    frame.rows = rows;
    // With 10 rows running up, row 1 gets r = 9 and the last row r = 0. qMax keeps a grid without
    // rows at 0 instead of -1.
    frame.first = QPoint(0, rows == HexJsonRowDirection::Down ? 0 : qMax(0, gridRows - 1));
    const bool pointy = orientation == Orientation::PointyTop;
    // For one first corner the two layouts give opposite staggers, so if the odd one fails the
    // even one fits. A pointy-top StaggerEven grid with rows up is odd-r at 10 rows but even-r at
    // 9.
    for (HexJsonLayout layout : {pointy ? HexJsonLayout::OddR : HexJsonLayout::OddQ,
                                 pointy ? HexJsonLayout::EvenR : HexJsonLayout::EvenQ}) {
        frame.layout = layout;
        if (frame.stagger() == stagger)
            break;
    }
    return frame;
}

} // namespace HexMap
