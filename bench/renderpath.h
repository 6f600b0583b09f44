// SPDX-License-Identifier: MIT
#pragma once

// Which render path the benchmark maps use, so both can be timed alike.

#include "control/maprendering.h"

namespace HexMapBench {

void UseRenderPath(HexMap::TRenderPath path);
HexMap::TRenderPath RenderPath();

} // namespace HexMapBench
