// SPDX-License-Identifier: MIT
#include "overviewimage.h"

#include <QTransform>

#include <algorithm>

#include "hexmap/map.h"
#include "hexmap/maprenderer.h"

namespace HexMap::Editor {

// Gives each pixel the colour of one hex, taking evenly spread hexes when a side of the map
// exceeds maximumSide. The version with a picture starts from the plain image and recolours pixels
// whose hexes have no fill or terrain of their own. It returns the plain image when the picture is
// null, hidden or placed by a transform without an inverse.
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

QImage overviewImage(const Map &map, const QImage &picture, int maximumSide)
{
    QImage image = overviewImage(map, maximumSide);
    const MapPicture placement = map.picture();
    if (image.isNull() || picture.isNull() || !placement.visible)
        return image;
    bool invertible = false;
    const QTransform toPicture = placement.toLayout().inverted(&invertible);
    if (!invertible)
        return image;
    const HexLayout layout = map.layout();
    const int columns = map.columns();
    const int rows = map.rows();
    for (int y = 0; y < image.height(); ++y) {
        const int row = 1 + int(qint64(y) * rows / image.height());
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Must pick the same hex as the plain overview did for this pixel, or the test below
            // would look at another cell.
            const QPoint hex(1 + int(qint64(x) * columns / image.width()), row);
            const Cell cell = map.cell(hex);
            if (cell.fill.isValid() || cell.terrain >= 0)
                continue;
            const QPoint at = toPicture.map(layout.toPixel(hex)).toPoint();
            // Hexes beyond the picture's edge keep their plain colour, and pixel() is only called
            // with a position inside it.
            if (picture.rect().contains(at))
                line[x] = picture.pixel(at);
        }
    }
    return image;
}

} // namespace HexMap::Editor
