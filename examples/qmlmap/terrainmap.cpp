// SPDX-License-Identifier: MIT
#include "terrainmap.h"

#include <QRandomGenerator>
#include <QtMath>

#include <vector>

namespace {

// Value noise: random heights on a coarse lattice, blended smoothly between.
class Noise
{
public:
    // The lattice is a square stored row by row. The generator starts from the seed, so equal
    // seeds give equal maps.
    Noise(int size, quint32 seed) : m_size(size), m_values(size * size)
    {
        QRandomGenerator random(seed);
        for (double &value : m_values)
            value = random.generateDouble();
    }

    // Blends the four lattice values around the point, first along x and then along y. Both
    // coordinates must be zero or more, because int() cuts toward zero and value() takes plain
    // remainders.
    double at(double x, double y) const
    {
        const int x0 = int(x), y0 = int(y);
        const double fx = smooth(x - x0), fy = smooth(y - y0);
        const double top = lerp(value(x0, y0), value(x0 + 1, y0), fx);
        const double bottom = lerp(value(x0, y0 + 1), value(x0 + 1, y0 + 1), fx);
        return lerp(top, bottom, fy);
    }

private:
    // The curve is flat at 0 and 1, so neighbouring lattice squares join without a crease; 0.25
    // becomes 0.15625.
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    static double lerp(double a, double b, double t) { return a + (b - a) * t; }
    // The remainder wraps the lattice round: with size 32, the neighbour of 31 is 0, so x0 + 1
    // stays inside the array.
    double value(int x, int y) const { return m_values[(y % m_size) * m_size + x % m_size]; }

    int m_size;
    std::vector<double> m_values;
};

} // namespace

HexMap::Map terrainMap(int columns, int rows, quint32 seed)
{
    using namespace HexMap;
    Map map(columns, rows, HexLayout::classic(30));
    map.setTerrains({
        {QStringLiteral("Water"), QColor(0x3a, 0x7b, 0xc8), -1},
        {QStringLiteral("Plains"), QColor(0xa8, 0xd0, 0x6a), 1},
        {QStringLiteral("Forest"), QColor(0x3f, 0x8f, 0x3a), 2},
        {QStringLiteral("Hills"), QColor(0xc2, 0xa8, 0x62), 3},
        {QStringLiteral("Mountains"), QColor(0x8c, 0x82, 0x7a), 5},
        {QStringLiteral("Road"), QColor(0xd9, 0xc7, 0x9c), 0.5},
    });
    MapStyle style = map.style();
    style.showLabels = true;
    style.bevel = false;
    style.labelColor = QColor(0x20, 0x20, 0x20);
    map.setStyle(style);

    // The second seed differs so that the fine detail does not echo the coarse shapes. The coarse
    // noise repeats after 32 * 12 = 384 columns and the fine after 64 * 4 = 256.
    const Noise coarse(32, seed), fine(64, seed + 1);
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const double height = 0.7 * coarse.at(column / 12.0, row / 12.0)
                + 0.3 * fine.at(column / 4.0, row / 4.0);
            Cell cell;
            // The weights 0.7 and 0.3 keep the height within 0 to 1. A height of 0.6 passes the
            // first two limits and gives 2, Forest; index 5, Road, is never chosen here.
            cell.terrain = height < 0.35 ? 0 : height < 0.55 ? 1 : height < 0.68 ? 2
                         : height < 0.78 ? 3 : 4;
            cell.value = int(height * 1000);
            map.setCell({column, row}, cell);
        }
    }
    return map;
}
