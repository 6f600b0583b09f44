// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

#include "hexmap/types.h"

namespace HexMap {

/// Saves a map: Picture as a 24-bit Windows bitmap in FileName, and in the
/// settings file "HexMap.Ini" which file that is and the grid it was drawn
/// with. A save that fails leaves both files as they were before it: both
/// are written in full and synced under temporary names first, then renamed
/// into place one right after the other (the old settings are put back when
/// the second rename fails). Saves that share the settings file wait for
/// each other (see SettingsUpdate). Raises EFCreateError when the bitmap
/// cannot be written and EIniFileException when the settings cannot be.
void SaveMapFiles(const QImage &Picture, const QString &FileName, Integer Columns, Integer Rows,
                  Integer Radius);

/// True when FileName names an existing file; a folder is not one.
bool MapFileExists(const QString &FileName);

} // namespace HexMap
