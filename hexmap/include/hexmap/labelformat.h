// SPDX-License-Identifier: MIT
#pragma once

// Hex labels from a format string. Fields in braces are replaced, any other
// text is kept: {col} and {row} give the numbers, {col:02} pads to at least
// two digits with zeros (any width 1 to 9), {COL} gives the column as
// letters (A .. Z, AA, AB, ...) and {ROW} the row as letters. "{col:02}{row:02}" is THexMap's
// "CCRR" ("0312"), "{COL}{row:02}" gives "C12", "{col}.{row}" gives "3.12".
// "{{" and "}}" stand for single braces; an unknown field is kept as it is.

#include <QString>

#include "hexmap/hexmap_export.h"

namespace HexMap {

HEXMAP_EXPORT QString formatHexLabel(const QString &format, int column, int row);

} // namespace HexMap
