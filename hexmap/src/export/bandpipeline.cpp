// SPDX-License-Identifier: MIT
#include "bandpipeline.h"

#include <QThread>

#include <algorithm>

namespace HexMap {

BandPlan planBands(int width, int height, int threads, qint64 bandBytes)
{
    BandPlan plan;
    plan.height = std::max(height, 0);
    const qint64 rowBytes = std::max<qint64>(qint64(width) * 4, 1);
    plan.workers = std::max(1, threads > 0 ? threads : std::min(QThread::idealThreadCount(), 8));
    // Bands much shorter than a hex redraw the same hexes over and over;
    // much taller ones hold more memory than they save. Small pictures still
    // get a few bands for each of the most workers, so that the writer
    // starts on the first band while the others are drawn; very wide ones
    // go down to a row a band. The workers do not count: the bands are the
    // same for one thread or many.
    const qint64 rowsForSpread = plan.height / (4 * 8);
    const qint64 fewest = rowBytes * 16 <= bandBytes ? 16 : 1;
    plan.bandRows = int(std::clamp<qint64>(std::min(bandBytes / rowBytes, rowsForSpread), fewest, 1024));
    plan.bandRows = std::min(plan.bandRows, std::max(plan.height, 1));
    // Two more bands than workers keep them busy while the writer catches
    // up, as long as the bands in flight stay within eight bands' budget.
    const qint64 inFlightBudget = 8 * bandBytes / std::max<qint64>(rowBytes * plan.bandRows, 1);
    plan.bandsAtOnce = int(std::clamp<qint64>(std::min<qint64>(plan.workers + 2, inFlightBudget), 1,
                                              std::max(plan.bandCount(), 1)));
    plan.workers = std::min(plan.workers, plan.bandsAtOnce);
    return plan;
}

} // namespace HexMap
