#include "hexmap/hexalgorithms.h"

#include <QHash>

namespace HexMap {

QVector<Hex> fieldOfView(const HexGrid &grid, Hex from, int range,
                         const std::function<bool(Hex)> &blocksSight)
{
    QVector<Hex> seen;
    if (range < 0 || !grid.contains(from))
        return seen;
    // The caller's predicate may be costly (a map lookup); lines from one hex
    // cross the same hexes again and again, so ask once a hex.
    QHash<Hex, bool> blocking;
    const auto blocks = [&](Hex hex) {
        const auto known = blocking.constFind(hex);
        if (known != blocking.constEnd())
            return *known;
        const bool result = grid.contains(hex) && blocksSight(hex);
        blocking.insert(hex, result);
        return result;
    };
    for (const Hex &target : HexMap::range(from, range, grid)) {
        const QVector<Hex> path = line(from, target);
        bool clear = true;
        for (int i = 1; i + 1 < path.size() && clear; ++i)
            clear = !blocks(path.at(i));
        if (clear)
            seen.append(target);
    }
    return seen;
}

} // namespace HexMap
