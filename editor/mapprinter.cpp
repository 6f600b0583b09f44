#include "mapprinter.h"

#include <QPainter>
#include <QPrinter>

#include <cmath>

#include "exportsize.h"
#include "hexmap/maprenderer.h"

namespace HexMap::Editor {

PrintLayout printLayout(const Map &map, QPrinter &printer, qreal hexSizeMm)
{
    PrintLayout layout;
    ExportOptions options;
    options.hexSizeMm = hexSizeMm;
    const qreal mmPerUnit = millimetresPerUnit(map, options);
    const qreal dotsPerMm = printer.resolution() / 25.4;
    layout.scale = mmPerUnit * dotsPerMm;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF bounds = map.boundingRect();
    if (page.width() > 0 && page.height() > 0) {
        layout.pageColumns = std::max(1, int(std::ceil(bounds.width() * layout.scale / page.width() - 1e-9)));
        layout.pageRows = std::max(1, int(std::ceil(bounds.height() * layout.scale / page.height() - 1e-9)));
    }
    return layout;
}

bool printMap(const Map &map, const QImage &picture, QPrinter &printer, qreal hexSizeMm)
{
    const PrintLayout layout = printLayout(map, printer, hexSizeMm);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF bounds = map.boundingRect();
    const QSizeF pieceUnits(page.width() / layout.scale, page.height() / layout.scale);
    RenderOptions options;
    options.picture = picture;
    MapRenderer renderer;
    bool first = true;
    for (int row = 0; row < layout.pageRows; ++row) {
        for (int column = 0; column < layout.pageColumns; ++column) {
            if (!first)
                printer.newPage();
            first = false;
            const QRectF piece(bounds.left() + column * pieceUnits.width(),
                               bounds.top() + row * pieceUnits.height(), pieceUnits.width(),
                               pieceUnits.height());
            const QRectF area = piece.intersected(bounds);
            painter.save();
            painter.setClipRect(QRectF(QPointF(), area.size() * layout.scale));
            painter.scale(layout.scale, layout.scale);
            painter.translate(-piece.topLeft());
            renderer.render(painter, map, area, options);
            painter.restore();
        }
    }
    return painter.end();
}

} // namespace HexMap::Editor
