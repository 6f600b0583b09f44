// SPDX-License-Identifier: MIT
// Builds a map through the installed package and checks what it rendered.
#include <QApplication>
#include <cstdio>

#include <hexmap/mapdocument.h>
#include <hexmap/mapview.h>
#include <hexmap/thexmap.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    HexMap::THexMap map;
    map.SetHexColumns(3);
    map.SetHexRows(2);
    map.SetHexColor(HexMap::clRed);

    // 3 x 2 hexes of radius 30: 45 * 2 + 60 wide, 52 * 2 + 26 high; the
    // centre of hex (2, 1) lies at (75, 52).
    const QImage &image = map.MapImage();
    const HexMap::TPoint centre = map.ConvertPoint({2, 1}, HexMap::hcHexToPixel);
    bool ok = image.size() == QSize(150, 130) && centre.X == 75 && centre.Y == 52
        && image.pixelColor(centre.X, centre.Y) == QColor(Qt::red);

    // The view over a document, from the installed headers alone: hex (2, 1)
    // of the same grid is filled red where the view shows it.
    HexMap::MapDocument document(HexMap::Map(3, 2));
    document.setFill(QPoint(2, 1), Qt::red);
    HexMap::MapView view(&document);
    view.resize(200, 160);
    view.show();
    const QPoint shown = view.mapFromLayout(document.map().layout().toPixel(QPoint(2, 1))).toPoint();
    ok = ok && view.hexAt(shown) == QPoint(2, 1)
        && view.viewport()->grab().toImage().pixelColor(shown + QPoint(0, 15)) == QColor(Qt::red);
    std::printf("hexmap-consumer: %s\n", ok ? "ok" : "wrong map");
    return ok ? 0 : 1;
}
