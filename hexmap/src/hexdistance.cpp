#include "hexmap/hexdistance.h"

#include <cstdlib>

#include "hexmap/hexgeometry.h"
#include "hexmap/rounding.h"

namespace HexMap {

Integer HexStepDistance(TPoint A, TPoint B, Integer columns, Integer rows)
{
    if (A.X == B.X || A.Y == B.Y)
        return Saturate(std::llabs(B.Y - (long long)A.Y) + std::llabs(B.X - (long long)A.X));
    return WalkDistance(A, B, columns, rows);
}

Integer WalkDistance(TPoint A, TPoint B, Integer columns, Integer rows)
{
    long long limit = (long long)columns * rows;
    const bool fromA = A.Y > B.Y;
    TPoint at = fromA ? A : B;
    const TPoint target = fromA ? B : A;
    const Integer step = at.X < target.X ? 1 : -1;
    Integer count = 0;
    do {
        --limit;
        ++count;
        // An upward sideways step out of an odd column lowers the row; out
        // of an even column it keeps it.
        const bool odd = IsOddColumn(at.X);
        if (at.X != target.X)
            at.X += step;
        else if (!odd && at.Y != target.Y)
            --at.Y;
        if (odd && at.Y != target.Y)
            --at.Y;
    } while (at != target && limit > 0);
    return count;
}

} // namespace HexMap
