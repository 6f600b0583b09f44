// SPDX-License-Identifier: MIT
#pragma once

// The maps of the version 2 files under fixtures/, which a build writing
// version 2 wrote from these very functions: a reader of a later version
// must read each file back as this map, and write it out as the same bytes.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "hexmap/map.h"

namespace Version2Maps {

using namespace HexMap;

// Cells of every field on a flat-top grid, the default style, a palette.
inline Map plain()
{
    Map map(12, 9, HexLayout::classic(24));
    map.setTerrains({{QStringLiteral("Sea"), QColor(20, 60, 200), 2},
                     {QStringLiteral("Hills"), QColor(120, 100, 60), 3},
                     {QStringLiteral("Peaks"), QColor(), -1}});
    for (int column = 1; column <= 12; ++column) {
        Cell cell;
        cell.terrain = column % 3;
        cell.value = column * 7 - 40;
        map.setCell(QPoint(column, 1 + column % 9), cell);
    }
    Cell filled;
    filled.fill = QColor(200, 30, 40, 128);
    map.setCell(QPoint(12, 9), filled);
    map.setSideFeature(QPoint(5, 5), 0, SideFeature::River, true);
    map.setSideFeature(QPoint(5, 5), 3, SideFeature::Road, true);
    map.setSideFeature(QPoint(6, 2), 4, SideFeature::Border, true);
    return map;
}

// A calibrated picture: placed, scaled, turned and faded, named relative.
inline Map picture()
{
    Map map(20, 14, HexLayout::regular(Orientation::PointyTop, Stagger::StaggerEven, 18));
    MapPicture scan;
    scan.fileName = QStringLiteral("scans/old map.png");
    scan.visible = true;
    scan.topLeft = QPointF(-31.5, 12.25);
    scan.scale = QSizeF(0.75, 0.8);
    scan.rotation = -2.5;
    scan.opacity = 0.6;
    map.setPicture(scan);
    Cell cell;
    cell.fill = QColor(10, 200, 10);
    map.setCell(QPoint(3, 4), cell);
    return map;
}

// Labels shown in a font of their own, label overrides and hex properties.
inline Map labelled()
{
    Map map(33, 5, HexLayout::classic(30));
    MapStyle style;
    style.showLabels = true;
    style.labelColor = QColor(250, 250, 240);
    style.labelFont = QFont(QStringLiteral("DejaVu Serif"), 11, QFont::Bold, true);
    style.labelFormat = QStringLiteral("{COL}-{row:02}");
    style.bevel = false;
    map.setStyle(style);
    Cell cell;
    cell.label = QStringLiteral("R\u00F6ma");
    cell.terrain = 0;
    map.setCell(QPoint(33, 5), cell);
    cell = Cell();
    cell.label = QStringLiteral("Ostia");
    map.setCell(QPoint(2, 3), cell);
    map.setHexProperties(QPoint(33, 5), {{QStringLiteral("id"), QStringLiteral("rome")},
                                         {QStringLiteral("population"), 1000000},
                                         {QStringLiteral("tags"), QVariantList{QStringLiteral("capital"), 3.5}}});
    map.setHexProperties(QPoint(1, 1), {{QStringLiteral("n"), QVariantMap{{QStringLiteral("deep"), true}}}});
    return map;
}

} // namespace Version2Maps
