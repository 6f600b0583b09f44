// SPDX-License-Identifier: MIT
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

    /// Renders through MapRenderer that wrote over the last render over the
    /// picture instead of copying the picture again.
    static quint64 RendersOverLastPicture(const THexMap &map)
    {
        return map.FRenderCounts.OverLastPicture;
    }
    /// Renders with MapRenderer chosen that the canvas drew hex by hex.
    static quint64 HexByHexFallbacks(const THexMap &map)
    {
        return map.FRenderCounts.HexByHexFallbacks;
    }
};

} // namespace HexMap
