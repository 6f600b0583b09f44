// SPDX-License-Identifier: MIT
#include "control/mapfile.h"

#include <QFileInfo>
#include <QImageWriter>

#include "hexmap/errors.h"
#include "control/tinifile.h"
#include "canvas/imageconversion.h"
#include "control/settingsupdate.h"
#include "io/stagedwrite.h"

namespace HexMap {

namespace {

const QString kSettingsFile = QStringLiteral("HexMap.Ini");
const QString kSection = QStringLiteral("Options");

// The bitmap written in full and synced under a temporary name beside
// fileName; publish() then puts it in place.
void StageBitmap(StagedWrite &file, const QImage &picture)
{
    if (!file.open())
        throw EFCreateError(file.fileName());
    // Qt writes pictures without an alpha channel as 24-bit bitmaps.
    QImageWriter writer(&file.device(), "bmp");
    if (!writer.write(ConvertedInBands(picture, QImage::Format_RGB32)) || !file.stage())
        throw EFCreateError(file.fileName());
}

} // namespace

void SaveMapFiles(const QImage &Picture, const QString &FileName, Integer Columns, Integer Rows,
                  Integer Radius)
{
    // The settings are read and checked first, so that a settings file we
    // must not edit stops the save before anything is written. The lock keeps
    // other saves of the same settings out until both files are in place.
    SettingsUpdate settings(TIniFile(kSettingsFile).FileName(), true);
    settings.Lock();
    settings.Prepare(kSection, {{QStringLiteral("ImageName"), FileName},
                                {QStringLiteral("HexColumns"), QString::number(Columns)},
                                {QStringLiteral("HexRows"), QString::number(Rows)},
                                {QStringLiteral("HexRadius"), QString::number(Radius)}});
    // As the control always has: a FIFO or a device named as the map is
    // replaced by the bitmap file, not written into.
    StagedWrite bitmap(FileName, StagedWrite::Streams::Replace);
    StageBitmap(bitmap, Picture);
    settings.Stage(true);

    // Everything is on the disk under temporary names; only the two renames
    // remain, back to back.
    settings.Publish();
    if (!bitmap.publish()) {
        // The settings promised a map that is not there: put the old ones back.
        settings.Restore();
        throw EFCreateError(FileName);
    }
    // The replaced files go only now, outside the window between the renames.
    bitmap.releasePrevious();
    bitmap.syncFolder();
}

bool MapFileExists(const QString &FileName)
{
    return QFileInfo(FileName).isFile();
}

} // namespace HexMap
