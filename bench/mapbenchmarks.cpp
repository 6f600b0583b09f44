// SPDX-License-Identifier: MIT
// The map's benchmark cases. A render case re-renders the whole map by
// changing a setting; its floor fills a bitmap of the map's size once, the
// memory-bandwidth limit of any render.

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "allocationcount.h"
#include "besidefloor.h"
#include "renderpath.h"
#include "control/renderpathswitch.h"
#include "hexmap/thexmap.h"

namespace {

using namespace HexMap;

TRenderPath renderPath = TRenderPath::MapRenderer;

constexpr TColor kOtherLineColor = RGBColor(0, 0, 1);
constexpr TColor kOtherHexColor = RGBColor(0x80, 0x80, 0x81);

// Times one piece of work per iteration and, right after it in the same
// iteration, its floor: one QImage::fill of a bitmap of floorSize. Both see
// the same machine at the same moment, so their ratio holds steady even when
// the machine's speed does not. Shows the allocations the work made.
template <typename Work>
void TimeBesideFloor(benchmark::State &state, QSize floorSize, Work &&work)
{
    HexMapBench::FillFloor floor(floorSize);
    // Two warm-up rounds: a case that switches between two looks has met
    // both before it is timed.
    work(0);
    work(1);
    HexMapBench::TimeBesideFloor(state, 2, work, floor, HexMapBench::AllocationCount);
}

using HexMapBench::Register;

// A colour no earlier iteration used, so nothing kept from before fits.
TColor FreshColour(std::uint64_t iteration)
{
    return RGBColor(int(iteration & 0xff), int((iteration >> 8) & 0xff), 0x40);
}

std::unique_ptr<THexMap> PlainMap(Integer columns, Integer rows, bool labels, bool grid)
{
    auto map = std::make_unique<THexMap>();
    TRenderPathSwitch::Set(*map, renderPath);
    map->SetHexColumns(columns);
    map->SetHexRows(rows);
    map->SetHexShowLabels(labels);
    map->SetMapGridOn(grid);
    return map;
}

// A full re-render each iteration, by switching the line colour back and
// forth (what a render draws is kept for the last few looks).
void RenderPlain(benchmark::State &state, Integer columns, Integer rows, bool labels, bool grid)
{
    auto map = PlainMap(columns, rows, labels, grid);
    TimeBesideFloor(state, map->MapImage().size(), [&](std::uint64_t i) {
        map->SetLineColor((i & 1) ? kOtherLineColor : clBlack);
    });
}

// A picture with some detail, written once per size to a temporary folder.
QString PictureFile(QSize size)
{
    static QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("picture-%1x%2.bmp")
                                             .arg(size.width())
                                             .arg(size.height()));
    if (!QFile::exists(name)) {
        QImage picture(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = qRgb(x * 7, y * 3, (x ^ y) & 0xff);
        }
        picture.save(name, "BMP");
    }
    return name;
}

void RenderPicture(benchmark::State &state, QSize size)
{
    THexMap map;
    TRenderPathSwitch::Set(map, renderPath);
    map.SetMapImageName(PictureFile(size));
    map.SetNoMapImage(false);
    TimeBesideFloor(state, size, [&](std::uint64_t i) {
        map.SetLineColor((i & 1) ? kOtherLineColor : clBlack);
    });
}

QSize HexBox()
{
    const Integer h = HalfHeightForRadius(30);
    return {2 * 30 + 1, 2 * h + 1};
}

void PaintOneHex(benchmark::State &state)
{
    auto map = PlainMap(40, 40, false, true);
    TimeBesideFloor(state, HexBox(), [&](std::uint64_t i) {
        map->PaintHex((i & 1) ? clRed : clBlue, bsSolid, {20, 20});
    });
}

const QSize kExposed(289, 417);

// Paint of one exposed area, driven the way Qt drives it: a paint event
// whose region is that area, here aimed at an image of the area's size.
void PaintExposed(benchmark::State &state, Integer columns, Integer rows)
{
    auto map = PlainMap(columns, rows, false, true);
    QImage screen(kExposed, QImage::Format_RGB32);
    const QRect exposed(QPoint(43, 17), kExposed);
    TimeBesideFloor(state, kExposed, [&](std::uint64_t) {
        map->render(&screen, QPoint(), QRegion(exposed), QWidget::RenderFlags());
        benchmark::DoNotOptimize(screen.constBits());
    });
}

void ConvertHexToPixel(benchmark::State &state)
{
    auto map = PlainMap(40, 40, false, true);
    for (auto _ : state) {
        for (Integer row = 1; row <= 40; ++row)
            for (Integer column = 1; column <= 40; ++column)
                benchmark::DoNotOptimize(map->ConvertPoint({column, row}, hcHexToPixel));
    }
    state.SetItemsProcessed(state.iterations() * 1600);
}

void ConvertPixelToHex(benchmark::State &state)
{
    auto map = PlainMap(40, 40, false, true);
    const QSize size = map->MapImage().size();
    for (auto _ : state) {
        for (Integer y = 0; y < size.height(); y += 53)
            for (Integer x = 0; x < size.width(); x += 45)
                benchmark::DoNotOptimize(map->ConvertPoint({x, y}, hcPixelToHex));
    }
    state.SetItemsProcessed(state.iterations() * ((size.height() + 52) / 53)
                            * ((size.width() + 44) / 45));
}

void DistanceAcrossGrid(benchmark::State &state)
{
    auto map = PlainMap(40, 40, false, true);
    for (auto _ : state) {
        for (Integer row = 1; row <= 40; ++row)
            for (Integer column = 1; column <= 40; ++column)
                benchmark::DoNotOptimize(map->HexDistance({1, 1}, {column, row}));
    }
    state.SetItemsProcessed(state.iterations() * 1600);
}

void RegisterAll()
{
    Register("Render/Plain8x8", [](benchmark::State &s) { RenderPlain(s, 8, 8, false, true); });
    Register("Render/Plain40x40", [](benchmark::State &s) { RenderPlain(s, 40, 40, false, true); });
    Register("Render/Plain40x40NewLineColor", [](benchmark::State &state) {
        auto map = PlainMap(40, 40, false, true);
        TimeBesideFloor(state, map->MapImage().size(),
                        [&](std::uint64_t i) { map->SetLineColor(FreshColour(i)); });
    });
    Register("Render/Labels40x40", [](benchmark::State &s) { RenderPlain(s, 40, 40, true, true); });
    Register("Render/Labels40x40NewHexColor", [](benchmark::State &state) {
        auto map = PlainMap(40, 40, true, true);
        TimeBesideFloor(state, map->MapImage().size(),
                        [&](std::uint64_t i) { map->SetHexColor(FreshColour(i)); });
    });
    Register("Render/GridOff40x40", [](benchmark::State &s) { RenderPlain(s, 40, 40, false, false); });
    Register("Render/Picture640x480", [](benchmark::State &s) { RenderPicture(s, {640, 480}); });
    Register("Render/Picture4000x3000", [](benchmark::State &s) { RenderPicture(s, {4000, 3000}); });
    Register("PaintHex/R30", PaintOneHex);
    Register("Paint/289x417of40x40", [](benchmark::State &s) { PaintExposed(s, 40, 40); });
    Register("Paint/289x417of8x8", [](benchmark::State &s) { PaintExposed(s, 8, 8); });
    benchmark::RegisterBenchmark("ConvertPoint/HexToPixel", ConvertHexToPixel);
    benchmark::RegisterBenchmark("ConvertPoint/PixelToHex", ConvertPixelToHex);
    benchmark::RegisterBenchmark("HexDistance/40x40", DistanceAcrossGrid);
}

const bool registered = (RegisterAll(), true);

} // namespace

namespace HexMapBench {

void UseRenderPath(HexMap::TRenderPath path)
{
    renderPath = path;
}

HexMap::TRenderPath RenderPath()
{
    return renderPath;
}

} // namespace HexMapBench
