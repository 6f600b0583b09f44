// SPDX-License-Identifier: MIT
// The items a view reads: itemsIn over a screen's worth (1920 x 1080 layout
// units) of a 1000 x 1000 map holding 100,000 symbols, at a new place each
// iteration, beside the floor of the render cases (one fill of a bitmap of
// the screen's size): the share of a frame's budget the search takes.
// Printed only; nothing here asserts a speed.

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <vector>

#include "besidefloor.h"
#include "hexmap/map.h"

namespace {

using namespace HexMap;

constexpr int kSide = 1000;
constexpr int kSymbols = 100000;
const QSize kScreen(1920, 1080);

const Map &symbolMap()
{
    static const Map map = [] {
        Map built(kSide, kSide, HexLayout::classic(30));
        built.insertLayer(-1, SymbolLayer(QStringLiteral("Trees")));
        QRandomGenerator random(1);
        static const char *names[] = {"hexmap:trees", "hexmap:hills", "hexmap:mountains",
                                      "hexmap:town"};
        for (int i = 0; i < kSymbols; ++i) {
            SymbolItem item;
            item.position = MapPosition::atHex(
                QPoint(1 + int(random.bounded(kSide)), 1 + int(random.bounded(kSide))));
            item.symbol = QString::fromLatin1(names[i % 4]);
            item.scale = 0.5 + (i % 4) * 0.25;
            item.rotation = (i % 6) * 15;
            built.addItem(1, item);
        }
        return built;
    }();
    return map;
}

void ItemsInScreen(benchmark::State &state)
{
    const Map &map = symbolMap();
    const QRectF bounds = map.boundingRect();
    QRandomGenerator random(2);
    std::vector<QRectF> screens(64);
    for (QRectF &screen : screens)
        screen = QRectF(QPointF(random.bounded(bounds.width() - kScreen.width()),
                                random.bounded(bounds.height() - kScreen.height())),
                        QSizeF(kScreen));
    double found = 0;
    HexMapBench::FillFloor floor(kScreen);
    HexMapBench::TimeBesideFloor(
        state, 0,
        [&](std::uint64_t iteration) {
            const QVector<ItemReference> items = map.itemsIn(screens[iteration % screens.size()]);
            found += double(items.size());
            benchmark::DoNotOptimize(items.constData());
        },
        floor);
    state.counters["items"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
    state.counters["bytes_per_item"] =
        double(ItemLayer(map.layer(1)).itemMemoryBytes()) / double(kSymbols);
}

void registerAll()
{
    benchmark::RegisterBenchmark("Items/ItemsInScreen100kSymbols", ItemsInScreen)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime();
}

const bool registered = (registerAll(), true);

} // namespace
