// SPDX-License-Identifier: MIT
#pragma once

// Turns a parsed TMX document into a Map: the hexagonal grid onto a
// HexLayout, the first tile layer into terrain (or fills, for tiles this
// library wrote), this library's properties and cell objects back into
// style and cell data. What cannot be kept is listed in the warnings.

#include <QString>

#include "hexmap/documentformat.h"
#include "tmxdocument.h"

namespace HexMap {

/// folder: where the map's relative picture and tileset file names start;
/// empty to read no pictures (tiles then get colours of their own).
MapReadResult tmxDocumentToMap(const TmxDocument &document, const QString &folder);

} // namespace HexMap
