// SPDX-License-Identifier: MIT
#include "hexmap/mapstyle.h"

namespace HexMap {

int terrainImageVariant(QPoint columnRow, int count)
{
    if (count <= 1)
        return 0;
    // A fixed 64-bit mix of the column and row (no seed, no std::hash): the
    // same on every run and machine, and neighbours land far apart.
    quint64 h = quint64(quint32(columnRow.x())) * 0x9E3779B97F4A7C15ull
        ^ quint64(quint32(columnRow.y())) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return int(h % quint64(count));
}

} // namespace HexMap
