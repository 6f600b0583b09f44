// SPDX-License-Identifier: MIT
#pragma once

// Turns a parsed TMX document into a Map: the hexagonal grid onto a
// HexLayout; every tile layer into a cell layer whose terrains are the
// tiles, with their pictures as terrain art (or fills, for tiles this
// library wrote); object layers into item layers, image layers into picture
// layers, in the file's order, with what their groups do folded in; this
// library's properties and cell objects back into style and cell data.
// What cannot be kept is listed in the warnings.

#include <QString>

#include "hexmap/documentformat.h"
#include "tmxdocument.h"

namespace HexMap {

/// folder: where the map's relative picture and tileset file names start;
/// empty to read no pictures (tiles then get colours of their own).
MapReadResult tmxDocumentToMap(const TmxDocument &document, const QString &folder);

} // namespace HexMap
