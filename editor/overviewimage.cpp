#include "overviewimage.h"

#include <algorithm>

#include "hexmap/map.h"
#include "hexmap/maprenderer.h"

namespace HexMap::Editor {

QImage overviewImage(const Map &map, int maximumSide)
{
    const int columns = map.columns();
    const int rows = map.rows();
    if (columns <= 0 || rows <= 0)
        return QImage();
    if (columns <= maximumSide && rows <= maximumSide)
        return MapRenderer::cellColors(map, QRect(1, 1, columns, rows));
    const int width = std::min(columns, maximumSide);
    const int height = std::min(rows, maximumSide);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const int row = 1 + int(qint64(y) * rows / height);
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = map.fillColor(QPoint(1 + int(qint64(x) * columns / width), row)).rgb();
    }
    return image;
}

} // namespace HexMap::Editor
