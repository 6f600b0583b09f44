// SPDX-License-Identifier: MIT
// The editor on a 1000 x 1000 map: a paint stroke through its real window
// (press, twelve pointer moves over neighbouring hexes, release, with what
// each event changed painted after it, as the screen would be), the overview
// redrawn after an edit, and a map of that size put into the window. Each
// beside the floor of filling a 1920 x 1080 bitmap once.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>

#include "documentfiles.h"
#include "editorcanvas.h"
#include "editorwindow.h"
#include "hexmap/mapdocument.h"
#include "minimapdock.h"
#include "newmapdialog.h"
#include "toolset.h"
#include "besidefloor.h"

namespace {

using namespace HexMap;
using namespace HexMap::Editor;

const QSize kScreen(1920, 1080);

// What the event loop does between two pieces of work, untimed: the
// events the last one posted besides its paints (the docks' answers to an
// edit, say), which would otherwise pile up.
void DeliverPostedEvents(std::uint64_t)
{
    QCoreApplication::sendPostedEvents();
}

// The work, then its floor (one fill of a bitmap of floorSize) in each
// iteration, after two rounds that warm the caches.
void TimeBesideFloor(benchmark::State &state, QSize floorSize,
                     const std::function<void(std::uint64_t)> &work)
{
    HexMapBench::FillFloor floor(floorSize);
    std::uint64_t iteration = 0;
    work(iteration++);
    work(iteration++);
    HexMapBench::TimePreparedBesideFloor(state, iteration, DeliverPostedEvents, work, floor);
}

using HexMapBench::Register;

// A fifth of the hexes painted with the starter terrains, labels on.
Map PaintedMap()
{
    Map map(1000, 1000, HexLayout::regular(Orientation::FlatTop, Stagger::StaggerOdd, 30));
    map.setTerrains(starterTerrains());
    MapStyle style = map.style();
    style.showLabels = true;
    map.setStyle(style);
    std::mt19937 random(15);
    for (int r = 1; r <= 1000; ++r) {
        for (int c = 1; c <= 1000; ++c) {
            if (random() % 5 == 0)
                {
                Cell cell;
                cell.terrain = int(random() % 5);
                map.setCell(QPoint(c, r), cell);
            }
        }
    }
    return map;
}

struct Editor
{
    Editor()
    {
        window.files()->newMap(PaintedMap());
        window.resize(kScreen);
        window.show();
        window.canvas()->setZoom(1);
        window.canvas()->centerOn(QPoint(500, 500));
        window.tools()->action(QStringLiteral("paintFill"))->trigger();
        QApplication::processEvents();
        window.canvas()->viewport()->repaint();
    }
    void send(QEvent::Type type, QPoint hex, Qt::MouseButtons buttons)
    {
        QWidget *viewport = window.canvas()->viewport();
        const QPoint at = window.canvas()->hexCentre(hex).toPoint();
        QMouseEvent event(type, at, viewport->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
        QApplication::sendEvent(viewport, &event);
        // The paint the event asked for, now: the parts it changed, as the
        // window system would have them drawn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    EditorWindow window;
};

void PaintStroke(benchmark::State &state)
{
    Editor editor;
    TimeBesideFloor(state, kScreen, [&](std::uint64_t iteration) {
        // Twelve neighbours down one column, in a column of the view that
        // moves with each stroke so every stroke paints fresh hexes.
        const QPoint centre = editor.window.canvas()->hexAt(
            editor.window.canvas()->viewport()->rect().center());
        const QPoint start(centre.x() - 8 + int(iteration % 16), centre.y() - 6);
        editor.send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        for (int step = 1; step <= 12; ++step)
            editor.send(QEvent::MouseMove, start + QPoint(0, step), Qt::LeftButton);
        editor.send(QEvent::MouseButtonRelease, start + QPoint(0, 12), Qt::NoButton);
    });
}

void MiniMapRebuild(benchmark::State &state)
{
    Editor editor;
    MiniMap *miniMap = editor.window.findChild<MiniMap *>();
    TimeBesideFloor(state, kScreen, [&](std::uint64_t) {
        miniMap->rebuild();
        miniMap->repaint();
    });
}

void OpenMap(benchmark::State &state)
{
    Editor editor;
    const Map map = PaintedMap();
    TimeBesideFloor(state, kScreen, [&](std::uint64_t) {
        editor.window.files()->newMap(map);
        editor.window.canvas()->viewport()->repaint();
    });
}

void RegisterAll()
{
    Register("Editor/PaintStroke1000x1000", PaintStroke);
    Register("Editor/MiniMapRebuild1000x1000", MiniMapRebuild);
    Register("Editor/PutMapInWindow1000x1000", OpenMap);
}

const bool registered = (RegisterAll(), true);

} // namespace
