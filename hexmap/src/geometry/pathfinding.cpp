// SPDX-License-Identifier: MIT
#include "hexmap/hexalgorithms.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <queue>
#include <vector>

#include <QHash>

#include "hexindex.h"

namespace HexMap {

QVector<Hex> floodFill(const HexGrid &grid, Hex start, const std::function<bool(Hex)> &passable)
{
    QVector<Hex> reached;
    if (!grid.contains(start) || !passable(start))
        return reached;
    // Every hex is asked once: "tried" holds the passable and the refused.
    HexIndex<bool> tried;
    tried.at(start) = true;
    std::deque<Hex> queue{start};
    while (!queue.empty()) {
        const Hex hex = queue.front();
        queue.pop_front();
        reached.append(hex);
        for (const Hex &next : neighbours(hex)) {
            if (!grid.contains(next))
                continue;
            bool &wasTried = tried.at(next);
            if (wasTried)
                continue;
            wasTried = true;
            if (passable(next))
                queue.push_back(next);
        }
    }
    return reached;
}

namespace {

struct OpenEntry
{
    double estimate; // cost so far + heuristic
    double cost;
    quint64 order; // first pushed first among equals: the same path every time
    Hex hex;
};

// Lowest estimate first; among equal estimates the one furthest along (the
// larger cost), then the earliest pushed.
struct LaterFirst
{
    bool operator()(const OpenEntry &a, const OpenEntry &b) const
    {
        if (a.estimate != b.estimate)
            return a.estimate > b.estimate;
        if (a.cost != b.cost)
            return a.cost < b.cost;
        return a.order > b.order;
    }
};

struct Visit
{
    double cost = std::numeric_limits<double>::infinity();
    Hex parent;
    bool done = false;
};

bool isStepAllowed(double cost)
{
    return cost >= 0 && cost < std::numeric_limits<double>::infinity();
}

// Each neighbour on the grid a step may enter, with what reaching it costs.
template <typename Reach>
void forEachStep(const HexGrid &grid, Hex from, double costSoFar, const StepCost &stepCost,
                 const Reach &reach)
{
    for (const Hex &next : neighbours(from)) {
        if (!grid.contains(next))
            continue;
        const double step = stepCost(from, next);
        if (isStepAllowed(step))
            reach(next, costSoFar + step);
    }
}

} // namespace

PathResult findPath(const HexGrid &grid, Hex from, Hex to, const StepCost &stepCost,
                    double minimumStepCost)
{
    PathResult result;
    if (!grid.contains(from) || !grid.contains(to))
        return result;
    if (from == to) {
        result.hexes = {from};
        return result;
    }
    const double scale = minimumStepCost > 0 && std::isfinite(minimumStepCost) ? minimumStepCost : 0;
    HexIndex<Visit> visits;
    std::priority_queue<OpenEntry, std::vector<OpenEntry>, LaterFirst> open;
    quint64 order = 0;
    visits.at(from).cost = 0;
    open.push({scale * distance(from, to), 0, order++, from});
    while (!open.empty()) {
        const OpenEntry entry = open.top();
        open.pop();
        Visit &visit = visits.at(entry.hex);
        // A hex may be queued more than once; only its cheapest entry counts.
        if (visit.done || entry.cost > visit.cost)
            continue;
        visit.done = true;
        if (entry.hex == to)
            break;
        forEachStep(grid, entry.hex, entry.cost, stepCost, [&](Hex next, double cost) {
            Visit &nextVisit = visits.at(next);
            if (nextVisit.done || cost >= nextVisit.cost)
                return;
            nextVisit.cost = cost;
            nextVisit.parent = entry.hex;
            open.push({cost + scale * distance(next, to), cost, order++, next});
        });
    }
    const Visit *reached = visits.find(to);
    if (!reached || !reached->done)
        return result;
    result.cost = reached->cost;
    for (Hex hex = to; hex != from; hex = visits.find(hex)->parent)
        result.hexes.append(hex);
    result.hexes.append(from);
    std::reverse(result.hexes.begin(), result.hexes.end());
    return result;
}

namespace {

struct Settled
{
    double cost = std::numeric_limits<double>::infinity();
    qsizetype index = -1; // in the result, once settled
};

struct Frontier
{
    double cost;
    quint64 order;
    Hex hex;
    Hex previous;
};

// Cheapest first; among equals the earliest found.
struct DearerLater
{
    bool operator()(const Frontier &a, const Frontier &b) const
    {
        if (a.cost != b.cost)
            return a.cost > b.cost;
        return a.order > b.order;
    }
};

} // namespace

QVector<ReachedHex> reachable(const HexGrid &grid, Hex start, double budget,
                              const StepCost &stepCost)
{
    QVector<ReachedHex> reached;
    if (!grid.contains(start) || !(budget >= 0))
        return reached;
    HexIndex<Settled> visits;
    std::priority_queue<Frontier, std::vector<Frontier>, DearerLater> frontier;
    quint64 order = 0;
    visits.at(start).cost = 0;
    frontier.push({0, order++, start, start});
    while (!frontier.empty()) {
        const Frontier entry = frontier.top();
        frontier.pop();
        Settled &visit = visits.at(entry.hex);
        // A hex may wait more than once; its cheapest entry comes first.
        if (visit.index >= 0)
            continue;
        visit.index = reached.size();
        reached.append({entry.hex, grid.toColumnRow(entry.hex), entry.cost, entry.previous});
        forEachStep(grid, entry.hex, entry.cost, stepCost, [&](Hex next, double cost) {
            if (!(cost <= budget))
                return;
            Settled &nextVisit = visits.at(next);
            if (nextVisit.index >= 0 || cost >= nextVisit.cost)
                return;
            nextVisit.cost = cost;
            frontier.push({cost, order++, next, entry.hex});
        });
    }
    return reached;
}

QVector<Hex> pathTo(const QVector<ReachedHex> &reached, Hex hex)
{
    QHash<Hex, Hex> previous;
    previous.reserve(reached.size());
    for (const ReachedHex &entry : reached)
        previous.insert(entry.hex, entry.previous);
    QVector<Hex> path;
    auto at = previous.constFind(hex);
    if (at == previous.cend())
        return path;
    path.append(hex);
    // Each previous was settled before its hex, so the walk ends at the
    // start, the one hex that is its own previous.
    while (at != previous.cend() && at.value() != path.last() && path.size() <= reached.size()) {
        path.append(at.value());
        at = previous.constFind(at.value());
    }
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace HexMap
