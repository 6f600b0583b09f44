// SPDX-License-Identifier: MIT
#pragma once

// Rows of a picture worked on in bands on worker threads and handed back,
// in order, to the calling thread that writes them. At most a few bands
// are in flight at once, so memory stays bounded by the band size.

#include <QThreadPool>

#include <algorithm>
#include <future>
#include <memory>
#include <type_traits>
#include <vector>

namespace HexMap {

struct BandPlan
{
    int height = 0;
    /// Rows a band, whatever the number of workers: a picture cut the same
    /// way on any machine compresses to the same bytes.
    int bandRows = 0;
    /// Worker threads.
    int workers = 1;
    /// Bands worked on at once; each slot is used by one band at a time, so
    /// a caller may keep a renderer per slot.
    int bandsAtOnce = 1;

    int bandCount() const { return bandRows > 0 ? (height + bandRows - 1) / bandRows : 0; }
};

/// A plan for a picture of width x height pixels of 4 bytes each: bands of
/// about bandBytes, threads workers (0: one a core, at most 8).
BandPlan planBands(int width, int height, int threads, qint64 bandBytes = 6 << 20);

/// Runs render(slot, top, rows) for every band on a worker thread and
/// consume(result, top, rows) on the calling thread in band order. The
/// calling thread only waits and consumes: the workers alone render.
/// consume returning false stops the work (bands in flight are finished
/// and dropped). Returns false when it was stopped.
template <typename Render, typename Consume>
bool runBands(const BandPlan &plan, Render &&render, Consume &&consume)
{
    using Band = std::invoke_result_t<Render &, int, int, int>;
    const int bands = plan.bandCount();
    QThreadPool pool;
    pool.setMaxThreadCount(plan.workers);
    std::vector<std::future<Band>> inFlight(size_t(plan.bandsAtOnce));
    const auto rowsOf = [&plan](int band) { return std::min(plan.bandRows, plan.height - band * plan.bandRows); };
    const auto start = [&](int band) {
        const int slot = band % plan.bandsAtOnce;
        // Shared with the task: the promise must outlive its last use there,
        // after the result is taken here.
        auto promise = std::make_shared<std::promise<Band>>();
        inFlight[size_t(slot)] = promise->get_future();
        const int top = band * plan.bandRows;
        const int rows = rowsOf(band);
        pool.start([promise, &render, slot, top, rows] { promise->set_value(render(slot, top, rows)); });
    };
    int next = 0;
    for (; next < std::min(bands, plan.bandsAtOnce); ++next)
        start(next);
    bool stopped = false;
    for (int band = 0; band < bands; ++band) {
        const Band result = inFlight[size_t(band % plan.bandsAtOnce)].get();
        if (!consume(result, band * plan.bandRows, rowsOf(band))) {
            stopped = true;
            break;
        }
        if (next < bands)
            start(next++);
    }
    pool.waitForDone();
    return !stopped;
}

} // namespace HexMap
