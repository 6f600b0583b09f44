// SPDX-License-Identifier: MIT
// Per-call costs of the geometry layer on a 100 x 100 grid at the control's
// radius. Each case times a batch of calls and, right after it, the same
// batch through the control's own arithmetic where it has one (HexToPixel,
// PixelToHexExact, HexStepDistance), or a plain breadth-first flood of the
// grid for the path search: the ratio says what the general layout costs
// over the old fixed one. The rectangle walk is timed against one fill of a
// bitmap of the rectangle's size, the floor of the render cases, to show
// what share of a render's budget it takes. Printed only; nothing here
// asserts a speed.

#include <QImage>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hexmap/hexalgorithms.h"
#include "hexmap/hexdistance.h"
#include "hexmap/hexgeometry.h"
#include "hexmap/hexlayout.h"

namespace {

using namespace HexMap;

constexpr int kSide = 100;
constexpr int kRadius = 30;

// Times work and floor one after the other in every iteration, each doing
// calls calls; reports the work's time per call and its ratio to the floor.
template <typename Work, typename Floor>
void TimeBesideFloor(benchmark::State &state, double calls, Work &&work, Floor &&floor)
{
    using Clock = std::chrono::steady_clock;
    work();
    floor();
    double workSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        work();
        const auto worked = Clock::now();
        floor();
        const auto floored = Clock::now();
        const double seconds = std::chrono::duration<double>(worked - start).count();
        state.SetIterationTime(seconds);
        workSeconds += seconds;
        floorSeconds += std::chrono::duration<double>(floored - worked).count();
    }
    const double iterations = double(state.iterations());
    state.counters["ns_per_call"] = workSeconds * 1e9 / (iterations * calls);
    state.counters["floor_us"] = benchmark::Counter(floorSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floorSeconds > 0 ? workSeconds / floorSeconds : 0;
}

std::vector<QPoint> AllColumnRows()
{
    std::vector<QPoint> all;
    all.reserve(kSide * kSide);
    for (int row = 1; row <= kSide; ++row)
        for (int column = 1; column <= kSide; ++column)
            all.emplace_back(column, row);
    return all;
}

void ToPixel(benchmark::State &state)
{
    const HexLayout layout = HexLayout::classic(kRadius);
    const Integer half = HalfHeightForRadius(kRadius);
    const std::vector<QPoint> all = AllColumnRows();
    TimeBesideFloor(
        state, double(all.size()),
        [&] {
            for (const QPoint &columnRow : all)
                benchmark::DoNotOptimize(layout.toPixel(columnRow));
        },
        [&] {
            for (const QPoint &columnRow : all)
                benchmark::DoNotOptimize(HexToPixel({columnRow.x(), columnRow.y()}, kRadius, half));
        });
}

void HexAt(benchmark::State &state)
{
    const HexLayout layout = HexLayout::classic(kRadius);
    const Integer half = HalfHeightForRadius(kRadius);
    const QRectF bounds = layout.boundingRect(kSide, kSide);
    QRandomGenerator random(1);
    std::vector<QPoint> pixels(10000);
    for (QPoint &pixel : pixels)
        pixel = QPoint(int(random.bounded(bounds.width())), int(random.bounded(bounds.height())));
    TimeBesideFloor(
        state, double(pixels.size()),
        [&] {
            for (const QPoint &pixel : pixels)
                benchmark::DoNotOptimize(layout.hexAt(QPointF(pixel) + QPointF(0.5, 0.5), kSide, kSide));
        },
        [&] {
            for (const QPoint &pixel : pixels)
                benchmark::DoNotOptimize(
                    PixelToHexExact({pixel.x(), pixel.y()}, kRadius, half, kSide, kSide));
        });
}

void Distance(benchmark::State &state)
{
    const HexLayout layout = HexLayout::classic(kRadius);
    QRandomGenerator random(2);
    std::vector<std::pair<QPoint, QPoint>> pairs(10000);
    std::vector<std::pair<Hex, Hex>> hexes(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        pairs[i] = {QPoint(1 + int(random.bounded(kSide)), 1 + int(random.bounded(kSide))),
                    QPoint(1 + int(random.bounded(kSide)), 1 + int(random.bounded(kSide)))};
        hexes[i] = {layout.toHex(pairs[i].first), layout.toHex(pairs[i].second)};
    }
    TimeBesideFloor(
        state, double(pairs.size()),
        [&] {
            for (const auto &[a, b] : hexes)
                benchmark::DoNotOptimize(distance(a, b));
        },
        [&] {
            for (const auto &[a, b] : pairs)
                benchmark::DoNotOptimize(
                    HexStepDistance({a.x(), a.y()}, {b.x(), b.y()}, kSide, kSide));
        });
}

// Corner to corner with costs 1 to 4 and a fifth of the hexes impassable.
void FindPath(benchmark::State &state)
{
    const HexGrid grid{kSide, kSide, Orientation::FlatTop, Stagger::StaggerOdd};
    QRandomGenerator random(3);
    std::vector<double> weights(std::size_t(kSide * kSide));
    for (double &weight : weights)
        weight = random.bounded(5) == 0 ? -1.0 : double(1 + random.bounded(4));
    const auto at = [&](Hex hex) {
        const QPoint columnRow = grid.toColumnRow(hex);
        return weights[std::size_t((columnRow.y() - 1) * kSide + columnRow.x() - 1)];
    };
    const Hex from = grid.toHex(QPoint(1, 1));
    const Hex to = grid.toHex(QPoint(kSide, kSide));
    weights.front() = weights.back() = 1;
    const StepCost cost = [&](Hex, Hex next) { return at(next); };
    const PathResult path = findPath(grid, from, to, cost);
    state.counters["path_hexes"] = double(path.hexes.size());
    TimeBesideFloor(
        state, 1,
        [&] { benchmark::DoNotOptimize(findPath(grid, from, to, cost).cost); },
        [&] { benchmark::DoNotOptimize(floodFill(grid, from, [&](Hex hex) { return at(hex) >= 0; }).size()); });
}

// A movement range in the middle of a 1000 x 1000 map: budget 150 over
// costs 1 to 4 with a fifth of the hexes impassable, beside a flood of
// exactly the hexes it reaches (what visiting them costs without the costs
// and the queue).
void Reachable(benchmark::State &state)
{
    constexpr int side = 1000;
    const HexGrid grid{side, side, Orientation::PointyTop, Stagger::StaggerOdd};
    QRandomGenerator random(5);
    std::vector<double> weights(std::size_t(side * side));
    for (double &weight : weights)
        weight = random.bounded(5) == 0 ? -1.0 : double(1 + random.bounded(4));
    const auto index = [&](Hex hex) {
        const QPoint columnRow = grid.toColumnRow(hex);
        return std::size_t((columnRow.y() - 1) * side + columnRow.x() - 1);
    };
    const StepCost cost = [&](Hex, Hex next) { return weights[index(next)]; };
    const Hex start = grid.toHex(QPoint(side / 2, side / 2));
    constexpr double budget = 150;
    const QVector<ReachedHex> reached = reachable(grid, start, budget, cost);
    std::vector<bool> inRange(weights.size(), false);
    for (const ReachedHex &entry : reached)
        inRange[index(entry.hex)] = true;
    state.counters["reached"] = double(reached.size());
    TimeBesideFloor(
        state, 1, [&] { benchmark::DoNotOptimize(reachable(grid, start, budget, cost).size()); },
        [&] { benchmark::DoNotOptimize(floodFill(grid, start, [&](Hex hex) { return bool(inRange[index(hex)]); }).size()); });
}

// The walk every drawing pass makes: the hexes of a screen-sized rectangle
// in the middle of a 1000 x 1000 map, and of a 10,000 x 10,000 one.
void HexesIn(benchmark::State &state, int side)
{
    const HexLayout layout = HexLayout::classic(kRadius);
    const QRectF rect(QPointF(15000, 13000), QSizeF(1920, 1080));
    QImage floor(rect.size().toSize(), QImage::Format_RGB32);
    floor.fill(0u);
    std::uint64_t visited = 0;
    TimeBesideFloor(
        state, 1,
        [&] { layout.forEachHexIn(rect, side, side, [&](QPoint) { ++visited; }); },
        [&] {
            floor.fill(uint(visited));
            benchmark::DoNotOptimize(floor.bits());
        });
    state.counters["hexes"] = double(layout.hexesIn(rect, side, side).size());
}

// Sight from the middle of a 1000 x 1000 map over the whole of it (range
// 2000) past a wall of 800 hexes, beside a flood of the map that asks the
// same predicate of every hex: what seeing costs over visiting.
void FieldOfView(benchmark::State &state)
{
    constexpr int side = 1000;
    const HexGrid grid{side, side, Orientation::FlatTop, Stagger::StaggerOdd};
    const Hex from = grid.toHex(QPoint(side / 2, side / 2));
    const auto wall = [&](Hex hex) {
        const QPoint at = grid.toColumnRow(hex);
        return at.x() == side / 2 + 100 && at.y() >= side / 10 && at.y() <= 9 * side / 10;
    };
    state.counters["seen"] = double(fieldOfView(grid, from, 2000, wall).size());
    TimeBesideFloor(
        state, 1, [&] { benchmark::DoNotOptimize(fieldOfView(grid, from, 2000, wall).size()); },
        [&] { benchmark::DoNotOptimize(floodFill(grid, from, [&](Hex hex) { return !wall(hex); }).size()); });
}

void RegisterAll()
{
    const auto add = [](const char *name, void (*body)(benchmark::State &)) {
        benchmark::RegisterBenchmark(name, body)->Unit(benchmark::kMicrosecond)->UseManualTime();
    };
    add("Geometry/ToPixel100x100", ToPixel);
    add("Geometry/HexAt100x100", HexAt);
    add("Geometry/Distance100x100", Distance);
    add("Geometry/FindPath100x100", FindPath);
    add("Geometry/FieldOfView1000x1000Range2000", FieldOfView);
    add("Geometry/Reachable1000x1000Budget150", Reachable);
    benchmark::RegisterBenchmark("Geometry/HexesIn1920x1080of1000x1000",
                                 [](benchmark::State &state) { HexesIn(state, 1000); })
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("Geometry/HexesIn1920x1080of10000x10000",
                                 [](benchmark::State &state) { HexesIn(state, 10000); })
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime();
}

const bool registered = (RegisterAll(), true);

} // namespace
