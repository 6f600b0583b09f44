// SPDX-License-Identifier: MIT
#pragma once

// One random edit of any kind a document has, for the tests that pile up
// many of them and undo them all.

#include <QRandomGenerator>

#include "hexmap/mapdocument.h"

namespace HexMapTest {

inline void randomEdit(HexMap::MapDocument &document, QRandomGenerator &random, int i)
{
    using namespace HexMap;
    // One column beyond the grid now and then: edits off the grid are
    // refused.
    const auto anyHex = [&] {
        return QPoint(1 + random.bounded(document.columns() + 1), 1 + random.bounded(document.rows()));
    };
    const auto anyColor = [&] { return QColor::fromRgb(random.generate() | 0xFF000000u); };
    const int kind = random.bounded(1000);
    if (kind < 300) {
        document.setFill(anyHex(), random.bounded(8) ? anyColor() : QColor());
    } else if (kind < 450) {
        document.setTerrain(anyHex(), random.bounded(4) - 1);
    } else if (kind < 600) {
        document.setValue(anyHex(), qint32(random.generate()));
    } else if (kind < 700) {
        document.setLabel(anyHex(), random.bounded(3) ? QString::number(i) : QString());
    } else if (kind < 850) {
        document.setSideFeature(anyHex(), random.bounded(6), SideFeature(random.bounded(3)),
                                random.bounded(2));
    } else if (kind < 950) {
        QVector<QPoint> hexes;
        for (int n = random.bounded(6); n > 0; --n)
            hexes.append(anyHex());
        document.fillHexes(hexes, anyColor());
    } else if (kind < 970) {
        document.setCell(anyHex(), Cell());
    } else if (kind < 980) {
        MapStyle style = document.map().style();
        style.hexColor = anyColor();
        style.showLabels = random.bounded(2);
        document.setStyle(style);
    } else if (kind < 985) {
        document.setTerrains({{QString::number(i), anyColor(), 1.0 + random.bounded(3)}});
    } else if (kind < 995) {
        document.resize(4 + random.bounded(40), 4 + random.bounded(40));
    } else {
        document.setLayout(HexLayout::regular(
            random.bounded(2) ? Orientation::FlatTop : Orientation::PointyTop,
            random.bounded(2) ? Stagger::StaggerOdd : Stagger::StaggerEven, 10 + random.bounded(20)));
    }
}

} // namespace HexMapTest
