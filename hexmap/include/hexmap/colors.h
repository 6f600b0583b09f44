// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

#include "hexmap/hexmap_export.h"
#include "hexmap/types.h"

namespace HexMap {

/// The RGB a colour stands for now: system colours (-21 .. -1) through the
/// application palette, others from their $00BBGGRR bytes.
HEXMAP_EXPORT QColor ToQColor(TColor color);

/// The TColor of an RGB colour (alpha is dropped).
HEXMAP_EXPORT TColor FromQColor(const QColor &color);

} // namespace HexMap
