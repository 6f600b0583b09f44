// Builds a map through the installed package and checks what it rendered.
#include <QApplication>
#include <cstdio>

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
    const bool ok = image.size() == QSize(150, 130) && centre.X == 75 && centre.Y == 52
        && image.pixelColor(centre.X, centre.Y) == QColor(Qt::red);
    std::printf("hexmap-consumer: %s\n", ok ? "ok" : "wrong map");
    return ok ? 0 : 1;
}
