// SPDX-License-Identifier: MIT
// The map renderer's cases. Each times one render per iteration and, right
// after it in the same iteration, its floor: filling the rectangle drawn
// once (QImage::fill of an image of its size), or for a change of look the
// same render with nothing changed. The ratio is what the targets speak of.

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "allocationcount.h"
#include "besidefloor.h"
#include "hexmap/imagecache.h"
#include "hexmap/layer.h"
#include "hexmap/map.h"
#include "hexmap/maprenderer.h"

namespace {

using namespace HexMap;
using HexMapBench::FillFloor;
using HexMapBench::Register;

template <typename Work, typename Floor>
void TimeBesideFloor(benchmark::State &state, Work &&work, Floor &&floor)
{
    std::uint64_t iteration = 0;
    // Warm-up: the caches a view keeps between frames are filled.
    for (int i = 0; i < 2; ++i) {
        work(iteration++);
        floor(iteration);
    }
    HexMapBench::TimeBesideFloor(state, iteration, work, floor, HexMapBench::AllocationCount);
}

const QSize kScreen(1920, 1080);
// Well inside both maps, and not on a hex boundary.
const QRectF kRect(QPointF(18000 + 7, 20800 + 11), kScreen);

// One hex in five has its own fill, from a palette of eight: the same hexes
// on every map, whatever its size.
QColor FillOf(QPoint columnRow)
{
    std::uint32_t h = std::uint32_t(columnRow.x()) * 73856093u ^ std::uint32_t(columnRow.y()) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    if (h % 5 != 0)
        return QColor();
    static const QColor palette[8] = {
        QColor(0xc0, 0x40, 0x40), QColor(0x40, 0xa0, 0x40), QColor(0x40, 0x60, 0xc0),
        QColor(0xd0, 0xc0, 0x50), QColor(0x90, 0x60, 0x30), QColor(0x30, 0x90, 0x90),
        QColor(0xa0, 0x50, 0xa0), QColor(0xe0, 0xe0, 0xe0)};
    return palette[(h / 5) % 8];
}

Map LabelledMap(int columns, int rows)
{
    Map map(columns, rows, HexLayout::classic(30));
    MapStyle style = map.style();
    style.showLabels = true;
    map.setStyle(style);
    return map;
}

// The map with hexes filled across all of it, or (everywhere = false) only
// around kRect.
Map FilledMap(int side, bool everywhere)
{
    Map map = LabelledMap(side, side);
    const QRect columnRows = everywhere ? QRect(1, 1, side, side) : QRect(395, 395, 50, 30);
    for (int row = columnRows.top(); row <= columnRows.bottom(); ++row) {
        for (int column = columnRows.left(); column <= columnRows.right(); ++column) {
            Cell cell;
            cell.fill = FillOf({column, row});
            if (cell.fill.isValid())
                map.setCell({column, row}, cell);
        }
    }
    return map;
}

RenderOptions LookOptions(RenderLook look)
{
    RenderOptions options;
    options.look = look;
    return options;
}

// The screen's rectangle of the map, drawn as options say.
void RenderRect(benchmark::State &state, const Map &map, const RenderOptions &options)
{
    MapRenderer renderer;
    QImage screen(kScreen, QImage::Format_RGB32);
    FillFloor floor(kScreen);
    TimeBesideFloor(
        state,
        [&](std::uint64_t) {
            QPainter painter(&screen);
            painter.translate(-kRect.topLeft());
            renderer.render(painter, map, kRect, options);
        },
        floor);
}

const Map &Filled1000()
{
    static const Map map = FilledMap(1000, true);
    return map;
}

const Map &Filled10000()
{
    static const Map map = FilledMap(10000, false);
    return map;
}

// A whole 10000 x 10000 map in a 1920 pixel wide view: every hex smaller
// than a pixel, drawn as blocks of colour.
void RenderWholeMapSmall(benchmark::State &state)
{
    const Map &map = Filled10000();
    const QRectF bounds = map.boundingRect();
    const qreal scale = kScreen.width() / bounds.width();
    MapRenderer renderer;
    RenderOptions options;
    options.look = RenderLook::Classic;
    QImage screen(kScreen, QImage::Format_RGB32);
    FillFloor floor(kScreen);
    TimeBesideFloor(
        state,
        [&](std::uint64_t) {
            QPainter painter(&screen);
            painter.scale(scale, scale);
            painter.translate(-bounds.topLeft());
            renderer.render(painter, map, bounds, options);
        },
        floor);
}

// A colour no earlier iteration used, so nothing kept from before fits.
QColor FreshColour(std::uint64_t iteration)
{
    return QColor(int(iteration & 0xff), int((iteration >> 8) & 0xff), 0x40);
}

using StyleChange = std::function<void(MapStyle &, std::uint64_t iteration)>;

// The whole of a labelled 40 x 40 map, one layout unit per pixel, after a
// change of style (none: its floor is one fill of the map's size); with a
// change, the floor is the same render again with nothing changed.
void RenderLabels40x40(benchmark::State &state, const StyleChange &change)
{
    Map map = LabelledMap(40, 40);
    const QRectF area = map.boundingRect();
    MapRenderer renderer;
    RenderOptions options;
    options.look = RenderLook::Classic;
    QImage image(area.size().toSize(), QImage::Format_RGB32);
    const auto render = [&] {
        QPainter painter(&image);
        painter.translate(-area.topLeft());
        renderer.render(painter, map, area, options);
    };
    if (!change) {
        FillFloor floor(image.size());
        TimeBesideFloor(state, [&](std::uint64_t) { render(); }, floor);
        return;
    }
    TimeBesideFloor(
        state,
        [&](std::uint64_t iteration) {
            MapStyle style = map.style();
            change(style, iteration);
            map.setStyle(style);
            render();
        },
        [&](std::uint64_t) { render(); });
}

// The 1000 x 1000 map in layers: every hex a terrain with tile art (two
// variants of a tileset's tiles), a third of them with a symbol too; over
// it 100,000 symbols, 10,000 texts and 1,000 objects spread evenly.
QString LayersFolder()
{
    static QTemporaryDir folder;
    static const bool written = [] {
        QImage tiles(64, 32, QImage::Format_ARGB32_Premultiplied);
        tiles.fill(Qt::transparent);
        QPainter painter(&tiles);
        const QColor colours[4] = {QColor(0x8c, 0xb8, 0x6c), QColor(0x7c, 0xa8, 0x5c),
                                   QColor(0xc8, 0xb0, 0x80), QColor(0xb8, 0xa0, 0x70)};
        for (int i = 0; i < 4; ++i) {
            painter.setBrush(colours[i]);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QRectF(16 * i + 1, 1, 14, 30));
        }
        painter.end();
        return tiles.save(folder.filePath(QStringLiteral("tiles.png")));
    }();
    Q_UNUSED(written);
    return folder.path();
}

Map LayersMap()
{
    Map map = LabelledMap(1000, 1000);
    static const char *const symbols[] = {"hexmap:trees", "hexmap:hills", "hexmap:town",
                                          "hexmap:village", "hexmap:castle", "hexmap:flag",
                                          "hexmap:unit-infantry", "hexmap:mine"};
    QVector<Terrain> terrains;
    for (int i = 0; i < 6; ++i) {
        Terrain terrain(QStringLiteral("terrain %1").arg(i), FillOf({i * 5, 0}).isValid()
                                                                 ? FillOf({i * 5, 0})
                                                                 : QColor(0x90, 0xa0, 0x70));
        for (int variant = 0; variant < 2; ++variant)
            terrain.images.append(TerrainImage{
                TileImage{QStringLiteral("tiles.png"), QRect(16 * ((i % 2) * 2 + variant), 0, 16, 32)},
                QSizeF(40, 40), QPointF()});
        // Terrains 0 and 1 of every three hexes carry a symbol.
        if (i < 2)
            terrain.symbol = QLatin1String(symbols[i]);
        terrains.append(terrain);
    }
    map.setTerrains(terrains);
    for (int row = 1; row <= 1000; ++row) {
        for (int column = 1; column <= 1000; ++column) {
            const std::uint32_t h = std::uint32_t(column) * 2654435761u ^ std::uint32_t(row) * 40503u;
            Cell cell;
            // One hex in three has a terrain with a symbol.
            cell.terrain = (h % 3 == 0) ? int(h / 3 % 2) : 2 + int(h / 3 % 4);
            map.setCell({column, row}, cell);
        }
    }
    const QRectF bounds = map.boundingRect();
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    const auto anywhere = [&] {
        return QPointF(bounds.left() + (next() >> 8) % std::uint32_t(bounds.width()),
                       bounds.top() + (next() >> 8) % std::uint32_t(bounds.height()));
    };
    const int symbolLayer = map.layerCount();
    map.insertLayer(symbolLayer, SymbolLayer(QStringLiteral("Symbols")));
    for (int i = 0; i < 100000; ++i) {
        SymbolItem item;
        item.position = i % 2 ? MapPosition::atPoint(anywhere())
                              : MapPosition::atHex(QPoint(1 + int(next() % 1000), 1 + int(next() % 1000)));
        item.symbol = QLatin1String(symbols[next() % 8]);
        item.scale = 0.5 + (next() % 4) * 0.15;
        if (i % 4 == 0)
            item.color = QColor(0xa0, 0x20, 0x20);
        map.addItem(symbolLayer, item);
    }
    const int textLayer = map.layerCount();
    map.insertLayer(textLayer, TextLayer(QStringLiteral("Names")));
    for (int i = 0; i < 10000; ++i) {
        TextItem text;
        text.position = MapPosition::atPoint(anywhere());
        text.text = QStringLiteral("Place %1").arg(i);
        text.size = 12 + i % 3 * 4;
        if (i % 2)
            text.haloColor = QColor(255, 255, 255);
        text.rotation = i % 5 == 0 ? 20 : 0;
        map.addItem(textLayer, text);
    }
    const int objectLayer = map.layerCount();
    map.insertLayer(objectLayer, ObjectLayer(QStringLiteral("Units")));
    for (int i = 0; i < 1000; ++i) {
        MapObject object;
        object.position = MapPosition::atPoint(anywhere());
        object.name = QStringLiteral("Unit %1").arg(i);
        object.kind = QStringLiteral("unit");
        object.shape = MapObject::Shape::Rectangle;
        object.size = QSizeF(44, 30);
        object.symbol = QLatin1String(symbols[6]);
        map.addItem(objectLayer, object);
    }
    return map;
}

void RenderLayers(benchmark::State &state)
{
    static const Map map = LayersMap();
    RenderOptions options;
    options.look = RenderLook::Classic;
    options.folder = LayersFolder();
    options.images = std::make_shared<ImageCache>();
    RenderRect(state, map, options);
}

void RegisterAll()
{
    Register("MapRender/Rect1920x1080of1000x1000", [](benchmark::State &state) {
        RenderRect(state, Filled1000(), LookOptions(RenderLook::Classic));
    });
    // The same frame with every kind of layer over the hexes; the warm-up
    // leaves the pictures at their drawn size in the cache.
    Register("MapRender/Layers1920x1080of1000x1000", RenderLayers);
    Register("MapRender/Rect1920x1080of10000x10000", [](benchmark::State &state) {
        RenderRect(state, Filled10000(), LookOptions(RenderLook::Classic));
    });
    Register("MapRender/Smooth1920x1080of1000x1000", [](benchmark::State &state) {
        RenderRect(state, Filled1000(), LookOptions(RenderLook::Smooth));
    });
    Register("MapRender/Smooth1920x1080of10000x10000", [](benchmark::State &state) {
        RenderRect(state, Filled10000(), LookOptions(RenderLook::Smooth));
    });
    Register("MapRender/Blocks1920x1080of10000x10000", RenderWholeMapSmall);
    Register("MapRender/Labels40x40", [](benchmark::State &state) {
        RenderLabels40x40(state, StyleChange());
    });
    Register("MapRender/Labels40x40NewLabelColor", [](benchmark::State &state) {
        RenderLabels40x40(state, [](MapStyle &style, std::uint64_t i) {
            style.labelColor = FreshColour(i);
        });
    });
    Register("MapRender/Labels40x40NewHexColor", [](benchmark::State &state) {
        RenderLabels40x40(state, [](MapStyle &style, std::uint64_t i) {
            style.hexColor = FreshColour(i);
        });
    });
    Register("MapRender/Labels40x40NewLineColor", [](benchmark::State &state) {
        RenderLabels40x40(state, [](MapStyle &style, std::uint64_t i) {
            style.lineColor = FreshColour(i);
        });
    });
}

const bool registered = (RegisterAll(), true);

} // namespace
