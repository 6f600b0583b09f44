#pragma once

#include <QImage>
#include <QString>

#include "hexmap/types.h"

namespace HexMap {

/// Saves a map: Picture as a 24-bit Windows bitmap in FileName, and in the
/// settings file "HexMap.Ini" which file that is and the grid it was drawn
/// with. A save that fails leaves both files as they were before it: the
/// bitmap is written in full beside its final name first, then the settings
/// are replaced in one write, and only then does the new bitmap take the
/// place of an earlier one. Raises EFCreateError when the bitmap cannot be
/// written and EIniFileException when the settings cannot be.
void SaveMapFiles(const QImage &Picture, const QString &FileName, Integer Columns, Integer Rows,
                  Integer Radius);

/// True when FileName names an existing file; a folder is not one.
bool MapFileExists(const QString &FileName);

} // namespace HexMap
