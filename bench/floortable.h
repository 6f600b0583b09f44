// SPDX-License-Identifier: MIT
#pragma once

// Console output of the suite plus, at the end, a table of every case timed
// beside its floor (the counters "floor_us" and "ratio"): its time, the
// floor's and their ratio; and of every case that reports another figure
// instead: bytes a hex ("bytes_per_hex", with "cell_MB") or seconds
// ("seconds", with "file_MB"). With repetitions the medians stand for a case.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace HexMapBench {

class FloorTable : public benchmark::ConsoleReporter
{
public:
    FloorTable();
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    struct Row
    {
        std::string Name;
        double Time = 0;
        double Floor = 0;
        double Ratio = 0;
        /// What the last column shows: the ratio, or the case's own figure.
        std::string Figure;
        bool IsMedian = false;
    };
    std::vector<Row> m_rows;
};

} // namespace HexMapBench
