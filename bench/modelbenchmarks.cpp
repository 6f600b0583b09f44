// SPDX-License-Identifier: MIT
// Figures of the map model: what a dense map's cells cost a hex, and how
// long a 1000 x 1000 document with every hex set takes to save and load.
// These report bytes a hex and seconds, not ratios to a floor.

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <QBuffer>

#include "besidefloor.h"
#include "hexmap/documentformat.h"
#include "hexmap/hexjsonformat.h"
#include "hexmap/map.h"

namespace {

using namespace HexMap;

// Every hex set, with every field but the label: the largest record.
Map denseMap(int columns, int rows)
{
    Map map(columns, rows);
    map.setTerrains({{QStringLiteral("Sea"), QColor(0, 0, 200), 1},
                     {QStringLiteral("Land"), QColor(0, 160, 0), 2}});
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column) {
            Cell cell;
            cell.fill = QColor::fromRgb(0xFF000000u | quint32(column * 7919 + row * 104729));
            cell.terrain = (column + row) % 2;
            cell.value = column * row;
            cell.rivers = HexSides(column % 64);
            cell.borders = HexSides(row % 64);
            cell.roads = HexSides((column + row) % 64);
            map.setCell(QPoint(column, row), cell);
        }
    return map;
}

const Map &dense1000()
{
    static const Map map = denseMap(1000, 1000);
    return map;
}

QString scratchFile()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("dense.hexmap"));
}

void storeDense(benchmark::State &state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        const Map map = denseMap(1000, 1000);
        bytes = map.cellMemoryBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes_per_hex"] = double(bytes) / (1000.0 * 1000.0);
    state.counters["cell_MB"] = double(bytes) / 1e6;
}

void saveDense(benchmark::State &state)
{
    const Map &map = dense1000();
    const QString path = scratchFile();
    for (auto _ : state) {
        QString error;
        if (!writeMapFile(map, path, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    state.counters["seconds"] = benchmark::Counter(double(state.iterations()),
                                                   benchmark::Counter::kIsRate
                                                       | benchmark::Counter::kInvert);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

void loadDense(benchmark::State &state)
{
    const QString path = scratchFile();
    if (!writeMapFile(dense1000(), path)) {
        state.SkipWithError("could not write the document");
        return;
    }
    for (auto _ : state) {
        const MapReadResult result = readMapFile(path);
        if (!result.ok() || result.map.cellCount() != 1000 * 1000) {
            state.SkipWithError(qPrintable(result.errorString));
            return;
        }
    }
    state.counters["seconds"] = benchmark::Counter(double(state.iterations()),
                                                   benchmark::Counter::kIsRate
                                                       | benchmark::Counter::kInvert);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

// HexJSON's text beside the .hexmap document of the same 400 x 400 map in
// memory: the writer's time grows with the hexes as the document's does
// (it grew with their square when it built one JSON object).
void writeHexJson400(benchmark::State &state)
{
    static const Map map = denseMap(400, 400);
    HexMapBench::TimeBesideFloor(
        state, 1,
        [&](std::uint64_t) { benchmark::DoNotOptimize(writeHexJson(map, HexJsonOptions()).size()); },
        [&](std::uint64_t) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            benchmark::DoNotOptimize(writeHexMapDocument(map, buffer));
        });
}

void registerAll()
{
    benchmark::RegisterBenchmark("Formats/WriteHexJson400x400", writeHexJson400)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("MapStore/Dense1000x1000", storeDense)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MapDocument/Save1000x1000", saveDense)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("MapDocument/Load1000x1000", loadDense)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

const bool registered = (registerAll(), true);

} // namespace
