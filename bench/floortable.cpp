#include "floortable.h"

#include <unistd.h>

#include <cstdio>

namespace HexMapBench {

namespace {

const std::string kFloorSuffix = ".floor";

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

bool EndsWith(const std::string &text, const std::string &tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

std::string FloorName(const std::string &caseName)
{
    return caseName + kFloorSuffix;
}

FloorTable::FloorTable()
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
{
}

void FloorTable::Keep(const std::string &name, double time, bool isMedian)
{
    auto found = m_figures.find(name);
    if (found == m_figures.end()) {
        m_order.push_back(name);
        m_figures[name] = {time, isMedian};
        return;
    }
    // With repetitions the median stands for the case; otherwise the last run.
    if (isMedian || !found->second.IsMedian)
        found->second = {time, isMedian};
}

void FloorTable::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        if (run.error_occurred)
            continue;
        const bool aggregate = run.run_type == Run::RT_Aggregate;
        if (aggregate && run.aggregate_name != "median")
            continue;
        Keep(run.run_name.function_name, InMicroseconds(run.GetAdjustedRealTime(), run.time_unit), aggregate);
    }
}

void FloorTable::Finalize()
{
    ConsoleReporter::Finalize();
    std::FILE *out = stdout;
    std::fflush(out);
    std::fprintf(out, "\n%-34s %12s %12s %8s\n", "case", "time (us)", "floor (us)", "ratio");
    for (const std::string &name : m_order) {
        if (EndsWith(name, kFloorSuffix))
            continue;
        const auto floor = m_figures.find(FloorName(name));
        if (floor == m_figures.end())
            continue;
        const double time = m_figures[name].Time;
        std::fprintf(out, "%-34s %12.1f %12.1f %7.2fx\n", name.c_str(), time, floor->second.Time,
                     floor->second.Time > 0 ? time / floor->second.Time : 0.0);
    }
    std::fflush(out);
}

} // namespace HexMapBench
