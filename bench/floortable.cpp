#include "floortable.h"

#include <unistd.h>

#include <cstdio>

namespace HexMapBench {

namespace {

double InMicroseconds(double time, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond: return time / 1e3;
    case benchmark::kMicrosecond: return time;
    case benchmark::kMillisecond: return time * 1e3;
    case benchmark::kSecond: return time * 1e6;
    }
    return time;
}

} // namespace

FloorTable::FloorTable()
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
{
}

void FloorTable::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        const auto floor = run.counters.find("floor_us");
        const auto ratio = run.counters.find("ratio");
        if (run.error_occurred || floor == run.counters.end() || ratio == run.counters.end())
            continue;
        const bool aggregate = run.run_type == Run::RT_Aggregate;
        if (aggregate && run.aggregate_name != "median")
            continue;
        Row row{run.run_name.function_name, InMicroseconds(run.GetAdjustedRealTime(), run.time_unit),
                floor->second.value, ratio->second.value, aggregate};
        Row *kept = nullptr;
        for (Row &existing : m_rows)
            if (existing.Name == row.Name)
                kept = &existing;
        if (!kept)
            m_rows.push_back(row);
        else if (row.IsMedian || !kept->IsMedian)
            *kept = row;
    }
}

void FloorTable::Finalize()
{
    ConsoleReporter::Finalize();
    std::FILE *out = stdout;
    std::fflush(out);
    std::fprintf(out, "\n%-34s %12s %12s %8s\n", "case", "time (us)", "floor (us)", "ratio");
    for (const Row &row : m_rows)
        std::fprintf(out, "%-34s %12.1f %12.1f %7.2fx\n", row.Name.c_str(), row.Time, row.Floor,
                     row.Ratio);
    std::fflush(out);
}

} // namespace HexMapBench
