#pragma once

// Console output of the suite plus, at the end, a table that sets each render
// case beside its floor ("<case>" against "<case>.floor") with their ratio.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace HexMapBench {

/// Name of the floor benchmark that belongs to a case.
std::string FloorName(const std::string &caseName);

class FloorTable : public benchmark::ConsoleReporter
{
public:
    FloorTable();
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    struct Figure
    {
        double Time = 0;
        bool IsMedian = false;
    };
    void Keep(const std::string &name, double time, bool isMedian);

    std::map<std::string, Figure> m_figures;
    std::vector<std::string> m_order;
};

} // namespace HexMapBench
