#include "mapfile.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "hexmap/errors.h"
#include "hexmap/tinifile.h"
#include "readonlyfile.h"

namespace HexMap {

namespace {

const QString kSettingsFile = QStringLiteral("HexMap.Ini");
const QString kSection = QStringLiteral("Options");

} // namespace

void WriteMapSettings(const QString &MapFileName, Integer Columns, Integer Rows, Integer Radius)
{
    TIniFile settings(kSettingsFile);
    settings.WriteString(kSection, QStringLiteral("ImageName"), MapFileName);
    settings.WriteInteger(kSection, QStringLiteral("HexColumns"), Columns);
    settings.WriteInteger(kSection, QStringLiteral("HexRows"), Rows);
    settings.WriteInteger(kSection, QStringLiteral("HexRadius"), Radius);
}

void WriteMapBitmap(const QImage &Picture, const QString &FileName)
{
    if (IsReadOnlyFile(QFileInfo(FileName)))
        throw EFCreateError(FileName);
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(FileName);
    // Qt writes pictures without an alpha channel as 24-bit bitmaps.
    QImageWriter writer(&file, "bmp");
    if (!writer.write(Picture.convertToFormat(QImage::Format_RGB32)) || !file.commit())
        throw EFCreateError(FileName);
}

bool MapFileExists(const QString &FileName)
{
    return QFileInfo(FileName).isFile();
}

} // namespace HexMap
