#include "detailblocks.h"

#include "hexmap/map.h"

#include "hexcolours.h"

namespace HexMap {

QImage detailBlocks(const Map &map, const HexColours &colours, const QTransform &toDevice,
                    const QRect &pixels)
{
    QImage blocks(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (blocks.isNull())
        return blocks;
    blocks.fill(Qt::transparent);
    bool invertible = false;
    const QTransform toLayout = toDevice.inverted(&invertible);
    if (!invertible)
        return blocks;
    const HexLayout layout = map.layout();
    const int columns = map.columns();
    const int rows = map.rows();
    for (int y = 0; y < pixels.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(blocks.scanLine(y));
        QPoint last;
        QRgb lastColour = 0;
        for (int x = 0; x < pixels.width(); ++x) {
            const QPointF point =
                toLayout.map(QPointF(pixels.left() + x + 0.5, pixels.top() + y + 0.5));
            const QPoint columnRow = layout.hexAt(point, columns, rows);
            if (columnRow.isNull())
                continue;
            // Neighbouring pixels mostly lie in the same hex.
            if (columnRow != last) {
                const Cell cell = map.cell(columnRow);
                const QColor colour = colours.fill(&cell);
                lastColour = colour.isValid() ? qPremultiply(colour.rgba()) : 0;
                last = columnRow;
            }
            line[x] = lastColour;
        }
    }
    return blocks;
}

} // namespace HexMap
