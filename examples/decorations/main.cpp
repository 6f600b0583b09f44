// SPDX-License-Identifier: MIT
// hexmap-decorations: a scout on a 30 x 20 map. Click to move it; F and R
// show and hide the fog of war and the movement range.
#include <QApplication>

#include <hexmap/mapdocument.h>

#include "scoutview.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    HexMap::Map map(30, 20);
    const QColor grass(110, 160, 80), forest(50, 110, 60), hills(160, 140, 90);
    for (int column = 1; column <= map.columns(); ++column) {
        for (int row = 1; row <= map.rows(); ++row) {
            HexMap::Cell cell;
            const int n = (column * 7 + row * 13 + column * row) % 11;
            cell.fill = n < 6 ? grass : n < 9 ? forest : hills;
            map.setCell(QPoint(column, row), cell);
        }
    }
    HexMap::MapDocument document(map);
    ScoutView view(&document);
    view.setWindowTitle(QStringLiteral("HexMap decorations"));
    view.resize(900, 620);
    view.show();
    view.moveScout(QPoint(8, 8));
    view.moveScout(QPoint(11, 9));
    view.moveScout(QPoint(14, 10));
    view.centerOn(QPoint(14, 10));
    return app.exec();
}
