// SPDX-License-Identifier: MIT
#include "hexmap/hexalgorithms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "linesample.h"

namespace HexMap {

namespace {

// Room for count hexes ahead of time, when the count is sane: a huge radius
// is the caller's to pay for as it grows, not an overflow here.
void reserveFor(QVector<Hex> &hexes, long long count)
{
    if (count > 0 && count <= (1LL << 24))
        hexes.reserve(qsizetype(count));
}

long long hexesWithin(long long n)
{
    return 1 + 3 * n * (n + 1);
}

} // namespace

std::array<Hex, 6> neighbours(Hex hex)
{
    std::array<Hex, 6> result;
    for (int direction = 0; direction < 6; ++direction)
        result[std::size_t(direction)] = hex + hexDirection(direction);
    return result;
}

QVector<Hex> neighbours(Hex hex, const HexGrid &grid)
{
    QVector<Hex> result;
    result.reserve(6);
    for (const Hex &next : neighbours(hex))
        if (grid.contains(next))
            result.append(next);
    return result;
}

int distance(Hex a, Hex b)
{
    // 64 bits: hexes far apart near the int limits saturate, not overflow.
    const long long dq = (long long)a.q - b.q;
    const long long dr = (long long)a.r - b.r;
    const long long steps = (std::llabs(dq) + std::llabs(dr) + std::llabs(dq + dr)) / 2;
    return int(std::min<long long>(steps, std::numeric_limits<int>::max()));
}

QVector<Hex> ring(Hex centre, int radius)
{
    QVector<Hex> result;
    if (radius < 0)
        return result;
    if (radius == 0)
        return {centre};
    reserveFor(result, 6LL * radius);
    Hex hex = centre + hexDirection(4) * radius;
    for (int direction = 0; direction < 6; ++direction) {
        const Hex step = hexDirection(direction);
        for (int i = 0; i < radius; ++i) {
            result.append(hex);
            hex = hex + step;
        }
    }
    return result;
}

QVector<Hex> spiral(Hex centre, int radius)
{
    QVector<Hex> result;
    if (radius < 0)
        return result;
    reserveFor(result, hexesWithin(radius));
    for (int k = 0; k <= radius; ++k)
        result += ring(centre, k);
    return result;
}

QVector<Hex> range(Hex centre, int n)
{
    QVector<Hex> result;
    if (n < 0)
        return result;
    reserveFor(result, hexesWithin(n));
    for (int dq = -n; dq <= n; ++dq) {
        const int low = std::max(-n, -dq - n);
        const int high = std::min(n, -dq + n);
        for (int dr = low; dr <= high; ++dr)
            result.append(Hex(centre.q + dq, centre.r + dr));
    }
    return result;
}

QVector<Hex> range(Hex centre, int n, const HexGrid &grid)
{
    QVector<Hex> result;
    if (n < 0 || grid.columns <= 0 || grid.rows <= 0)
        return result;
    // Walk the grid's lines (columns of flat tops, rows of pointy tops) that
    // the range reaches, and along each only the stretch that is both within
    // n and on the grid, so that a huge n on a small grid costs the grid.
    // On a pointy-topped grid the lines run along r, so q and r swap roles.
    const bool flat = grid.orientation == Orientation::FlatTop;
    const long long lines = flat ? grid.columns : grid.rows;
    const long long across = flat ? grid.rows : grid.columns;
    const long long lineCentre = flat ? centre.q : centre.r;
    const long long acrossCentre = flat ? centre.r : centre.q;
    const long long first = std::max(0LL, lineCentre - n);
    const long long last = std::min(lines - 1, lineCentre + n);
    for (long long line = first; line <= last; ++line) {
        const long long d = line - lineCentre;
        const Hex start = flat ? grid.toHex(QPoint(int(line) + 1, 1)) : grid.toHex(QPoint(1, int(line) + 1));
        const long long onGrid = flat ? start.r : start.q;
        const long long low = std::max(acrossCentre + std::max<long long>(-n, -d - n), onGrid);
        const long long high = std::min(acrossCentre + std::min<long long>(n, -d + n), onGrid + across - 1);
        for (long long k = low; k <= high; ++k)
            result.append(flat ? Hex(int(line), int(k)) : Hex(int(k), int(line)));
    }
    if (!flat)
        std::sort(result.begin(), result.end(),
                  [](Hex a, Hex b) { return a.q != b.q ? a.q < b.q : a.r < b.r; });
    return result;
}

QVector<Hex> line(Hex a, Hex b)
{
    const int n = distance(a, b);
    QVector<Hex> result;
    reserveFor(result, n + 1LL);
    const LineEnds ends(a, b);
    for (int i = 0; i <= n; ++i)
        result.append(i == 0 ? a : i == n ? b : ends.sample(i, n));
    return result;
}

Hex rotate(Hex hex, Hex centre, int sixths)
{
    const int turns = ((sixths % 6) + 6) % 6;
    int q = hex.q - centre.q, r = hex.r - centre.r;
    for (int i = 0; i < turns; ++i) {
        // (q, r, s) -> (-r, -s, -q): one sixth clockwise on the screen.
        const int s = -q - r;
        const int nextQ = -r;
        r = -s;
        q = nextQ;
    }
    return Hex(centre.q + q, centre.r + r);
}

Hex reflect(Hex hex, Hex centre, HexAxis axis)
{
    const Hex d = hex - centre;
    const int q = d.q, r = d.r, s = d.s();
    switch (axis) {
    case HexAxis::Q:
        return centre + Hex(q, s);
    case HexAxis::R:
        return centre + Hex(s, r);
    case HexAxis::S:
        break;
    }
    return centre + Hex(r, q);
}

} // namespace HexMap
