// SPDX-License-Identifier: MIT
// The strategy example's frames (examples/strategy), on a 1920 x 1080
// device-pixel viewport beside one fill of a bitmap that large: a unit's
// move, which changes the fog of war, the movement range and the way, and
// the paint right after it; the move alone; and the same frame painted
// again unchanged.

#include <QImage>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include "hexmap/mapdecorations.h"
#include "hexmap/mapdocument.h"
#include "besidefloor.h"
#include "strategy.h"

namespace {

using namespace HexMap;

const QSize kScreen(1920, 1080);

struct StrategyScreen
{
    StrategyScreen() : document(strategyMap(7)), view(&document)
    {
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(kScreen);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        view.setZoom(1);
        view.selectNextUnit();
        view.selectNextUnit(); // the cavalry: the widest range and sight
        screen.fill(0u);
        paint();
    }
    void paint()
    {
        view.viewport()->render(&screen, QPoint(), QRegion(QRect(QPoint(), kScreen)),
                                QWidget::RenderFlags());
        benchmark::DoNotOptimize(screen.constBits());
    }
    // The hex of the range farthest from the unit: the move that changes the
    // most fog.
    QPoint farthestInRange() const
    {
        const HexGrid grid = document.map().grid();
        const Hex unit = grid.toHex(view.currentHex());
        QPoint farthest;
        for (const QRect &rect : view.decorations()->hexes(QStringLiteral("range"))) {
            for (int row = rect.top(); row <= rect.bottom(); ++row) {
                for (int column = rect.left(); column <= rect.right(); ++column) {
                    const QPoint hex(column, row);
                    if (farthest.isNull()
                        || distance(grid.toHex(hex), unit) > distance(grid.toHex(farthest), unit))
                        farthest = hex;
                }
            }
        }
        return farthest;
    }
    MapDocument document;
    StrategyView view;
    QImage screen{kScreen, QImage::Format_RGB32};
};

// The move there and back again (its undo), each with the frame after it
// unless paint is false: then the game's work alone (the fog, the range and
// the way found and set as decorations).
void UnitMove(benchmark::State &state, bool paint)
{
    StrategyScreen strategy;
    const QPoint target = strategy.farthestInRange();
    HexMapBench::FillFloor floor(kScreen);
    const auto step = [&](std::uint64_t iteration) {
        if (iteration & 1)
            strategy.document.undoStack()->undo();
        else if (!strategy.view.moveSelectedUnit(target))
            state.SkipWithError("the unit cannot move");
        if (paint)
            strategy.paint();
    };
    std::uint64_t iteration = 0;
    for (int warm = 0; warm < 4; ++warm)
        step(iteration++);
    HexMapBench::TimeBesideFloor(state, iteration, step, floor);
}

// The same frame drawn again, nothing changed: what the tiles cost alone.
void Repaint(benchmark::State &state)
{
    StrategyScreen strategy;
    HexMapBench::FillFloor floor(kScreen);
    HexMapBench::TimeBesideFloor(state, 0, [&](std::uint64_t) { strategy.paint(); }, floor);
}

const bool registered =
    (HexMapBench::Register("Strategy/UnitMove1920x1080",
                           [](benchmark::State &state) { UnitMove(state, true); }),
     HexMapBench::Register("Strategy/UnitMoveUnpainted1920x1080",
                           [](benchmark::State &state) { UnitMove(state, false); }),
     HexMapBench::Register("Strategy/Repaint1920x1080", Repaint), true);

} // namespace
