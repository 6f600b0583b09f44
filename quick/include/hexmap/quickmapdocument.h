// SPDX-License-Identifier: MIT
#pragma once

// The name QML's document had while its calls lived in a class of this
// library; they are MapDocument's own now, and any MapDocument works in QML.

#include "hexmap/mapdocument.h"

namespace HexMap {

using QuickMapDocument [[deprecated("use HexMap::MapDocument")]] = MapDocument;

} // namespace HexMap
