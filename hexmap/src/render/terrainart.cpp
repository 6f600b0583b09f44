// SPDX-License-Identifier: MIT
#include "terrainart.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

#include "hexmap/imagecache.h"
#include "hexmap/layer.h"
#include "hexmap/layerdrawer.h"
#include "hexmap/map.h"

#include "io/symbolfile.h"

#include "crisppictures.h"
#include "symbolpicture.h"

namespace HexMap {

namespace {

// A terrain's symbol leaves the hex's rim free: outlines and side features
// stay in sight.
constexpr qreal kSymbolShare = 0.7;

// Only a relative name is joined to the folder: tiles/a.png in /maps becomes /maps/tiles/a.png.
// Absolute paths and Qt resource names, which start with a colon, stay as they are, as does any
// name when no folder is given.
QString resolved(const QString &fileName, const QString &folder)
{
    if (fileName.isEmpty() || QDir::isAbsolutePath(fileName) || fileName.startsWith(QLatin1Char(':'))
        || folder.isEmpty())
        return fileName;
    return QDir(folder).filePath(fileName);
}

} // namespace

// Entry i of the result belongs to terrain i of the map. artOfCell indexes by a cell's terrain
// number, so no terrain may be skipped or reordered here, even one without art.
std::vector<TerrainArt> terrainArtOf(const Map &map, const QString &folder)
{
    const QVector<Terrain> terrains = map.terrains();
    std::vector<TerrainArt> art(size_t(terrains.size()));
    for (qsizetype i = 0; i < terrains.size(); ++i) {
        const Terrain &terrain = terrains[i];
        TerrainArt &entry = art[size_t(i)];
        // A copy of the list, so that resolving the names below leaves the map's own terrains
        // untouched.
        entry.images = terrain.images;
        for (TerrainImage &image : entry.images)
            image.image.fileName = resolved(image.image.fileName, folder);
        // Set from the symbol's name, not from whether a file was found for it, so the symbol pass
        // still visits such hexes.
        entry.symbol = !terrain.symbol.isEmpty();
        if (entry.symbol)
            entry.symbolFile = symbolFile(terrain.symbol, map.symbolSets(), folder);
        entry.pattern = terrain.pattern;
        entry.patternColour = terrain.patternColor.isValid() ? terrain.patternColor
                                                             : QColor(0, 0, 0, 128);
    }
    return art;
}

// Null for a negative terrain number or one past the end of the list. The pointer leads into art,
// so it holds only while that vector lives and is not resized.
const TerrainArt *artOfCell(const std::vector<TerrainArt> &art, const Cell &cell)
{
    return cell.terrain >= 0 && size_t(cell.terrain) < art.size() ? &art[size_t(cell.terrain)]
                                                                   : nullptr;
}

// The same three conditions that drawTerrainArt checks on its resolved entries; a new kind of art
// has to be added to both.
bool terrainHasArt(const Terrain &terrain)
{
    return !terrain.images.isEmpty() || !terrain.symbol.isEmpty() || terrain.pattern != Qt::NoBrush;
}

QRectF terrainImageRect(const HexLayout &layout, const TerrainImage &image, QPointF centre)
{
    // layout.size() is half a hex's width and height, so an image without a size covers the hex's
    // bounding box: with a layout size of 30 x 26 it is 60 x 52.
    const QSizeF size = image.size.isEmpty() ? layout.size() * 2 : image.size;
    const QPointF middle = centre + image.offset;
    return QRectF(middle - QPointF(size.width() / 2, size.height() / 2), size);
}

// The side of a square, taken from the hex's shorter extent so that it fits both ways: a layout
// size of 30 x 26 gives 0.7 * 2 * 26 = 36.4.
qreal terrainSymbolSide(const HexLayout &layout)
{
    return kSymbolShare * 2 * std::min(layout.size().width(), layout.size().height());
}

// The furthest any terrain image sticks out of its hex's bounding box, on either axis, in layout
// units; 0 when none does. Patterns and symbols stay within that box and need no room. The sizes
// must be chosen as terrainImageRect chooses them, or pictures would reach further than reported.
qreal terrainArtReach(const Map &map)
{
    const QSizeF half = map.layout().size();
    qreal reach = 0;
    for (const Terrain &terrain : map.terrains()) {
        for (const TerrainImage &image : terrain.images) {
            if (image.size.isEmpty() && image.offset.isNull())
                continue;
            const QSizeF size = image.size.isEmpty() ? half * 2 : image.size;
            // With a half size of 30 x 26, a 60 x 80 image offset by (0, -10) gives 0 + 30 - 30 =
            // 0 across and 10 + 40 - 26 = 24 down, so the reach is 24. The offset's sign is
            // dropped, as one figure serves every side.
            reach = std::max({reach, std::abs(image.offset.x()) + size.width() / 2 - half.width(),
                              std::abs(image.offset.y()) + size.height() / 2 - half.height()});
        }
    }
    return reach;
}

// Goes over the cells in three passes, pictures, then patterns, then symbols, so that a picture
// overlapping the next hex cannot cover that hex's pattern or symbol.
void drawTerrainArt(QPainter &painter, const Map &map, const CellLayer &layer,
                    const QRect &columnRows, const LayerDrawContext &context)
{
    const std::vector<TerrainArt> art = terrainArtOf(map, context.folder);
    // Leaves before any cell is visited when no terrain has art. Past this point context.images is
    // dereferenced, so it must be set.
    if (std::none_of(art.cbegin(), art.cend(), [](const TerrainArt &entry) {
            return !entry.images.isEmpty() || entry.symbol || entry.pattern != Qt::NoBrush;
        }))
        return;
    const HexLayout layout = map.layout();

    {
        // Pictures may overlap their neighbours (a tile taller than its
        // hex, soft edges): the higher on the map is drawn first, then from
        // left to right, whichever way the hexes are staggered.
        struct Placed
        {
            QPointF centre;
            // Points into art, which is const and outlives this list.
            const TerrainImage *image;
        };
        std::vector<Placed> placed;
        layer.forEachCellIn(columnRows, [&](QPoint columnRow, const Cell &cell) {
            const TerrainArt *terrain = artOfCell(art, cell);
            if (!terrain || terrain->images.isEmpty())
                return;
            // The variant is picked from the hex's position and the number of images, which the
            // check above keeps from being zero.
            placed.push_back({layout.toPixel(columnRow),
                              &terrain->images[terrainImageVariant(
                                  columnRow, int(terrain->images.size()))]});
        });
        // Compares the hexes' centres, not the pictures' middles: an image's offset moves it
        // without changing its turn.
        std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
            return a.centre.y() != b.centre.y() ? a.centre.y() < b.centre.y()
                                                : a.centre.x() < b.centre.x();
        });
        CrispPictures pictures(painter, *context.images, context.vectorDevice);
        for (const Placed &one : placed)
            pictures.drawFile(one.image->image.fileName, one.image->image.sourceRect,
                              terrainImageRect(layout, *one.image, one.centre));
    }

    {
        // Each hex's pattern drawn whole on its own (see drawSprite), so that
        // tiles show it as the whole does.
        CrispPictures pictures(painter, *context.images, context.vectorDevice);
        layer.forEachCellIn(columnRows, [&](QPoint columnRow, const Cell &cell) {
            const TerrainArt *terrain = artOfCell(art, cell);
            if (!terrain || terrain->pattern == Qt::NoBrush)
                return;
            const QPolygonF corners = layout.corners(columnRow);
            pictures.drawSprite(corners.boundingRect(), [&](QPainter &onto) {
                onto.setPen(Qt::NoPen);
                // A brush pattern paints only its marks; what lies between them keeps showing the
                // picture or fill beneath.
                onto.setBrush(QBrush(terrain->patternColour, terrain->pattern));
                onto.drawPolygon(corners);
            });
        });
    }

    const qreal side = terrainSymbolSide(layout);
    CrispPictures pictures(painter, *context.images, context.vectorDevice);
    layer.forEachCellIn(columnRows, [&](QPoint columnRow, const Cell &cell) {
        const TerrainArt *terrain = artOfCell(art, cell);
        if (!terrain || !terrain->symbol)
            return;
        const QPointF centre = layout.toPixel(columnRow);
        // The invalid colour asks for no tint, so the symbol keeps its own colours.
        pictures.drawSymbol(terrain->symbolFile,
                            QRectF(centre - QPointF(side / 2, side / 2), QSizeF(side, side)), 0,
                            QColor());
    });
}

} // namespace HexMap
