// SPDX-License-Identifier: MIT
// Runs the map's benchmark suite headless and ends with the table of each
// render case against its floor. --hex-by-hex times the maps drawing every
// hex through the canvas instead of stamping; the other options are Google
// Benchmark's.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstring>

#include "floortable.h"
#include "renderpath.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hex-by-hex") == 0)
            HexMapBench::UseRenderPath(HexMap::TRenderPath::HexByHex);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::AddCustomContext("render path", HexMapBench::RenderPath() == HexMap::TRenderPath::MapRenderer
                                                   ? "stamped"
                                                   : "hex by hex");
    HexMapBench::FloorTable table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
