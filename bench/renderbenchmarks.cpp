// SPDX-License-Identifier: MIT
// The map renderer's cases. Each times one render per iteration and, right
// after it in the same iteration, its floor: filling the rectangle drawn
// once (QImage::fill of an image of its size), or for a change of look the
// same render with nothing changed. The ratio is what the targets speak of.

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

#include "allocationcount.h"
#include "besidefloor.h"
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

void RenderRect(benchmark::State &state, const Map &map, RenderLook look)
{
    MapRenderer renderer;
    RenderOptions options;
    options.look = look;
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

void RegisterAll()
{
    Register("MapRender/Rect1920x1080of1000x1000", [](benchmark::State &state) {
        RenderRect(state, Filled1000(), RenderLook::Classic);
    });
    Register("MapRender/Rect1920x1080of10000x10000", [](benchmark::State &state) {
        RenderRect(state, Filled10000(), RenderLook::Classic);
    });
    Register("MapRender/Smooth1920x1080of1000x1000", [](benchmark::State &state) {
        RenderRect(state, Filled1000(), RenderLook::Smooth);
    });
    Register("MapRender/Smooth1920x1080of10000x10000", [](benchmark::State &state) {
        RenderRect(state, Filled10000(), RenderLook::Smooth);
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
