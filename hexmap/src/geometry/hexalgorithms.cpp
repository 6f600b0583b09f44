// SPDX-License-Identifier: MIT
#include "hexmap/hexalgorithms.h"

#include <QSet>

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

QVector<Hex> rectangle(const HexGrid &grid, Hex a, Hex b)
{
    QVector<Hex> result;
    if (grid.columns <= 0 || grid.rows <= 0)
        return result;
    const QPoint from = grid.toColumnRow(a);
    const QPoint to = grid.toColumnRow(b);
    const int left = std::max(1, std::min(from.x(), to.x()));
    const int right = std::min(grid.columns, std::max(from.x(), to.x()));
    const int top = std::max(1, std::min(from.y(), to.y()));
    const int bottom = std::min(grid.rows, std::max(from.y(), to.y()));
    if (left > right || top > bottom)
        return result;
    reserveFor(result, (long long)(right - left + 1) * (bottom - top + 1));
    for (int column = left; column <= right; ++column)
        for (int row = top; row <= bottom; ++row)
            result.append(grid.toHex(QPoint(column, row)));
    std::sort(result.begin(), result.end(),
              [](Hex x, Hex y) { return x.q != y.q ? x.q < y.q : x.r < y.r; });
    return result;
}

namespace {

// Whether (q, r) lies inside the polygon by the even-odd rule, with exact
// integer arithmetic; points on the outline may go either way (the outline's
// lines take them).
bool insidePolygon(const QVector<Hex> &corners, long long q, long long r)
{
    bool inside = false;
    for (qsizetype i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const long long qi = corners[i].q, ri = corners[i].r;
        const long long qj = corners[j].q, rj = corners[j].r;
        if ((ri > r) == (rj > r))
            continue;
        // Where the edge crosses row r, against q, without dividing.
        const long long cross = (qj - qi) * (r - ri) - (q - qi) * (rj - ri);
        if ((cross > 0) == (rj > ri))
            inside = !inside;
    }
    return inside;
}

} // namespace

QVector<Hex> polygon(const QVector<Hex> &corners)
{
    QVector<Hex> result;
    if (corners.isEmpty())
        return result;
    QSet<Hex> outline;
    for (qsizetype i = 0; i < corners.size(); ++i) {
        const QVector<Hex> side = line(corners[i], corners[(i + 1) % corners.size()]);
        outline.unite(QSet<Hex>(side.cbegin(), side.cend()));
    }
    int lowQ = corners.first().q, highQ = lowQ, lowR = corners.first().r, highR = lowR;
    for (const Hex corner : corners) {
        lowQ = std::min(lowQ, corner.q);
        highQ = std::max(highQ, corner.q);
        lowR = std::min(lowR, corner.r);
        highR = std::max(highR, corner.r);
    }
    for (long long q = lowQ; q <= highQ; ++q) {
        for (long long r = lowR; r <= highR; ++r) {
            const Hex hex{int(q), int(r)};
            if (outline.contains(hex) || (corners.size() > 2 && insidePolygon(corners, q, r)))
                result.append(hex);
        }
    }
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
