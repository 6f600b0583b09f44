#pragma once

#include <QImage>
#include <QString>

#include "hexmap/types.h"

namespace HexMap {

/// Records in the settings file "HexMap.Ini" which map file was saved and the
/// grid it was drawn with, one key at a time; raises EIniFileException at the
/// first write refused, keeping the keys written before.
void WriteMapSettings(const QString &MapFileName, Integer Columns, Integer Rows, Integer Radius);

/// Writes Picture to FileName as a 24-bit Windows bitmap. An earlier file of
/// that name is replaced only by a complete new one: when anything fails it
/// stays as it was, and EFCreateError is raised.
void WriteMapBitmap(const QImage &Picture, const QString &FileName);

/// True when FileName names an existing file; a folder is not one.
bool MapFileExists(const QString &FileName);

} // namespace HexMap
