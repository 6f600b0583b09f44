#include "hexmap/hexalgorithms.h"

#include "hexindex.h"

namespace HexMap {

QVector<Hex> fieldOfView(const HexGrid &grid, Hex from, int range,
                         const std::function<bool(Hex)> &blocksSight)
{
    QVector<Hex> seen;
    if (range < 0 || !grid.contains(from))
        return seen;
    // The caller's predicate may be costly (a map lookup); lines from one hex
    // cross the same hexes again and again, so ask once a hex.
    enum Known : unsigned char { Unknown, Blocks, Clear };
    HexIndex<Known> blocking;
    const auto blocks = [&](Hex hex) {
        Known &known = blocking.at(hex);
        if (known == Unknown)
            known = grid.contains(hex) && blocksSight(hex) ? Blocks : Clear;
        return known == Blocks;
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
