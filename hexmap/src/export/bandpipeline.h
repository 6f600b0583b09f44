// SPDX-License-Identifier: MIT
#pragma once

// Rows of a picture rendered in bands on worker threads and handed back, in
// order, to the calling thread that writes them. At most a few bands are
// in flight at once, so memory stays bounded by the band size.

#include <QByteArray>
#include <QString>

#include <functional>

namespace HexMap {

struct BandPlan
{
    int height = 0;
    int bandRows = 0;
    /// Worker threads.
    int workers = 1;
    /// Bands rendered at once; each slot is used by one band at a time, so
    /// a caller may keep a renderer per slot.
    int bandsAtOnce = 1;

    int bandCount() const { return bandRows > 0 ? (height + bandRows - 1) / bandRows : 0; }
};

/// A plan for a picture of width x height pixels of bytesPerPixel each:
/// bands of about bandBytes, threads workers (0: one a core, at most 8).
BandPlan planBands(int width, int height, int threads, qint64 bandBytes = 6 << 20);

/// Runs render(slot, top, rows) for every band on a worker thread and
/// consume(bytes, top, rows) on the calling thread in band order. consume
/// returning false stops the work (bands in flight are finished and
/// dropped). Returns false when it was stopped.
bool runBands(const BandPlan &plan,
              const std::function<QByteArray(int slot, int top, int rows)> &render,
              const std::function<bool(const QByteArray &bytes, int top, int rows)> &consume);

} // namespace HexMap
