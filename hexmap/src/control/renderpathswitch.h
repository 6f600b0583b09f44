#pragma once

// Which of its two render paths THexMap takes: a switch for the tests and
// benchmarks that compare them, not part of the installed API.

#include "control/maprendering.h"
#include "hexmap/thexmap.h"

namespace HexMap {

class TRenderPathSwitch
{
public:
    static TRenderPath Get(const THexMap &map) { return map.RenderPath(); }
    /// Changing it renders again.
    static void Set(THexMap &map, TRenderPath path) { map.SetRenderPath(path); }
};

} // namespace HexMap
