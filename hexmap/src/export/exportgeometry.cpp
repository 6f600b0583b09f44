// SPDX-License-Identifier: MIT
#include "exportgeometry.h"

#include <cmath>

#include "hexmap/map.h"

namespace HexMap {

// Turns a hex layout and a map into the measures an export needs. The distance across a hex's
// flats gives the millimetres per unit, the map's bounds joined with its visible picture give the
// area, and that area times a pixel scale gives the raster size.
qreal acrossFlats(const HexLayout &layout)
{
    return layout.orientation() == Orientation::FlatTop ? 2 * layout.size().height()
                                                        : 2 * layout.size().width();
}

qreal millimetresPerUnit(const HexLayout &layout, qreal hexSizeMm)
{
    const qreal flats = acrossFlats(layout);
    // The negated test also catches NaN and keeps the division below from a zero divisor.
    if (hexSizeMm <= 0 || !(flats > 0))
        return millimetresPerCssPixel;
    return hexSizeMm / flats;
}

QRectF exportArea(const Map &map, QSize pictureSize)
{
    QRectF area = map.boundingRect();
    const MapPicture picture = map.picture();
    if (picture.visible && !pictureSize.isEmpty()) {
        const QRectF under = picture.boundsInLayout(pictureSize);
        area = area.isEmpty() ? under : area.united(under);
    }
    return area;
}

QSize rasterSize(const QRectF &area, qreal pixelsPerUnit)
{
    const auto side = [pixelsPerUnit](qreal units) {
        // 250.0000000003 gives 250 pixels, 250.01 gives 251.
        const double pixels = std::ceil(units * pixelsPerUnit - 1e-6);
        // A negative or NaN side becomes 0.
        return pixels > 0 ? pixels : 0.0;
    };
    const double width = side(area.width());
    const double height = side(area.height());
    // Beyond int: refused by the caller, which checks the sides first.
    if (width > 2147483647.0 || height > 2147483647.0)
        return QSize(-1, -1);
    return QSize(int(width), int(height));
}

} // namespace HexMap
