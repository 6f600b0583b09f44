// SPDX-License-Identifier: MIT
#include "hexmap/layerdrawer.h"

namespace HexMap {

LayerDrawer::~LayerDrawer() = default;

qreal LayerDrawer::reach(const Map &, int) const
{
    return 0;
}

} // namespace HexMap
