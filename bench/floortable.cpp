// SPDX-License-Identifier: MIT
#include "floortable.h"

#include <unistd.h>

#include <cstdio>

namespace HexMapBench {

namespace {

// Scales by the unit the run was reported in: 2 ms becomes 2 * 1e3 = 2000.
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

double CounterOr(const benchmark::BenchmarkReporter::Run &run, const char *name, double otherwise)
{
    const auto counter = run.counters.find(name);
    return counter == run.counters.end() ? otherwise : counter->second.value;
}

// The figure a case reports instead of a ratio, or an empty text.
std::string OwnFigure(const benchmark::BenchmarkReporter::Run &run)
{
    // Zeroed, so a run with neither counter yields an empty text, which ReportRuns takes as "no
    // figure". If both are present, bytes_per_hex wins.
    char text[96] = {};
    if (run.counters.count("bytes_per_hex"))
        std::snprintf(text, sizeof text, "%.2f bytes a hex (%.1f MB)",
                      CounterOr(run, "bytes_per_hex", 0), CounterOr(run, "cell_MB", 0));
    else if (run.counters.count("seconds"))
        std::snprintf(text, sizeof text, "%.3f s (%.1f MB)", CounterOr(run, "seconds", 0),
                      CounterOr(run, "file_MB", 0));
    return text;
}

} // namespace

// Colour codes go out only when stdout is a terminal, which keeps piped or redirected output
// plain.
FloorTable::FloorTable()
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
{
}

// Prints the usual console lines first, then gathers rows that stay in m_rows until Finalize
// prints them.
void FloorTable::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        const auto floor = run.counters.find("floor_us");
        const auto ratio = run.counters.find("ratio");
        const bool timedBesideFloor = floor != run.counters.end() && ratio != run.counters.end();
        const std::string figure = OwnFigure(run);
        if (run.error_occurred || (!timedBesideFloor && figure.empty()))
            continue;
        // Repetitions also bring aggregates such as mean and stddev; of these only the median may
        // become a row.
        const bool aggregate = run.run_type == Run::RT_Aggregate;
        if (aggregate && run.aggregate_name != "median")
            continue;
        // The bare function name carries no repetition or aggregate suffix, so the repetitions of
        // a case and its median share one name and meet in one row.
        Row row{run.run_name.function_name, InMicroseconds(run.GetAdjustedRealTime(), run.time_unit),
                timedBesideFloor ? floor->second.value : 0, timedBesideFloor ? ratio->second.value : 0,
                figure, aggregate};
        // The ratio takes the place of any figure of the case's own: 2.5 shows as 2.50x.
        if (timedBesideFloor) {
            char text[32];
            std::snprintf(text, sizeof text, "%7.2fx", row.Ratio);
            row.Figure = text;
            if (run.counters.count("cpu_ms")) { // every thread's CPU time an event
                std::snprintf(text, sizeof text, ", %.2f ms CPU", CounterOr(run, "cpu_ms", 0));
                row.Figure += text;
            }
        }
        // Points into m_rows, so it must not be used after a push_back, which may move the rows.
        Row *kept = nullptr;
        for (Row &existing : m_rows)
            if (existing.Name == row.Name)
                kept = &existing;
        // A later plain run overwrites an earlier one, and a median overwrites either, but a plain
        // run never displaces a median. Three repetitions and their median thus leave one row, the
        // median's.
        if (!kept)
            m_rows.push_back(row);
        else if (row.IsMedian || !kept->IsMedian)
            *kept = row;
    }
}

// Rows come out in the order their cases were first reported.
void FloorTable::Finalize()
{
    ConsoleReporter::Finalize();
    std::FILE *out = stdout;
    std::fflush(out);
    std::fprintf(out, "\n%-38s %12s %12s %8s\n", "case", "time (us)", "floor (us)", "ratio or figure");
    for (const Row &row : m_rows) {
        // Floor stays 0 for a case without both floor counters, so its column shows a dash.
        if (row.Floor > 0)
            std::fprintf(out, "%-38s %12.1f %12.1f %s\n", row.Name.c_str(), row.Time, row.Floor,
                         row.Figure.c_str());
        else
            std::fprintf(out, "%-38s %12.1f %12s %s\n", row.Name.c_str(), row.Time, "-",
                         row.Figure.c_str());
    }
    std::fflush(out);
}

} // namespace HexMapBench
