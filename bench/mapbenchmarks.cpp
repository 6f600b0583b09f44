// The map's benchmark cases. A render case re-renders the whole map by
// changing a setting back and forth; its floor fills a bitmap of the map's
// size once, the memory-bandwidth limit of any render.

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "allocationcount.h"
#include "floortable.h"
#include "hexmap/thexmap.h"

namespace {

using namespace HexMap;

constexpr TColor kOtherLineColor = RGBColor(0, 0, 1);
constexpr TColor kOtherHexColor = RGBColor(0x80, 0x80, 0x81);

// Times one full render per iteration and shows the allocations it made.
void TimeRenders(benchmark::State &state, THexMap &map, const std::function<void(bool)> &change)
{
    bool flip = false;
    change(flip);
    const std::uint64_t before = HexMapBench::AllocationCount();
    for (auto _ : state) {
        flip = !flip;
        change(flip);
        benchmark::DoNotOptimize(map.MapImage().constBits());
    }
    state.counters["allocs"] = benchmark::Counter(
        double(HexMapBench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["pixels"] = map.MapImage().width() * double(map.MapImage().height());
}

void TimeFill(benchmark::State &state, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(0u); // the first touch of fresh memory is no part of the floor
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        image.fill(flip ? 0xff808000u : 0xff808080u);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["pixels"] = size.width() * double(size.height());
}

// Registers a case and, right after it, its floor at the size it renders.
void RegisterWithFloor(const std::string &name, const std::function<QSize()> &size,
                       const std::function<void(benchmark::State &)> &body)
{
    benchmark::RegisterBenchmark(name.c_str(), body)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark(HexMapBench::FloorName(name).c_str(),
                                 [size](benchmark::State &state) { TimeFill(state, size()); })
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
}

std::unique_ptr<THexMap> PlainMap(Integer columns, Integer rows, bool labels, bool grid)
{
    auto map = std::make_unique<THexMap>();
    map->SetHexColumns(columns);
    map->SetHexRows(rows);
    map->SetHexShowLabels(labels);
    map->SetMapGridOn(grid);
    return map;
}

QSize PlainSize(Integer columns, Integer rows)
{
    return PlainMapSize(columns, rows, 30, HalfHeightForRadius(30));
}

void RenderPlain(benchmark::State &state, Integer columns, Integer rows, bool labels, bool grid)
{
    auto map = PlainMap(columns, rows, labels, grid);
    TimeRenders(state, *map,
                [&](bool flip) { map->SetLineColor(flip ? kOtherLineColor : clBlack); });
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
    map.SetMapImageName(PictureFile(size));
    map.SetNoMapImage(false);
    TimeRenders(state, map, [&](bool flip) { map.SetLineColor(flip ? kOtherLineColor : clBlack); });
}

void PaintOneHex(benchmark::State &state)
{
    auto map = PlainMap(40, 40, false, true);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        map->PaintHex(flip ? clRed : clBlue, bsSolid, {20, 20});
    }
}

QSize HexBox()
{
    const Integer h = HalfHeightForRadius(30);
    return {2 * 30 + 1, 2 * h + 1};
}

const QSize kExposed(289, 417);

// Paint of one exposed area, driven the way Qt drives it: a paint event
// whose region is that area, here aimed at an image of the area's size.
void PaintExposed(benchmark::State &state, Integer columns, Integer rows)
{
    auto map = PlainMap(columns, rows, false, true);
    QImage screen(kExposed, QImage::Format_RGB32);
    const QRect exposed(QPoint(43, 17), kExposed);
    for (auto _ : state) {
        map->render(&screen, QPoint(), QRegion(exposed), QWidget::RenderFlags());
        benchmark::DoNotOptimize(screen.constBits());
    }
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
    RegisterWithFloor("Render/Plain8x8", [] { return PlainSize(8, 8); },
                      [](benchmark::State &s) { RenderPlain(s, 8, 8, false, true); });
    RegisterWithFloor("Render/Plain40x40", [] { return PlainSize(40, 40); },
                      [](benchmark::State &s) { RenderPlain(s, 40, 40, false, true); });
    RegisterWithFloor("Render/Labels40x40", [] { return PlainSize(40, 40); },
                      [](benchmark::State &s) { RenderPlain(s, 40, 40, true, true); });
    RegisterWithFloor("Render/Labels40x40NewHexColor", [] { return PlainSize(40, 40); },
                      [](benchmark::State &state) {
                          auto map = PlainMap(40, 40, true, true);
                          TimeRenders(state, *map, [&](bool flip) {
                              map->SetHexColor(flip ? kOtherHexColor : clGray);
                          });
                      });
    RegisterWithFloor("Render/GridOff40x40", [] { return PlainSize(40, 40); },
                      [](benchmark::State &s) { RenderPlain(s, 40, 40, false, false); });
    RegisterWithFloor("Render/Picture640x480", [] { return QSize(640, 480); },
                      [](benchmark::State &s) { RenderPicture(s, {640, 480}); });
    RegisterWithFloor("Render/Picture4000x3000", [] { return QSize(4000, 3000); },
                      [](benchmark::State &s) { RenderPicture(s, {4000, 3000}); });
    RegisterWithFloor("PaintHex/R30", HexBox, PaintOneHex);
    RegisterWithFloor("Paint/289x417of40x40", [] { return kExposed; },
                      [](benchmark::State &s) { PaintExposed(s, 40, 40); });
    RegisterWithFloor("Paint/289x417of8x8", [] { return kExposed; },
                      [](benchmark::State &s) { PaintExposed(s, 8, 8); });
    benchmark::RegisterBenchmark("ConvertPoint/HexToPixel", ConvertHexToPixel);
    benchmark::RegisterBenchmark("ConvertPoint/PixelToHex", ConvertPixelToHex);
    benchmark::RegisterBenchmark("HexDistance/40x40", DistanceAcrossGrid);
}

const bool registered = (RegisterAll(), true);

} // namespace
