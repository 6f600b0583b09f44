// SPDX-License-Identifier: MIT
#include "hexmap/hexalgorithms.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "linesample.h"

// Walking the line to every hex in range costs the range cubed. Instead each
// blocking hex casts a shadow: the directions, seen from the eye (the nudged
// centre line() starts from), through its hexagon. Sample i of a line lies at
// distance i from its start, on the ray towards the target, and in the
// hexagon of the hex it rounds to; so a line can only meet a blocking hex at
// distance d in sample d, and only when its direction is in that hex's
// shadow. A target is tested against the shadows that hold its direction,
// nearest first, each test one sample as line() computes it.

namespace HexMap {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTurn = 2 * kPi;
// Angles are compared with this much room: far more than their rounding,
// far less than a hexagon seen from the far side of the largest grid.
constexpr double kAngleRoom = 1e-9;

// The angle of an axial step, drawn on a regular hex plane so that every
// hexagon's shadow is about as wide as its distance allows.
double angleOf(double dq, double dr)
{
    return std::atan2(dr * 0.86602540378443864676, dq + dr * 0.5);
}

// Into (-pi, pi].
double wrapped(double angle)
{
    while (angle > kPi)
        angle -= kTurn;
    while (angle <= -kPi)
        angle += kTurn;
    return angle;
}

struct Shadow
{
    Hex hex;
    int distance = 0;
    // The directions from centre + low to centre + high.
    double centre = 0, low = 0, high = 0;

    bool holds(double angle) const
    {
        const double offset = wrapped(angle - centre);
        return offset >= low && offset <= high;
    }
};

// The corners of the hexagon of hex (0, 0) that rounding gives, axial,
// a hair larger so that a sample on a side is inside.
constexpr double kCornerScale = 1 + 1e-7;
constexpr double kCorners[6][2] = {{2.0 / 3, -1.0 / 3}, {1.0 / 3, 1.0 / 3}, {-1.0 / 3, 2.0 / 3},
                                   {-2.0 / 3, 1.0 / 3}, {-1.0 / 3, -1.0 / 3}, {1.0 / 3, -2.0 / 3}};

Shadow shadowOf(Hex hex, int distance, double eyeQ, double eyeR)
{
    Shadow shadow;
    shadow.hex = hex;
    shadow.distance = distance;
    const double dq = hex.q - eyeQ, dr = hex.r - eyeR;
    shadow.centre = angleOf(dq, dr);
    shadow.low = shadow.high = 0;
    for (const auto &corner : kCorners) {
        const double offset = wrapped(
            angleOf(dq + corner[0] * kCornerScale, dr + corner[1] * kCornerScale) - shadow.centre);
        shadow.low = std::min(shadow.low, offset);
        shadow.high = std::max(shadow.high, offset);
    }
    shadow.low -= kAngleRoom;
    shadow.high += kAngleRoom;
    return shadow;
}

// The shadows of the blocking hexes at distances 2^k to 2^(k+1) - 1, sorted
// into equal slices of the turn, about as many as a hexagon at that distance
// covers, so that every shadow falls in a few slices and every slice holds
// few. Within a slice the nearest come first.
class ShadowRing
{
public:
    void build(const std::vector<Shadow> &shadows, std::size_t first, std::size_t last, int level)
    {
        const std::size_t count = last - first;
        std::size_t slices = std::size_t(16) << std::min(level, 16);
        while (slices > 16 && slices > count * 4)
            slices /= 2;
        m_slices = slices;
        m_start.assign(slices + 1, 0);
        const auto each = [&](const Shadow &shadow, auto &&visit) {
            const long long from = sliceOf(shadow.centre + shadow.low);
            const long long to = sliceOf(shadow.centre + shadow.high);
            const long long span = std::min<long long>(to - from + 1, (long long)slices);
            for (long long i = 0; i < span; ++i)
                visit(std::size_t(((from + i) % (long long)slices + (long long)slices) % (long long)slices));
        };
        for (std::size_t i = first; i < last; ++i)
            each(shadows[i], [&](std::size_t slice) { ++m_start[slice + 1]; });
        for (std::size_t slice = 0; slice < slices; ++slice)
            m_start[slice + 1] += m_start[slice];
        m_members.resize(m_start[slices]);
        std::vector<std::size_t> fill(m_start.begin(), m_start.end() - 1);
        for (std::size_t i = first; i < last; ++i)
            each(shadows[i], [&](std::size_t slice) { m_members[fill[slice]++] = unsigned(i); });
    }

    // The shadows that may hold angle, nearest first.
    const unsigned *begin(double angle) const { return m_members.data() + m_start[slice(angle)]; }
    const unsigned *end(double angle) const { return m_members.data() + m_start[slice(angle) + 1]; }

private:
    long long sliceOf(double angle) const
    {
        return (long long)std::floor((angle + kPi) / kTurn * double(m_slices));
    }
    std::size_t slice(double angle) const
    {
        const long long s = sliceOf(angle);
        return std::size_t(std::clamp<long long>(s, 0, (long long)m_slices - 1));
    }

    std::size_t m_slices = 1;
    std::vector<std::size_t> m_start = {0, 0};
    std::vector<unsigned> m_members;
};

int levelOf(int distance)
{
    int level = 0;
    while ((2LL << level) <= distance)
        ++level;
    return level;
}

} // namespace

QVector<Hex> fieldOfView(const HexGrid &grid, Hex from, int range,
                         const std::function<bool(Hex)> &blocksSight)
{
    QVector<Hex> seen;
    if (range < 0 || !grid.contains(from))
        return seen;
    const QVector<Hex> targets = HexMap::range(from, range, grid);
    int farthest = 0;
    for (const Hex &target : targets)
        farthest = std::max(farthest, distance(from, target));

    // A hex only stands inside a line to a farther hex, and from never does.
    const double eyeQ = from.q + LineEnds::nudgeQ, eyeR = from.r + LineEnds::nudgeR;
    std::vector<Shadow> shadows;
    for (const Hex &hex : targets) {
        const int d = distance(from, hex);
        if (d >= 1 && d < farthest && blocksSight(hex))
            shadows.push_back(shadowOf(hex, d, eyeQ, eyeR));
    }
    std::stable_sort(shadows.begin(), shadows.end(),
                     [](const Shadow &a, const Shadow &b) { return a.distance < b.distance; });
    std::vector<ShadowRing> rings(shadows.empty() ? 0 : std::size_t(levelOf(shadows.back().distance)) + 1);
    for (std::size_t first = 0; first < shadows.size();) {
        const int level = levelOf(shadows[first].distance);
        std::size_t last = first;
        while (last < shadows.size() && levelOf(shadows[last].distance) == level)
            ++last;
        rings[std::size_t(level)].build(shadows, first, last, level);
        first = last;
    }

    seen.reserve(targets.size());
    for (const Hex &target : targets) {
        const int n = distance(from, target);
        const double angle = angleOf(target.q - from.q, target.r - from.r);
        const LineEnds ends(from, target);
        bool clear = true;
        for (std::size_t level = 0; clear && level < rings.size() && (1LL << level) < n; ++level) {
            const ShadowRing &ring = rings[level];
            for (const unsigned *it = ring.begin(angle), *end = ring.end(angle); it != end; ++it) {
                const Shadow &shadow = shadows[*it];
                if (shadow.distance >= n)
                    break;
                if (shadow.holds(angle) && ends.sample(shadow.distance, n) == shadow.hex) {
                    clear = false;
                    break;
                }
            }
        }
        if (clear)
            seen.append(target);
    }
    return seen;
}

} // namespace HexMap
