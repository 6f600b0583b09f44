// SPDX-License-Identifier: MIT
#include "detailblocks.h"

#include "hexmap/map.h"

#include "geometry/hexrounding.h"

#include "hexcolours.h"

namespace HexMap {

// Chains the map's layout with the device transform and inverts the result, so that each pixel
// centre maps straight to fractional axial coordinates, which are rounded to a hex. The image
// starts transparent and pixels off the grid are skipped, so they stay that way. Along a row the
// colour is looked up again only when the hex changes, and it is stored premultiplied to match the
// image's format.
QImage detailBlocks(const Map &map, const HexColours &colours, const QTransform &toDevice,
                    const QRect &pixels)
{
    QImage blocks(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (blocks.isNull())
        return blocks;
    blocks.fill(Qt::transparent);
    // Device pixel to axial coordinates in one affine step: toPixel of a hex
    // is affine in q and r, so its inverse after the device's inverse is too.
    const HexLayout layout = map.layout();
    const QPointF origin = layout.toPixel(Hex(0, 0));
    const QPointF alongQ = layout.toPixel(Hex(1, 0)) - origin;
    const QPointF alongR = layout.toPixel(Hex(0, 1)) - origin;
    const QTransform axialToLayout(alongQ.x(), alongQ.y(), alongR.x(), alongR.y(), origin.x(),
                                   origin.y());
    bool invertible = false;
    // The left factor applies first: axial to layout, then layout to device. A transform that
    // flattens the plane, such as a zero scale, has no inverse and leaves the image transparent.
    const QTransform deviceToAxial = (axialToLayout * toDevice).inverted(&invertible);
    if (!invertible)
        return blocks;
    const HexGrid grid = map.grid();
    const QColor plain = colours.fill(nullptr);
    const QRgb plainPixel = plain.isValid() ? qPremultiply(plain.rgba()) : 0;
    const bool anyCells = map.cellCount() > 0;
    for (int y = 0; y < pixels.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(blocks.scanLine(y));
        // Each pixel takes the hex nearest its centre; neighbouring pixels
        // mostly lie in the same hex.
        const QPointF start = deviceToAxial.map(QPointF(pixels.left() + 0.5, pixels.top() + y + 0.5));
        // One pixel to the right adds m11 to q and m12 to r. Multiplying by x, not summing steps,
        // keeps rounding errors from piling up across a wide row.
        const double stepQ = deviceToAxial.m11();
        const double stepR = deviceToAxial.m12();
        // Starts as (0, 0), which the range check below rejects, so a row's first hex on the grid
        // is always looked up.
        QPoint last;
        QRgb lastColour = 0;
        for (int x = 0; x < pixels.width(); ++x) {
            const double q = start.x() + stepQ * x;
            const double r = start.y() + stepR * x;
            const QPoint columnRow = grid.toColumnRow(roundCube(q, r, -q - r));
            if (columnRow.x() < 1 || columnRow.y() < 1 || columnRow.x() > grid.columns
                || columnRow.y() > grid.rows)
                continue;
            if (columnRow != last) {
                lastColour = plainPixel;
                if (anyCells) {
                    const Cell cell = map.cell(columnRow);
                    if (cell.fill.isValid() || cell.terrain >= 0) {
                        const QColor colour = colours.fill(&cell);
                        lastColour = colour.isValid() ? qPremultiply(colour.rgba()) : 0;
                    }
                }
                last = columnRow;
            }
            line[x] = lastColour;
        }
    }
    return blocks;
}

} // namespace HexMap
