// SPDX-License-Identifier: MIT
#pragma once

// The file dialogs' choice of which way HexJSON rows run: the format's own
// (rows up, the north at the largest r) under the plain HexJSON filter, and
// the one earlier builds wrote (rows down) under a filter of its own.

#include <QString>

#include "hexmap/documentformat.h"

namespace HexMap::Editor {

/// filters (as a file dialog takes them) with the filter for HexJSON files
/// whose rows run down added after the HexJSON one.
QString withHexJsonRowsDownFilter(const QString &filters);
/// The options the filter a dialog returned stands for.
MapFileOptions mapFileOptionsForFilter(const QString &selectedFilter);

} // namespace HexMap::Editor
