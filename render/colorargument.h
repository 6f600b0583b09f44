// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

#include "hexmap/types.h"

namespace HexMapRender {

/// A colour given on the command line: a colour name ("teal", "clTeal",
/// "darkorange"; any case) or "#rrggbb". Nothing when it is neither.
std::optional<HexMap::TColor> ParseColorArgument(const QString &text);

} // namespace HexMapRender
