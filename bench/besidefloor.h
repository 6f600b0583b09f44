// SPDX-License-Identifier: MIT
#pragma once

// The scaffolding of a case timed beside its floor: each iteration times the
// work, then right after it its floor, so both see the same machine at the
// same moment and their ratio holds steady even when the machine's speed
// does not. The counters floor_us and ratio are what bench/floortable shows.

#include <QImage>
#include <QSize>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace HexMapBench {

/// The floor of a render of a size: one fill of an image that large.
struct FillFloor
{
    explicit FillFloor(QSize size)
        : image(size, QImage::Format_RGB32)
    {
        image.fill(0u); // the first touch of fresh memory is no part of the floor
    }
    void operator()(std::uint64_t iteration)
    {
        image.fill((iteration & 1) ? 0xff808000u : 0xff808080u);
        benchmark::DoNotOptimize(image.bits());
    }
    QImage image;
};

/// For cases that show no allocations.
struct NoAllocationCount
{
    std::uint64_t operator()() const { return 0; }
};

/// For cases whose work needs nothing done before it.
struct NoPreparation
{
    void operator()(std::uint64_t) const {}
};

/// Times work(iteration) and then floor(iteration + 1) in each iteration,
/// counting iteration on from `iteration`; prepare(iteration) runs before
/// each piece of work, untimed. Given a count of the program's allocations,
/// also shows those the work made (counter allocs); the count is read
/// outside the timed spans.
template <typename Prepare, typename Work, typename Floor,
          typename AllocationCount = NoAllocationCount>
void TimePreparedBesideFloor(benchmark::State &state, std::uint64_t iteration, Prepare &&prepare,
                             Work &&work, Floor &&floor, AllocationCount allocationCount = {})
{
    using Clock = std::chrono::steady_clock;
    double workSeconds = 0;
    double floorSeconds = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        prepare(iteration);
        const std::uint64_t allocationsBefore = allocationCount();
        const auto start = Clock::now();
        work(iteration++);
        const auto worked = Clock::now();
        allocations += allocationCount() - allocationsBefore;
        floor(iteration);
        const auto floored = Clock::now();
        const double seconds = std::chrono::duration<double>(worked - start).count();
        state.SetIterationTime(seconds);
        workSeconds += seconds;
        floorSeconds += std::chrono::duration<double>(floored - worked).count();
    }
    state.counters["floor_us"] =
        benchmark::Counter(floorSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floorSeconds > 0 ? workSeconds / floorSeconds : 0;
    if constexpr (!std::is_same_v<AllocationCount, NoAllocationCount>)
        state.counters["allocs"] =
            benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

/// TimePreparedBesideFloor for work that needs no preparation.
template <typename Work, typename Floor, typename AllocationCount = NoAllocationCount>
void TimeBesideFloor(benchmark::State &state, std::uint64_t iteration, Work &&work, Floor &&floor,
                     AllocationCount allocationCount = {})
{
    TimePreparedBesideFloor(state, iteration, NoPreparation{}, std::forward<Work>(work),
                            std::forward<Floor>(floor), allocationCount);
}

/// Registers a case timed by hand (the work's span alone), in microseconds.
inline benchmark::internal::Benchmark *Register(const std::string &name,
                                                std::function<void(benchmark::State &)> body)
{
    return benchmark::RegisterBenchmark(name.c_str(), std::move(body))
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime();
}

} // namespace HexMapBench
