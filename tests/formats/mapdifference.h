// SPDX-License-Identifier: MIT
#pragma once

// Says where two maps differ, for test failure messages: Map only has ==.

#include <QString>
#include <QStringList>

#include <hexmap/map.h>

namespace HexMapTest {

inline QString cellText(const HexMap::Cell &cell)
{
    return QStringLiteral("fill %1 terrain %2 value %3 rivers %4 borders %5 roads %6 label \"%7\"")
        .arg(cell.fill.isValid() ? cell.fill.name(QColor::HexArgb) : QStringLiteral("none"))
        .arg(cell.terrain)
        .arg(cell.value)
        .arg(cell.rivers)
        .arg(cell.borders)
        .arg(cell.roads)
        .arg(cell.label);
}

/// Empty when a == b; otherwise the first differences found.
inline QString mapDifference(const HexMap::Map &a, const HexMap::Map &b)
{
    using namespace HexMap;
    if (a == b)
        return QString();
    QStringList out;
    if (a.columns() != b.columns() || a.rows() != b.rows())
        out << QStringLiteral("shape %1 x %2 vs %3 x %4").arg(a.columns()).arg(a.rows()).arg(b.columns()).arg(b.rows());
    const HexLayout la = a.layout(), lb = b.layout();
    if (la != lb)
        out << QStringLiteral("layout %1/%2 size %3 x %4 origin %5,%6 vs %7/%8 size %9 x %10 origin %11,%12")
                   .arg(int(la.orientation())).arg(int(la.stagger()))
                   .arg(la.size().width(), 0, 'g', 17).arg(la.size().height(), 0, 'g', 17)
                   .arg(la.origin().x(), 0, 'g', 17).arg(la.origin().y(), 0, 'g', 17)
                   .arg(int(lb.orientation())).arg(int(lb.stagger()))
                   .arg(lb.size().width(), 0, 'g', 17).arg(lb.size().height(), 0, 'g', 17)
                   .arg(lb.origin().x(), 0, 'g', 17).arg(lb.origin().y(), 0, 'g', 17);
    if (a.style() != b.style())
        out << QStringLiteral("style differs (font %1 vs %2)").arg(a.style().labelFont.toString(), b.style().labelFont.toString());
    if (a.terrains() != b.terrains()) {
        QStringList ta, tb;
        for (const Terrain &t : a.terrains())
            ta << QStringLiteral("%1 %2 %3").arg(t.name, t.color.name(QColor::HexArgb)).arg(t.movementCost);
        for (const Terrain &t : b.terrains())
            tb << QStringLiteral("%1 %2 %3").arg(t.name, t.color.name(QColor::HexArgb)).arg(t.movementCost);
        out << QStringLiteral("terrains [%1] vs [%2]").arg(ta.join(QStringLiteral("; ")), tb.join(QStringLiteral("; ")));
    }
    if (a.picture() != b.picture())
        out << QStringLiteral("picture %1 %2,%3 vs %4 %5,%6")
                   .arg(a.picture().fileName).arg(a.picture().topLeft.x()).arg(a.picture().topLeft.y())
                   .arg(b.picture().fileName).arg(b.picture().topLeft.x()).arg(b.picture().topLeft.y());
    const int columns = qMax(a.columns(), b.columns());
    const int rows = qMax(a.rows(), b.rows());
    for (int row = 1; row <= rows && out.size() < 8; ++row)
        for (int column = 1; column <= columns && out.size() < 8; ++column) {
            const QPoint at(column, row);
            if (a.cell(at) != b.cell(at))
                out << QStringLiteral("hex %1,%2: %3 vs %4").arg(column).arg(row).arg(cellText(a.cell(at)), cellText(b.cell(at)));
            if (a.hexProperties(at) != b.hexProperties(at))
                out << QStringLiteral("hex %1,%2 properties differ: %3 vs %4")
                           .arg(column).arg(row)
                           .arg(QStringList(a.hexProperties(at).keys()).join(QLatin1Char(',')),
                                QStringList(b.hexProperties(at).keys()).join(QLatin1Char(',')));
        }
    if (out.isEmpty())
        out << QStringLiteral("maps differ");
    return out.join(QStringLiteral("\n"));
}

} // namespace HexMapTest
