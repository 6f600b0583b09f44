// SPDX-License-Identifier: MIT
#pragma once

// Where a document's background picture is: a document keeps its picture's
// name relative to its own folder, so that the two move together, and
// finds a picture that moved with it though its name still says where both
// once were.

#include <QString>

#include "hexmap/map.h"

namespace HexMap {

/// The name to store for pictureFile in a document written to documentFile:
/// relative to the document's folder when pictureFile is absolute (a
/// relative name is kept as it is).
QString pictureNameForDocument(const QString &pictureFile, const QString &documentFile);

/// map with every file it names (the pictures of its picture layers, its
/// terrains' images, its objects' tiles, its symbol sets' folders) named as
/// pictureNameForDocument names them for a document written to
/// documentFile.
Map withPictureNamedFor(const Map &map, const QString &documentFile);

/// The file a stored picture name means for a document in documentFolder:
/// an absolute name itself, a relative one under the folder; where that
/// file does not exist, the file of the same name in the folder when that
/// one does. Empty for an empty name.
QString locatePictureFile(const QString &storedName, const QString &documentFolder);

} // namespace HexMap
