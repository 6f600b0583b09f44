// SPDX-License-Identifier: MIT
// MapView's benchmark cases: paints of a 1920 x 1080 device-pixel viewport,
// each timed beside its floor, one fill of a 1920 x 1080 bitmap in the same
// iteration. A paint is driven the way Qt drives it, through a paint event,
// here aimed at an image of the viewport's size.

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include <time.h>

#include "hexmap/hexalgorithms.h"
#include "hexmap/mapdecorations.h"
#include "hexmap/mapdocument.h"
#include "hexmap/mapview.h"
#include "hexmap/tilecache.h"
#include "besidefloor.h"

namespace {

using namespace HexMap;

const QSize kScreen(1920, 1080);

// The work and then its floor, one fill of a bitmap of floorSize, in each
// iteration, after two rounds that warm the caches; prepare runs before each
// timed piece of work, untimed.
void TimeBesideFloor(benchmark::State &state, QSize floorSize,
                     const std::function<void(std::uint64_t)> &prepare,
                     const std::function<void(std::uint64_t)> &work)
{
    HexMapBench::FillFloor floor(floorSize);
    std::uint64_t iteration = 0;
    for (int warm = 0; warm < 2; ++warm) {
        prepare(iteration);
        work(iteration++);
    }
    HexMapBench::TimePreparedBesideFloor(state, iteration, prepare, work, floor);
}

using HexMapBench::Register;

// Radius 30, labels, a fifth of the hexes in rect filled with one of eight
// colours (the same hexes every run).
Map FilledMap(int columns, int rows, const QRect &filled)
{
    Map map(columns, rows, HexLayout::classic(30));
    MapStyle style = map.style();
    style.showLabels = true;
    map.setStyle(style);
    const QColor colours[8] = {Qt::red,  Qt::green,   Qt::blue,     Qt::cyan,
                               Qt::magenta, Qt::yellow, Qt::darkRed, Qt::darkBlue};
    std::mt19937 random(12);
    Cell cell;
    for (int r = filled.top(); r <= filled.bottom(); ++r) {
        for (int c = filled.left(); c <= filled.right(); ++c) {
            if (random() % 5 != 0)
                continue;
            cell.fill = colours[random() % 8];
            map.setCell(QPoint(c, r), cell);
        }
    }
    return map;
}

const Map &Map1000()
{
    static const Map map = FilledMap(1000, 1000, QRect(1, 1, 1000, 1000));
    return map;
}

// A view whose viewport is exactly the screen, without frame or scroll bars.
struct ScreenView
{
    explicit ScreenView(const Map &map) : document(map)
    {
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setDocument(&document);
        view.resize(kScreen);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        screen.fill(0u);
    }
    void paint(const QRegion &part = QRegion())
    {
        const QRegion area = part.isEmpty() ? QRegion(QRect(QPoint(), kScreen)) : part;
        view.viewport()->render(&screen, area.boundingRect().topLeft(), area,
                                QWidget::RenderFlags());
        benchmark::DoNotOptimize(screen.constBits());
    }
    // Moves the image's pixels dx to the right and dy down (left and up
    // when negative), as a backing store scrolls.
    void scrollShown(int dx, int dy = 0)
    {
        const int width = kScreen.width() - std::abs(dx);
        const int height = kScreen.height() - std::abs(dy);
        const auto move = [&](int to, int from) {
            auto *target = reinterpret_cast<QRgb *>(screen.scanLine(to));
            const auto *source = reinterpret_cast<const QRgb *>(screen.constScanLine(from));
            std::memmove(target + std::max(dx, 0), source + std::max(-dx, 0),
                         size_t(width) * sizeof(QRgb));
        };
        if (dy > 0) {
            for (int y = height - 1; y >= 0; --y)
                move(y + dy, y);
        } else {
            for (int y = 0; y < height; ++y)
                move(y, y - dy);
        }
    }
    // What a scroll by dx, dy brings into view.
    static QRegion uncovered(int dx, int dy)
    {
        QRegion strips;
        if (dx > 0)
            strips += QRect(0, 0, dx, kScreen.height());
        else if (dx < 0)
            strips += QRect(kScreen.width() + dx, 0, -dx, kScreen.height());
        if (dy > 0)
            strips += QRect(0, 0, kScreen.width(), dy);
        else if (dy < 0)
            strips += QRect(0, kScreen.height() + dy, kScreen.width(), -dy);
        return strips;
    }
    void dropTiles()
    {
        const qint64 limit = view.tileCacheLimit();
        view.setTileCacheLimit(0);
        view.setTileCacheLimit(limit);
    }
    MapDocument document;
    MapView view;
    QImage screen{kScreen, QImage::Format_RGB32};
};

// The first paint at a zoom with no tile cached; the renderers' glyph
// caches are warm from the warm-up paints.
void FirstPaint(benchmark::State &state, qreal zoom, MapView::Look look)
{
    ScreenView screen(Map1000());
    screen.view.setLook(look);
    screen.view.setZoom(zoom);
    screen.view.centerOn(QPoint(500, 500));
    TimeBesideFloor(state, kScreen, [&](std::uint64_t) { screen.dropTiles(); },
                    [&](std::uint64_t) { screen.paint(); });
}

// Pans by 64 px to the right and back over 1024 px whose tiles are cached,
// as a window pans: the view scrolls what is shown (on a window the backing
// store moves its pixels; here the same move of the image's lines) and
// draws the strip that comes into view from the tiles.
void Pan(benchmark::State &state)
{
    ScreenView screen(Map1000());
    screen.view.setZoom(1);
    screen.view.centerOn(QPoint(30, 500));
    QScrollBar *bar = screen.view.horizontalScrollBar();
    const int first = bar->value();
    const int last = first + 1024;
    for (int x = first; x <= last; x += 256) { // every tile of the range drawn once
        bar->setValue(x);
        screen.paint();
    }
    bar->setValue(first);
    screen.paint();
    int step = 64;
    TimeBesideFloor(state, kScreen,
                    [&](std::uint64_t) {
                        if (bar->value() + step > last || bar->value() + step < first)
                            step = -step;
                    },
                    [&](std::uint64_t) {
                        bar->setValue(bar->value() + step);
                        screen.scrollShown(-step);
                        const QRect strip = step > 0 ? QRect(kScreen.width() - step, 0, step, kScreen.height())
                                                     : QRect(0, 0, -step, kScreen.height());
                        screen.paint(strip);
                    });
}

// Pans by 64 px to the right on and on, into parts never drawn: the move
// of what is shown and one new strip of 64 x 1080 drawn by the renderer.
void PanIntoNew(benchmark::State &state)
{
    ScreenView screen(Map1000());
    screen.view.setZoom(1);
    screen.view.centerOn(QPoint(30, 500));
    screen.paint();
    QScrollBar *bar = screen.view.horizontalScrollBar();
    TimeBesideFloor(state, kScreen,
                    [&](std::uint64_t) {
                        if (bar->value() + 64 > bar->maximum()) { // start again, all new
                            screen.dropTiles();
                            bar->setValue(bar->minimum());
                            screen.paint();
                        }
                    },
                    [&](std::uint64_t) {
                        bar->setValue(bar->value() + 64);
                        screen.scrollShown(-64);
                        screen.paint(QRect(kScreen.width() - 64, 0, 64, kScreen.height()));
                    });
}

// The whole viewport drawn again from cached tiles (an expose of the
// whole window).
void Repaint(benchmark::State &state)
{
    ScreenView screen(Map1000());
    screen.view.setZoom(1);
    screen.view.centerOn(QPoint(500, 500));
    screen.paint();
    TimeBesideFloor(state, kScreen, [](std::uint64_t) {}, [&](std::uint64_t) { screen.paint(); });
}

// A fog of war over 30,023 hexes: 201 x 150 round the shown part of the
// map but for what a unit at its middle sees (the 127 hexes within 6
// steps), so that the fog's edge crosses the screen.
QList<QPoint> FogHexes(const Map &map)
{
    const HexLayout layout = map.layout();
    const Hex unit = layout.toHex(QPoint(500, 500));
    QList<QPoint> fog;
    for (int row = 425; row < 575; ++row) {
        for (int column = 400; column <= 600; ++column) {
            if (distance(layout.toHex(QPoint(column, row)), unit) > 6)
                fog.append(QPoint(column, row));
        }
    }
    return fog;
}

// A movement range (tinted, its border outlined) and units' marks by the
// unit, in sets over the fog.
void AddRangeAndUnits(MapDecorations &decorations)
{
    const QRegion range(QRect(490, 492, 20, 16));
    decorations.setTint(QStringLiteral("range"), range, QColor(60, 140, 255, 90));
    decorations.setOutline(QStringLiteral("range"), range, QPen(QColor(60, 140, 255), 3));
    decorations.setMark(QStringLiteral("units"), QRegion(QRect(495, 495, 10, 10)),
                        MapDecorations::Mark::Dot, Qt::white);
}

// The fog's colour changed over all its hexes (the program's call with the
// list of them), and the frame just after it: the tiles on screen draw
// their decorations again over the map's pixels they keep.
void FogChanged(benchmark::State &state, bool rangeAndUnits)
{
    ScreenView screen(Map1000());
    screen.view.setZoom(1);
    screen.view.centerOn(QPoint(500, 500));
    MapDecorations &decorations = *screen.view.decorations();
    const QList<QPoint> fog = FogHexes(Map1000());
    const QColor fogs[2] = {QColor(0, 0, 0, 140), QColor(40, 30, 20, 170)};
    decorations.setTint(QStringLiteral("fog"), fog, fogs[1]);
    if (rangeAndUnits)
        AddRangeAndUnits(decorations);
    screen.paint();
    TimeBesideFloor(state, kScreen, [](std::uint64_t) {},
                    [&](std::uint64_t iteration) {
                        decorations.setTint(QStringLiteral("fog"), fog, fogs[iteration & 1]);
                        screen.paint();
                    });
}

// The whole viewport drawn again from cached tiles with the fog, the range
// and the marks on them, unchanged: beside Repaint1000x1000, what
// decorations cost a frame that does not change them.
void DecoratedRepaint(benchmark::State &state)
{
    ScreenView screen(Map1000());
    screen.view.setZoom(1);
    screen.view.centerOn(QPoint(500, 500));
    screen.view.decorations()->setTint(QStringLiteral("fog"), FogHexes(Map1000()),
                                       QColor(0, 0, 0, 140));
    AddRangeAndUnits(*screen.view.decorations());
    screen.paint();
    TimeBesideFloor(state, kScreen, [](std::uint64_t) {}, [&](std::uint64_t) { screen.paint(); });
}

// The CPU time every thread of the process has used, in seconds.
double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Adds the CPU time (all threads) of each timed event to cpu_ms, an
// average an event; the warm-up rounds are left out.
struct CpuPerEvent
{
    template <typename Event>
    void time(std::uint64_t iteration, Event &&event)
    {
        const double before = ProcessCpuSeconds();
        event();
        if (iteration >= 2) { // the two warm-up rounds come first
            seconds += ProcessCpuSeconds() - before;
            ++events;
        }
    }
    void report(benchmark::State &state) const
    {
        state.counters["cpu_ms"] = events ? seconds * 1e3 / double(events) : 0;
    }
    double seconds = 0;
    std::uint64_t events = 0;
};

// One notch of the wheel with Ctrl held, over the middle of the viewport,
// and the paint of the whole viewport it asks for: from zoom 1 in and out
// by turns, to a zoom of which no tile is cached.
void WheelZoomNotch(benchmark::State &state)
{
    ScreenView screen(Map1000());
    screen.view.setZoom(1);
    screen.view.centerOn(QPoint(500, 500));
    screen.paint();
    QWidget *viewport = screen.view.viewport();
    const QPointF at = QRectF(viewport->rect()).center();
    CpuPerEvent cpu;
    TimeBesideFloor(state, kScreen,
                    [&](std::uint64_t) {
                        screen.view.setZoom(1);
                        screen.dropTiles();
                    },
                    [&](std::uint64_t iteration) {
                        cpu.time(iteration, [&] {
                            QWheelEvent notch(at, viewport->mapToGlobal(at), QPoint(),
                                              QPoint(0, (iteration & 1) ? -120 : 120),
                                              Qt::NoButton, Qt::ControlModifier,
                                              Qt::NoScrollPhase, false);
                            QCoreApplication::sendEvent(viewport, &notch);
                            screen.paint();
                        });
                    });
    cpu.report(state);
}

// A drag with the middle button held, at zoom 1: each motion event moves
// the pointer 6 px left and 4 up, and the window follows as a window does,
// moving what it shows and drawing the two strips that come into view.
// Every 100 events the drag starts again from the middle of the map with
// no tile cached.
void MiddleButtonDrag(benchmark::State &state)
{
    ScreenView screen(Map1000());
    screen.view.setZoom(1);
    QWidget *viewport = screen.view.viewport();
    const QPoint start = viewport->rect().center();
    const QPoint step(-6, -4);
    QPoint pointer = start;
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(pointer), viewport->mapToGlobal(QPointF(pointer)), button,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    CpuPerEvent cpu;
    TimeBesideFloor(state, kScreen,
                    [&](std::uint64_t iteration) {
                        if (iteration % 100 != 0)
                            return;
                        if (iteration > 0)
                            send(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton);
                        screen.dropTiles();
                        screen.view.centerOn(QPoint(500, 500));
                        screen.paint();
                        pointer = start;
                        send(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton);
                    },
                    [&](std::uint64_t iteration) {
                        cpu.time(iteration, [&] {
                            pointer += step;
                            send(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton);
                            screen.scrollShown(step.x(), step.y());
                            screen.paint(ScreenView::uncovered(step.x(), step.y()));
                        });
                    });
    cpu.report(state);
}

const Map &Map10000()
{
    // Empty but for a fifth of a 1000 x 1000 block in the middle.
    static const Map map = FilledMap(10000, 10000, QRect(4500, 4500, 1000, 1000));
    return map;
}

// The whole 10,000 x 10,000 map on screen, its overview built: a paint with
// no tile cached.
void WholeMap(benchmark::State &state)
{
    ScreenView screen(Map10000());
    screen.view.zoomToFit();
    TimeBesideFloor(state, kScreen, [&](std::uint64_t) { screen.dropTiles(); },
                    [&](std::uint64_t) { screen.paint(); });
}

// Building that overview, on its own (its floor: one fill of the
// overview's bitmap).
void BuildOverview(benchmark::State &state)
{
    TileCache cache;
    cache.setMap(Map10000());
    cache.buildOverview();
    TimeBesideFloor(state, cache.overview().size(), [&](std::uint64_t) { cache.clear(); },
                    [&](std::uint64_t) { cache.buildOverview(); });
}

void RegisterAll()
{
    Register("MapView/FirstPaint1000x1000",
             [](benchmark::State &s) { FirstPaint(s, 1.0, MapView::Look::Classic); });
    Register("MapView/Pan64of1000x1000", Pan);
    Register("MapView/PanNew64of1000x1000", PanIntoNew);
    Register("MapView/Repaint1000x1000", Repaint);
    Register("MapView/WheelZoomNotch1000x1000", WheelZoomNotch);
    Register("MapView/MiddleButtonDrag1000x1000", MiddleButtonDrag);
    Register("MapView/Decorations1920x1080of1000x1000",
             [](benchmark::State &s) { FogChanged(s, false); });
    Register("MapView/DecorationsRange1920x1080of1000x1000",
             [](benchmark::State &s) { FogChanged(s, true); });
    Register("MapView/DecoratedRepaint1000x1000", DecoratedRepaint);
    Register("MapView/Whole10000x10000", WholeMap);
    Register("MapView/Overview10000x10000", BuildOverview);
    Register("MapView/FirstPaintZoom1.5of1000x1000",
             [](benchmark::State &s) { FirstPaint(s, 1.5, MapView::Look::Automatic); });
    Register("MapView/FirstPaintZoom0.4of1000x1000",
             [](benchmark::State &s) { FirstPaint(s, 0.4, MapView::Look::Automatic); });
    Register("MapView/FirstPaintZoom0.1of1000x1000",
             [](benchmark::State &s) { FirstPaint(s, 0.1, MapView::Look::Automatic); });
    // The rest of the zoom curve (at 1 it is FirstPaint1000x1000).
    for (const qreal zoom : {0.15, 0.2, 2.0})
        Register("MapView/FirstPaintZoom" + QString::number(zoom).toStdString() + "of1000x1000",
                 [zoom](benchmark::State &s) { FirstPaint(s, zoom, MapView::Look::Automatic); });
    Register("MapView/FirstPaintZoom0.05of1000x1000",
             [](benchmark::State &s) { FirstPaint(s, 0.05, MapView::Look::Automatic); });
}

const bool registered = (RegisterAll(), true);

} // namespace
