// SPDX-License-Identifier: MIT
#include "sidepath.h"

#include <QHash>
#include <QPointF>

#include <cmath>
#include <utility>

#include "hexmap/hexalgorithms.h"

namespace HexMap::Editor {

namespace {

// A corner by its place, rounded well below a hex's size so that the
// corners two hexes share meet.
using CornerKey = std::pair<qint64, qint64>;

// Scales by 64 and rounds, so the same corner computed from two hexes gives one key despite small
// differences in the last digits: x values of 10.0 and 10.001 both become 640. Corners are matched
// by key, as comparing the doubles themselves would miss such pairs.
CornerKey keyOf(QPointF point)
{
    return {std::llround(point.x() * 64), std::llround(point.y() * 64)};
}

// The two ends of a side: the corners its hex and its neighbour share.
std::pair<QPointF, QPointF> endsOf(const HexLayout &layout, const HexSideRef &side)
{
    const QPolygonF own = layout.corners(side.hex);
    const QPolygonF other = layout.corners(side.hex + hexDirection(side.direction));
    QVector<QPointF> shared;
    for (const QPointF a : own) {
        for (const QPointF b : other) {
            if (keyOf(a) == keyOf(b))
                shared << a;
        }
    }
    if (shared.size() < 2)
        return {QPointF(), QPointF()};
    return {shared[0], shared[1]};
}

struct Step
{
    QPointF corner;
    HexSideRef side; // the side that led here
    // A start corner names itself here, which is how the walk back knows where to stop.
    CornerKey previous;
};

// The sides that meet at a corner of hex: those of the hexes round it.
QVector<HexSideRef> sidesAt(const HexLayout &layout, Hex hex, QPointF corner)
{
    QVector<Hex> around;
    // Direction -1 stands for the hex itself, so one loop tests it and its six neighbours.
    for (int direction = -1; direction < 6; ++direction) {
        const Hex near = direction < 0 ? hex : hex + hexDirection(direction);
        for (const QPointF point : layout.corners(near)) {
            if (keyOf(point) == keyOf(corner)) {
                around << near;
                break;
            }
        }
    }
    QVector<HexSideRef> sides;
    for (const Hex a : around) {
        for (int direction = 0; direction < 6; ++direction) {
            const Hex b = a + hexDirection(direction);
            // A side turns up from both of its hexes; keeping only the one with the smaller q,
            // then r, lists it once. Between (0,0) and (1,0) it is kept from (0,0).
            if (around.contains(b) && (a.q < b.q || (a.q == b.q && a.r < b.r)))
                sides.append({a, direction});
        }
    }
    return sides;
}

} // namespace

QVector<HexSideRef> sidesBetween(const HexLayout &layout, HexSideRef from, HexSideRef to,
                                 int maximumSteps)
{
    const auto [fromA, fromB] = endsOf(layout, from);
    const auto [toA, toB] = endsOf(layout, to);
    const CornerKey targets[] = {keyOf(toA), keyOf(toB)};
    const auto isTarget = [&](CornerKey key) { return key == targets[0] || key == targets[1]; };
    if (isTarget(keyOf(fromA)) || isTarget(keyOf(fromB)))
        return {};

    // Breadth first over the corners from both ends of `from`.
    QHash<CornerKey, Step> reached;
    // Each corner travels with a hex that touches it, because sidesAt() looks no farther than that
    // hex and its neighbours.
    QVector<std::pair<QPointF, Hex>> frontier;
    for (const QPointF start : {fromA, fromB}) {
        reached.insert(keyOf(start), Step{start, from, keyOf(start)});
        frontier.append({start, from.hex});
    }
    // Each round reaches corners one side farther away, so a path is never longer than
    // maximumSteps.
    for (int step = 0; step < maximumSteps && !frontier.isEmpty(); ++step) {
        QVector<std::pair<QPointF, Hex>> next;
        for (const auto &[corner, hex] : frontier) {
            for (const HexSideRef side : sidesAt(layout, hex, corner)) {
                const auto [a, b] = endsOf(layout, side);
                const QPointF other = keyOf(a) == keyOf(corner) ? b : a;
                const CornerKey key = keyOf(other);
                // The first arrival at a corner is by a shortest way; later ones must not
                // overwrite its previous corner.
                if (reached.contains(key))
                    continue;
                reached.insert(key, Step{other, side, keyOf(corner)});
                if (isTarget(key)) {
                    QVector<HexSideRef> path;
                    // Walks back from the target to a start corner, prepending so that the path
                    // runs from `from` towards `to`. The start's own entry holds `from` and is
                    // left out.
                    for (CornerKey at = key; reached.value(at).previous != at;
                         at = reached.value(at).previous)
                        path.prepend(reached.value(at).side);
                    return path;
                }
                next.append({other, side.hex});
            }
        }
        frontier = next;
    }
    return {};
}

} // namespace HexMap::Editor
