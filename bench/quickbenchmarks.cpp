// SPDX-License-Identifier: MIT
// MapItem in a window on the software scene graph. A frame is one update
// request handled to the end (polish, sync, render into the window's
// backing store); its floor fills a bitmap of the window's size once, as the
// widget view's cases do.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickWindow>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdint>

#include "besidefloor.h"
#include "hexmap/mapitem.h"
#include "hexmap/quickmapdocument.h"

namespace {

using namespace HexMap;

constexpr QSize kWindow(1920, 1080);

// 1000 x 1000 hexes of radius 30, labelled, 20% filled with 8 colours: the
// map of the widget view's cases.
Map benchmarkMap()
{
    Map map(1000, 1000, HexLayout::classic(30));
    MapStyle style = map.style();
    style.showLabels = true;
    map.setStyle(style);
    const QColor colours[8] = {Qt::red, Qt::green, Qt::blue, Qt::cyan,
                               Qt::magenta, Qt::yellow, Qt::darkRed, Qt::darkGreen};
    QRandomGenerator random(16);
    for (int row = 1; row <= 1000; ++row) {
        for (int column = 1; column <= 1000; ++column) {
            if (random.bounded(5) == 0) {
                Cell cell;
                cell.fill = colours[random.bounded(8)];
                map.setCell({column, row}, cell);
            }
        }
    }
    return map;
}

// Renders one frame of window now, as its render loop does on an update
// request; returns whether it drew one.
bool renderFrame(QQuickWindow &window)
{
    int frames = 0;
    const auto connection = QObject::connect(&window, &QQuickWindow::afterRendering,
                                             [&frames] { ++frames; });
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
    QObject::disconnect(connection);
    return frames > 0;
}

// A window of kWindow showing the benchmark map in a MapItem, exposed and
// scrolled into the middle of the map.
struct MapWindow
{
    MapDocument document;
    QQuickWindow window;
    MapItem item{window.contentItem()};
    static constexpr qreal startX = 20000, startY = 20000;

    MapWindow()
    {
        document.resetMap(benchmarkMap());
        window.resize(kWindow);
        item.setSize(QSizeF(kWindow));
        item.setDocument(&document);
        window.show();
        QElapsedTimer waited;
        waited.start();
        while (!window.isExposed() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        item.setContentX(startX);
        item.setContentY(startY);
    }
};

// Times change(iteration) and the frame it asks for, then the floor: one
// fill of a bitmap of the window's size.
template <typename Change>
void TimeFramesBesideFloor(benchmark::State &state, MapWindow &view, Change &&change)
{
    HexMapBench::FillFloor floor(kWindow * view.window.devicePixelRatio());
    HexMapBench::TimeBesideFloor(
        state, 1,
        [&](std::uint64_t iteration) {
            change(iteration);
            renderFrame(view.window);
        },
        floor);
}

void BM_Pan64of1000x1000(benchmark::State &state)
{
    MapWindow view;
    // Both positions of the pan drawn once: from then on their tiles are
    // cached and a frame is the scene graph's work alone.
    for (int i = 0; i < 4; ++i) {
        view.item.setContentX(MapWindow::startX + (i & 1) * 64);
        if (!renderFrame(view.window)) {
            state.SkipWithError("the window rendered no frame");
            return;
        }
    }
    TimeFramesBesideFloor(state, view, [&](std::uint64_t i) {
        view.item.setContentX(MapWindow::startX + (i & 1) * 64);
    });
}

// A change of the line colour drops every tile: the frame draws the whole
// window's tiles again (in parallel) before the scene graph shows them.
void BM_Redraw1000x1000(benchmark::State &state)
{
    MapWindow view;
    if (!renderFrame(view.window)) {
        state.SkipWithError("the window rendered no frame");
        return;
    }
    TimeFramesBesideFloor(state, view, [&](std::uint64_t i) {
        MapStyle style = view.document.map().style();
        style.lineColor = (i & 1) ? QColor(0, 0, 1) : QColor(0, 0, 0);
        view.document.setStyle(style);
    });
}

} // namespace

BENCHMARK(BM_Pan64of1000x1000)->Name("MapItem/Pan64of1000x1000")->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Redraw1000x1000)->Name("MapItem/Redraw1000x1000")->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
